// document/formats/font_classes.h: which of a run's four fonts shows a character.
#pragma once

#include <string_view>

#include "ooxml/wordml/formatting/character_format.h"

namespace zo {

/// By UTF-16 code unit.
constexpr EProprieteCaractere ePoliceDuCaractere(char16_t c) {
    const auto bEntre = [c](char16_t premier, char16_t dernier) { return premier <= c && c <= dernier; };
    // Plain ASCII is settled first, and the ranges tested below are disjoint, so their order does
    // not matter.
    if (c <= 0x7F) return EProprieteCaractere::PoliceAscii;
    if (bEntre(0x0590, 0x06FF)) return EProprieteCaractere::PoliceCs;
    if (bEntre(0x2E80, 0x2FD5) || bEntre(0x3000, 0x303F) || bEntre(0x3400, 0x4DBF) || bEntre(0x4E00, 0x9FCC)) {
        return EProprieteCaractere::PoliceAsieEst;
    }
    // Takes whatever no range above holds: 0x00E9, for one, and both halves of a surrogate pair,
    // as each unit is judged alone.
    return EProprieteCaractere::PoliceHAnsi;
}

/// The fonts that some text needs.
class CPolicesUtilisees {
public:
    constexpr void Ajoute(std::u16string_view texte) {
        // Stops at the first null unit, and as soon as every font is marked, since more text could
        // add nothing. Calls accumulate.
        for (size_t i = 0; i < texte.size() && texte[i] != 0 && m_nBits != kToutes; ++i) {
            m_nBits |= 1u << nRangDe(ePoliceDuCaractere(texte[i]));
        }
    }
    constexpr bool bContient(EProprieteCaractere police) const { return (m_nBits >> nRangDe(police) & 1) != 0; }
    constexpr bool bVide() const { return m_nBits == 0; }

private:
    // One bit per font: four fonts give (1 << 4) - 1 = 15. It relies on `nRangDe` ranking the
    // fonts below `kProprietesPolice.size()`.
    static constexpr uint32_t kToutes = (1u << kProprietesPolice.size()) - 1;

    uint32_t m_nBits = 0;
};

}  // namespace zo
