// host/services/unicode/language.h: what the Unicode component hands out for one language.
#pragma once

#include <unicode/locid.h>

#include "abi/host_unicode.h"

namespace zo::host {

Ref<IFormateurLangue> makeFormatter(const icu::Locale& locale);
Ref<IServiceCasse> makeCaseService(const icu::Locale& locale);

}  // namespace zo::host
