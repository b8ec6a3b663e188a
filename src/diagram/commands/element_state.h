// diagram/commands/element_state.h: the one command behind every setter: a snapshot of an element, and its change.
#pragma once

#include <functional>
#include <optional>
#include <span>

#include "diagram/commands/command.h"
#include "diagram/links/link_geometry.h"
#include "diagram/model/archive.h"

namespace zo {

/// It runs again at each redo, so it holds its values and finds its target from the element that it is given.
using ChangementElement = std::function<void(CDiagForme&)>;

/// All the stored state of an element and of its descendants.
class CInstantaneElement {
public:
    explicit CInstantaneElement(CDiagForme& element);

    CDiagForme& Element() const { return *m_element; }
    /// In place: children and anchor points stay the same objects, and attached links follow.
    void Restaure();
    /// Whether the element, or a child that the restore would bring back, lies now in a diagram other than
    /// `diagramme`, or a point that it would put back in a list is held by another list there. A list that one of
    /// `etape` puts back is none of those: the snapshots of one step are restored together.
    bool bTientAilleurs(const CDiagramme* diagramme, std::span<const CInstantaneElement> etape = {}) const;
    /// Whether the restore gives `element` back its lists: it was the element or one of its descendants when taken.
    bool bRamene(const CDiagForme& element) const;

private:
    Ref<CDiagForme> m_element;
    std::vector<uint8_t> m_octets;
    ObjetsInstantane m_objets;
    CGeometrieLiens m_liens;
    /// The points of the lists of the element and its descendants, each with the element whose list the restore puts
    /// it back in, only ever compared.
    template <class Point>
    using PointsTenus = std::vector<std::pair<Ref<Point>, const CDiagForme*>>;
    PointsTenus<CDiagPointDAttache> m_pointsDAttache;
    PointsTenus<CDiagPointDePassage> m_pointsDePassage;
    /// The element and its descendants, held by `m_objets`, only ever compared.
    std::vector<const CDiagForme*> m_membres;
};

/// How a redo makes the change again.
enum class ERefait : bool {
    /// The change runs again.
    Relance,
    /// The state that the first undo found is restored: the objects that the change made (the clones that a group
    /// takes, the points that a polygon receives) come back, rather than new ones, for a later step may hang on them.
    ALIdentique,
};

class CCommandeEtatElement final : public CCommandeDiagramme {
public:
    /// Takes the snapshot.
    CCommandeEtatElement(CDiagForme& element, ChangementElement changement, bool bIndicateurHote,
                         ERefait refait = ERefait::Relance)
        : m_avant(element), m_changement(std::move(changement)), m_bIndicateurHote(bIndicateurHote), m_refait(refait) {}

    void vApplique() override;
    void vAnnule() override;
    bool vbIndicateurHote() const override { return m_bIndicateurHote; }
    bool vbRejouable(const CDiagramme& diagramme) const override;

private:
    CInstantaneElement m_avant;
    /// Taken by the first undo, before anything changes, when the redo restores it.
    std::optional<CInstantaneElement> m_apres;
    ChangementElement m_changement;
    bool m_bIndicateurHote;
    ERefait m_refait;
};

/// Makes the change between the element's two notifications, and records it when the scope has an editor.
void ExecuteModificationEtat(CPorteeModification& portee, CDiagForme& element, ChangementElement changement,
                             bool bIndicateurHote, ERefait refait = ERefait::Relance);
/// The same in the element's own scope.
void ExecuteModificationEtat(CDiagForme& element, ChangementElement changement, ERefait refait = ERefait::Relance);

/// Before a step on `element` keeps anything of it: cancels the drag under way in its editor, if any.
void AbandonneGlisser(const CDiagForme& element);
/// Before a step takes `element` out of the diagram or replaces its content: ends an in-place editing within it, which
/// keeps its text in a step of its own.
void TermineEditionDans(const CDiagForme& element);
/// Before `element` is copied, or its state kept: what has been typed in place into it, or into one of its descendants,
/// becomes a step of its own, for the copy holds it already; the editing goes on.
void ConsigneEditionDans(const CDiagForme& element);

/// A change of what the element holds that its snapshot does not give back, reverted by `annule`: one step of the
/// element's scope when that has an editor, else made at once. What `annule` holds is kept before the call: the caller
/// calls `AbandonneGlisser` before it takes that.
/// `rejouable`, when given, tells whether the step can still be undone or redone (`CCommandeDiagramme::vbRejouable`).
void ExecuteAvecAnnulation(CDiagForme& element, std::function<void()> applique, std::function<void()> annule,
                           std::function<bool(const CDiagramme&)> rejouable = {});

/// For a change that is written for the element's own class.
template <class Element, class Changement>
void ModifieAvecInstantane(Element& element, Changement changement) {
    ExecuteModificationEtat(element, [=](CDiagForme& cible) { changement(static_cast<Element&>(cible)); });
}

}  // namespace zo
