// runtime/host_services.cpp: the one record of the host's services.
#include "runtime/host_services.h"

namespace zo {

STServicesHote& ServicesHote() {
    static constinit STServicesHote services;
    return services;
}

}  // namespace zo
