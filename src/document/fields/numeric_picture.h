// document/fields/numeric_picture.h: the pictures of the numeric switch, such as "#.##0,00;(0)".
#pragma once

#include <string>

namespace zo {

/// `nombre` is plain, like "-12.5". In a picture "," marks the decimals and "." a group of digits, whatever the two
/// separators that stand for them in the result.
std::u16string sAppliqueImageNumerique(std::u16string_view nombre, std::u16string_view image,
                                       std::u16string_view separateurDecimal, std::u16string_view separateurMilliers);

}  // namespace zo
