// platform/mul_div.h: scaling a whole number by a ratio.
#pragma once

#include <cstdint>

namespace zo {

/// `nombre * numerateur / denominateur` to the nearest, halves away from zero; -1 when it overflows or divides by 0.
constexpr int32_t MulDiv(int32_t nombre, int32_t numerateur, int32_t denominateur) {
    if (denominateur == 0) return -1;
    const int64_t produit = int64_t{nombre} * numerateur;
    const int64_t moitie = (denominateur < 0 ? -int64_t{denominateur} : denominateur) / 2;
    const int64_t quotient = (produit + (produit < 0 ? -moitie : moitie)) / denominateur;
    return quotient < INT32_MIN || quotient > INT32_MAX ? -1 : static_cast<int32_t>(quotient);
}

}  // namespace zo
