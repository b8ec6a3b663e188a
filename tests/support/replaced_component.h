// tests/support/replaced_component.h: swaps one of the host's components for the length of a test.
#pragma once

#include "host/services/services.h"

namespace zo::test {

/// While it lives, the host answers `component` for `Interface`; a null one makes the host lack it.
template <class Interface>
class ReplacedComponent {
public:
    explicit ReplacedComponent(Ref<Interface> component)
        : original_(host::services().components.offer(Interface::kIdentite, [component] { return component; })) {}
    ReplacedComponent(const ReplacedComponent&) = delete;
    ReplacedComponent& operator=(const ReplacedComponent&) = delete;
    ~ReplacedComponent() { host::services().components.offer(Interface::kIdentite, original_); }

private:
    host::ComponentRegistry::Factory original_;
};

}  // namespace zo::test
