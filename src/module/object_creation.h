// module/object_creation.h: has the VM create an object, for the factories and models that need one of a named type.
#pragma once

#include <new>

#include "abi/vm_host.h"
#include "abi/vm_types.h"
#include "runtime/host_services.h"

namespace zo {

/// A new object of a type that the VM knows, which answers a shortage as none: it is thrown, never taken for an object
/// that is not there.
inline Ref<IElementVM> piNouvelObjet(IVMHote& vm, const ITypeVM& type) {
    Ref<IElementVM> objet = vm.pclCreeObjet(&type);
    if (!objet) throw std::bad_alloc();
    return objet;
}

/// Nothing without a VM, or when the host does not know the descriptor.
inline Ref<IElementVM> piCreeObjetLangage(IVMHote* vm, const char16_t* descripteur, void* contexte = nullptr) {
    IServiceTypesVM* types = ServicesHote().types;
    const ITypeVM* type = vm && types ? types->vpiChercheType(descripteur, contexte) : nullptr;
    return type ? piNouvelObjet(*vm, *type) : nullptr;
}

/// The model interface of a new object of a type (`piCreeModele<ICouleurVM>(vm, kDescripteurCouleur)`), or nothing.
template <class Interface>
Ref<Interface> piCreeModele(IVMHote* vm, const char16_t* descripteur) {
    return piModeleDe<Interface>(piCreeObjetLangage(vm, descripteur).get());
}

}  // namespace zo
