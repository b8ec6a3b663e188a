// host/vm/compiled_libraries.h: keeps the files that modules carry in their resources.
#pragma once

#include <map>
#include <mutex>
#include <vector>

#include "abi/compiled_libraries.h"
#include "runtime/text/host_string.h"

namespace zo::host {

class CompiledLibraries final : public CObjetRefCompte<IComposantVMData> {
public:
    /// Copies the files, which so outlive their module. Of a damaged resource, none is kept, and of one that memory
    /// runs out for, none either: `error` tells the shortage, and nothing is thrown back into the module.
    bool vbEnregistreBibliotheque(const STDemandeBibliotheque& request, CXError* error) noexcept override;

    bool read(std::u16string_view name, CXBuffer& bytes) const;

private:
    using Files = std::map<std::u16string, std::vector<uint8_t>, std::less<>>;

    mutable std::mutex mutex_;
    Files files_;
};

}  // namespace zo::host
