// ooxml/wordml/editing/drawing_copies.cpp: walking the drawings of a copy.
#include "ooxml/wordml/editing/drawing_copies.h"

#include "ooxml/tree/tree_walk.h"

namespace zo {

void PourChaqueDessin(CElementOOXML& racine, const std::function<void(IObjetDessin&)>& visite) {
    constexpr bool kToutesBranches = true;
    VisiteArbre(
        racine,
        [&](CElementOOXML& element) {
            INoeudDocument* noeud = element.pclGetInterfaceModele();
            if (IObjetDessin* dessin = noeud ? noeud->pclEnObjetDessin() : nullptr) visite(*dessin);
            return EVisite::Entre;
        },
        kToutesBranches);
}

void RenouvelleIdentifiantsDessins(CElementOOXML& copie) {
    PourChaqueDessin(copie, [](IObjetDessin& dessin) { dessin.RenouvelleIdentifiant(); });
}

}  // namespace zo
