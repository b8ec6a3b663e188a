// runtime/numbers/decimal_text.h: exact operations on the plain text of a number, such as "-12.5".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zo {

/// The same number as plain decimal text: an exponent such as that of "1.5e-09" is moved into the point, and an empty
/// integer part becomes "0". Nothing for a text that is no number, such as "nan" or "inf", or whose exponent would
/// move the point by more than `kChiffresPlatsMax` places.
std::optional<std::u16string> sEnTextePlat(std::u16string_view nombre);
inline constexpr size_t kChiffresPlatsMax = 4096;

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
