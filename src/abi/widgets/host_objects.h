// abi/widgets/host_objects.h: what the map objects ask of the host to turn a value into a procedure or a picture.
#pragma once

#include "abi/host_components.h"
#include "abi/vm_element.h"

namespace zo {

class CValeurResolueVM;

/// In its own host mode, sees each assignment of a resolved value before the module resolves it.
class IPageGate : public IComposantHote {
public:
    static constexpr STIdentiteComposant kIdentite{19, 31, u"PageGate"};

    /// May itself assign such values.
    virtual void vEchangeValeur(CValeurResolueVM& valeur, IVMHote& vm, CXError* erreur) = 0;  // 34

protected:
    ~IPageGate() = default;
};

/// What a value of the type `PointeurObjet` points to.
class IObjetPointe : public IObjetRefCompte {
public:
    static constexpr uint32_t kGenreResolu = 19;

    virtual uint32_t vnGetGenre() const = 0;  // 6
    /// For that kind, the object that it stands for.
    virtual Ref<IObjetRefCompte> vpiGetObjetResolu() = 0;  // 47

protected:
    ~IObjetPointe() = default;
};

/// Offered by a language object that is no picture, but has an element that supplies one.
class IFournisseurImage {
public:
    virtual Ref<IModeleVM> vpiGetElementImage(const STAppel& appel) = 0;  // 18

protected:
    ~IFournisseurImage() = default;
};

}  // namespace zo
