// runtime/text/number_text.h: numbers read from and written as plain text, whatever the C locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zo {

/// Reads a decimal real after white space and one sign; "D" may stand for the "E" of the exponent. Hexadecimal forms,
/// infinities and NaN give 0 with nothing read. `pnLus` receives the number of characters read.
double dTexteVersReel(std::string_view texte, size_t* pnLus = nullptr);
double dTexteWVersReel(std::u16string_view texte, size_t* pnLus = nullptr);

/// Reads a decimal integer after white space and one sign, as far as the digits go; 0 when there is none. A value that
/// is out of range gives the nearest one.
int64_t nTexteVersEntier64(std::string_view texte, size_t* pnLus = nullptr);
int64_t nTexteVersEntier64(std::u16string_view texte, size_t* pnLus = nullptr);
int32_t nTexteVersEntier(std::string_view texte, size_t* pnLus = nullptr);
int32_t nTexteVersEntier(std::u16string_view texte, size_t* pnLus = nullptr);

/// The decimal text of a value, with "-" when it is negative.
std::u16string sEntierVersTexte(int64_t valeur);

/// Room for the longest 64-bit integer, its sign and the terminator.
inline constexpr size_t kTailleTexteEntier = 21;
/// The same into a buffer, which is answered.
char16_t* pwszEntierVersTexte(int64_t valeur, char16_t (&tampon)[kTailleTexteEntier]);

}  // namespace zo
