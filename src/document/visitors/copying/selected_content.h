// document/visitors/copying/selected_content.h: the elements that a selection takes, wholly or in part.
#pragma once

#include <span>
#include <unordered_map>
#include <unordered_set>

#include "document/visitors/position_records.h"
#include "document/visitors/story_root.h"

namespace zo {

/// A field that is only partly selected gives its result alone; a bookmark needs both its marks.
struct STContenuSelectionne {
    using Elements = std::unordered_set<const CElementOOXML*>;

    STContenuSelectionne(const CRacineHistoire& racine, std::span<const STEtendue> plages);

    /// Taken with all that they hold: run content, drawings, marks.
    Elements couverts;
    /// The paragraphs that are met, and the ancestors of whatever is taken.
    Elements acceptes;
    /// The paragraphs, tables and simple fields that lie inside one range.
    Elements entiers;
    /// The selected characters of each text.
    std::unordered_map<const CElementOOXML*, std::vector<STEtendue>> caracteres;
    /// The containers of the paragraphs that are met.
    Elements parents;
    /// For an element, how many of those it is or holds.
    std::unordered_map<const CElementOOXML*, uint32_t> conteneurs;
};

}  // namespace zo
