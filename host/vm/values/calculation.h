// host/vm/values/calculation.h: the stand-in's arithmetic and order of values; docs/values.md gives the rules.
#pragma once

#include <optional>

#include "runtime/values/value.h"

namespace zo::host {

// Each answers a result code.
int32_t add(const CValeurVM& a, const CValeurVM& b, CValeurVM& result);
int32_t subtract(const CValeurVM& a, const CValeurVM& b, CValeurVM& result);
int32_t divide(const CValeurVM& a, const CValeurVM& b, CValeurVM& result);

/// -1, 0 or 1; nothing when either is an object, which has no order.
std::optional<int> compare(const CValeurVM& a, const CValeurVM& b);
/// An object equals only itself.
bool areEqual(const CValeurVM& a, const CValeurVM& b);
/// Also overlooks the case, the accents and the outer spaces of two texts.
bool areLooselyEqual(const CValeurVM& a, const CValeurVM& b);

}  // namespace zo::host
