// host/services/zip/zip_service.h: the zip component, on libzip.
#pragma once

#include "abi/host_zip.h"

struct zip_error;

namespace zo::host {

/// Puts libzip's reason for a failure in `error` and answers false. Its own allocations that fail are a shortage, not
/// a fault of the archive.
bool failWith(CXError& error, zip_error* reason);

class ZipService final : public CObjetRefCompte<IComposantZip> {
public:
    Ref<IArchiveZip> piCreeArchive() override;
};

}  // namespace zo::host
