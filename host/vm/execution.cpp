// host/vm/execution.cpp: the host's `Execution` export, through which the library asks for its services.
#include "abi/exports.h"
#include "host/services/services.h"
#include "host/vm/exported.h"
#include "host/vm/machine.h"

namespace zo::host {
namespace {

// Answers the library's requests for host services, each as a plain number or as an address turned
// into one.
template <class Interface>
intptr_t address(Interface& service) {
    return reinterpret_cast<intptr_t>(&service);
}

}  // namespace

ZO_EXPORT intptr_t Execution(EMessageExecution message, EServiceHote service) {
    using enum EServiceHote;
    if (message != EMessageExecution::Service) return 0;
    switch (service) {
        case Mode: return machine().application.mode;
        case Langue: return machine().application.language;
        // The address of the field, not its value, so that the reader sees later changes.
        case AdresseLangue: return address(machine().application.language);
        case VM: return address<IServiceVM>(services().components);
        case Version: return kVersionInterface;
        case Types: return address<IServiceTypesVM>(machine().types);
        case Locale: return address<IServiceLocale>(services().locale);
        case Allocateur: return address<IAllocateurHote>(services().allocator);
        // The explicit interface converts the machine to that base before its address is taken;
        // the two addresses may differ.
        case Noms: return address<IServiceNoms>(machine());
    }
    return 0;
}

}  // namespace zo::host
