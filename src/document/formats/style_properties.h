// document/formats/style_properties.h: the properties of a style by number, and their undoable changes.
#pragma once

#include "document/formats/format_target.h"
#include "runtime/errors/error.h"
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

/// One step of the history, unless the style has that value. A style of a document takes no identifier that another
/// of its styles has, nor an empty one: `erreur` then says why.
bool bModifieStyle(const CCibleFormat& style, EProprieteStyle propriete, const CValeurVM& valeur,
                   CXError* erreur = nullptr);
/// Every property and both formats, in one step. An identifier that another style of the document has, or an empty
/// one, is not taken. `erreur` says when the history refuses the step.
bool bCopieStyle(const CCibleFormat& cible, const CCibleFormat& source, CXError* erreur = nullptr);

}  // namespace zo
