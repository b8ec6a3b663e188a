// diagram/editor/arrangement.cpp: checks what may be grouped, ungrouped or restacked, and runs the command.
#include "diagram/editor/arrangement.h"

#include "diagram/commands/grouping.h"
#include "diagram/commands/stacking.h"
#include "diagram/model/diagram.h"
#include "diagram/model/model_editor.h"
#include "runtime/geometry/rectangles.h"

namespace zo {

bool GroupeElements(CDiagramme& diagramme) {
    IEditeurModele* editeur = diagramme.pGetEditeur();
    if (!editeur) return false;
    // A copy: ending an in-place editing asks the host, which may change the selection.
    const ListeElements elements = editeur->Selection().Elements();
    const auto bGroupable = [&](const Ref<CDiagForme>& element) {
        return element->pclGetParent() == &diagramme.Racine() && nHauteur(*element) < CDiagGroupe::kImbricationMax;
    };
    if (elements.size() < 2 || !std::ranges::all_of(elements, bGroupable)) return false;
    // A drag under way is taken back first: the group would keep the places that only the drag made, and the release
    // would move elements that the group has replaced.
    editeur->AbandonneGlisser();
    // Elements far enough apart would give the group a side that no number holds.
    CRectF boite;
    for (const auto& element : elements) boite = UnionRectangles(boite, element->vGetRectangle());
    if (!bBoiteFinie(boite)) return false;
    for (const auto& element : elements) editeur->TermineEditionDans(*element);
    editeur->Portee().ExecuteCommande(Cree<CCommandeGroupe>(diagramme, elements));
    return true;
}

bool bDegroupe(CDiagramme& diagramme, CDiagForme* element) {
    IEditeurModele* editeur = diagramme.pGetEditeur();
    if (!editeur) return false;
    if (!element && !editeur->Selection().bVide()) element = editeur->Selection().Elements().front().get();
    CDiagGroupe* groupe = element ? element->vpclCommeGroupe() : nullptr;
    if (!groupe || groupe->bEstRacine() || groupe->vpclGetDiagramme() != &diagramme) return false;
    editeur->AbandonneGlisser();  // As for a grouping.
    editeur->TermineEditionDans(*groupe);
    editeur->Portee().ExecuteCommande(Cree<CCommandeDegroupe>(diagramme, *groupe));
    return true;
}

void ChangeOrdre(CDiagSelection& selection, int32_t cible) {
    if (selection.RecupereElementsAutorises(EAction::ChangerOrdre, EDescendance::SansEnfants).empty()) return;
    const auto index = [](const Ref<CDiagForme>& element) { return element->nGetIndex(); };
    const int32_t courant = index(std::ranges::min(selection.Elements(), {}, index));
    const CDiagForme& premier = *selection.Elements().front();
    if (courant == cible || !premier.pclGetParent()) return;
    // The step goes to the history of the diagram that holds the group, which the language's selection may not
    // stand for. The drag under way there ends first, as before any step: its release would record a move over the
    // new order.
    if (IEditeurModele* editeur = premier.pclGetEditeurElement()) editeur->AbandonneGlisser();
    // A target below the bottom, or above the top, may leave the order as it is: then no step is recorded.
    const auto commande = Cree<CCommandeOrdre>(selection, courant, cible);
    if (commande->bChangeOrdre()) premier.pclGetPorteeModification().ExecuteCommande(commande);
}

}  // namespace zo
