// document/fields/toc_rebuild.h: writes a table of contents anew.
#pragma once

#include "document/fields/field_collector.h"
#include "document/fields/toc_options.h"

namespace zo {

/// One paragraph for each heading, with a link to a new bookmark round it, in one step of the history. A simple field
/// cannot hold paragraphs, and is left alone, as is a table that lists no headings. The caller holds the write lock.
void ReconstruitTOC(IDocument& histoire, const STChamp& champ, const STOptionsTOC& options);

}  // namespace zo
