// document/fields/date_picture.h: the pictures of the date switch, such as "dddd d MMMM yyyy".
#pragma once

#include <optional>
#include <string>

#include "abi/host_unicode.h"

namespace zo {

struct STDateHeure;

struct STElementImageDate {
    std::u16string texte;
    bool bLitteral = false;
};

/// Takes the first token, quoted text or character off a picture that is not empty. Nothing for a token that is not
/// supported, for a quote that is not closed, and for a name when there is no `langue`.
std::optional<STElementImageDate> LitElementImageDate(std::u16string_view& image, const STDateHeure& moment,
                                                      IFormateurLangue* langue, ECasseLangue casse);

/// The language's short date with a year of four digits, its medium time, or both.
std::u16string ImageDateParDefaut(IFormateurLangue& langue, bool bDate, bool bHeure);

}  // namespace zo
