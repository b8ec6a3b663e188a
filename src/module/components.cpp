// module/components.cpp: the request behind piComposant.
#include "module/components.h"

#include "runtime/host_services.h"

namespace zo {

Ref<IComposantHote> piDemandeComposant(const STIdentiteComposant& identite, CXError* erreur) {
    IServiceVM* vm = ServicesHote().vm;
    if (!vm) return nullptr;
    const auto& [famille, interface, nom, version] = identite;
    return Ref<IComposantHote>::Adopte(version ? vm->vpiGetComposantVersion(famille, interface, version, nom, erreur)
                                               : vm->vpiGetComposant(famille, interface, nom, erreur));
}

}  // namespace zo
