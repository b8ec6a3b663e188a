// document/layout/text/script.cpp: the fallbacks between font faces.
#include "document/layout/text/script.h"

#include "ooxml/wordml/formatting/character_format.h"

namespace zo {

// Tries the script's own face, then the high-ANSI one, then the ASCII one: Autre starts at the
// second, Ascii goes straight to the last, returned even if empty.
CXString sPoliceEcriture(const IProprietesCaractere& format, EClasseEcriture classe) {
    CXString nom;
    if (classe == EClasseEcriture::AsieEst) nom = format.GetPoliceAsieEst();
    if (classe == EClasseEcriture::Complexe) nom = format.GetPoliceCs();
    if (nom.empty() && classe != EClasseEcriture::Ascii) nom = format.GetPoliceHAnsi();
    return nom.empty() ? format.GetPoliceAscii() : nom;
}

}  // namespace zo
