// diagram/editor/arrangement.cpp: checks what may be grouped, ungrouped or restacked, and runs the command.
#include "diagram/editor/arrangement.h"

#include "diagram/commands/grouping.h"
#include "diagram/commands/stacking.h"
#include "diagram/model/diagram.h"
#include "diagram/model/model_editor.h"

namespace zo {

bool GroupeElements(CDiagramme& diagramme) {
    IEditeurModele* editeur = diagramme.pGetEditeur();
    if (!editeur) return false;
    const auto bGroupables = [&](const ListeElements& elements) {
        const auto bGroupable = [&](const Ref<CDiagForme>& element) {
            return element->pclGetParent() == &diagramme.Racine() && nHauteur(*element) < CDiagGroupe::kImbricationMax;
        };
        return elements.size() >= 2 && std::ranges::all_of(elements, bGroupable);
    };
    if (!bGroupables(editeur->Selection().Elements())) return false;
    // A drag under way is taken back first: the group would keep the places that only the drag made, and the release
    // would move elements that the group has replaced. The selection is read once it is: the provisional copy of a
    // library's model leaves the diagram and the selection then, and the group would hold a clone of it.
    editeur->AbandonneGlisser();
    // A copy: ending an in-place editing asks the host, which may change the selection.
    const ListeElements elements = editeur->Selection().Elements();
    if (!bGroupables(elements)) return false;
    // Elements far enough apart would give the group a side that no number holds.
    if (!bBoiteFinie(BoiteDuGroupe(elements))) return false;
    for (const auto& element : elements) editeur->TermineEditionDans(*element);
    editeur->Portee().ExecuteCommande(Cree<CCommandeGroupe>(diagramme, elements));
    return true;
}

bool bDegroupe(CDiagramme& diagramme, CDiagForme* element) {
    IEditeurModele* editeur = diagramme.pGetEditeur();
    if (!editeur) return false;
    if (!element && !editeur->Selection().bVide()) element = editeur->Selection().Elements().front().get();
    const Ref<CDiagGroupe> groupe(element ? element->vpclCommeGroupe() : nullptr);
    const auto bDegroupable = [&] {
        return groupe && !groupe->bEstRacine() && groupe->vpclGetDiagramme() == &diagramme;
    };
    if (!bDegroupable()) return false;
    // As for a grouping. The provisional copy of a library's model, which a drag's end takes out, is ungrouped no more:
    // its children's clones would come into the diagram.
    editeur->AbandonneGlisser();
    if (!bDegroupable()) return false;
    editeur->TermineEditionDans(*groupe);
    editeur->Portee().ExecuteCommande(Cree<CCommandeDegroupe>(diagramme, *groupe));
    return true;
}

void ChangeOrdre(CDiagSelection& selection, int32_t cible) {
    const auto index = [](const Ref<CDiagForme>& element) { return element->nGetIndex(); };
    const auto bAOrdonner = [&] {
        return !selection.RecupereElementsAutorises(EAction::ChangerOrdre, EDescendance::SansEnfants).empty() &&
               selection.Elements().front()->pclGetParent() &&
               index(std::ranges::min(selection.Elements(), {}, index)) != cible;
    };
    if (!bAOrdonner()) return;
    // The step goes to the history of the diagram that holds the group, which the language's selection may not
    // stand for. The drag under way there ends first, as before any step: its release would record a move over the
    // new order. It may take the first selected element out of its group, as it does the provisional copy of a
    // library's model: the order is asked for again.
    if (IEditeurModele* editeur = selection.Elements().front()->pclGetEditeurElement()) editeur->AbandonneGlisser();
    if (!bAOrdonner()) return;
    const int32_t courant = index(std::ranges::min(selection.Elements(), {}, index));
    const CDiagForme& premier = *selection.Elements().front();
    // A target below the bottom, or above the top, may leave the order as it is: then no step is recorded.
    const auto commande = Cree<CCommandeOrdre>(selection, courant, cible);
    if (commande->bChangeOrdre()) premier.pclGetPorteeModification().ExecuteCommande(commande);
}

}  // namespace zo
