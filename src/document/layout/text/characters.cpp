// document/layout/text/characters.cpp: the characters that go with the one before them.
#include "document/layout/text/characters.h"

#include "platform/unicode.h"

namespace zo {
namespace {

constexpr char32_t kAntiliant = 0x200C, kLiant = 0x200D;
/// Below it, no character goes with the one before it but after a joiner.
constexpr char16_t kPremierSigneCombinant = 0x300;

bool bSeJointAuPrecedent(char32_t c) {
    return bEstSigneCombinant(c) || c == kAntiliant || c == kLiant || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           (c >= 0xE0020 && c <= 0xE007F);
}

/// Whether a regional indicator, one of the two letters of a flag, begins there.
bool bIndicateurRegional(std::u16string_view texte, size_t position) {
    return position + 1 < texte.size() && texte[position] == 0xD83C && texte[position + 1] >= 0xDDE6 &&
           texte[position + 1] <= 0xDDFF;
}

/// Where the run of regional indicators that ends at `position` starts.
size_t nDebutRun(std::u16string_view texte, size_t position) {
    while (position >= 2 && bIndicateurRegional(texte, position - 2)) position -= 2;
    return position;
}

/// `indicateursAvant` tells how many regional indicators stand in a row right before the position; it is asked only
/// where one begins.
template <class IndicateursAvant>
bool bCoupe(std::u16string_view texte, size_t position, IndicateursAvant indicateursAvant) {
    if (position == 0 || position >= texte.size()) return false;
    // Most text is letters that no mark, joiner or half of a pair begins, and the line breaker asks at each of them.
    if (texte[position] < kPremierSigneCombinant && texte[position - 1] != kLiant) return false;
    if (bCoupeUnePaire(texte, position) || texte[position - 1] == kLiant) return true;
    // The second letter of a flag: the indicators before it, in a row, are odd in number.
    if (bIndicateurRegional(texte, position)) return indicateursAvant(position) % 2 == 1;
    return bSeJointAuPrecedent(cLitPointCode(texte, position));
}

}  // namespace

bool bCoupeUnCaractere(std::u16string_view texte, size_t position) {
    return bCoupe(texte, position, [&](size_t ici) { return (ici - nDebutRun(texte, ici)) / 2; });
}

bool CCoupesCaracteres::bCoupe(size_t position) {
    return zo::bCoupe(m_texte, position, [this](size_t ici) { return nIndicateursAvant(ici); });
}

size_t CCoupesCaracteres::nIndicateursAvant(size_t position) {
    const bool bDansLeRun = position >= m_debutRun && position <= m_finRun && (position - m_debutRun) % 2 == 0;
    if (!bDansLeRun) {
        m_debutRun = nDebutRun(m_texte, position);
        m_finRun = position;
    }
    // The indicator at the position belongs to the run from now on.
    if (position == m_finRun) m_finRun = position + 2;
    return (position - m_debutRun) / 2;
}

size_t nFinDeCaractere(std::u16string_view texte, size_t position) {
    while (bCoupeUnCaractere(texte, position)) ++position;
    return position;
}

}  // namespace zo
