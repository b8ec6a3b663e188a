// ooxml/wordml/properties/revision_forms.h: the attributes of a tracked change, as a group for the tables of elements.
#pragma once

#include "ooxml/tree/tables.h"
#include "ooxml/wordml/properties/revision_marks.h"

namespace zo {

// The schema requires the author, an empty one too: a change read with w:author="" is written back with it.
inline constexpr STAttribut kAttributsRevision[] = {
    Attribut<&STRevision::id, kIdentifiant>("w:id"),
    Attribut<&STRevision::auteur>("w:author"),
    Attribut<&STRevision::date>("w:date").SiNonVide(),
};

}  // namespace zo
