// diagram/editor/mouse/handle_operations.h: the drags of an element's handles, which resize it or turn it.
#pragma once

#include "diagram/commands/element_state.h"
#include "diagram/editor/mouse/operation.h"

namespace zo {

/// The first modifier keeps the proportions; the second turns snapping off, and allows sizes below a grid step.
class COperationRedimension final : public COperationSouris {
public:
    COperationRedimension(STEtatSouris& etat, CDiagForme& element, uint32_t codePoignee);

    ECurseurDiagramme nGetCurseur() const override;
    bool bDemarre(const STEvenementSouris& evenement) override;
    void vDeplace(const STEvenementSouris& evenement) override;
    void vTermine(const STEvenementSouris& evenement) override;
    void vAbandonne() override;

private:
    /// What to add to each field of the first box. Also shows the guides.
    CRectF CalculeDeltaRedimension(const STEvenementSouris& evenement);
    CRectF DeltasDuPointeur(const STEvenementSouris& evenement) const;
    /// Keeps the corner opposite the handle where it is on the screen.
    void CompenseRotation(CRectF& deltas) const;

    const Ref<CDiagForme> m_element;
    const uint32_t m_nCode;
    CRectF m_boite;
    std::optional<CInstantaneElement> m_avant;
};

/// By steps, unless the second modifier is held.
class COperationRotation final : public COperationSouris {
public:
    COperationRotation(STEtatSouris& etat, CDiagForme& element);

    ECurseurDiagramme nGetCurseur() const override { return ECurseurDiagramme::Rotation; }
    bool bDemarre(const STEvenementSouris& evenement) override;
    void vDeplace(const STEvenementSouris& evenement) override;
    void vTermine(const STEvenementSouris& evenement) override;
    void vAbandonne() override;

private:
    double dCalculeAngleRotation(const STEvenementSouris& evenement) const;

    const Ref<CDiagForme> m_element;
    double m_dAngleDepart = 0;
    CGeometrieLiens m_liens;
};

}  // namespace zo
