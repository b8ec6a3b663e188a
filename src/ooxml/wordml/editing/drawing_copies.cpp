// ooxml/wordml/editing/drawing_copies.cpp: walking the drawings of a copy.
#include "ooxml/wordml/editing/drawing_copies.h"

#include "ooxml/tree/alternate_content.h"
#include "ooxml/tree/tree_walk.h"
#include "ooxml/wordml/body/paragraph.h"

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

CElementMc_AlternateContent* pclAlternativesDe(CElementOOXML& dessin) {
    for (CElementOOXML* niveau = dessin.pclGetParent(); niveau && !niveau->pclEn<CElementW_p>();
         niveau = niveau->pclGetParent()) {
        if (auto* alternatives = niveau->pclEn<CElementMc_AlternateContent>()) return alternatives;
    }
    return nullptr;
}

void PourChaqueJumeau(IObjetDessin& dessin, const std::function<void(IObjetDessin&)>& visite) {
    // Each alternate content that holds the drawing in the branch it takes offers twins in its other branches: an
    // inner one's, then those of the one whose branch holds it.
    for (CElementMc_AlternateContent* alternatives = pclAlternativesDe(*dessin.pclGetElement()); alternatives;
         alternatives = pclAlternativesDe(*alternatives)) {
        const CConteneurOOXML* montree = alternatives->pclGetBranche();
        constexpr bool kToutesBranches = true;
        VisiteArbre(
            *alternatives,
            [&](CElementOOXML& element) {
                if (&element == montree) return EVisite::Continue;
                INoeudDocument* noeud = element.pclGetInterfaceModele();
                IObjetDessin* jumeau = noeud ? noeud->pclEnObjetDessin() : nullptr;
                if (!jumeau) return EVisite::Entre;
                visite(*jumeau);
                return EVisite::Continue;
            },
            kToutesBranches);
    }
}

void RenouvelleIdentifiantsDessins(CElementOOXML& copie) {
    PourChaqueDessin(copie, [](IObjetDessin& dessin) { dessin.RenouvelleIdentifiant(); });
}

}  // namespace zo
