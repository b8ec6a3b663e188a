// module/value_binding.h: binds the host's conversions and calculations by name, for the two exports that ask for it.
#pragma once

#include <cstdint>

#include "platform/exports.h"

namespace zo {

// The host states the version that it speaks and the oldest that it still serves; ours must lie between them. Both
// stop at the first entry that is missing and answer false; those found before it stay bound.

/// The work of `bInitQKConvFromVM`.
bool bLieConversions(const ChercheurExport& cherche, int32_t version, int32_t versionMin);
/// The work of `bInitQKCalcFromVM`.
bool bLieCalculs(const ChercheurExport& cherche, int32_t version, int32_t versionMin);

}  // namespace zo
