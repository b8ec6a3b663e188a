// diagram/model/selection.h: an ordered set of elements: the editor's, a command's or the clipboard's.
#pragma once

#include <functional>
#include <unordered_set>

#include "abi/vm_collections.h"
#include "diagram/commands/element_state.h"
#include "diagram/model/elements/element.h"

namespace zo {

class CFluxMemoire;

using ListeElements = std::vector<Ref<CDiagForme>>;

/// `bNotifie` says that the host may refuse the change.
class IEcouteurSelection {
public:
    virtual void vElementModifie(CDiagForme& element, bool bRetire, bool bNotifie) = 0;
    virtual void vListeModifiee(const ListeElements& elements, bool bRetire, bool bNotifie) = 0;
    virtual void vSelectionVidee() = 0;
    /// The content was replaced as a whole, or the selected elements themselves have changed.
    virtual void vSelectionRemplacee() = 0;

protected:
    ~IEcouteurSelection() = default;
};

/// Who asks. Only the user is held to the elements' permissions and to the host's veto.
enum class EDemandeur : bool { Utilisateur, Programme };
enum class EDescendance : bool { SansEnfants, AvecEnfants };
/// How a selection is stored: whole elements, or their positions in a diagram's top level.
enum class EFormeSelection : bool { Elements, References };

/// Elements stay in the order in which they were added. The adding calls hold each at most once, and so does an
/// editor's own when it reads; a copy and other reads take the elements as they come, and removing an element takes all
/// its entries.
class CDiagSelection final : public CObjetLangage<CDiagSelection, ETypeModele::DiagSelection, ICollectionVM> {
public:
    CDiagSelection();
    /// The editor's own. Once the editor is gone, nobody listens and nothing is recorded.
    CDiagSelection(IEditeurModele& editeur, IEcouteurSelection& ecouteur);
    ~CDiagSelection() override;

    const ListeElements& Elements() const { return m_elements; }
    bool bVide() const { return m_elements.empty(); }
    size_t nGetNombreElements() const { return m_elements.size(); }
    bool bContient(const CDiagForme& element) const { return m_presents.contains(&element); }
    /// Whether some element can move, and may.
    bool bSelectionDeplacable() const;
    ListeElements RecupereElementsAutorises(EAction action, EDescendance portee) const;

    /// Answers the new count.
    size_t nAjouteElement(CDiagForme& element, EDemandeur demandeur);
    /// With one notification, which names the whole list.
    void AjouteElements(const ListeElements& elements, EDemandeur demandeur);
    void SelectionneSeul(CDiagForme& element, EDemandeur demandeur);
    void RetireElementSelection(CDiagForme& element, EDemandeur demandeur);
    /// The same for several, in one pass.
    void RetireElementsSelection(const ListeElements& elements, EDemandeur demandeur);
    /// The same, and whatever selected element lies inside one of them.
    void RetireElementsEtContenus(const ListeElements& elements, EDemandeur demandeur);
    /// What a removal takes out, found with all the memory that it needs.
    struct STRetrait {
        ListeElements annonces;
        std::unordered_set<const CDiagForme*> retires;
    };
    /// For `RetireElementsEtContenus`, when the removal must not fail once the elements have left.
    STRetrait RetraitElementsEtContenus(const ListeElements& elements) const;
    /// Takes out what is still selected of `retrait`, and then tells the listener; needs no memory of its own, and what
    /// the listener throws comes once all of it is out.
    void Retire(STRetrait retrait, EDemandeur demandeur);
    /// Notifies once it has emptied, even when there was nothing to remove.
    void VideSelection();
    /// Empties without memory, and tells nobody: for a listener that hears of it otherwise.
    void OublieElements() noexcept {
        m_elements.clear();
        m_presents.clear();
    }
    void VideEtNotifieSelection();
    /// Takes the elements as they are, and says that the content was replaced.
    void CopieSelection(const ListeElements& source);
    void CopieSelectionClones(const ListeElements& source);
    /// The language's assignment, after which this selection also stands for the editor of `source`. An editor's own
    /// stays its own, and takes only the elements of its diagram.
    void AffecteSelection(const CDiagSelection& source);

    IEditeurModele* pGetEditeur() const { return m_editeur.get(); }
    /// Before a change of the selected elements that permit `action`, when there is one: cancels a drag under way in
    /// the editor that the selection stands for, or in that of any element that permits it, which may take elements
    /// out of the selection. A link being drawn is selected before it is in a diagram, and only the editor reaches its
    /// drag. A change of nothing leaves the drag going on, and so does the editor of elements that forbid it.
    void AbandonneGlisser(EAction action) const;
    /// Whether a link that permits `action` is selected itself: a change of the ends of the selected links, which
    /// reaches none inside a selected group, and which a selection of no link leaves.
    bool bTientLien(EAction action) const;
    /// Whether each selected element that permits `action` (with its descendants, by `portee`) already holds what a
    /// change would give it, as `bGarde` tells. When one does not, the drag under way ends first, which the change
    /// would end, and the elements that stay are asked again: a link being drawn leaves with the drag, and what only
    /// it lacked makes no step. What holds the change already leaves the drag going on.
    bool bGardeApresGlisser(EAction action, EDescendance portee, const GardeElement& bGarde) const;
    /// Changes every element that permits `action`, as one undo step of each diagram concerned, then tells the
    /// listener. An element that already holds what the change gives it, as `bGarde` tells in its turn, is left out of
    /// the step, as its own setter would make none: an element of no diagram that the selection holds (one that the
    /// language made, or a link whose drawing was cancelled after the selection was copied) takes the change at once,
    /// and the others that hold it already make no step of nothing. Several elements gathered make a step of several
    /// even when only one of them changes. Without `bGarde`, every element is changed. `siGarde` is what an element
    /// that holds the value still takes, in its turn and in no step.
    void ModifieElements(EAction action, EDescendance portee, const ChangementElement& changement,
                         const GardeElement& bGarde = {}, const ChangementElement& siGarde = {});
    void SignaleSelectionRemplacee();

    /// `racine` is the top level that references count in.
    /// False, with nothing written, for elements nested deeper than a read accepts.
    bool bEcritSelection(CFluxMemoire& flux, EFormeSelection forme, const CDiagGroupe& racine) const;
    /// Appends without a notification, an editor's own each element once; nothing is appended on failure.
    bool bLitSelection(CFluxMemoire& flux, EFormeSelection forme, const CDiagGroupe& racine, CXError* erreur);
    /// Appends `elements` as a read does.
    void AjouteLus(const ListeElements& elements);

    int64_t vnGetNombre() override { return std::ssize(m_elements); }
    Ref<IElementVM> vpiGetItem(int64_t position, const STAppel& appel) override;
    void vCopieDepuis(const CDiagSelection& source, const STAppel&) override { AffecteSelection(source); }
    void vReinitialise(const STAppel&) override { VideSelection(); }

private:
    bool bSelectionEditeur() const;
    /// Those of `elements` that are selected, each once.
    STRetrait Retrait(const ListeElements& elements) const;
    bool bInsere(CDiagForme& element, EDemandeur demandeur);
    /// Without the filter and the presence test.
    void AjouteTel(CDiagForme& element);
    /// Takes back the entries from `nombre` on, which the adding calls made.
    void RetireDepuis(size_t nombre);
    /// Empties, then holds each of `elements` that `bInsere` would take, each told to the listener once.
    void VideEtAjoute(const ListeElements& elements, EDemandeur demandeur);
    void Remplace(ListeElements elements);

    ListeElements m_elements;
    std::unordered_set<const CDiagForme*> m_presents;
    Poignee<IEditeurModele> m_editeur;
    Poignee<IEcouteurSelection> m_ecouteur;
};

}  // namespace zo
