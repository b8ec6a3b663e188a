// document/layout/flow/layout_visitor.cpp: how a walk breaks off, and how the next one resumes.
#include "document/layout/flow/layout_visitor.h"

#include "document/services.h"

namespace zo {

CVisiteurMiseEnPage::CVisiteurMiseEnPage(CContexteFlux& contexte, CCompteursNumerotation& compteurs, uint32_t position)
    : CVisiteurDocument(position),
      m_contexte(contexte),
      m_nDebutPage(position),
      m_dependances{position, position},
      m_compteurs(compteurs) {}

void CVisiteurMiseEnPage::PrepareReprise(uint32_t position, ERaisonPage raison, STChampsOuverts champs) {
    m_nReprise = position;
    // A paragraph whose first line overflowed spent its space before on the page before; after an explicit break
    // the page starts without it. A section keeps it.
    m_bSansEspaceAvant = raison == ERaisonPage::Debordement || raison == ERaisonPage::Explicite;
    m_rupture.reset();
    m_bSautPageEnAttente = false;
    m_paragraphe.reset();
    m_pPrecedent = nullptr;
    m_cadreParagraphe.Oublie();
    m_attaches.clear();
    m_champ = nullptr;
    m_premiersMorceaux.clear();
    SetChampsOuverts(champs);
    m_historiqueChamps = {{position, champs}};
}

bool CVisiteurMiseEnPage::bRompt(STRupture rupture) {
    // The drawings of the lines from the break on go with them, so the frame that closes here leaves them no room.
    // Those lines are laid out again, and their objects find their places anew. The rows of a table that wait as they
    // are keep their places: their cells gave them to the plan when they were filled.
    m_exclusions.RetireDepuis(rupture.position);
    std::erase_if(m_contexte.objetsAppris.places, [&](const auto& place) {
        return place.second.proprietaire == m_cadre.heritage.proprietaire && place.second.position >= rupture.position;
    });
    if (!m_cadre.heritage.proprietaire) {
        std::erase_if(m_contexte.objetsAppris.dementis,
                      [&](const auto& objet) { return objet.second >= rupture.position; });
    }
    // A bookmark at the break covers no position, and the next walk meets it again. It is taken out before the lines
    // of the bar tabs that close the paragraph are added after it.
    while (CBoite* derniere = m_pCorps->pclGetDerniere()) {
        if (derniere->vnGetGenre() != EGenreBoite::Signet || derniere->vnGetPosition() < rupture.position) break;
        m_pCorps->Detache(*derniere);
    }
    if (m_paragraphe) {
        FermeCadreParagraphe();
        if (rupture.position > m_paragraphe->debut) {
            LignesTabulationsBarre();
        } else if (m_paragraphe->compteursAvant) {
            m_compteurs = *m_paragraphe->compteursAvant;
        }
    }
    m_rupture = rupture;
    return false;
}

bool CVisiteurMiseEnPage::bPasseBloc(uint32_t longueur) {
    const STEtendue bloc{nGetPosition(), nGetPosition() + longueur};
    if (bloc.debut < m_nDebutPage && bloc.fin >= m_nDebutPage)
        m_dependances.debut = std::min(m_dependances.debut, bloc.debut);
    m_dependances.fin = std::max(m_dependances.fin, bloc.fin);
    return bloc.fin <= m_nReprise;
}

bool CVisiteurMiseEnPage::bAvantElement() {
    return bAssurePage() && bSautPageEnAttente();
}

// Hidden text takes no room, so what shows nothing leaves a page break waiting, as its paragraph mark does.
bool CVisiteurMiseEnPage::bAvantElementMontre(bool bCache) {
    return bCache ? bAssurePage() : bAvantElement();
}

bool CVisiteurMiseEnPage::bSautPageEnAttente() {
    if (!std::exchange(m_bSautPageEnAttente, false)) return true;
    if (m_paragraphe && !bNouvelleLigne(nGetPosition())) return false;
    return !bNouvellePage(ERaisonPage::Explicite) || bRompt({nGetPosition(), ERaisonPage::Explicite});
}

bool CVisiteurMiseEnPage::vbDansTableDesMatieres() const {
    return (m_historiqueChamps.back().second.nGetClasses() & kChampTableDesMatieres) != 0;
}

EPortee CVisiteurMiseEnPage::ePortee() const {
    return vbDansTableDesMatieres() ? EPortee::SansStyleLien : EPortee::Effective;
}

// A negative indent may take text into the margin, but not past the page's edge, nor past that of the cell or text box
// that stands for the page: what lies there would never show.
double CVisiteurMiseEnPage::dSurLaPage(double x) const {
    return std::max(x, m_cadre.reperes.page.x);
}

// A negative right indent stops at the same edges, but for the body of a page sized to the view, which grows to show
// it. A paragraph is laid out in one column of one frame, so its indent is limited once, as it opens.
double CVisiteurMiseEnPage::dLimiteRetraitDroit(int32_t microns) const {
    const double retrait = dEnPixels(microns);
    if (m_contexte.reglages.mode == EModeVue::AjusteALaVue && m_cadre.heritage.imbrication == 0) return retrait;
    return std::max(retrait, m_cadre.droite - m_cadre.reperes.page.dDroite());
}

double CVisiteurMiseEnPage::dGetDroiteColonne() const {
    return m_cadre.droite - (m_paragraphe ? m_paragraphe->retraitDroit : 0);
}

}  // namespace zo
