// document/stories/text_notice.h: how an insertion or a removal moves the positions that are kept in a story.
#pragma once

#include <algorithm>
#include <cstdint>

namespace zo {

/// A start and a signed extent: a selection, or a range.
struct STAncrage {
    int64_t debut = 0;
    int64_t etendue = 0;

    int64_t nMin() const { return std::min(debut, debut + etendue); }
    int64_t nMax() const { return std::max(debut, debut + etendue); }
    bool operator==(const STAncrage&) const = default;
};

/// Inserting n characters at p is (p, 0, n); removing them is (p, n, -n).
struct CModificationTexte {
    uint32_t position = 0;
    int32_t etendue = 0;  ///< The characters that were replaced; a negative number counts backwards.
    int32_t delta = 0;
    bool bApresEtiquette = false;  ///< A caret that is left before a list label goes after it.

    STAncrage Zone() const { return {position, etendue}; }
    CModificationTexte Inverse() const;

    /// Text inserted at either end of a range joins it; text inserted at the start of a selection does not.
    STAncrage DecalePlage(STAncrage plage) const;
    STAncrage DecaleSelection(STAncrage selection) const;

private:
    STAncrage Decale(STAncrage objet, bool bARebours) const;
};

}  // namespace zo
