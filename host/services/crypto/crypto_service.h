// host/services/crypto/crypto_service.h: the crypto component, on OpenSSL 3.
#pragma once

#include "abi/crypto.h"

namespace zo::host {

Ref<IServiceCrypto> makeCryptoService();

}  // namespace zo::host
