// module/object_array.h: has the VM make an array of the module's own objects.
#pragma once

#include <iterator>
#include <new>

#include "abi/vm_host.h"
#include "module/type_handles.h"

namespace zo {

/// A new array of the VM, which answers a shortage as none: it is thrown, never taken for an array that is not made.
inline Ref<ITableauVM> piNouveauTableau(IVMHote& vm, EGenreTableau genre) {
    Ref<ITableauVM> tableau = vm.pclCreeTableau(genre);
    if (!tableau) throw std::bad_alloc();
    return tableau;
}

/// One object of `type` for each of `sources`, which `objetDe` makes. Nothing without a VM, or when it refuses.
template <class Sources, class Fabrique>
Ref<ITableauVM> piCreeTableauObjets(const STAppel& appel, ETypeModele type, const Sources& sources, Fabrique objetDe) {
    const ITypeVM* poignee = piTypeModele(type);
    Ref<ITableauVM> tableau = appel.vm && poignee ? piNouveauTableau(*appel.vm, EGenreTableau::Objets) : nullptr;
    if (!tableau || !tableau->vbPrepareObjets(poignee, static_cast<uint32_t>(std::size(sources)), appel))
        return nullptr;
    uint32_t indice = 0;
    for (const auto& source : sources) {
        if (!tableau->vbSetObjet(*objetDe(source), indice++, appel)) return nullptr;
    }
    return tableau;
}

}  // namespace zo
