// document/layout/flow/layout_visitor.h: turns the events of a story into boxes, until its frame is full.
#pragma once

#include <deque>

#include "document/layout/flow/exclusions.h"
#include "document/layout/flow/flow_context.h"
#include "document/layout/flow/frame.h"
#include "document/layout/flow/lines/line.h"
#include "document/layout/flow/lines/paragraph_frame.h"
#include "document/visitors/base_visitor.h"

namespace zo {

/// Where the content that a frame could not take starts.
struct STRupture {
    uint32_t position = 0;
    ERaisonPage raison = ERaisonPage::Debordement;
    bool bVersColonne = false;  ///< The next column will do, when there is one.
};

/// Nothing is carried from one column to the next. The walk stops at a break, and the unfinished line is dropped; a new
/// walk then passes over all that precedes that position.
///
/// The operations that answer a truth value answer false when the walk must stop.
class CVisiteurMiseEnPage : public CVisiteurDocument {
protected:
    CVisiteurMiseEnPage(CContexteFlux& contexte, CCompteursNumerotation& compteurs, uint32_t position);

    /// Gives the visitor its container and its frame, when it has none yet.
    virtual bool bAssurePage() { return true; }
    /// Whether such a break ends the frame. Where it does not, the text goes on.
    virtual bool bNouvellePage(ERaisonPage raison) const = 0;
    /// A floating object whose height on the page does not depend on the text.
    virtual void vObjetAncreALaPage(CBoite&) {}
    /// Of the page's columns, the one being filled.
    virtual size_t vnGetColonne() const { return 0; }
    /// Whether what the frame does not hold goes on in another column or page, rather than being left out or shown
    /// past its foot.
    virtual bool vbAUneSuite() const { return false; }
    /// Whether the text being laid out is the result of a table of contents, whose entries then show no link style.
    virtual bool vbDansTableDesMatieres() const;

    /// Gets ready for a walk whose content starts at a position.
    void PrepareReprise(uint32_t position, ERaisonPage raison, STChampsOuverts champs);
    /// Notes a break; always false.
    bool bRompt(STRupture rupture);
    STChampsOuverts ChampsOuvertsA(uint32_t position) const;

    CContexteFlux& m_contexte;
    CBoiteConteneur* m_pCorps = nullptr;
    STCadre m_cadre;
    CListeExclusions m_exclusions;
    double m_dY = 0;  ///< The top of the line being built.
    /// Nothing that starts there moves to another page, so that every page takes something.
    uint32_t m_nDebutPage;
    uint32_t m_nReprise = 0;
    std::optional<STRupture> m_rupture;
    bool m_bSautPageEnAttente = false;
    STEtendue m_dependances;
    struct STReserveAvantAncre {
        const IObjetDessin* objet;
        uint32_t position;
        uint32_t debutTexte;  ///< Where the text that flows around it starts in this walk.
        /// Where the room was taken, when the object's place depends on the column: in another, it stands elsewhere.
        std::optional<size_t> colonne;
    };
    /// The objects whose room the text before their anchor took.
    std::vector<STReserveAvantAncre> m_reservesAvantAncre;

private:
    static constexpr double kToleranceCellule = 3;

    struct STParagrapheOuvert {
        IParagrapheDocument& element;
        uint32_t debut;
        double retraitGauche, retraitDroit, retraitPremiereLigne;
        EAlignementParagraphe alignement;
        STInterligne interligne;
        CTabulationsParagraphe tabulations;
        bool bPremiereLigne;
        double haut = 0;  ///< Above its space before.
        double espaceAvant = 0;
        double hautCadre = 0;
        double basLignePrecedente = 0;  ///< What the last line has below its baseline.
        CPoliceMesure* policeMarque = nullptr;
        std::optional<CCompteursNumerotation> compteursAvant = {};
    };

    /// A field of a header or footer, whose stored result may give way to the page's.
    struct STChampDePage {
        std::u16string instruction;
        CElementOOXML* format = nullptr;
        bool bVerrouille = false;
        bool bCalcule = false;
        /// Set at the first text of the stored result, shown or hidden: the page's result has had its place there,
        /// and the end of the field adds none.
        bool bResultatTraite = false;
        std::optional<std::u16string> resultat = {};
        CElementOOXML* langue = nullptr;  ///< The last piece of the instruction; else `format`.
    };

    /// The symbol of a complex field's instruction, which shows only when the field has no result of its own.
    struct STSymboleEnAttente {
        STSymboleChamp symbole;
        IInstructionChamp* instruction;
        uint32_t profondeur;  ///< Of its field.
        uint32_t position;    ///< Where its result would start.
    };

    static EVisite nSuite(bool bContinue, EVisite suite = EVisite::Continue) {
        return bContinue ? suite : EVisite::Arrete;
    }

    // layout_visitor.cpp
    bool bDejaPlace() const { return nGetPosition() < m_nReprise; }
    bool bPasseBloc(uint32_t longueur);
    bool bAvantElement();
    /// The same for an element that may be hidden.
    bool bAvantElementMontre(bool bCache);
    bool bSautPageEnAttente();
    EPortee ePortee() const;
    double dGetDroiteColonne() const;
    /// How far what a line holds may reach: a cell lets it pass the column's right by a little.
    double dGetLimiteLigne() const { return dGetDroiteColonne() + (m_cadre.heritage.bCellule ? kToleranceCellule : 0); }
    /// A right indent that keeps the text left of the page's right edge.
    double dLimiteRetraitDroit(int32_t microns) const;
    /// An x that stays right of the page's left edge.
    double dSurLaPage(double x) const;

    // paragraphs.cpp
    EVisite vDebutParagraphe(IParagrapheDocument& paragraphe) override;
    EVisite vFinParagraphe(IParagrapheDocument& paragraphe, bool bVide) override;
    void OuvreParagraphe(IParagrapheDocument& paragraphe);
    double EspaceEntreParagraphes(const IParagrapheDocument& paragraphe) const;
    double dEspaceApres(const IParagrapheDocument& paragraphe, const IParagrapheDocument* suivant) const;
    void pclAjouteLibelleNumerotation();
    void PlaceTexteLibelle(CBoiteParagraphe& boite, std::u16string_view texte, CCollecteurSegments& collecteur,
                           const IProprietesCaractere& format);
    void PlaceMarqueSectionSeule(IParagrapheDocument& paragraphe);
    void FermeCadreParagraphe();
    void LignesTabulationsBarre();
    double dGetGaucheParagraphe() const;
    /// Where the lines of a paragraph would start, by its indents.
    double dGetGaucheParagraphe(const IParagrapheDocument& paragraphe) const;

    // line_flow.cpp
    CPoliceMesure& pclGetPoliceLigne();
    double dGetDebutLigne() const;
    double dHauteurSonde();
    bool bRectangleTient(CSizeF taille) const;
    void EviteObjets();
    bool bContourneObjets(CSizeF taille);
    bool bResserreAuBordDeColonne(double largeur);
    void Descend(double y, double x);
    void AligneLigne();
    bool bLigneTient(const STMetriquesLigne& metriques) const;
    /// Whether the line that starts the page goes on on the next one, as it would not show on this one.
    bool bPasseALaSuite(const STMetriquesLigne& metriques);
    bool bFinLigne();
    bool bNouvelleLigne(size_t nGardes, uint32_t position);
    bool bNouvelleLigne(uint32_t position) { return bNouvelleLigne(m_ligne.nGetNombreElements(), position); }
    STTaquet ProchainTaquet(double x) const;
    void AttendTaquetDecimalCellule();
    void AjouteMarque(EGenreSegment genre, const STAspectRun* aspect, uint32_t position);

    // text_runs.cpp
    EVisite vTexte(INoeudTexte& texte) override;
    const STAspectRun& NouvelAspect(const IProprietesCaractere* format);
    bool bPlaceMorceauSeul(const STMorceauTexte& morceau, const IProprietesCaractere& format);
    bool bPlaceMorceau(const STMorceauTexte& morceau, CCollecteurSegments& collecteur, const STAspectRun& aspect);
    bool bPlaceMot(STMorceauTexte mot, CCollecteurSegments& collecteur, const STAspectRun& aspect);
    bool bPlaceTabulation(const STAspectRun& aspect, uint32_t position);
    bool bPlaceSaut(EGenreSegment genre, const STAspectRun& aspect, uint32_t position);

    // complex_fields.cpp
    EVisite vCaractereChamp(ICaractereChamp& caractere) override;
    EVisite vInstructionChamp(IInstructionChamp& instruction) override;
    void SetChampsOuverts(STChampsOuverts champs);
    bool bPlaceSymbole(const STSymboleChamp& symbole, IInstructionChamp& instruction);

    // simple_fields.cpp
    EVisite vDebutChampSimple(IChampSimple& champ) override;
    EVisite vFinChampSimple(IChampSimple& champ) override;

    // links.cpp
    EVisite vDebutLien(IHyperlienDocument& lien) override;
    EVisite vFinLien(IHyperlienDocument& lien) override;
    void FermeElement(EGenreSegment marque);

    // page_fields.cpp
    void NoteUsage(uint32_t classes);
    STChampDePage* pclChampRemplace();
    bool bPlaceResultatDePage(STChampDePage& champ, const IProprietesCaractere& format, uint32_t longueur);
    bool bFermeChampDePage();

    // bookmark_marks.cpp
    EVisite vDebutSignet(ISignetTexte& signet) override { return nPlaceSignet(signet, true); }
    EVisite vFinSignet(ISignetTexte& signet) override { return nPlaceSignet(signet, false); }
    EVisite nPlaceSignet(ISignetTexte& signet, bool bOuvrant);

    // drawings.cpp
    EVisite vImage(IObjetDessin& objet) override;
    EModeHabillage nGetCoucheEffective(EModeHabillage mode) const;
    bool bPlaceObjetEnLigne(std::unique_ptr<CBoite> boite);
    void AjouteObjetAncre(std::unique_ptr<CBoite> boite, const IObjetDessin& objet, EModeHabillage mode);
    void ReserveObjetsAncres(IParagrapheDocument& paragraphe);
    /// Whether a room overlaps text of the open paragraph that the pen has passed.
    bool bCouvreTexteAvant(const CRectF& exclusion);
    /// Where the pen, the paragraph and the column stand, for the place of a floating object.
    STReperesTexte ReperesTexte();

    // tables/table_placement.cpp
    EVisite vDebutTableau(ITableauDocument& tableau) override;
    std::optional<STTableauDispose> nMiseEnPageTableau(ITableauDocument& tableau);
    CPointF OrigineTableau(const ITableauDocument& tableau, double largeur) const;
    /// Where its properties would put it.
    CPointF OrigineDemandee(const ITableauDocument& tableau, double largeur) const;
    bool bCoupeTableau(STTableauDispose& dispose);
    size_t nFinDesLignesQuiTiennent(const STTableauDispose& dispose, double y) const;

    CCompteursNumerotation& m_compteurs;
    std::optional<STParagrapheOuvert> m_paragraphe;
    const IParagrapheDocument* m_pPrecedent = nullptr;
    bool m_bSansEspaceAvant = false;
    CCadreParagraphe m_cadreParagraphe;
    CLigneEnCours m_ligne;
    std::deque<STAspectRun> m_aspects;  ///< Of the open paragraph.

    /// The links and fields that a new box lies in, innermost last, but for the complex field.
    std::vector<Ref<IElementAttache>> m_attaches;
    Ref<CEtatChamp> m_champ;
    /// The open fields when the walk resumed, then after each change, with the position of the event that made it.
    std::vector<std::pair<uint32_t, STChampsOuverts>> m_historiqueChamps{{}};
    std::vector<STChampDePage> m_champsDePage;
    /// The first piece of the instruction of each open complex field that this walk has met, the outermost first.
    std::vector<IInstructionChamp*> m_premiersMorceaux;
    std::optional<STSymboleEnAttente> m_symbole;
};

}  // namespace zo
