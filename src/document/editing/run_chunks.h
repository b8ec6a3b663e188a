// document/editing/run_chunks.h: how a text is cut into what runs hold, a text without control characters or the
// element that stands for one.
#pragma once

#include <optional>
#include <string_view>

#include "ooxml/wordml/editing/paragraph_node.h"

namespace zo {

/// One piece of a text as a run holds it.
struct STMorceauRun {
    /// None for a CR LF, which ends a paragraph.
    std::optional<EContenuRun> contenu;
    /// The characters of a `EContenuRun::Texte`, which may be none; empty for the others.
    std::u16string_view texte;
};

/// Takes off the piece that the text starts with: a tab, a line feed, a form feed, an ESC A (a column break), a
/// no-break or a soft hyphen is its element; a CR or an ESC that starts no sequence is an empty text, as it is dropped,
/// and so is a character that no saved file holds (another control character, U+FFFE, U+FFFF): the run would show it
/// until a save left it out. Half of a surrogate pair stays, since a keystroke may bring one half and the next the
/// other. A text runs up to the next of these.
STMorceauRun LitMorceauRun(std::u16string_view& texte);
/// Whether a text is more than one piece of text: whether a run cannot hold it as it is.
bool bTientDesElements(std::u16string_view texte);

}  // namespace zo
