// document/editing/text_characters.h: the characters that each kind of text the document keeps may not hold.
#pragma once

#include <optional>
#include <string_view>

#include "runtime/text/text_utils.h"

namespace zo {

/// Which characters a text may hold, beyond those that any text holds. None holds half of a surrogate pair on its own.
enum class ECaracteresTexte {
    /// A run's own text, or a name: no control character at all. A run keeps a tab, a line break or a page break as
    /// an element of its own, and a paragraph mark ends the paragraph; held as a character, each would read back as
    /// that separator, and split the text when it is written back. A name that lists show one a line holds none either.
    SansControle,
    /// A text that goes through the rich-text insertion, which turns a tab, a line feed, a form feed and a CR LF into
    /// the elements that stand for them, and drops a lone CR and an escape: no other control character.
    Insere,
    /// A text that a file keeps as an attribute or an element's text, which keep tabs and line breaks: none of the
    /// characters that XML 1.0 cannot hold, which a save would leave out.
    Fichier,
};

/// The first character of `texte` that a text of that kind may not hold; none when it holds none.
std::optional<char16_t> CaractereRefuse(std::u16string_view texte, ECaracteresTexte genre);

}  // namespace zo
