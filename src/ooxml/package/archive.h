// ooxml/package/archive.h: from a zip archive to the parts of a package, and back.
#pragma once

#include "ooxml/package/content_types.h"

namespace zo {

class IXStream;

/// Reads the content types into `racine`, a new part of an empty package, then all that the relationships lead to.
/// Each path is read once. A failure leaves the package partly filled, and names `nomFichier` to the user.
bool bChargeParties(CPartieDocx_ContentTypes& racine, IXStream& zip, std::u16string_view nomFichier, CXError& erreur);

/// Writes every part that `racine` leads to, each after its targets and its relationships; `racine` comes last.
bool bEnregistreParties(const CPartieDocx_ContentTypes& racine, IXStream& zip, CXError& erreur);

}  // namespace zo
