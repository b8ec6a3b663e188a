// abi/host_components.h: how the library reaches the platform's other components (drawing, zip, XML and so on).
#pragma once

#include <cstdint>

#include "abi/ref.h"

namespace zo {

class CXError;

/// What a component is asked by. Each component's interface states its own as `kIdentite`.
struct STIdentiteComposant {
    uint32_t famille;
    uint32_t interface;
    const char16_t* nom;
    uint32_t version = 0;  ///< 0 for a component that is asked without a version.
};

/// The base of every component's main interface.
class IComposantHote : public IObjetRefCompte {
protected:
    ~IComposantHote() = default;
};

/// Each operation answers the component with a reference for the caller, or null, with the reason in `erreur` when
/// there is one to tell.
class IServiceVM {
public:
    virtual IComposantHote* vpiGetComposant(uint32_t famille, uint32_t interface, const char16_t* nom,
                                            CXError* erreur) = 0;  // 6
    virtual IComposantHote* vpiGetComposantContexte(void* contexte, uint32_t famille, uint32_t interface,
                                                    uint32_t version, const char16_t* nom, CXError* erreur) = 0;  // 8
    virtual IComposantHote* vpiGetComposantVersion(uint32_t famille, uint32_t interface, uint32_t version,
                                                   const char16_t* nom, CXError* erreur) = 0;  // 9

protected:
    ~IServiceVM() = default;
};

}  // namespace zo
