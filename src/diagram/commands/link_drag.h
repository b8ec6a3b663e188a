// diagram/commands/link_drag.h: the commands that the drag of a link's end, or of its passage points, leaves behind.
#pragma once

#include "diagram/commands/command.h"
#include "diagram/links/link.h"
#include "diagram/links/link_geometry.h"
#include "diagram/links/passage_editing.h"
#include "diagram/model/selection.h"

namespace zo {

class CCommandeDeplaceExtremite final : public CCommandeDiagramme {
public:
    /// `diagramme` has an editor, which owns the command.
    CCommandeDeplaceExtremite(CDiagramme& diagramme, CDiagExtremite& extremite, const STPositionAttache& cible);

    /// The target is a temporary anchor point, which becomes part of its element.
    void GardePointDAttache(CDiagPointDAttache& point);
    /// The target is an empty place: a copy of `origine` is centred there, and takes the end.
    void CreeFormeCible(const CDiagForme& origine);

    void vApplique() override;
    void vAnnule() override;
    /// The shape that takes the new point, made for the end or not, may have joined another diagram since, and the
    /// point another element.
    bool vbRejouable(const CDiagramme&) const override;

private:
    CDiagramme& m_diagramme;
    Ref<CDiagExtremite> m_extremite;
    STPositionAttache m_avant, m_apres;
    /// What the end held before: an end that waits for its point must not find one on undo.
    Ref<CDiagPointDAttache> m_pointAvant;
    CGeometrieLiens m_geometrieAvant;
    ListeElements m_selection;
    Ref<CDiagPointDAttache> m_nouveauPoint;
    Ref<CDiagForme> m_porteur;  ///< Of the new point.
    bool m_bPorteurCree = false;
};

/// A point without an index is absent: it is then created, or removed.
struct STChangementPassage {
    STBoutSegment avant, apres;
};

class CCommandePointsDePassage final : public CCommandeDiagramme {
public:
    CCommandePointsDePassage(CDiagLien& lien, std::vector<STChangementPassage> changements)
        : m_lien(&lien), m_changements(std::move(changements)), m_points(m_changements.size()) {}

    void vApplique() override;
    void vAnnule() override;
    /// A point that a change removed is free for the language to put on another link, and cannot be in two lists.
    bool vbRejouable(const CDiagramme& diagramme) const override;

private:
    /// `point` is the one that the change removed last, which it puts back when it makes one again.
    void Change(const STBoutSegment& depuis, const STBoutSegment& vers, Ref<CDiagPointDePassage>& point);

    Ref<CDiagLien> m_lien;
    std::vector<STChangementPassage> m_changements;
    /// One for each change: a step that a later one follows may hang on the point that it made or gave back.
    std::vector<Ref<CDiagPointDePassage>> m_points;
    CGeometrieLiens m_geometrieAvant;
};

}  // namespace zo
