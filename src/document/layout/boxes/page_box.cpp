// document/layout/boxes/page_box.cpp: the walk of a page.
#include "document/layout/boxes/page_box.h"

#include "ooxml/wordml/sections/section_interface.h"

namespace zo {

CBoitePage::CBoitePage(CRessourcesBoites& ressources, const STFormatPage& sonFormat, uint32_t indice,
                       uint32_t sonNumero, uint32_t debut)
    : CBoite(ressources, {}),
      format(sonFormat),
      numero(sonNumero),
      entete(ressources, ERoleConteneur::Entete),
      corps(ressources, ERoleConteneur::Corps),
      pied(ressources, ERoleConteneur::Pied),
      m_nIndice(indice),
      m_nDebut(debut),
      m_nFin(debut) {
    rectangle = {0, 0, format.taille.largeur, format.taille.hauteur};
    // Each part points back to this page. The atomic members make a page impossible to copy or
    // move, so that pointer holds as long as the page does.
    for (const EZonePage zone : kZonesPage) {
        CBoiteConteneur& partie = Partie(zone);
        partie.m_pParent = this;
        partie.position.base = 0;
        partie.rectangle = format.marges.Interieur(format.taille);
    }
}

CBoiteConteneur& CBoitePage::Partie(EZonePage zone) {
    // Whatever is neither the header nor the body is taken as the footer.
    return zone == EZonePage::Entete ? entete : zone == EZonePage::Corps ? corps : pied;
}

// Parity comes from the page's number, not its index: a fifth page that is numbered 1 again is
// odd. A number of 0 counts as even.
EGenrePage CBoitePage::nGetVariante() const {
    const bool paire = numero % 2 == 0;
    if (format.bPremiereDeSection) return paire ? EGenrePage::PremierePaire : EGenrePage::PremiereImpaire;
    return paire ? EGenrePage::Paire : EGenrePage::Impaire;
}

// The contents are walked only if the entry visit says Continue, but the exit visit is made after
// other answers too, and receives the answer so far. Only a result that bFinDeSequence accepts
// returns without it.
ESuiteVisite CBoitePage::vnAccepte(ICommandeMiseEnPage& commande, EModeParcours mode) {
    ESuiteVisite suite = commande.nVisitePage(*this, EPhaseVisite::Entree, ESuiteVisite::Continue);
    if (suite == ESuiteVisite::Continue) suite = VisiteContenu(commande, mode);
    return bFinDeSequence(suite) ? suite : commande.nVisitePage(*this, EPhaseVisite::Sortie, suite);
}

// Arrete, from wherever it comes, ends the walk at once, without the exit visit of the part being
// walked. Any other answer from a part's contents ends that part alone. The result is that of the
// last exit visit, or Continue when all three parts are empty.
ESuiteVisite CBoitePage::VisiteContenu(ICommandeMiseEnPage& commande, EModeParcours mode) {
    if (!bVisiteSurimpressions(true, commande, mode)) return ESuiteVisite::Arrete;
    ESuiteVisite suite = ESuiteVisite::Continue;
    for (const auto& [partie, annonce] :
         {std::pair{&entete, &ICommandeMiseEnPage::nVisiteEntete}, std::pair{&pied, &ICommandeMiseEnPage::nVisitePied},
          std::pair{&corps, &ICommandeMiseEnPage::nVisiteCorps}}) {
        // An empty part gets neither an entry nor an exit visit.
        if (partie->bEstVide()) continue;
        // A part that the command passes over on the way in is left all the same: the command may have saved there
        // what it restores on the way out.
        const ESuiteVisite entree = (commande.*annonce)(*partie, EPhaseVisite::Entree);
        if (entree == ESuiteVisite::Arrete) return entree;
        if (entree == ESuiteVisite::Continue && partie->vnAccepte(commande, mode) == ESuiteVisite::Arrete)
            return ESuiteVisite::Arrete;
        suite = (commande.*annonce)(*partie, EPhaseVisite::Sortie);
        if (suite == ESuiteVisite::Arrete) return suite;
    }
    return bVisiteSurimpressions(false, commande, mode) ? suite : ESuiteVisite::Arrete;
}

bool CBoitePage::bVisiteSurimpressions(bool derriere, ICommandeMiseEnPage& commande, EModeParcours mode) {
    // In a backward walk rank 0 of 5 becomes index 4. This reverses the zones and the overlays in
    // each, but not the order of the header, footer and body in VisiteContenu. The size is read at
    // each step, so a command must not add or remove overlays during the visit.
    const auto dansLOrdre = [&](const auto& liste, size_t rang) -> auto& {
        return liste[bParcoursARebours(mode) ? liste.size() - 1 - rang : rang];
    };
    for (size_t rangZone = 0; rangZone < kZonesPage.size(); ++rangZone) {
        const EZonePage zone = dansLOrdre(kZonesPage, rangZone);
        const ListeSurimpressions& liste = Surimpressions(zone);
        for (size_t rang = 0; rang < liste.size(); ++rang) {
            CElementSurimpression& element = *dansLOrdre(liste, rang);
            // Keeps the Fond overlays when derriere is true and the others when it is false, so
            // the two calls made by VisiteContenu share out the overlays without visiting one
            // twice.
            if ((element.Description().style == EStyleSurimpression::Fond) != derriere) continue;
            const ESuiteVisite suite = commande.nVisiteSurimpression(element, zone);
            if (suite == ESuiteVisite::Arrete) return false;
            // Leaves this zone only; the walk goes on with the next one.
            if (suite == ESuiteVisite::ArreteNiveau) break;
        }
    }
    return true;
}

// The pointers belong to the boxes of the page and must not be kept once those are rebuilt. Labels
// of the header come first, then those of the footer, then those of the body, as in VisiteContenu.
std::vector<CBoiteLibelleNumerotation*> CBoitePage::ptabGetLibelles() {
    std::vector<CBoiteLibelleNumerotation*> libelles;
    for (const CBoiteConteneur* partie : {&entete, &pied, &corps})
        partie->PourChaqueDescendant([&](CBoite& boite) {
            if (auto* libelle = pclGetBoiteLibelle(&boite)) libelles.push_back(libelle);
        });
    return libelles;
}

}  // namespace zo
