// document/layout/text/characters.h: where a text may be cut without splitting a character as a reader sees it.
#pragma once

#include <string_view>

namespace zo {

/// Whether a cut there would split a character: inside a surrogate pair, before a mark, a joiner, a skin tone or a tag
/// of an emoji, which go with what precedes them, right after a joiner, or between the two letters of a flag.
bool bCoupeUnCaractere(std::u16string_view texte, size_t position);

/// The first place from `position` on where the text may be cut.
size_t nFinDeCaractere(std::u16string_view texte, size_t position);

}  // namespace zo
