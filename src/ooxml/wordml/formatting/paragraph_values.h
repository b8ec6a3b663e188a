// ooxml/wordml/formatting/paragraph_values.h: the fields of w:pPr as the values of the model, one row for each.
#pragma once

#include "ooxml/wordml/properties/paragraph_properties.h"

namespace zo {

struct STAccesParagraphe {
    EValeurParagraphe code;
    /// The value comes from the nearest w:pPr that defines this.
    EProprieteParagraphe source;
    ValeurParagraphe (*lit)(const CElementW_pPr&);
    /// Null for a value that cannot be set.
    void (*ecrit)(CElementW_pPr&, const ValeurParagraphe&) = nullptr;
    /// Whether the w:pPr also gives the value in a form that readers take first, which writing it drops; null for a
    /// value that has no such form.
    bool (*masque)(const CElementW_pPr&) = nullptr;

    /// Without a w:pPr, the default.
    ValeurParagraphe Lit(const CElementW_pPr* proprietes) const;
};

const STAccesParagraphe& AccesA(EValeurParagraphe code);

/// What a multiple of lines reads back as once a w:pPr keeps it, in the 240ths of a line that it writes.
float fInterligneGarde(float lignes);

}  // namespace zo
