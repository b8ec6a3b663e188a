// host/services/component_registry.cpp: look-up by family, interface and name.
#include "host/services/component_registry.h"

#include <string_view>

#include "runtime/errors/exception_error.h"

namespace zo::host {

// Keeps one entry for each family, interface and name, and starts its component only when a
// look-up first needs it. The three public look-ups all end in handOut, which answers the started
// component or runs the factory under the lock. Offering again drops the started one, so that the
// next look-up runs the new factory.
ComponentRegistry::Factory ComponentRegistry::offer(const STIdentiteComposant& identity, Factory factory) {
    const std::lock_guard lock(mutex_);
    Entry* entry = find(identity);
    if (!entry) entry = &entries_.emplace_back(Entry{.identity = identity});
    entry->started = nullptr;
    // Empty for a new entry, so offering back what this answers restores the earlier factory or
    // withdraws the component.
    return std::exchange(entry->factory, std::move(factory));
}

IComposantHote* ComponentRegistry::vpiGetComposant(uint32_t family, uint32_t interface, const char16_t* name,
                                                   CXError* error) {
    return handOut({family, interface, name}, error);
}

IComposantHote* ComponentRegistry::vpiGetComposantContexte(void*, uint32_t family, uint32_t interface, uint32_t version,
                                                           const char16_t* name, CXError* error) {
    return handOut({family, interface, name, version}, error);
}

IComposantHote* ComponentRegistry::vpiGetComposantVersion(uint32_t family, uint32_t interface, uint32_t version,
                                                          const char16_t* name, CXError* error) {
    return handOut({family, interface, name, version}, error);
}

ComponentRegistry::Entry* ComponentRegistry::find(const STIdentiteComposant& identity) {
    for (Entry& entry : entries_) {
        if (entry.identity.famille == identity.famille && entry.identity.interface == identity.interface &&
            std::u16string_view(entry.identity.nom) == identity.nom)
            return &entry;
    }
    return nullptr;
}

IComposantHote* ComponentRegistry::handOut(const STIdentiteComposant& identity, CXError* error) noexcept {
    const std::lock_guard lock(mutex_);
    Entry* entry = find(identity);
    // A component offered at version 3 answers requests for versions up to 3, and none for 4. A
    // withdrawn entry stays in the list with an empty factory.
    if (!entry || !entry->factory || identity.version > entry->identity.version) return nullptr;
    // A component that memory runs out to start is none this time, which `error` tells, and starts at the next asking.
    if (!entry->started) entry->started = RattrapeDansErreur(error, [&] { return entry->factory(); });
    // The extra Ref is the caller's; the registry's own stays in `started` for later look-ups.
    return Ref(entry->started).pCede();
}

}  // namespace zo::host
