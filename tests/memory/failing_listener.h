// tests/memory/failing_listener.h: a listener of the language that runs out of memory when it hears a change.
#pragma once

#include <new>
#include <utility>

#include "abi/drawing_values.h"
#include "abi/ref.h"

namespace zo::test {

/// Throws at the first change that it hears once armed, then listens quietly.
struct ShortOfMemory final : CObjetRefCompte<IEcouteurValeur> {
    void vValeurModifiee(IValeurEcoutee&) override {
        if (std::exchange(armed, false)) throw std::bad_alloc();
    }
    bool armed = false;
};

}  // namespace zo::test
