// ooxml/wordml/body/blocks.h: what may stand wherever paragraphs do.
#pragma once

#include "ooxml/tree/schema.h"

namespace zo {

/// Paragraphs, tables, content controls and bookmark marks: `Famille(kBlocs)` in a table of children.
extern const FamilleEnfants kBlocs;

}  // namespace zo
