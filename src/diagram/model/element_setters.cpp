// diagram/model/element_setters.cpp: the changes that the language makes to an element, each one undo step.
#include "diagram/model/element_setters.h"

#include <algorithm>

#include "diagram/commands/element_state.h"
#include "diagram/links/link.h"
#include "diagram/model/elements/element.h"
#include "runtime/scope_exit.h"

namespace zo {

// A setter given what the element, and the members that it would change, hold already makes no step. Such a step
// would undo nothing, yet it would offer an undo that the user sees do nothing and mark a saved diagram as changed.
// The place that a coordinate gives is taken at once: no stored form holds it, so no undo would take it back, and the
// elements that a file gives have none.
// A setter of what a drag may change (the box, the angle) ends a drag under way before it compares: the element holds
// the drag's value until then, which no step holds, and which the release or a cancel would replace.

namespace {

CRectF BoiteAvec(const CDiagForme& element, double CRectF::*champ, double valeur) {
    CRectF boite = element.BoiteStockee();
    boite.*champ = valeur;
    return boite;
}

/// As the base class does it: nothing inside the element is scaled or moved. But a link's box follows from its ends
/// and passage points, so a link moves or stretches with them, as a whole.
void SetChampBoite(CDiagForme& element, double CRectF::*champ, double valeur) {
    const CRectF boite = BoiteAvec(element, champ, valeur);
    if (element.bEstLien())
        element.SetRectangle(boite);
    else
        element.CDiagForme::SetRectangle(boite);
}

/// A link that its ends hold keeps its box, whatever box it is given.
bool bBoiteTenue(CDiagForme& element) {
    const CDiagLien* lien = element.vpclCommeLien();
    return lien && lien->bTenuParSesExtremites();
}

bool bSetCoordonnee(CDiagForme& element, double CRectF::*champ, double valeur) {
    AbandonneGlisser(element);
    // A coordinate also gives the element its place.
    if (element.BoiteStockee().*champ == valeur || bBoiteTenue(element)) {
        element.place = true;
        return true;
    }
    if (!element.vbAccepteBoite(BoiteAvec(element, champ, valeur))) return false;
    ExecuteModificationEtat(element, [=](CDiagForme& cible) { SetChampBoite(cible, champ, valeur); });
    return true;
}

bool bSetCote(CDiagForme& element, double CRectF::*champ, double valeur) {
    const double cote = valeur > 0 ? valeur : 1;
    AbandonneGlisser(element);
    // A size also ends the automatic one, which a link does not have.
    if ((!element.tailleAutomatique && element.BoiteStockee().*champ == cote) || bBoiteTenue(element)) return true;
    if (!element.vbAccepteBoite(BoiteAvec(element, champ, cote))) return false;
    ExecuteModificationEtat(element, [=](CDiagForme& cible) {
        // A size alone does not give the element a place.
        const CValeurTemporaire garde(cible.place, cible.place);
        SetChampBoite(cible, champ, cote);
        cible.tailleAutomatique = false;
    });
    return true;
}

/// Every element of the tree takes the value, the members of nested groups too, as a selection's change of appearance
/// gives it: a group draws no shape of its own, so a value that stopped at its children would leave the shapes of a
/// group inside it as they were.
void SetStyleArbre(CDiagForme& element, uint32_t CDiagForme::*champ, uint32_t valeur) {
    bool bChange = false;
    element.PourChaqueElement([&](CDiagForme& membre) { bChange = bChange || membre.*champ != valeur; });
    if (bChange) {
        const CGardePortee portee(element.pclGetPorteeModification());
        ExecuteModificationEtat(element, [=](CDiagForme& cible) {
            cible.PourChaqueElement([=](CDiagForme& membre) {
                membre.*champ = valeur;
                membre.InvalideElementMode(EModeBoite::Dessin);  // It may lie outside its group's box.
            });
        });
    }
    element.MemoriseStyleElement();
}

void SetTexteLibre(CDiagForme& element, std::u16string CDiagForme::*champ, std::u16string_view texte) {
    ExecuteModificationEtat(element, [=, copie = std::u16string(texte)](CDiagForme& cible) { cible.*champ = copie; });
}

}  // namespace

bool bSetXAvecAnnulation(CDiagForme& element, double x) {
    return bSetCoordonnee(element, &CRectF::x, x);
}

bool bSetYAvecAnnulation(CDiagForme& element, double y) {
    return bSetCoordonnee(element, &CRectF::y, y);
}

bool bSetLargeurAvecAnnulation(CDiagForme& element, double largeur) {
    return bSetCote(element, &CRectF::largeur, largeur);
}

bool bSetHauteurAvecAnnulation(CDiagForme& element, double hauteur) {
    return bSetCote(element, &CRectF::hauteur, hauteur);
}

// An angle is the same when it is once brought within one turn.
bool bSetRotationAvecAnnulation(CDiagForme& element, double angle) {
    AbandonneGlisser(element);
    if (element.bRotationSansPlace(angle)) return false;
    if (!element.bGardeRotation(angle))
        ExecuteModificationEtat(element, [=](CDiagForme& cible) { cible.SetRotation(angle); });
    return true;
}

void SetTexteLibreAvecAnnulation(CDiagForme& element, std::u16string_view texte) {
    if (element.sTexteLibre1 != texte) SetTexteLibre(element, &CDiagForme::sTexteLibre1, texte);
}

// The second and third texts are steps only because the snapshots of earlier steps hold them.

void SetTexteLibre2AvecAnnulation(CDiagForme& element, std::u16string_view texte) {
    if (element.sTexteLibre2 != texte) SetTexteLibre(element, &CDiagForme::sTexteLibre2, texte);
}

void SetTexteLibre3AvecAnnulation(CDiagForme& element, std::u16string_view texte) {
    if (element.sTexteLibre3 != texte) SetTexteLibre(element, &CDiagForme::sTexteLibre3, texte);
}

void SetOpaciteAvecAnnulation(CDiagForme& element, int32_t pourcent) {
    SetStyleArbre(element, &CDiagForme::opacite, std::clamp(pourcent, 0, 100));
}

void SetOmbreAvecAnnulation(CDiagForme& element, bool bOmbre) {
    SetStyleArbre(element, &CDiagForme::ombre, bOmbre);
}

}  // namespace zo
