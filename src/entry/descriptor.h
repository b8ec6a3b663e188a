// entry/descriptor.h: the module's component descriptor.
#pragma once

#include "abi/descriptor.h"
#include "abi/exports.h"

namespace zo {

/// A field of the descriptor; 0 for a code, or an index, that names none.
int64_t nInfoComposante(EInfoComposante code, int32_t indice);

/// Null when memory runs out.
IComposantModule* piCreeComposantModule();

}  // namespace zo
