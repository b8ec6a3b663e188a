// abi/vm_types.h: the host's type service and name service.
#pragma once

#include <cstdint>

#include "abi/vm_element.h"

namespace zo {

struct STFonctionGlobale;

/// The handle of a type. It lives as long as the host.
class ITypeVM {
public:
    /// Whether this type is `base` or derives from it.
    virtual bool vbDeriveDe(const ITypeVM* base) const = 0;  // 5

protected:
    ~ITypeVM() = default;
};

/// The host's side of one language object, which the object asks for when it first needs it.
class IObjetTypeVM : public IObjetRefCompte {
public:
    virtual const char16_t* vpszNom() const = 0;  // 2
    /// Makes the call that `vm` is serving fail with `erreur`.
    virtual void vLeveErreur(IVMHote* vm, const CXError& erreur) = 0;                    // 3
    virtual bool vbDeriveDe(const ITypeVM* base) const = 0;                              // 5
    virtual Ref<IElementVM> vpiDuplique(IElementVM& element, const STAppel& appel) = 0;  // 6

protected:
    ~IObjetTypeVM() = default;
};

class IServiceTypesVM {
public:
    /// None when memory runs out.
    virtual Ref<IObjetTypeVM> vpiGetObjetType(IElementVM& element) = 0;  // 1
    /// The type with that descriptor ("+:061:1:PNT:Couleur"); null when the host has none.
    virtual const ITypeVM* vpiChercheType(const char16_t* descripteur, void* contexte) = 0;  // 4
    /// Tells the host of a failure that no caller can be told of.
    virtual void vSignaleCodeErreur(uint32_t code, uint32_t gravite) = 0;  // 7
    /// The object behind a new value of code 160; none when memory runs out.
    virtual Ref<IObjetRefCompte> vpiCreeValeurHote() = 0;  // 13

protected:
    ~IServiceTypesVM() = default;
};

class IServiceNoms {
public:
    static constexpr int32_t kLangueCourante = -1;

    /// The name under which the language knows a global function; the host keeps the text alive.
    virtual const char16_t* vpszNomFonction(const STFonctionGlobale& fonction, int32_t langue) = 0;  // 1

protected:
    ~IServiceNoms() = default;
};

}  // namespace zo
