// ooxml/wordml/inline/range_marks.cpp: the names of the marks that bound a range of text.
#include "ooxml/wordml/inline/range_marks.h"

#include <algorithm>

#include "ooxml/tree/namespaces.h"

namespace zo {
namespace {

constexpr STNom kMarquesPlage[] = {"w:bookmarkStart", "w:bookmarkEnd", "w:commentRangeStart", "w:commentRangeEnd",
                                   "w:permStart",     "w:permEnd",     "w:proofErr"};

}  // namespace

bool bEstMarquePlage(const CElementOOXML& element) {
    return std::ranges::find(kMarquesPlage, element.Nom()) != std::end(kMarquesPlage);
}

bool bEstReferenceCommentaire(const CElementOOXML& element) {
    return element.Nom() == STNom("w:commentReference");
}

}  // namespace zo
