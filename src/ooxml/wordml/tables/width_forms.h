// ooxml/wordml/tables/width_forms.h: the attributes of a width, for the tables of the elements that have one.
#pragma once

#include "ooxml/tree/tables.h"
#include "ooxml/values/vocabulary.h"
#include "ooxml/wordml/tables/widths.h"

namespace zo {

/// A number, a measure with its unit, or a percentage with its sign.
struct STFormeLargeur {
    bool bLit(std::string_view texte, STValeurLargeur& champ) const;
    TexteAttribut Texte(const STValeurLargeur& valeur, std::string& tampon) const;
};

inline constexpr STFormeLargeur kValeurLargeur;
inline constexpr auto kTypesLargeur = Vocabulaire(ETypeLargeur::Auto, {"auto", "dxa", "pct", "nil"});

inline constexpr STAttribut kAttributsLargeur[] = {
    Attribut<&STLargeur::valeur, kValeurLargeur>("w:w"),
    Attribut<&STLargeur::type, kTypesLargeur>("w:type"),
};

}  // namespace zo
