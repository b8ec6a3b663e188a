// host/services/unicode/unicode_service.h: the Unicode component, on ICU.
#pragma once

#include "abi/host_unicode.h"

namespace zo::host {

Ref<IGestionnaireUnicode> makeUnicodeService();

}  // namespace zo::host
