// document/fields/toc_headings.cpp: finds headings by their styles, and counts their labels.
#include "document/fields/toc_headings.h"

#include "ooxml/package/package.h"
#include "ooxml/wordml/body/plain_text.h"
#include "ooxml/wordml/inline/run_content.h"
#include "ooxml/wordml/numbering/counters.h"
#include "ooxml/wordml/numbering/label.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"

namespace zo {
namespace {

struct CVisiteurDebutTexte final : IVisiteurDocument {
    uint32_t sautsDePage = 0;

    EVisite nImage(IObjetDessin&) override { return EVisite::Arrete; }
    EVisite nTexte(INoeudTexte& texte) override {
        const bool bSaut = texte.nGetGenreTexte() == EGenreTexte::Saut && texte.nGetTypeSaut() == ETypeSaut::Page;
        sautsDePage += bSaut;
        return bSaut || texte.nGetLongueur() == 0 ? EVisite::Continue : EVisite::Arrete;
    }
};

/// A heading's text on one line: a tab is a space, and so is a break between two words, which would otherwise run
/// together; the breaks at either end, such as a page break that opens the heading, go.
std::u16string sTexteEntree(std::u16string_view texte) {
    constexpr std::u16string_view kSaut = u"\r\n";
    std::u16string entree;
    bool bApresSaut = false;
    for (size_t i = 0; i < texte.size(); ++i) {
        if (texte.substr(i).starts_with(kSaut)) {
            bApresSaut = true;
            ++i;
            continue;
        }
        const char16_t c = texte[i] == u'\t' ? u' ' : texte[i];
        if (std::exchange(bApresSaut, false) && !entree.empty() && entree.back() != u' ' && c != u' ') entree += u' ';
        entree += c;
    }
    return entree;
}

class CVisiteurCollecteTitres final : public IVisiteurDocument {
public:
    CVisiteurCollecteTitres(const CPartieDocx_styles& styles, const STOptionsTOC& options)
        : m_styles(styles), m_niveaux(options.niveaux) {}

    std::vector<STEntreeTOC> titres;

    EVisite nDebutParagraphe(IParagrapheDocument& paragraphe) override {
        m_pParagraphe = &paragraphe;
        // As in the layout, a hidden paragraph takes no line, and so no number of its list, unless it ends its story
        // or its cell with nothing shown before it there; nor does one that only ends its section, whose mark alone
        // is shown.
        const bool bSansLigne = paragraphe.bEstMasque() && (m_affiches.back() || !paragraphe.bFinitHistoireOuCellule());
        m_etiquette.reset();
        if (!bSansLigne && !paragraphe.bFinDeSectionSeule()) {
            m_affiches.back() = true;
            m_etiquette = CompteEtEtiquette(paragraphe, m_compteurs);
        }
        const auto* style = m_styles.piChercheStyle(paragraphe.pclGetFormatParagraphe()->GetStyleParagraphe());
        if (style) AjouteEntreeTitre(*style);
        return style ? EVisite::Continue : EVisite::Entre;
    }

    /// Without a style of its own, a paragraph is a heading when some text has the character form of one.
    EVisite nTexte(INoeudTexte& texte) override {
        const auto* style = m_pParagraphe ? m_styles.piChercheStyle(texte.GetStyleCaractere()) : nullptr;
        const auto* lie = style ? m_styles.pclChercheStyle(style->pszGetStyleLie()) : nullptr;
        if (lie && lie->type == ETypeStyle::Paragraphe) AjouteEntreeTitre(*lie);
        return EVisite::Continue;
    }

    EVisite nImage(IObjetDessin&) override { return EVisite::Continue; }

    EVisite nDebutTableau(ITableauDocument&) override {
        m_affiches.back() = true;
        m_affiches.push_back(false);
        return EVisite::Entre;
    }
    EVisite nFinTableau(ITableauDocument&) override {
        m_affiches.pop_back();
        return EVisite::Continue;
    }
    EVisite nDebutCellule(ICelluleDocument&) override {
        m_affiches.back() = false;
        return EVisite::Entre;
    }

private:
    std::optional<int32_t> NiveauDe(const CElementW_style& style) const {
        if (const uint32_t* nomme = m_niveaux.pclCherche(style.GetNomStyle()))
            return static_cast<int32_t>(std::clamp<uint32_t>(*nomme, 1, kNbNiveauxTOC));
        const int32_t plan = style.nGetNiveauHierarchique();
        return plan >= 0 && plan < kNbNiveauxTOC ? std::optional(plan + 1) : std::nullopt;
    }

    std::u16string sLibelle() const {
        if (!m_etiquette || m_etiquette->image || m_etiquette->texte.empty()) return {};
        const ESuffixe suffixe = m_etiquette->suffixe;
        return m_etiquette->texte + (suffixe <= ESuffixe::Tabulation ? u"\t"
                                     : suffixe == ESuffixe::Espace   ? u" "
                                                                     : u"");
    }

    void AjouteEntreeTitre(const CElementW_style& style) {
        IParagrapheDocument& paragraphe = *std::exchange(m_pParagraphe, nullptr);
        const auto niveau = NiveauDe(style);
        if (!niveau) return;
        CCollecteurTexte collecteur(true);
        paragraphe.vnVisiteModele2(collecteur);
        std::u16string texte = sTexteEntree(collecteur.sGetTexte());
        if (texte.empty()) return;
        CVisiteurDebutTexte debut;
        paragraphe.vnVisiteModele2(debut);
        titres.push_back(
            {&paragraphe, paragraphe.bEstNumerote() + debut.sautsDePage, sLibelle(), std::move(texte), *niveau});
    }

    const CPartieDocx_styles& m_styles;
    const CEnsembleChaines& m_niveaux;
    CCompteursNumerotation m_compteurs;
    IParagrapheDocument* m_pParagraphe = nullptr;  ///< Null once it is settled whether it is a heading.
    std::optional<STEtiquetteListe> m_etiquette;
    /// Whether something takes a line before the paragraph in its story, and in the cell of each table around it.
    std::vector<bool> m_affiches{false};
};

}  // namespace

std::vector<STEntreeTOC> CollecteTitres(CPaquetDocx& paquet, const STOptionsTOC& options) {
    if (!paquet.piGetStyles()) return {};
    CVisiteurCollecteTitres visiteur(*paquet.piGetStyles(), options);
    paquet.nAccepteVisiteurDocument(&visiteur);
    return std::move(visiteur.titres);
}

}  // namespace zo
