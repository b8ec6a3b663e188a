// host/services/component_registry.h: hands out the platform's components, starting each on first use.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "abi/host_components.h"

namespace zo::host {

class ComponentRegistry final : public IServiceVM {
public:
    using Factory = std::function<Ref<IComposantHote>()>;

    /// Offers a component in place of any with the same identity, whose factory it answers. An empty factory withdraws.
    Factory offer(const STIdentiteComposant& identity, Factory factory);

    IComposantHote* vpiGetComposant(uint32_t family, uint32_t interface, const char16_t* name, CXError*) override;
    IComposantHote* vpiGetComposantContexte(void* context, uint32_t family, uint32_t interface, uint32_t version,
                                            const char16_t* name, CXError* error) override;
    IComposantHote* vpiGetComposantVersion(uint32_t family, uint32_t interface, uint32_t version, const char16_t* name,
                                           CXError*) override;

private:
    struct Entry {
        STIdentiteComposant identity;
        Factory factory;
        Ref<IComposantHote> started;
    };

    Entry* find(const STIdentiteComposant& identity);
    IComposantHote* handOut(const STIdentiteComposant& identity, CXError* error) noexcept;

    std::recursive_mutex mutex_;  // A component may ask for another while it starts.
    std::vector<Entry> entries_;
};

}  // namespace zo::host
