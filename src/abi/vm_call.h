// abi/vm_call.h: the two call frames: that of properties and methods, and that of global functions.
#pragma once

#include <cstddef>
#include <cstdint>

#include "abi/constant_slots.h"

namespace zo {

class CXError;
class IVMHote;

/// Entry i points to argument i, in the native form of its type word.
using ListeArguments = void* const*;

/// Given to constructors, getters, setters and methods.
struct STContexteAppel {
    void* hote[2];  ///< The host's own.
    IVMHote* vm;
};
static_assert(offsetof(STContexteAppel, vm) == 16);

/// Tells a global function where its result goes.
struct STResultatAppel {
    IVMHote* vm;
    uint32_t reserve[3];
    uint32_t indice;
};
static_assert(offsetof(STResultatAppel, indice) == 20);

/// Describes the call or request that a module is serving.
struct STEnregistrementAppel {
    IVMHote* vm;
    uint32_t reserve;
    int32_t indice;  ///< Of the global function, or of what is requested.
    uint32_t argument;
};
static_assert(offsetof(STEnregistrementAppel, indice) == 12 && offsetof(STEnregistrementAppel, argument) == 16);

/// The call object that global functions are given. A VM has one for each module, and it serves one thread at a time.
class IComposantModule {
public:
    static constexpr uint32_t kParametreThread = 1;

    virtual uint32_t vnGetVersion() const = 0;      // 0
    virtual uint32_t vnGetSousVersion() const = 0;  // 1
    virtual uint32_t vnGetFamille() const = 0;      // 2
    ZO_CONSTANTES(3, 3, 0)
    /// Destroys the object.
    virtual uint32_t vnDetruit() = 0;  // 6
    ZO_CONSTANTES(7, 1, 0)
    /// Where global functions leave their errors. The host clears it before each call.
    virtual CXError* vpclGetErreur() = 0;  // 8
    virtual bool vbInitialise() = 0;       // 9
    ZO_CONSTANTES(10, 1, 0)
    virtual bool vbSetParametre(uint32_t genre, uint32_t valeur) = 0;  // 11
    /// Makes `appel` the call being served, and answers the one that was.
    virtual const STEnregistrementAppel* vpInstalleAppel(const STEnregistrementAppel* appel) = 0;  // 12
    /// The address of the module variable with the record's index; null when there is none.
    virtual void* vpGetVariable(const STEnregistrementAppel& requete) = 0;  // 13
    /// Answers whether the error object is clear afterwards.
    virtual bool vbExecuteRequete(const STEnregistrementAppel& requete) = 0;  // 14
    ZO_CONSTANTES(15, 3, 0)

protected:
    ~IComposantModule() = default;
};

}  // namespace zo
