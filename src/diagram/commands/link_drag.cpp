// diagram/commands/link_drag.cpp: attaching a dragged end, changing passage points, and their undo.
#include "diagram/commands/link_drag.h"

#include "diagram/geometry/boxes.h"
#include "diagram/links/anchor_collection.h"
#include "diagram/links/copied_anchors.h"
#include "diagram/model/diagram.h"
#include "diagram/model/model_editor.h"

namespace zo {

// Two undoable edits of a link: one moves an end, the other creates, moves or removes passage
// points. Each apply records how the link runs before changing it, and each undo steps back first,
// then restores that route. When the target needs a new point, GardePointDAttache or
// CreeFormeCible completes the first command before it is applied. Points and shapes are held by
// reference, so that a redo uses the same objects again.
CCommandeDeplaceExtremite::CCommandeDeplaceExtremite(CDiagramme& diagramme, CDiagExtremite& extremite,
                                                     const STPositionAttache& cible)
    : m_diagramme(diagramme),
      m_extremite(&extremite),
      m_avant(extremite.GetPositionEtAttache()),
      m_apres(cible),
      m_pointAvant(extremite.pclGetPointDAttache()),
      m_selection(diagramme.pGetEditeur()->Selection().Elements()) {}

void CCommandeDeplaceExtremite::GardePointDAttache(CDiagPointDAttache& point) {
    m_nouveauPoint = Ref(&point);
    m_porteur = Ref(point.pclGetElement());
    m_apres.identifiant = point.nGetIdentifiant();
}

void CCommandeDeplaceExtremite::CreeFormeCible(const CDiagForme& origine) {
    const Ref<CDiagForme> copie = origine.pclCloneElement();
    // Without a copy no bearer is set, and applying just moves the end to the target position.
    if (!copie) return;
    copie->VidePointsDAttache();
    RenumeroteAncresCopiees({&copie, 1});
    copie->SetRectangle(BoiteCentree(copie->vGetRectangle(), m_apres.position));
    GardePointDAttache(copie->pclAjoutePointDAttache(CDiagPointDAttache::kCentre, true));
    m_bPorteurCree = true;
}

bool CCommandeDeplaceExtremite::vbRejouable(const CDiagramme&) const {
    if (!m_porteur) return true;
    const CDiagramme* diagramme = m_porteur->vpclGetDiagramme();
    if (diagramme && diagramme != &m_diagramme) return false;
    // Undone, the point is free for the language to give another element, and a redo would put it in a second list.
    const CDiagForme* tenant = m_nouveauPoint->pclGetElementTenant();
    // A tenant that is in no diagram refuses the redo too, unless it is the bearer itself: its
    // null diagram differs from this one.
    return !tenant || tenant == m_porteur.get() || tenant->vpclGetDiagramme() == &m_diagramme;
}

void CCommandeDeplaceExtremite::vApplique() {
    if (CDiagLien* lien = m_extremite->pclGetLien()) m_geometrieAvant = CGeometrieLiens::De(*lien);
    if (m_bPorteurCree) {
        m_diagramme.AjouteElementDiagramme(m_porteur);
        m_porteur->InvalideElementMode(EModeBoite::Dessin);
    }
    // The point is made lasting and listed before the end takes the target, which names it by its
    // identifier. Undo takes it out of the list, so a redo lists it again; the count keeps it from
    // being there twice.
    if (m_porteur) {
        m_nouveauPoint->SetTemporaire(false);
        CCollectionPointsDAttache& points = m_porteur->CreeCollectionPointsDAttache();
        if (std::ranges::count(points.Points(), m_nouveauPoint) == 0) points.Ajoute(m_nouveauPoint);
    }
    m_extremite->SetPositionEtAttache(m_apres);
    m_diagramme.pGetEditeur()->MetAJourDefilementSiBesoin();
}

void CCommandeDeplaceExtremite::vAnnule() {
    // The end goes back to its former hold before the point and the shape made for it leave.
    m_extremite->ReplaceAttache(m_avant, m_pointAvant.get());
    if (m_porteur) m_porteur->CreeCollectionPointsDAttache().Retire(m_nouveauPoint->nGetIdentifiant());
    if (m_bPorteurCree) m_diagramme.RetireElementDiagramme(*m_porteur);
    m_geometrieAvant.Restaure();
    m_diagramme.pGetEditeur()->Selection().CopieSelection(m_selection);
    m_diagramme.pGetEditeur()->MetAJourDefilementSiBesoin();
}

bool CCommandePointsDePassage::vbRejouable(const CDiagramme& diagramme) const {
    return std::ranges::all_of(m_points, [&](const auto& point) {
        // A slot is null until its change has made or removed a point, and then holds nothing
        // back.
        const CDiagLien* tenant = point ? point->pclGetLienTenant() : nullptr;
        return !tenant || tenant == m_lien.get() || tenant->vpclGetDiagramme() == &diagramme;
    });
}

void CCommandePointsDePassage::vApplique() {
    m_geometrieAvant = CGeometrieLiens::De(*m_lien);
    const CModificationElement modification(*m_lien);
    for (size_t i = 0; i < m_changements.size(); ++i)
        Change(m_changements[i].avant, m_changements[i].apres, m_points[i]);
}

void CCommandePointsDePassage::vAnnule() {
    const CModificationElement modification(*m_lien);
    // Backwards, since each index counts the list as the earlier changes left it. With A, B,
    // adding X at 1 then Y at 2 gives A, X, Y, B. Removing 2 then 1 gives back A, B; removing 1
    // first would leave A, Y, B, and 2 would then take B.
    for (size_t i = m_changements.size(); i-- > 0;) Change(m_changements[i].apres, m_changements[i].avant, m_points[i]);
    m_geometrieAvant.Restaure();
}

// Serves both directions: undo swaps the two ends of the change, so that a creation becomes a
// removal and the reverse.
void CCommandePointsDePassage::Change(const STBoutSegment& depuis, const STBoutSegment& vers,
                                      Ref<CDiagPointDePassage>& point) {
    CCollectionPointsDePassage& points = m_lien->CreeCollectionPointsDePassage();
    if (depuis.index == kSansPointDePassage) {
        if (!point) point = Cree<CDiagPointDePassage>(m_lien.get(), vers.position);
        // A point put back after a removal may have been left at another position.
        point->SetPosition(vers.position);
        points.Remet(vers.index, point);
    } else if (vers.index == kSansPointDePassage) {
        // Kept before it leaves the list, so that the opposite change puts back this very object.
        if (depuis.index < std::ssize(points.Points())) point = points.Points()[depuis.index];
        points.Retire(depuis.index);
    } else if (depuis.index < std::ssize(points.Points()))
        points.Points()[depuis.index]->SetPosition(vers.position);
    m_lien->RecalculeLien();
}

}  // namespace zo
