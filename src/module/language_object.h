// module/language_object.h: the base of the objects of the module's own language types.
#pragma once

#include "module/type_handles.h"
#include "runtime/errors/error.h"
#include "runtime/vm_object.h"

namespace zo {

class CObjetModule : public CObjetVM {
public:
    virtual ETypeModele veGetTypeModele() const = 0;
    /// The language's reset: back to the state of a new object. Types without one keep the default.
    virtual void vReinitialise(const STAppel&) {}

    const ITypeVM* piGetTypeVM() const final { return piTypeModele(veGetTypeModele()); }
};

/// `class CJetonVM : public CObjetLangage<CJetonVM, ETypeModele::Jeton, IJeton>`.
///
/// A class that derives from `Classe` for another type of the language overrides `veGetTypeModele`.
template <class Classe, ETypeModele Type, class... Interfaces>
class CObjetLangage : public CAvecInterfacesVM<CObjetModule, Interfaces...> {
public:
    ETypeModele veGetTypeModele() const override { return Type; }

    /// The language's assignment; `source` is never this object. A failure is left in the call's error.
    virtual void vCopieDepuis(const Classe& source, const STAppel& appel) = 0;

private:
    /// False when the source is of another class, or when the copy left an error. The copy reports into an error of its
    /// own: one that the call already had says nothing of it, and stays when the copy is made.
    bool vbCopieObjet(CObjetVM& source, const STAppel& appel) final {
        const auto* pareil = dynamic_cast<const Classe*>(&source);
        if (!pareil) return false;
        CXError sienne(appel.erreur.nGetFamille());
        vCopieDepuis(*pareil, {appel.vm, sienne});
        if (!sienne.bEnErreur()) return true;
        appel.erreur = std::move(sienne);
        return false;
    }
};

}  // namespace zo
