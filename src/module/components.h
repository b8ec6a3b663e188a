// module/components.h: asks the host for one of the platform's components.
#pragma once

#include "abi/host_components.h"

namespace zo {

/// Nothing when the host lacks the component, with the host's reason in `erreur`; a component that the host found no
/// memory to start is a shortage, thrown.
Ref<IComposantHote> piDemandeComposant(const STIdentiteComposant& identite, CXError* erreur);
/// The same for a component of the VM's context `contexte` (`IComposantVM::vpGetContexte`).
Ref<IComposantHote> piDemandeComposantContexte(void* contexte, const STIdentiteComposant& identite, CXError* erreur);

/// The component with the main interface `Interface`; nothing when the host lacks it, which each caller reports itself.
template <class Interface>
Ref<Interface> piComposant(CXError* erreur = nullptr) {
    return Ref<Interface>::Adopte(static_cast<Interface*>(piDemandeComposant(Interface::kIdentite, erreur).pCede()));
}

}  // namespace zo
