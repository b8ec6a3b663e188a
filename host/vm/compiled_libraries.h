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
    /// Copies the files, which so outlive their module. Of a damaged resource, none is kept.
    bool vbEnregistreBibliotheque(const STDemandeBibliotheque& request) override;

    bool read(std::u16string_view name, CXBuffer& bytes) const;

private:
    using Files = std::map<std::u16string, std::vector<uint8_t>, std::less<>>;

    mutable std::mutex mutex_;
    Files files_;
};

}  // namespace zo::host
