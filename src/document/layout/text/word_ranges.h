// document/layout/text/word_ranges.h: the words of a span of a story, as the layout cuts them.
#pragma once

#include <vector>

#include "document/visitors/position_records.h"
#include "document/visitors/story_root.h"

namespace zo {

/// The whole of each word that overlaps `plage`, in order. A word ends with its text element, and where the layout
/// cuts a text for its script (another script, or another face for it), but not where it cuts a long word only to
/// bound its measuring. No page is needed.
/// The caller holds the read lock.
std::vector<STEtendue> MotsDeLaPlage(const CRacineHistoire& racine, STEtendue plage);

}  // namespace zo
