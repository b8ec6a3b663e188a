// runtime/errors/error_table.h: the message and the level of each error code.
#pragma once

#include <span>
#include <string_view>

#include "runtime/errors/error.h"

namespace zo {

struct STDefinitionErreur {
    EErreur code;
    EMessage message;
    ENiveauErreur niveau;
};

/// What every raise says of the module.
struct STContexteErreurModule {
    std::span<const STDefinitionErreur> definitions;  ///< Of two rows for one code, the first holds.
    std::u16string_view fichier;
    std::u16string_view version;
};

extern const STContexteErreurModule kContexteErreurModule;

}  // namespace zo
