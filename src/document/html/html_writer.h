// document/html/html_writer.h: writes a page in one pass, as the walk of a document sends its events.
#pragma once

#include "document/html/named_styles.h"
#include "document/html/pictures.h"
#include "document/layout/flow/lines/tab_stops.h"
#include "document/visitors/base_visitor.h"
#include "ooxml/wordml/numbering/counters.h"
#include "ooxml/wordml/numbering/label.h"

namespace zo {

struct STReglagesHTML {
    bool bEnLigne = false;                ///< Styles are written on each element, without classes or headings.
    std::optional<std::u16string> titre;  ///< Else the document's own.
    std::u16string dossierImages;         ///< Empty for pictures inside the page.
};

class CEcrivainHTML final : public CVisiteurDocument {
public:
    CEcrivainHTML(CPaquetDocx& paquet, const IRenduCSS& rendu, STReglagesHTML reglages, CXError& erreur);

    std::string sCedePage() { return std::move(m_page); }
    /// Before the page is saved; they take their names at `bPlaceImages`, once it is.
    bool bEcritImages() { return m_images.bEcritFichiers(); }
    bool bPlaceImages() { return m_images.bPlaceFichiers(); }

private:
    /// The formatting of a paragraph, a table or a cell, as far as each has any.
    struct STFormatBloc {
        std::optional<EAlignementParagraphe> alignement;
        const ITrame* trame = nullptr;
        std::optional<int32_t> retraitGauche;
        const IFormatParagraphe* paragraphe = nullptr;  ///< For the spacing and the first line.
    };

    /// A span is that of a character style or that of a CSS text, and a style may be named like a CSS text.
    struct STSpan {
        bool bDeStyle = false;
        std::u16string cle;
        bool operator==(const STSpan&) const = default;
    };

    struct STParagraphe {
        const STStyleNommeHTML* style = nullptr;  ///< Only when it names one.
        std::u16string idStyle;
        int32_t niveauTitre = 0;
        std::vector<STTaquet> taquets;  ///< Those still to be used, from the last to the next.
        int64_t octetsDeLaLigne = 0;
        std::optional<STEtiquetteListe> libelle;  ///< Waits for the first text.
        /// The span that is open, which the next run may share. Without a key it is a tab's, which none shares.
        std::optional<STSpan> span;
        std::optional<CCouleur> fondAutour;  ///< That of its cell, which the paragraph's own shading hides.
        bool bMontre = false;                ///< It has written a character, a break, a tab or a picture.
    };

    // html_writer.cpp
    EVisite vDebutDocument(CPaquetDocx& paquet) override;
    EVisite vFinDocument(CPaquetDocx& paquet, bool bVide) override;
    EVisite vDebutParagraphe(IParagrapheDocument& paragraphe) override;
    EVisite vFinParagraphe(IParagrapheDocument& paragraphe, bool bVide) override;
    EVisite vDebutLien(IHyperlienDocument& lien) override;
    EVisite vFinLien(IHyperlienDocument& lien) override;
    EVisite vDebutSignet(ISignetTexte& signet) override;
    /// Ends the innermost open link, before what cannot be inside it.
    void InterromptLien();
    /// Opens the innermost open link again, if there is one.
    void ReprendLien();
    EVisite vImage(IObjetDessin& objet) override;
    /// The content of the element's style attribute, borders aside.
    std::u16string CalculeStyleElement(const STStyleNommeHTML* style, const STFormatBloc& format);
    /// Paragraphs that follow one another with the same borders share a div.
    void ChangeDiv(std::u16string css);
    /// Appends ` nom="valeur"`, unless the value is empty.
    void EcritAttribut(std::string_view nom, std::u16string_view valeur);
    bool bAvecClasse(const STStyleNommeHTML* style) const { return style && !m_reglages.bEnLigne; }
    /// Whether the page has a style element, which defines the page's own classes.
    bool bBlocStyle() const { return !m_reglages.bEnLigne && m_styles.bAUnBlocStyle(); }

    // text_runs.cpp
    EVisite vTexte(INoeudTexte& texte) override;
    /// A text of the document, whose tabs and line ends are written as such.
    void EcritTexteEtSauts(std::u16string_view texte, const CFormatCaractereFige& format);
    void EcritTexte(std::u16string_view texte, const CFormatCaractereFige& format);
    /// Takes no room on the page, and leaves the open span as it is.
    void EcritTexteCache(std::u16string_view texte);
    void EcritTabulation();
    void EcritSautDeLigne();
    /// A tab that no stop places. No run shares its span.
    void EcritSpanTabulation();
    void EcritLibelleEnAttente();
    /// True when it has opened the span of that character style.
    bool bOuvreSpanDeStyle(const std::u16string& identifiant);
    std::u16string sStyleDirect(CStyleVisuel& style) const;
    void OuvreSpan(std::u16string_view css);
    void FermeSpan();

    // tables.cpp
    EVisite vDebutTableau(ITableauDocument& tableau) override;
    EVisite vFinTableau(ITableauDocument& tableau) override;
    EVisite vDebutLigne(ILigneDocument& ligne) override;
    EVisite vFinLigne(ILigneDocument& ligne) override;
    EVisite vDebutCellule(ICelluleDocument& cellule) override;
    EVisite vFinCellule(ICelluleDocument& cellule) override;
    bool bDansTableau() const { return pclGetSuiviTableau() != nullptr; }
    void OuvreCellule(const ICelluleDocument& cellule);
    /// Writes, as empty cells, those of the row's cells after `apres` (from the first when null) up to the next that
    /// sends its events, that continue a merge without a start above them.
    void EcritFusionsSansTete(const ICelluleDocument* apres);

    const CRenduCSS m_rendu;
    const STReglagesHTML m_reglages;
    const CStylesNommesHTML m_styles;
    CImagesHTML m_images;
    CCompteursNumerotation m_compteurs;
    std::string m_page;

    STParagraphe m_paragraphe;
    std::u16string m_sDiv;             ///< The CSS of the open div; empty when there is none.
    std::vector<std::string> m_liens;  ///< The opening tags of the links that are open, the innermost last.
    bool m_bLienRepris = false;        ///< The innermost link has been opened again after an interruption.
    /// The fill under the text: that of its paragraph, else that of its cell.
    std::optional<CCouleur> m_fondDessous;
    /// What lies behind each open table, and behind its cells: the table's own fill, where it paints one.
    struct STFondsTableau {
        std::optional<CCouleur> autour, sousCellules;
    };
    std::vector<STFondsTableau> m_fondsTableaux{{}};
    /// Whether the page, and then the current cell of each open table, shows a line already: a table, or a paragraph
    /// that is not hidden whole.
    std::vector<bool> m_lignesEcrites{false};
    /// By open table, what its current row tells its cells.
    struct STLigneOuverte {
        /// Its cells when some of them continue a merge without a start; else empty.
        std::vector<CElementW_tc*> cellulesSansTete;
        /// Those that take the table's left and right borders; the others, its inside ones.
        const CElementW_tc *premiere = nullptr, *derniere = nullptr;
        const CElementW_tr* ligne = nullptr;  ///< Already before the walk follows it.
    };
    std::vector<STLigneOuverte> m_lignesOuvertes;
};

inline constexpr ECoteBordure kCotesHTML[] = {ECoteBordure::Haut, ECoteBordure::Gauche, ECoteBordure::Bas,
                                              ECoteBordure::Droite};

/// Appends declarations to others, with one ";" between them.
void AjouteCSS(std::u16string& css, std::u16string_view suite);

}  // namespace zo
