// host/vm/values/value_exports.h: the conversion and calculation entries that the library finds in the executable.
#pragma once

namespace zo::host {

/// Lends the same entries to the value class that is linked into the host.
void installValueCallbacks();

}  // namespace zo::host
