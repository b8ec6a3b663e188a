// runtime/host_services.h: what the host lends to the library, kept where even the strings can reach it.
#pragma once

#include <cstdint>

namespace zo {

class IAllocateurHote;
class IServiceLocale;
class IServiceNoms;
class IServiceTypesVM;
class IServiceVM;

/// Written while the host attaches, only read afterwards. A service that the host lacks is null.
struct STServicesHote {
    IAllocateurHote* allocateur = nullptr;
    IServiceLocale* locale = nullptr;
    IServiceTypesVM* types = nullptr;
    IServiceNoms* noms = nullptr;
    IServiceVM* vm = nullptr;
    uint32_t mode = 0;
};

STServicesHote& ServicesHote();

}  // namespace zo
