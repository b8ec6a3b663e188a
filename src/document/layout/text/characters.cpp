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

/// Whether it is the second letter of a flag: the indicators before it, in a row, are odd in number.
bool bFinitDrapeau(std::u16string_view texte, size_t position) {
    if (!bIndicateurRegional(texte, position)) return false;
    size_t avant = 0;
    for (; position >= 2 && bIndicateurRegional(texte, position - 2); position -= 2) ++avant;
    return avant % 2 == 1;
}

}  // namespace

bool bCoupeUnCaractere(std::u16string_view texte, size_t position) {
    if (position == 0 || position >= texte.size()) return false;
    // Most text is letters that no mark, joiner or half of a pair begins, and the line breaker asks at each of them.
    if (texte[position] < kPremierSigneCombinant && texte[position - 1] != kLiant) return false;
    if (bCoupeUnePaire(texte, position) || texte[position - 1] == kLiant || bFinitDrapeau(texte, position)) return true;
    return bSeJointAuPrecedent(cLitPointCode(texte, position));
}

size_t nFinDeCaractere(std::u16string_view texte, size_t position) {
    while (bCoupeUnCaractere(texte, position)) ++position;
    return position;
}

}  // namespace zo
