// document/services.cpp: the one place where the core of the document names what is built on it.
#include "document/services.h"

namespace zo {

STServicesDocument& ServicesDocument() {
    static STServicesDocument services = [] {
        STServicesDocument s;
        return s;
    }();
    return services;
}

}  // namespace zo
