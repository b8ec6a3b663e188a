// document/fields/picture_quotes.h: the quoted texts of date and numeric pictures.
#pragma once

#include <string>
#include <string_view>

namespace zo {

/// Takes a quoted text off the front of `image`, which starts with a quote. Two quotes stand for one, in a quoted text
/// and in place of one, so "'o''clock'" reads o'clock and "''" a quote. False when no quote closes the text, which then
/// runs to the end of `image`. The language's date patterns, which the default date picture copies as they stand,
/// write a quote so; read as two quoted texts, "'o''clock'" would lose it and show oclock.
bool bLitTexteCite(std::u16string_view& image, std::u16string& texte);

}  // namespace zo
