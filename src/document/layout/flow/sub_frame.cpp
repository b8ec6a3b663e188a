// document/layout/flow/sub_frame.cpp: the visitor of nested frames.
#include "document/layout/flow/sub_frame.h"

#include "ooxml/tree/container.h"

namespace zo {

// Lays out the blocks of one container through the page visitor, in a frame and with counters that
// the caller supplies. The boxes go to the caller's body, which takes the frame's owner. Beside
// it, a helper runs a story's layout, and repeats it when the first run learns object places.
CVisiteurSousCadre::CVisiteurSousCadre(CContexteFlux& contexte, CBoiteConteneur& corps, const STCadre& cadre,
                                       CCompteursNumerotation& compteurs, uint32_t position)
    : CVisiteurMiseEnPage(contexte, compteurs, position) {
    m_pCorps = &corps;
    m_cadre = cadre;
    corps.proprietaire = cadre.heritage.proprietaire;
}

bool CVisiteurSousCadre::bNouvellePage(ERaisonPage raison) const {
    return raison == ERaisonPage::Debordement && m_cadre.hauteur < kHauteurIllimitee;
}

bool CVisiteurSousCadre::bMetEnPage(const CConteneurOOXML& blocs) {
    if (m_cadre.heritage.imbrication <= CContexteFlux::kImbricationMax) blocs.vnVisiteEnfantsModele2(*this);
    return !m_contexte.bInterrompu();
}

void CVisiteurSousCadre::DecaleObjetsDeLaPage(double ecart) {
    // Stored addresses are only sorted and searched. The walk goes through the body's live boxes,
    // so one already destroyed is never dereferenced.
    std::ranges::sort(m_objetsDeLaPage);
    for (CBoite* boite = m_pCorps->pclGetPremiere(); boite; boite = boite->pclGetSuivante()) {
        if (std::ranges::binary_search(m_objetsDeLaPage, boite)) boite->rectangle.y += ecart;
    }
}

void MetEnPageHistoireSeule(CContexteFlux& contexte, const std::function<void()>& metEnPage) {
    STPlanObjets& appris = contexte.objetsAppris;
    // Earlier places are set aside, so that any found after the run come from this story.
    auto placesAvant = std::exchange(appris.places, {});
    metEnPage();
    if (!appris.places.empty() && !contexte.bInterrompu()) {
        contexte.planObjets.places.merge(appris.places);
        appris.places.clear();
        metEnPage();
    }
    appris.places.merge(placesAvant);
}

}  // namespace zo
