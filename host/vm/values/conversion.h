// host/vm/values/conversion.h: the stand-in's table of conversions between value types; docs/values.md shows it.
#pragma once

#include <string>

#include "host/vm/values/number.h"
#include "runtime/values/value.h"

namespace zo::host {

/// Types that convert and compare alike.
enum class Family { Empty, Number, Text, Date, Time, DateTime, Duration, Bytes, Image, Box, Other };

Family familyOf(ETypeVM type);

/// Answers 0; 1 when an integer was wrapped round, or a real cut down, to fit; or a failure, which leaves `result`.
int32_t convert(const CValeurVM& source, ETypeVM target, CValeurVM& result);
int32_t convert(const Number& number, ETypeVM target, CValeurVM& result);

/// A duration counts milliseconds; any other type is read through its text. Nothing for an object.
std::optional<Number> numberOf(const CValeurVM& value);
/// Nothing for an object.
std::optional<std::u16string> textOf(const CValeurVM& value);

/// What a box holds, or else `value` itself.
const CValeurVM& unboxed(const CValeurVM& value);

}  // namespace zo::host
