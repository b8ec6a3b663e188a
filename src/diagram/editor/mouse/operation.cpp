// diagram/editor/mouse/operation.cpp: the start point of a drag.
#include "diagram/editor/mouse/operation.h"

#include "diagram/editor/editor.h"
#include "diagram/geometry/boxes.h"

namespace zo {

// Kept in diagram units, so that later pointer positions, converted the same way, can be
// subtracted from it directly.
bool COperationSouris::bDemarre(const STEvenementSouris& evenement) {
    m_depart = Pointeur(evenement);
    return true;
}

CPointF COperationSouris::Pointeur(const STEvenementSouris& evenement) const {
    return m_editeur.ConvertitEcranVersDiagramme(evenement.point);
}

void COperationSouris::AbandonneOuOublie() {
    try {
        vAbandonne();
    } catch (...) {
        // Dropped before the exception goes on to the caller.
        m_editeur.OublieHistorique();
        throw;
    }
}

// Compares through `bProches` instead of exact equality, since both points are converted real
// coordinates.
bool COperationSouris::bAuPointDepart(const STEvenementSouris& evenement) const {
    return bProches(Pointeur(evenement), m_depart);
}

}  // namespace zo
