// diagram/commands/presence.h: takes elements out of a diagram and puts them back exactly where they were.
#pragma once

#include <optional>

#include "diagram/commands/element_state.h"
#include "diagram/links/link_geometry.h"
#include "diagram/model/group.h"
#include "diagram/model/selection.h"

namespace zo {

class CSuiteModification;

/// Whether `element` is `ensemble` or lies inside it.
bool bEstDans(const CDiagForme& element, const CDiagForme& ensemble);

/// A link's end that has let go of an anchor point for a while. It keeps the point's identifier meanwhile.
struct STAttacheSuspendue {
    Ref<CDiagExtremite> extremite;
    Ref<CDiagPointDAttache> point;
};

/// An anchor point that was made on an element for a new link to hang on.
struct STPointAjoute {
    Ref<CDiagForme> porteur;
    Ref<CDiagPointDAttache> point;
};

/// The elements that a command adds or removes, which it keeps alive.
class CPresenceElements {
public:
    explicit CPresenceElements(CDiagramme& diagramme, ListeElements elements = {})
        : m_diagramme(diagramme), m_elements(std::move(elements)) {}

    const ListeElements& Elements() const { return m_elements; }
    /// The selection of the diagram's editor.
    CDiagSelection& Selection() const;

    /// Elements that have been removed return to their groups, positions and stacking indexes. New ones go on top of
    /// the diagram and find their anchor points; whatever the editor adds as it places them joins the list.
    /// When memory runs out, either nothing has come (from a single group), or everything has, and the failure is
    /// thrown once the rest has run.
    void Ajoute();
    /// Takes the memory that `Retire` needs, so that it then fails, if it does, only once the elements are out. No
    /// element may change its group meanwhile.
    void PrepareRetrait();
    /// Removed links let go of their anchor points, so that what stays no longer sees them. What leaves is kept as it
    /// leaves: the language may still hold it and change it meanwhile, out of any history, and `Ajoute` then puts it
    /// back as it was, not as a diagram that never was.
    void Retire();
    /// Whether the elements are in the diagram.
    bool bPresents() const;
    /// Whether one of them, or a child that it would bring back, lies now in another diagram, or a point that it would
    /// put back in a list is held by another list there.
    bool bAilleurs() const;
    /// The anchor points that are made from `identifiant` on, on elements outside the list, for the new links to hang
    /// on, go and come back with those links. Without it, those made while the new elements are being added.
    void PrendPointsDepuis(int64_t identifiant) { m_nPointsDepuis = identifiant; }

private:
    struct STRetrait {
        Ref<CDiagGroupe> groupe;
        CRetraitEnfants retrait;
    };

    void AjouteNouveaux(CSuiteModification& suite);
    void NotePointsAjoutes(int64_t depuis);
    void Replace(CSuiteModification& suite);
    void GardeRetires();

    CDiagramme& m_diagramme;
    ListeElements m_elements;
    bool m_bDejaRetires = false, m_bPrepare = false;
    std::vector<STRetrait> m_retraits;
    std::vector<STAttacheSuspendue> m_attaches;
    std::optional<int64_t> m_nPointsDepuis;
    std::vector<STPointAjoute> m_pointsAjoutes;
    CGeometrieLiens m_geometrie;
    /// Of the elements that `Retire` took out of their groups, as they left; none when memory ran short for one.
    std::vector<CInstantaneElement> m_instantanes;
};

}  // namespace zo
