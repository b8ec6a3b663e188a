// document/context/ruler.cpp: reads the section and the first paragraph of the selection, as the text is laid out.
#include "document/context/ruler.h"

#include "document/document.h"
#include "document/layout/flow/pages/section_geometry.h"
#include "document/visitors/context_visitor.h"
#include "document/visitors/section_queries.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/sections/section_interface.h"

namespace zo {
namespace {

struct STRegle {
    STRectangleMarges marges;
    STTaillePage page;
    int32_t retraitGauche = 0, retraitDroit = 0, retraitPremiereLigne = 0;
    std::vector<STTaquetRegle> taquets;
};

class CDescriptionRegle final : public CObjetRefCompte<IDescriptionRegle> {
public:
    explicit CDescriptionRegle(STRegle regle) : m_regle(std::move(regle)) {}

    int32_t nGetMargeGauche() const override { return m_regle.marges.gauche; }
    int32_t nGetMargeHaute() const override { return m_regle.marges.haut; }
    int32_t nGetMargeDroite() const override { return m_regle.marges.droite; }
    int32_t nGetMargeBasse() const override { return m_regle.marges.bas; }
    int32_t nGetRetraitGauche() const override { return m_regle.retraitGauche; }
    int32_t nGetRetraitDroit() const override { return m_regle.retraitDroit; }
    int32_t nGetRetraitPremiereLigne() const override { return m_regle.retraitPremiereLigne; }
    size_t nGetNbTabulations() const override { return m_regle.taquets.size(); }
    STTaquetRegle GetTabulation(size_t indice) const override {
        return indice < nGetNbTabulations() ? m_regle.taquets[indice] : STTaquetRegle();
    }
    CXSize GetTaillePage() const override { return {m_regle.page.largeur, m_regle.page.hauteur}; }
    /// Through the other's operations: the surface may hand any description of a ruler, not only one of these.
    bool bEgal(const IDescriptionRegle& autre) const override {
        const STRegle& r = m_regle;
        if (r.marges.gauche != autre.nGetMargeGauche() || r.marges.haut != autre.nGetMargeHaute() ||
            r.marges.droite != autre.nGetMargeDroite() || r.marges.bas != autre.nGetMargeBasse() ||
            r.retraitGauche != autre.nGetRetraitGauche() || r.retraitDroit != autre.nGetRetraitDroit() ||
            r.retraitPremiereLigne != autre.nGetRetraitPremiereLigne() || GetTaillePage() != autre.GetTaillePage() ||
            r.taquets.size() != autre.nGetNbTabulations())
            return false;
        for (size_t i = 0; i < r.taquets.size(); ++i) {
            if (r.taquets[i] != autre.GetTabulation(i)) return false;
        }
        return true;
    }

private:
    const STRegle m_regle;
};

/// Another story is in the section from which it was entered.
ISectionDocument* pclSectionAffichee(CDocument& document, IDocument& histoire, uint32_t position) {
    if (STPlageOrdonnee ignoree; &histoire != &document) position = document.GetHistoireActive(ignoree, false).position;
    return pclSectionAPosition(document.pclGetRacine(), position);
}

void LitPage(STRegle& regle, const ISectionDocument& section, bool bBrouillon) {
    regle.marges = MargesDuTexte(&section, {});
    regle.page = TailleLue(section);
    if (!bBrouillon) return;
    regle.page.hauteur += kMargeBrouillon - regle.marges.haut - regle.marges.bas;
    regle.marges.haut = kMargeBrouillon;
    regle.marges.bas = 0;
}

void LitParagraphe(STRegle& regle, const IFormatParagraphe& format) {
    regle.retraitGauche = format.nGetRetraitGauche();
    regle.retraitDroit = format.nGetRetraitDroit();
    regle.retraitPremiereLigne = format.nGetRetraitPremiereLigne();
    for (const ITabulation* taquet : format.pclGetTabulationsEffectives())
        regle.taquets.push_back({taquet->nGetPosition(), taquet->nGetGenre()});
}

}  // namespace

Ref<IDescriptionRegle> pclDecritRegle(IDocument& histoire, STEtendue selection, EModeVue mode) {
    STRegle regle;
    CDocument& document = *histoire.pclGetDocumentPrincipal();
    if (mode == EModeVue::AjusteALaVue) {
        const CXSize vue = document.piGetPages()->GetTailleVue();
        regle.page = {vue.largeur, vue.hauteur};
        // They give way in a view narrower than they leave the text room for.
        regle.marges = MargesDuTexte(nullptr, {.mode = mode, .tailleVue = vue});
    } else if (const ISectionDocument* section = pclSectionAffichee(document, histoire, selection.debut)) {
        LitPage(regle, *section, mode == EModeVue::Brouillon);
    }

    const auto contextes = RecupereContextePlage(histoire.pclGetRacine(), selection.debut, 1);
    if (const auto premier = std::ranges::find_if(contextes, &STContextePosition::paragraphe);
        premier != contextes.end())
        LitParagraphe(regle, *premier->paragraphe->pclGetFormatParagraphe());
    return Cree<CDescriptionRegle>(std::move(regle));
}

}  // namespace zo
