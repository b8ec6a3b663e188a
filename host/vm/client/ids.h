// host/vm/client/ids.h: names for the ids of the members and functions that the host's programs use.
//
// The library stores no names. Members go by type (`ids::document::kPassword`), functions in `ids::function`.
#pragma once

#include <cstdint>

namespace zo::host::ids {}  // namespace zo::host::ids
