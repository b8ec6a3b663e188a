// platform/exports.cpp: exports through the POSIX dynamic loader.
#include "platform/exports.h"

#include <dlfcn.h>

namespace zo {

void* pAdresseExport(void* module, const char* nom) {
    // To dlsym a null handle means "anywhere in the process", which could find this library's own exports.
    return module ? dlsym(module, nom) : nullptr;
}

}  // namespace zo
