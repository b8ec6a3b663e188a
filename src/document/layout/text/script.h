// document/layout/text/script.h: which of a run's four font faces draws a character.
#pragma once

#include <cstdint>

#include "runtime/text/host_string.h"

namespace zo {

class IProprietesCaractere;

enum class EClasseEcriture : uint8_t { Ascii = 1, AsieEst = 2, Complexe = 4, Autre = 8 };

constexpr EClasseEcriture nClasseEcriture(char16_t c) {
    const auto bEntre = [c](char16_t premier, char16_t dernier) { return c >= premier && c <= dernier; };
    if (c <= 0x7F) return EClasseEcriture::Ascii;
    if (bEntre(0x0590, 0x06FF)) return EClasseEcriture::Complexe;
    const bool bAsieEst =
        bEntre(0x2E80, 0x2FD5) || bEntre(0x3000, 0x303F) || bEntre(0x3400, 0x4DBF) || bEntre(0x4E00, 0x9FCC);
    return bAsieEst ? EClasseEcriture::AsieEst : EClasseEcriture::Autre;
}

/// The face of a script. One that is not set falls back on the high-ANSI face, then on the ASCII one.
CXString sPoliceEcriture(const IProprietesCaractere& format, EClasseEcriture classe);

}  // namespace zo
