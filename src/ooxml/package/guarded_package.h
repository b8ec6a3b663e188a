// ooxml/package/guarded_package.h: a package as the host is given it, whose operations never let an exception reach
// the host.
#pragma once

#include <functional>

#include "ooxml/package/package_interface.h"

namespace zo {

/// Passes each operation on to `paquet` through `SansException`: memory that runs out becomes the error of an operation
/// that takes one, and otherwise the code that the host is told, with the answer false, zero or nothing. A copy is
/// handed out guarded in the same way. The library's own callers keep the package itself, which `pclGetObjetPaquet`
/// answers. Nothing for nothing.
///
/// The host's reads of what the package holds (its text, a walk, a property, a setting) take the read lock of the
/// document that holds it. The host's changes go past the history of that document, and take its write lock.
/// `apresEcriture`, when given, is told after each, still under the lock: with true after one of what the package
/// holds, which the steps of that history may have been noted against (a setting, the background, the theme), even one
/// that failed; with false after a property was set, which no step holds. What it answers, when not empty, runs once
/// the lock is let go, so that those who hear of the change may read the document from any thread.
///
/// A reset, a new document or a load replaces the whole content in place: `remplace`, when given, is handed the
/// operation to run, so that the holder lets go of what pointed into the former content first, and answers for the
/// history itself; `apresEcriture` is then not told. Without it, these are told as the others are.
using FonctionApresEcriture = std::function<std::function<void()>(bool bContenu)>;
Ref<IPaquetDocx> pclGardePaquet(Ref<CPaquetDocx> paquet, FonctionApresEcriture apresEcriture = nullptr,
                                std::function<void(const std::function<void()>&)> remplace = nullptr);

}  // namespace zo
