// ooxml/wordml/properties/revision_forms.h: the attributes of a tracked change, as a group for the tables of elements.
#pragma once

#include "ooxml/tree/tables.h"
#include "ooxml/wordml/properties/revision_marks.h"

namespace zo {

struct STFormeIdRevision {
    bool bLit(std::string_view texte, STIdRevision& champ) const {
        champ = {};
        if (!kNaturel.bLit(texte, champ.valeur)) champ.texteLu = texte;
        return true;
    }
    TexteAttribut Texte(const STIdRevision& id, std::string& tampon) const {
        return id.texteLu.empty() ? kNaturel.Texte(id.valeur, tampon) : TexteAttribut(id.texteLu);
    }
};
inline constexpr STFormeIdRevision kIdRevision;

// The schema requires the author, an empty one too: a change read with w:author="" is written back with it.
inline constexpr STAttribut kAttributsRevision[] = {
    Attribut<&STRevision::id, kIdRevision>("w:id"),
    Attribut<&STRevision::auteur>("w:author"),
    Attribut<&STRevision::date>("w:date").SiNonVide(),
};

}  // namespace zo
