// ooxml/wordml/numbering/numerals.h: numbers written in letters and in Roman numerals, for list labels and fields.
#pragma once

#include <cstdint>
#include <string>

namespace zo {

enum class ECasseNumero : uint32_t { Initiale = 0, Minuscules = 1, Majuscules = 2 };

// Zero is a space. A number that is negative, or above 32767, has no text.

/// a to z, then aa to zz, then aaa...
std::u16string sNombreEnLettres(int64_t nombre, ECasseNumero casse);
std::u16string sNombreEnChiffresRomains(int64_t nombre, ECasseNumero casse);

}  // namespace zo
