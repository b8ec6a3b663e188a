// document/fields/open_instructions.h: the instruction of each complex field that a walk is in.
//
// A field that stands in the instruction of another is a field of its own, and no part of that instruction: "PAGE", a
// nested field and "REF _Toc1" read PAGEREF _Toc1, as the update of fields and the layout read them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ooxml/wordml/inline/field.h"

namespace zo {

/// Follows the nesting of complex fields by their characters. An end that no begin opened closes nothing.
class CInstructionsOuvertes {
public:
    /// A begin opens a field, an end closes the innermost and answers its instruction; a separator changes nothing.
    std::optional<std::u16string> Caractere(EGenreCaractereChamp genre) {
        if (genre == EGenreCaractereChamp::Debut) m_ouvertes.emplace_back();
        if (genre != EGenreCaractereChamp::Fin || m_ouvertes.empty()) return std::nullopt;
        std::u16string instruction = std::move(m_ouvertes.back());
        m_ouvertes.pop_back();
        return instruction;
    }

    /// Adds a piece to the innermost field. False outside any field: the piece belongs to none.
    bool bAjoute(std::u16string_view morceau) {
        if (m_ouvertes.empty()) return false;
        m_ouvertes.back() += morceau;
        return true;
    }

    /// The outermost first; what each has read so far.
    const std::vector<std::u16string>& Ouvertes() const { return m_ouvertes; }

private:
    std::vector<std::u16string> m_ouvertes;
};

}  // namespace zo
