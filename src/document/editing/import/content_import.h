// document/editing/import/content_import.h: splices content from elsewhere into a story, one command for each block.
#pragma once

#include <optional>

#include "document/story.h"
#include "document/visitors/copying/insertion_names.h"
#include "document/visitors/position_records.h"

namespace zo {

/// Answers what was inserted, in one undo step; nothing when the position is not in the story, or when its paragraph
/// cannot be split there, as inside the result of a field. The caller holds the write lock. The source must not be in
/// the story.
std::optional<STEtendue> ImporteContenu(IDocument& histoire, const SourceContenu& source, uint32_t position,
                                        bool bDecaleImage);

}  // namespace zo
