// diagram/model/elements/element_anchors.cpp: an element's anchor points, and the links that hang on them.
#include "diagram/links/anchor_collection.h"
#include "diagram/model/group.h"

namespace zo {

// Keeps an element's anchor points in a collection that is created on first need. Until then the
// lookups give an empty span or null, and clearing or recalculating does nothing to the element's
// own points. Showing the points adds temporary ones through the same path as any other addition,
// and hiding them asks the collection to drop these. SetRectangle and SetRotation call the
// recalculation once the new box or angle is stored.
std::span<const Ref<CDiagPointDAttache>> CDiagForme::PointsDAttache() const {
    if (!m_pointsDAttache) return {};
    return m_pointsDAttache->Points();
}

CCollectionPointsDAttache& CDiagForme::CreeCollectionPointsDAttache() {
    if (!m_pointsDAttache) m_pointsDAttache = Cree<CCollectionPointsDAttache>(*this);
    return *m_pointsDAttache;
}

CDiagPointDAttache* CDiagForme::pclCherchePointDAttache(CPointF pourcent) const {
    return m_pointsDAttache ? m_pointsDAttache->pclCherche(pourcent) : nullptr;
}

CDiagPointDAttache& CDiagForme::pclAjoutePointDAttache(CPointF pourcent, bool bTemporaire) {
    return CreeCollectionPointsDAttache().pclAjouteSiAbsent(pourcent, bTemporaire);
}

CDiagPointDAttache* CDiagForme::pclPointDAttacheSousPoint(CPointF point) const {
    return m_pointsDAttache ? m_pointsDAttache->pclSousPoint(point) : nullptr;
}

void CDiagForme::VidePointsDAttache() {
    // The collection itself stays, for the language may hold it.
    if (m_pointsDAttache) m_pointsDAttache->Vide();
}

void CDiagForme::SignalePointDAttache(int64_t identifiant) {
    // An element outside any group has no index to enter its identifier in.
    if (m_pParent) m_pParent->IndexePointDAttache(*this, identifiant);
}

void CDiagForme::AffichePointsDAttache() {
    for (const double v : {0, 25, 50, 75, 100}) {
        // The five values give 20 positions but 16 distinct ones, for each corner comes up twice:
        // 0 yields (0, 0) from both the first and the third pair.
        for (const CPointF point : {CPointF{v, 0}, {v, 100}, {0, v}, {100, v}}) pclAjoutePointDAttache(point, true);
    }
    // The centre flag makes an ungrouped shape's drawing skip this point's mark and show the halo
    // instead.
    pclAjoutePointDAttache(CDiagPointDAttache::kCentre, true).SetCentre(true);
    m_bPointsDAttacheAffiches = true;
    InvalideElementMode(EModeBoite::Selection);
}

void CDiagForme::MasquePointsDAttache() {
    if (m_pointsDAttache) m_pointsDAttache->RetireTemporaires();
    m_bPointsDAttacheAffiches = false;
    InvalideElementMode(EModeBoite::Selection);
}

void CDiagForme::PourChaqueLienAttache(const std::function<void(CDiagLien&, EBoutLien)>& action) const {
    if (m_pointsDAttache) m_pointsDAttache->PourChaqueLienAttache(action);
}

void CDiagForme::RecalculeLiensPointsDAttache() const {
    if (m_pointsDAttache) m_pointsDAttache->RecalculeLiens();
    // The type test is what makes the static_cast valid.
    if (vnGetType() == ETypeForme::Groupe) static_cast<const CDiagGroupe*>(this)->RecalculeLiensTraversants();
    // A link that hangs on a group is cut by the outlines of the group's descendants, this element's among them.
    for (const CDiagGroupe* groupe = m_pParent; groupe; groupe = groupe->pclGetParent())
        if (groupe->m_pointsDAttache) groupe->m_pointsDAttache->RecalculeLiens();
}

}  // namespace zo
