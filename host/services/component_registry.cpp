// host/services/component_registry.cpp: look-up by family, interface and name.
#include "host/services/component_registry.h"

#include <string_view>

namespace zo::host {

ComponentRegistry::Factory ComponentRegistry::offer(const STIdentiteComposant& identity, Factory factory) {
    const std::lock_guard lock(mutex_);
    Entry* entry = find(identity);
    if (!entry) entry = &entries_.emplace_back(Entry{.identity = identity});
    entry->started = nullptr;
    return std::exchange(entry->factory, std::move(factory));
}

IComposantHote* ComponentRegistry::vpiGetComposant(uint32_t family, uint32_t interface, const char16_t* name,
                                                   CXError*) {
    return handOut({family, interface, name});
}

IComposantHote* ComponentRegistry::vpiGetComposantContexte(void*, uint32_t family, uint32_t interface, uint32_t version,
                                                           const char16_t* name) {
    return handOut({family, interface, name, version});
}

IComposantHote* ComponentRegistry::vpiGetComposantVersion(uint32_t family, uint32_t interface, uint32_t version,
                                                          const char16_t* name, CXError*) {
    return handOut({family, interface, name, version});
}

ComponentRegistry::Entry* ComponentRegistry::find(const STIdentiteComposant& identity) {
    for (Entry& entry : entries_) {
        if (entry.identity.famille == identity.famille && entry.identity.interface == identity.interface &&
            std::u16string_view(entry.identity.nom) == identity.nom)
            return &entry;
    }
    return nullptr;
}

IComposantHote* ComponentRegistry::handOut(const STIdentiteComposant& identity) {
    const std::lock_guard lock(mutex_);
    Entry* entry = find(identity);
    if (!entry || !entry->factory || identity.version > entry->identity.version) return nullptr;
    if (!entry->started) entry->started = entry->factory();
    return Ref(entry->started).pCede();
}

}  // namespace zo::host
