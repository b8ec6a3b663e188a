// runtime/text/wide_string.h: the wide string of texts that stay inside the module.
#pragma once

#include <string>
#include <string_view>

#include "runtime/text/format.h"
#include "runtime/text/text_utils.h"

namespace zo {

/// A `std::u16string` with the module's text operations. Unlike the standard ones, they accept any position.
class CChaineW : public std::u16string {
public:
    using Texte = std::u16string_view;

    CChaineW() = default;
    CChaineW(std::u16string texte) : std::u16string(std::move(texte)) {}
    CChaineW(Texte texte) : std::u16string(texte) {}
    /// Null is the empty text.
    CChaineW(const char16_t* texte) : CChaineW(VueDe(texte)) {}

    void Affecte(Texte texte) { assign(texte); }
    /// At most `n` characters, and none after a zero.
    void AffecteN(Texte texte, size_t n) { assign(texte.substr(0, std::min(n, texte.find(u'\0')))); }
    /// The zero character gives the empty text.
    void AffecteCaractere(char16_t c) { assign(c ? 1 : 0, c); }
    void Concatene3(Texte a, Texte b, Texte c) { assign(sConcatene({a, b, c})); }
    template <class... Args>
    void Formate(Texte format, const Args&... arguments) {
        assign(sFormate(format, arguments...));
    }

    void Reserve(size_t n) { reserve(n); }
    void Ajoute(Texte texte) { append(texte); }
    /// The first `n` characters, without the last of them when it is a zero.
    void AjouteN(Texte texte, size_t n);
    void AjouteCaractere(char16_t c) { push_back(c); }
    void Prefixe(Texte texte) { insert(0, texte); }
    void PrefixeCaractere(char16_t c) { insert(0, 1, c); }

    void Supprime(size_t position, size_t n) { erase(std::min(position, size()), n); }
    void Tronque(size_t position) { Supprime(position, npos); }
    /// Cuts to `n` characters, or pads with `c`.
    void Remplit(size_t n, char16_t c) { resize(n, c); }
    CChaineW Milieu(size_t position, size_t n = kJusquALaFin) const { return substr(std::min(position, size()), n); }
    CChaineW Droite(size_t n) const { return substr(size() - std::min(n, size())); }

    /// The first occurrence at or after `depuis`, or -1.
    int32_t nCherche(Texte motif, size_t depuis = 0) const { return nChercheTexte(*this, motif, depuis); }
    int32_t nChercheCaractere(char16_t c, size_t depuis = 0) const { return nCherche({&c, 1}, depuis); }
    /// Every occurrence, left to right without overlap.
    void Remplace(Texte ancien, Texte nouveau) { assign(sRemplaceTout(*this, ancien, nouveau)); }
    void RemplaceCaractere(char16_t ancien, char16_t nouveau);

    bool bEgal(Texte texte) const { return Texte(*this) == texte; }
    /// The host's lenient comparison, which ignores accents as well as case: `bEgalSansCasseNiAccents`.
    bool bEgalSansCasse(Texte texte) const;

    /// Trailing blanks (U+0020 only).
    void SupprimeEspacesFin() { SupprimeCaractereFin(*this, u' '); }
    /// White space at both ends.
    void SupprimeEspaces() { assign(SansEspaces(*this)); }
    void SupprimeCaractereDebutFin(char16_t c) { assign(SansCaractereFin(SansCaractereDebut(*this, c), c)); }

    /// Field `n`, from 0; false, with `sortie` untouched, when there are fewer. To visit them all, use `DecoupeChamps`.
    bool bExtraitChamp(size_t n, Texte separateur, std::u16string& sortie) const;
    bool bExtraitChampCar(size_t n, char16_t c, std::u16string& sortie) const {
        return bExtraitChamp(n, {&c, 1}, sortie);
    }
};

}  // namespace zo

template <>
struct std::hash<zo::CChaineW> : std::hash<std::u16string_view> {};
