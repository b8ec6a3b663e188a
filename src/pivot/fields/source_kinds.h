// pivot/fields/source_kinds.h: what the kind and the name of a source say about how it is read.
#pragma once

#include "abi/pivot/database.h"
#include "runtime/errors/error.h"

namespace zo {

inline bool bEstSourceVM(std::u16string_view nom) {
    return nom.starts_with(u':');
}

/// Names of sources, items and measures are equal whatever their case, but not whatever their accents: "ete" and "été"
/// are two tables. The empty name equals only itself.
bool bMemeNom(std::u16string_view a, std::u16string_view b);

/// The name under which the database knows a source.
std::u16string sNomResolu(IContexteHote* hote, std::u16string_view source);

/// A query, a view or the like: the database does not vouch for its items and its keys.
bool bSourceSansControle(IAccesDonneesHote& acces, std::u16string_view source);
/// A source on another server, which can only be browsed on a key that has a text.
bool bSourceDistante(IAccesDonneesHote& acces, std::u16string_view source);

/// Makes the database's last error the caller's. Answers false, for the caller to pass on.
bool bEchecBase(const IAccesDonneesHote& acces, CXError& erreur);

}  // namespace zo
