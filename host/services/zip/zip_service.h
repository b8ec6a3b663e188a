// host/services/zip/zip_service.h: the zip component, on libzip.
#pragma once

#include "abi/host_zip.h"

namespace zo::host {

class ZipService final : public CObjetRefCompte<IComposantZip> {
public:
    Ref<IArchiveZip> piCreeArchive() override;
};

}  // namespace zo::host
