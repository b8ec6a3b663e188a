// ooxml/package/guarded_package.h: a package as the host is given it, whose operations never let an exception reach
// the host.
#pragma once

#include "ooxml/package/package_interface.h"

namespace zo {

/// Passes each operation on to `paquet` through `SansException`: memory that runs out becomes the error of an operation
/// that takes one, and otherwise the code that the host is told, with the answer false, zero or nothing. A copy is
/// handed out guarded in the same way. The library's own callers keep the package itself, which `pclGetObjetPaquet`
/// answers. Nothing for nothing.
Ref<IPaquetDocx> pclGardePaquet(Ref<CPaquetDocx> paquet);

}  // namespace zo
