// document/parser_import.h: fills a package from a format that the host's parser reads.
#pragma once

#include <string_view>

namespace zo {

class CPaquetDocx;
class CXError;

/// Both replace the package's content; one that the parser refuses leaves it empty.
bool ChargeDocumentFichier(CPaquetDocx& paquet, std::u16string_view chemin, CXError& erreur);
/// A text that is not RTF is refused without an error, and changes nothing.
bool ChargeDocumentTexte(CPaquetDocx& paquet, std::string_view texte, CXError& erreur);

}  // namespace zo
