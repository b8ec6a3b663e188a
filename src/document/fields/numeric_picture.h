// document/fields/numeric_picture.h: the pictures of the numeric switch, such as "#.##0,00;(0)".
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace zo {

/// What stands in the result for the "," and the "." of a picture.
struct STSeparateursNombre {
    std::u16string decimal, milliers;
};

/// `nombre` is plain, like "-12.5". In a picture "," marks the decimals and "." a group of digits, whatever the two
/// separators that stand for them in the result. A section that holds no picture shows the number as it is, so
/// `separateurs` is asked only for one that does; nothing when it gives none.
std::optional<std::u16string> sAppliqueImageNumerique(
    std::u16string_view nombre, std::u16string_view image,
    const std::function<std::optional<STSeparateursNombre>()>& separateurs);

}  // namespace zo
