// runtime/text/wide_string.cpp: the wide string of texts that stay inside the module.
#include "runtime/text/wide_string.h"

#include <algorithm>

#include "runtime/text/locale_text.h"

namespace zo {

// Edits the string in place, and hands comparison and field search to free functions that read it
// as a view.
void CChaineW::AjouteN(Texte texte, size_t n) {
    texte = texte.substr(0, n);
    // Drops one zero at most: "ab\0cd" with `n` = 3 adds "ab", but "a\0\0" still adds "a\0".
    if (texte.ends_with(u'\0')) texte.remove_suffix(1);
    append(texte);
}

void CChaineW::RemplaceCaractere(char16_t ancien, char16_t nouveau) {
    std::replace(begin(), end(), ancien, nouveau);
}

bool CChaineW::bEgalSansCasse(Texte texte) const {
    return zo::bEgalSansCasseNiAccents(*this, texte);
}

bool CChaineW::bExtraitChamp(size_t n, Texte separateur, std::u16string& sortie) const {
    Texte champ;
    if (!bChercheChamp(n, *this, separateur, champ)) return false;
    // `champ` points into this string; the copy outlives later changes to it.
    sortie = champ;
    return true;
}

}  // namespace zo
