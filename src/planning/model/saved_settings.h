// planning/model/saved_settings.h: the frame of the bytes in which a planning model saves its settings: a header, then
// one block that opens with its version.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "runtime/errors/error_codes.h"

namespace zo {

class CFluxMemoire;
class CXBuffer;
class CXError;

struct STFormatParametres {
    uint32_t version;
    EErreur refus;
};

/// False, the bytes left as they were, when a text that `ecrit` writes holds a zero character: the block ends a text
/// there, so it would read back as another.
bool bSauveBlocParametres(const STFormatParametres& format, CXBuffer& octets,
                          const std::function<void(CFluxMemoire&)>& ecrit);

/// Hands `lit` the fields and the version of the block. What it has read is sound only when the answer is true.
bool bLitBlocParametres(const STFormatParametres& format, std::span<const uint8_t> octets, CXError* erreur,
                        const std::function<void(CFluxMemoire&, uint32_t version)>& lit);

}  // namespace zo
