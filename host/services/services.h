// host/services/services.h: the process's one set of services.
#pragma once

#include "host/services/allocator/allocator.h"
#include "host/services/component_registry.h"
#include "host/services/locale/locale_service.h"

namespace zo::host {

struct Services {
    Allocator allocator;
    LocaleService locale;
    ComponentRegistry components;
};

/// The first call makes the services and lends them to the host's own copy of the value classes.
Services& services();

}  // namespace zo::host
