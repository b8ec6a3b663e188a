// document/layout/text/characters.h: where a text may be cut without splitting a character as a reader sees it.
#pragma once

#include <string_view>

namespace zo {

/// Whether a cut there would split a character: inside a surrogate pair, before a mark, a joiner, a skin tone or a tag
/// of an emoji, which go with what precedes them, right after a joiner, or between the two letters of a flag.
bool bCoupeUnCaractere(std::u16string_view texte, size_t position);

/// Answers as `bCoupeUnCaractere` does for a text that it walks from start to end, at positions that only grow or stay:
/// it remembers the run of flag letters that it is in, so that each answer costs the same however long the run.
class CCoupesCaracteres {
public:
    explicit CCoupesCaracteres(std::u16string_view texte) : m_texte(texte) {}

    bool bCoupe(size_t position);

private:
    /// The letters before `position` in the run that ends there.
    size_t nIndicateursAvant(size_t position);

    std::u16string_view m_texte;
    /// A run of regional indicators known so far: it starts at `m_debutRun`, with no indicator right before it, and
    /// holds one at each even offset up to `m_finRun`.
    size_t m_debutRun = 0, m_finRun = 0;
};

/// The first place from `position` on where the text may be cut.
size_t nFinDeCaractere(std::u16string_view texte, size_t position);

}  // namespace zo
