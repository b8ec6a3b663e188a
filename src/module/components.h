// module/components.h: asks the host for one of the platform's components.
#pragma once

#include "abi/host_components.h"

namespace zo {

Ref<IComposantHote> piDemandeComposant(const STIdentiteComposant& identite, CXError* erreur);

/// The component with the main interface `Interface`; nothing when the host lacks it, which each caller reports itself.
template <class Interface>
Ref<Interface> piComposant(CXError* erreur = nullptr) {
    return Ref<Interface>::Adopte(static_cast<Interface*>(piDemandeComposant(Interface::kIdentite, erreur).pCede()));
}

}  // namespace zo
