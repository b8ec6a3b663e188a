// planning/integer_types.h: the values that the schedulers take for a number, rather than for a date or a name.
#pragma once

#include "abi/value_types.h"

namespace zo {

constexpr bool bEstTypeEntier(ETypeVM type) {
    return (type >= ETypeVM::Naturel8 && type <= ETypeVM::Entier64) || type == ETypeVM::Identifiant;
}

}  // namespace zo
