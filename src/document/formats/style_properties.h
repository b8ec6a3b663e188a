// document/formats/style_properties.h: the properties of a style by number, and their undoable changes.
#pragma once

#include "document/formats/format_target.h"
#include "runtime/values/value.h"

namespace zo {

enum class EProprieteStyle : uint32_t {
    Nom,
    Alias,
    Type,
    BaseSur,
    Lien,
    Priorite,
    Masque,
    AfficheSiUtilise,
    ParDefaut,
    Identifiant,
    Suivant,
};

/// False for a number that names no property.
bool bLitProprieteStyle(EProprieteStyle propriete, const IStyleDocument& style, CValeurVM& valeur);
/// The record that undoes it; null for such a number, and for a style that is in no document.
Ref<IRestauration> piEcritProprieteStyle(EProprieteStyle propriete, IStyleDocument& style, const CValeurVM& valeur);

/// Whether another style of the document that holds `style` has the identifier that `valeur` gives: a sheet holds one
/// style by identifier, which is all that a paragraph, a link or the file names it by.
bool bIdentifiantDUnAutre(IStyleDocument& style, const CValeurVM& valeur);
/// One step of the history, unless the style has that value.
bool bModifieStyle(const CCibleFormat& style, EProprieteStyle propriete, const CValeurVM& valeur);
/// Every property and both formats, in one step. An identifier that another style of the document has is not taken.
bool bCopieStyle(const CCibleFormat& cible, const CCibleFormat& source);

}  // namespace zo
