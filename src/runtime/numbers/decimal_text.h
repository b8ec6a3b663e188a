// runtime/numbers/decimal_text.h: exact operations on the plain text of a number, such as "-12.5".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zo {

/// Only "", "0" and "0.".
bool bEstTexteZero(std::u16string_view nombre);
bool bEstNegatif(std::u16string_view nombre);
/// The digits before the point; the empty text counts as "0".
size_t nCompteChiffresAvant(std::u16string_view nombre);
size_t nCompteDecimales(std::u16string_view nombre);

std::u16string MultipliePar100(std::u16string_view nombre);
/// Without trailing zeros.
std::u16string DivisePar100000000(std::u16string_view nombre);

}  // namespace zo
