// bindings/frame.h: all that a family's file needs to write its tables; see docs/bindings.md.
#pragma once

#include "bindings/frame/registry.h"
#include "bindings/frame/types.h"
#include "bindings/frame/used_types.h"
#include "bindings/frame/value_ranges.h"
#include "runtime/errors/error.h"
#include "runtime/time/date_time.h"

namespace zo::liaison {

using namespace mot;

constexpr MotType Interface(EGenreInterface genre) {
    return Qualifie(kInterface, static_cast<uint32_t>(genre));
}

}  // namespace zo::liaison
