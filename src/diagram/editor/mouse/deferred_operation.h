// diagram/editor/mouse/deferred_operation.h: a drag that waits to be sure that the press is not a mere click.
#pragma once

#include "diagram/editor/editor.h"
#include "diagram/editor/mouse/operation.h"
#include "platform/clock.h"

namespace zo {

/// Starts `Operation` at the first move that comes more than `kDelai` milliseconds after the press, or that is far
/// enough from it.
template <class Operation, uint64_t kDelai>
class COperationDifferee final : public Operation {
public:
    /// In pixels, and on both axes.
    static constexpr int64_t kSeuil = 4;

    using Operation::Operation;

    bool bDemarre(const STEvenementSouris& evenement) override {
        m_appui = evenement;
        m_nInstantAppui = nCompteurMillisecondes();
        return COperationSouris::bDemarre(evenement);
    }
    void vDeplace(const STEvenementSouris& evenement) override {
        if (!m_bDemarree && bSeuilFranchi(evenement)) m_bDemarree = bDemarreOperation();
        if (m_bDemarree) Operation::vDeplace(evenement);
    }
    void vTermine(const STEvenementSouris& evenement) override {
        if (m_bDemarree) Operation::vTermine(evenement);
    }
    void vAbandonne() override {
        if (m_bDemarree) Operation::vAbandonne();
    }

private:
    /// Takes back what the operation has changed on its way, when memory runs out before it has started: nothing else
    /// would, since it has not.
    bool bDemarreOperation() {
        try {
            return Operation::bDemarre(m_appui);
        } catch (...) {
            try {
                Operation::vAbandonne();
            } catch (...) {
                this->m_editeur.OublieHistorique();
            }
            throw;
        }
    }
    bool bSeuilFranchi(const STEvenementSouris& evenement) const {
        if (nCompteurMillisecondes() - m_nInstantAppui > kDelai) return true;
        // Through the view as it is now, which may have scrolled since the press.
        const CVueDiagramme& vue = this->m_editeur.Vue();
        const CXPoint a = vue.PointDiagrammeVersEcran(this->m_depart);
        const CXPoint b = vue.PointDiagrammeVersEcran(this->Pointeur(evenement));
        return std::abs(int64_t{b.x} - a.x) >= kSeuil && std::abs(int64_t{b.y} - a.y) >= kSeuil;
    }

    STEvenementSouris m_appui;
    uint64_t m_nInstantAppui = 0;
    bool m_bDemarree = false;
};

}  // namespace zo
