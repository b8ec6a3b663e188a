// widgets/maps/lazy_members.cpp: their creation through the VM, and their copy.
#include "widgets/maps/lazy_members.h"

#include <cmath>

#include "abi/vm_host.h"
#include "module/boundary.h"
#include "module/object_creation.h"
#include "module/type_handles.h"
#include "runtime/errors/error.h"

namespace zo {
namespace {

// Makes the host objects behind positions and colours on first need, and checks, copies and
// restores their values. Reading makes nothing; a setter goes through piGetObjet, which keeps the
// object for later calls. A copy changes the target's object in place, and a refusal brings back
// the pointer held before.
constexpr double kLatitudeMax = 90;
constexpr double kLongitudeMax = 180;

template <class Interface>
Ref<Interface> piCree(IVMHote* vm, const ITypeVM* type) {
    return vm && type ? piModeleDe<Interface>(piNouvelObjet(*vm, *type).get()) : nullptr;
}

}  // namespace

STCoordonnees CoordonneesDe(const IGeoPosition* position) {
    return position ? STCoordonnees{position->vdGetLongitude(), position->vdGetLatitude()} : STCoordonnees{};
}

bool bVerifieCoordonnees(STCoordonnees coordonnees, CXError* erreur) {
    // Written so that a coordinate that is not a number fails.
    const bool bLatitude = std::abs(coordonnees.latitude) <= kLatitudeMax;
    if (bLatitude && std::abs(coordonnees.longitude) <= kLongitudeMax) return true;
    // Latitude is reported first: 95 with 200 gives LatitudeInvalide, 45 with 200 gives
    // LongitudeInvalide. Exactly 90 and 180 pass.
    return bEchecVerification(erreur, bLatitude ? EErreur::LongitudeInvalide : EErreur::LatitudeInvalide);
}

bool bEchecVerification(CXError* erreur, EErreur code) noexcept {
    if (erreur) SansException([&] { erreur->SetErreur(code); }, erreur);
    return false;
}

Ref<IGeoPosition> CPositionDifferee::piGetObjet(IVMHote* vm) {
    if (!m_objet) m_objet = piCree<IGeoPosition>(vm, TypesEtrangers().geoPosition);
    return m_objet;
}

void CPositionDifferee::SetLatitude(IVMHote* vm, double latitude) {
    if (piGetObjet(vm)) m_objet->vSetLatitude(latitude);
}

void CPositionDifferee::SetLongitude(IVMHote* vm, double longitude) {
    if (piGetObjet(vm)) m_objet->vSetLongitude(longitude);
}

bool CPositionDifferee::bCopie(const CPositionDifferee& source, const STAppel& appel) {
    if (!source.m_objet && !m_objet) return true;
    // An empty source must still reset a target object that others may hold, so a new position,
    // made for this call, serves as the model.
    const auto modele = source.m_objet ? source.m_objet : CPositionDifferee().piGetObjet(appel.vm);
    const Ref<IGeoPosition> avant = m_objet;
    // Without a model or a target object the copy is dropped, and counts as done, not as refused.
    if (!modele || !piGetObjet(appel.vm) || m_objet->vpiElement()->bCopie(*modele->vpiElement(), appel)) return true;
    m_objet = avant;  // One made for the copy is held by nobody else.
    return bSignaleRefus(appel);
}

void CPositionDifferee::Restaure(const STSauvegarde& sauvegarde) {
    m_objet = sauvegarde.objet;
    if (!m_objet) return;
    // A copy writes into the object itself, so the pointer alone would bring back changed
    // coordinates.
    m_objet->vSetLatitude(sauvegarde.coordonnees.latitude);
    m_objet->vSetLongitude(sauvegarde.coordonnees.longitude);
}

Ref<ICouleurVM> CCouleurDifferee::piGetObjet(IVMHote* vm) {
    if (!m_objet) {
        m_objet = piCree<ICouleurVM>(vm, TypesEtrangers().couleur);
        // From here on Get reads the object, not m_defaut: without this the first access could
        // change the colour.
        if (m_objet) m_objet->vSetCouleur(m_defaut.couleur, m_defaut.opacite);
    }
    return m_objet;
}

void CCouleurDifferee::Set(IVMHote* vm, STCouleurTranslucide couleur) {
    if (piGetObjet(vm)) m_objet->vSetCouleur(couleur.couleur, couleur.opacite);
}

bool CCouleurDifferee::bCopie(const CCouleurDifferee& source, const STAppel& appel) {
    if (!source.m_objet) {
        // The object stays, for those who hold it, and takes this member's own default, not the
        // source's.
        if (m_objet) Set(appel.vm, m_defaut);
        return true;
    }
    const Ref<ICouleurVM> avant = m_objet;
    if (!piGetObjet(appel.vm) || m_objet->vpiElement()->bCopie(*source.m_objet->vpiElement(), appel)) return true;
    m_objet = avant;  // One made for the copy is held by nobody else.
    return bSignaleRefus(appel);
}

void CCouleurDifferee::Restaure(const STSauvegarde& sauvegarde) {
    m_objet = sauvegarde.objet;
    if (m_objet) m_objet->vSetCouleur(sauvegarde.couleur.couleur, sauvegarde.couleur.opacite);
}

}  // namespace zo
