// ooxml/wordml/properties/revision_forms.h: the attributes of a tracked change, as a group for the tables of elements.
#pragma once

#include "ooxml/tree/tables.h"
#include "ooxml/wordml/properties/revision_marks.h"

namespace zo {

inline constexpr STAttribut kAttributsRevision[] = {
    Attribut<&STRevision::id>("w:id"),
    Attribut<&STRevision::auteur>("w:author").SiNonVide(),
    Attribut<&STRevision::date>("w:date").SiNonVide(),
};

}  // namespace zo
