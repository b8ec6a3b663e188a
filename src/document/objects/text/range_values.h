// document/objects/text/range_values.h: the text, the style and the language of a span of a story.
#pragma once

#include <string>

#include "document/story.h"
#include "document/visitors/position_records.h"
#include "runtime/text/host_string.h"

namespace zo {

// Each takes the read lock.

/// "\r\n" separates the paragraphs that have some text in the span. `pPositions`, when given, receives how many of the
/// span's positions its characters stand for: one for a paragraph mark, which reads as a CR LF, and one for a break,
/// whatever characters it reads as; none for what reads as nothing, such as a picture, a field's mark, a symbol or a
/// list label.
std::u16string sTexteDePlage(IDocument& histoire, STEtendue etendue, uint32_t* pPositions = nullptr);
/// How many list labels the span holds: each takes a position, and its text shows none.
uint32_t nEtiquettesDePlage(IDocument& histoire, STEtendue etendue);
/// The character style of each piece, or else the style of its paragraph; empty when they differ.
CXString sStyleCommun(IDocument& histoire, STEtendue etendue);
/// That of the texts or, when there is none, of the paragraph marks; empty when they differ.
CXString sLangueCommune(IDocument& histoire, STEtendue etendue);
/// The name of the style of the paragraphs that name none; empty when the document has no such style.
CXString sNomStyleParDefaut(IDocument& histoire);

/// The length of a span, as walks and edits take it.
constexpr int32_t nLongueurSignee(STEtendue etendue) {
    return static_cast<int32_t>(std::min<uint32_t>(etendue.nLongueur(), INT32_MAX));
}

}  // namespace zo
