// widgets/maps/lazy_members.h: positions and colours that become objects of the host only when someone needs one.
#pragma once

#include "abi/widgets/maps.h"
#include "runtime/errors/error_codes.h"
#include "runtime/scope_exit.h"
#include "runtime/vm_object.h"

namespace zo {

STCoordonnees CoordonneesDe(const IGeoPosition* position);

/// Raises the error of the first coordinate that is not on the globe.
bool bVerifieCoordonnees(STCoordonnees coordonnees, CXError* erreur);
/// A check that fails: raises `code` on `erreur` when there is one, and answers false. The control calls the checks,
/// so that it must not throw: without memory for the error's message, the error is the shortage.
bool bEchecVerification(CXError* erreur, EErreur code) noexcept;

// Without a VM these create nothing, and a change that needs the object is dropped. The language may hold the object,
// so a copy changes it in place. A copy that the object refuses is false, with the call's error, and leaves the member
// as it was; what it held before a copy can be put back, for a copy of several members that must go through whole.

class CPositionDifferee {
public:
    Ref<IGeoPosition> piGetObjet(IVMHote* vm);
    STCoordonnees Get() const { return CoordonneesDe(m_objet.get()); }
    void SetLatitude(IVMHote* vm, double latitude);
    void SetLongitude(IVMHote* vm, double longitude);

    bool bCopie(const CPositionDifferee& source, const STAppel& appel);
    void Reinitialise() { m_objet = nullptr; }

    struct STSauvegarde {
        Ref<IGeoPosition> objet;
        STCoordonnees coordonnees;
    };
    STSauvegarde Sauvegarde() const { return {m_objet, Get()}; }
    void Restaure(const STSauvegarde& sauvegarde);

private:
    Ref<IGeoPosition> m_objet;
};

class CCouleurDifferee {
public:
    explicit CCouleurDifferee(STCouleurTranslucide defaut) : m_defaut(defaut) {}

    Ref<ICouleurVM> piGetObjet(IVMHote* vm);
    STCouleurTranslucide Get() const { return m_objet ? STCouleurTranslucide::De(*m_objet) : m_defaut; }
    void Set(IVMHote* vm, STCouleurTranslucide couleur);

    bool bCopie(const CCouleurDifferee& source, const STAppel& appel);
    void Reinitialise() { m_objet = nullptr; }

    struct STSauvegarde {
        Ref<ICouleurVM> objet;
        STCouleurTranslucide couleur;
    };
    STSauvegarde Sauvegarde() const { return {m_objet, Get()}; }
    void Restaure(const STSauvegarde& sauvegarde);

private:
    STCouleurTranslucide m_defaut;
    Ref<ICouleurVM> m_objet;
};

/// Puts a member back as a scope is left, perhaps for want of memory: the value is back even when its listeners could
/// not be told, which must not end the process.
template <class Membre>
void RestaureSansEchec(Membre& membre, const typename Membre::STSauvegarde& sauvegarde) noexcept {
    try {
        membre.Restaure(sauvegarde);
    } catch (...) {
    }
}

inline bool bCopieEnBloc(const STAppel&) {
    return true;
}

/// Copies each member from the source that follows it (`bCopieEnBloc(appel, a, source.a, b, source.b)`), in turn. When
/// one refuses, or memory runs out, those already copied are put back: all are copied, or none.
template <class Membre, class... Autres>
bool bCopieEnBloc(const STAppel& appel, Membre& cible, const Membre& source, Autres&... autres) {
    const auto sauvegarde = cible.Sauvegarde();
    if (!cible.bCopie(source, appel)) return false;
    bool bEntier = false;
    const CEnSortie restaure([&] {
        if (!bEntier) RestaureSansEchec(cible, sauvegarde);
    });
    bEntier = bCopieEnBloc(appel, autres...);
    return bEntier;
}

}  // namespace zo
