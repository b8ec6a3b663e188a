// widgets/maps/lazy_members.h: positions and colours that become objects of the host only when someone needs one.
#pragma once

#include "abi/widgets/maps.h"

namespace zo {

STCoordonnees CoordonneesDe(const IGeoPosition* position);

/// Raises the error of the first coordinate that is not on the globe.
bool bVerifieCoordonnees(STCoordonnees coordonnees, CXError* erreur);

// Without a VM these create nothing, and a change that needs the object is dropped. The language may hold the object,
// so a copy changes it in place.

class CPositionDifferee {
public:
    Ref<IGeoPosition> piGetObjet(IVMHote* vm);
    STCoordonnees Get() const { return CoordonneesDe(m_objet.get()); }
    void SetLatitude(IVMHote* vm, double latitude);
    void SetLongitude(IVMHote* vm, double longitude);

    void Copie(const CPositionDifferee& source, const STAppel& appel);
    void Reinitialise() { m_objet = nullptr; }

private:
    Ref<IGeoPosition> m_objet;
};

class CCouleurDifferee {
public:
    explicit CCouleurDifferee(STCouleurTranslucide defaut) : m_defaut(defaut) {}

    Ref<ICouleurVM> piGetObjet(IVMHote* vm);
    STCouleurTranslucide Get() const { return m_objet ? STCouleurTranslucide::De(*m_objet) : m_defaut; }
    void Set(IVMHote* vm, STCouleurTranslucide couleur);

    void Copie(const CCouleurDifferee& source, const STAppel& appel);
    void Reinitialise() { m_objet = nullptr; }

private:
    STCouleurTranslucide m_defaut;
    Ref<ICouleurVM> m_objet;
};

}  // namespace zo
