// ooxml/wordml/inline/range_marks.h: the marks that bound a range of text and hold none.
#pragma once

#include "ooxml/tree/element.h"

namespace zo {

/// A mark of a bookmark, a comment's range, a permission or a proofing error, whether a class knows it or it was kept
/// as unknown XML. Removing the text it stands in does not remove it: its range would be left with one end.
bool bEstMarquePlage(const CElementOOXML& element);

/// A comment's place in the text, which a run holds.
bool bEstReferenceCommentaire(const CElementOOXML& element);

}  // namespace zo
