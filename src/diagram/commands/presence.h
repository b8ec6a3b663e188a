// diagram/commands/presence.h: takes elements out of a diagram and puts them back exactly where they were.
#pragma once

#include "diagram/links/link_geometry.h"
#include "diagram/model/group.h"
#include "diagram/model/selection.h"

namespace zo {

/// A link's end that has let go of an anchor point for a while. It keeps the point's identifier meanwhile.
struct STAttacheSuspendue {
    Ref<CDiagExtremite> extremite;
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
    void Ajoute();
    /// Removed links let go of their anchor points, so that what stays no longer sees them.
    void Retire();

private:
    struct STRetrait {
        Ref<CDiagGroupe> groupe;
        std::vector<STPlaceEnfant> places;
    };

    void AjouteNouveaux();
    void Replace();

    CDiagramme& m_diagramme;
    ListeElements m_elements;
    bool m_bDejaRetires = false;
    std::vector<STRetrait> m_retraits;
    std::vector<STAttacheSuspendue> m_attaches;
    CGeometrieLiens m_geometrie;
};

}  // namespace zo
