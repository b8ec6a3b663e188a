// host/services/services.h: the process's one set of services.
#pragma once

#include "host/services/allocator/allocator.h"
#include "host/services/component_registry.h"

namespace zo::host {

struct Services {
    Allocator allocator;
    ComponentRegistry components;
};

/// The first call makes the services and lends them to the host's own copy of the value classes.
Services& services();

}  // namespace zo::host
