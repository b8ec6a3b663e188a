// module/guarded_collection.h: what the host is given in place of a collection, so that none has to catch exceptions.
#pragma once

#include "abi/vm_collections.h"

namespace zo {

/// A collection of the same kind that passes every operation on through `SansException`, as do the editors and
/// enumerators that it hands out. Nothing for nothing.
Ref<ICollectionBaseVM> piGardeCollection(ICollectionBaseVM* collection);

}  // namespace zo
