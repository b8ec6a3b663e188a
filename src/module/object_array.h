// module/object_array.h: has the VM make an array of the module's own objects.
#pragma once

#include <iterator>

#include "abi/vm_host.h"
#include "module/type_handles.h"

namespace zo {

/// One object of `type` for each of `sources`, which `objetDe` makes. Nothing without a VM, or when it refuses.
template <class Sources, class Fabrique>
Ref<ITableauVM> piCreeTableauObjets(const STAppel& appel, ETypeModele type, const Sources& sources, Fabrique objetDe) {
    const ITypeVM* poignee = piTypeModele(type);
    Ref<ITableauVM> tableau = appel.vm && poignee ? appel.vm->pclCreeTableau(EGenreTableau::Objets) : nullptr;
    if (!tableau || !tableau->vbPrepareObjets(poignee, static_cast<uint32_t>(std::size(sources)), appel))
        return nullptr;
    uint32_t indice = 0;
    for (const auto& source : sources) {
        if (!tableau->vbSetObjet(*objetDe(source), indice++, appel)) return nullptr;
    }
    return tableau;
}

}  // namespace zo
