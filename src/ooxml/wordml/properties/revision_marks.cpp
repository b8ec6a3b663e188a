// ooxml/wordml/properties/revision_marks.cpp: the tables of the revision marks.
#include "ooxml/wordml/properties/revision_marks.h"

#include "ooxml/wordml/properties/revision_forms.h"

namespace zo {
namespace {

// A change to kAttributsRevision reaches all four marks, and w:rPrChange as well.
constexpr STAttribut kAttributs[] = {Groupe<&CMarqueRevision::revision>(kAttributsRevision)};

constexpr STEnfant kMarques[] = {
    Liste<CElementW_insMarque>("w:ins"),
    Liste<CElementW_delMarque>("w:del"),
    Liste<CElementW_moveFromMarque>("w:moveFrom"),
    Liste<CElementW_moveToMarque>("w:moveTo"),
};

}  // namespace

const STSchema CMarqueRevision::kSchema{.attributs = kAttributs};
// External only through the extern declaration in the header; a const at namespace scope is
// otherwise local to its file.
const FamilleEnfants kMarquesRevision = kMarques;

}  // namespace zo
