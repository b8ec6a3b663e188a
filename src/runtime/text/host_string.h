// runtime/text/host_string.h: the texts and bytes that cross the boundary: value types over the host's counted blocks
// (see host_block.h). They are made from views and read as views without a cast.
#pragma once

#include <concepts>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/code_pages.h"
#include "runtime/text/format.h"
#include "runtime/text/host_block.h"
#include "runtime/text/text_utils.h"

namespace zo {

/// Which end of a number is padded with zeros, or kept when it is cut.
enum class ERemplissage { Aucun = 0, Devant = 1, Derriere = 2 };
enum class ECoupe { Aucune = 0, GardeFin = 1, GardeDebut = 2 };

/// What the wide and the 8-bit strings have in common.
template <class Car>
class TChaineHote : public TBlocHote<Car> {
public:
    using Texte = std::basic_string_view<Car>;

    TChaineHote() = default;
    TChaineHote(Texte texte) { this->Exige(nAffecte(texte)); }
    TChaineHote(const std::basic_string<Car>& texte) : TChaineHote(Texte(texte)) {}
    /// Null is the empty text.
    TChaineHote(const Car* texte) : TChaineHote(VueDe(texte)) {}

    Texte Vue() const { return {this->data(), this->size()}; }
    operator Texte() const { return Vue(); }
    const Car* c_str() const { return this->data(); }

    template <std::convertible_to<Texte> Autre>
    bool operator==(const Autre& autre) const {
        return Vue() == Texte(autre);
    }
    /// Compares the stored bytes, so wide text is not in code-point order. Answers -1, 0 or 1.
    int32_t nCompare(Texte autre) const;
    bool bCommencePar(Texte debut) const { return Vue().starts_with(debut); }
    bool bFinitParCRLF() const;
    /// The first occurrence at or after `depuis`; -1 when there is none, or when `motif` is empty.
    int32_t nChercheDans(Texte motif, size_t depuis = 0) const { return nChercheTexte(Vue(), motif, depuis); }

    /// Reuses a private block; an empty text releases it.
    int32_t nAffecte(Texte texte) { return this->nRemplace(0, kJusquALaFin, texte); }
    /// Takes the other's marker flag; an empty string shares the other's block.
    int32_t nAjoute(const TChaineHote& autre);
    int32_t nAjouteCaracteres(Texte texte) { return this->nAjouteElements(texte); }
    int32_t nAjouteCaractere(Car c) { return this->nAjouteElements({&c, 1}); }
    int32_t nInsere(size_t position, Texte texte) { return this->nRemplace(position, 0, texte); }
    /// Replaces `n` characters from `position` in one step: when memory runs out for it, the text is left as it was.
    int32_t nRemplaceCaracteres(size_t position, size_t n, Texte texte) { return this->nRemplace(position, n, texte); }
    int32_t nPrefixe(Texte texte) { return nInsere(0, texte); }
    int32_t nConcateneListe(std::initializer_list<Texte> textes) { return nAffecte(sConcatene(textes)); }
    int32_t nAjouteListe(std::initializer_list<Texte> textes) { return nAjouteCaracteres(sConcatene(textes)); }
    /// Writes `texte` at a position, and ends the string there; from past the end, it appends, leaving no gap.
    void CopieCaracteres(Texte texte, size_t position);

    template <class... Args>
    int32_t nFormatePrintf(Texte format, const Args&... arguments) {
        return nAffecte(sFormate(format, arguments...));
    }
    template <class... Args>
    int32_t nAjouteFormat(Texte format, const Args&... arguments) {
        return nAjouteCaracteres(sFormate(format, arguments...));
    }

    /// Cuts, or extends with zeros.
    void SetLongueur(size_t n) { this->Exige(this->nSetLongueurRemplie(n, Car{})); }
    int32_t nSetLongueurOctets(size_t octets) { return this->nSetLongueurRemplie(octets / sizeof(Car), Car{}); }

    /// At most `n` characters from a position; empty when the position is outside the text.
    int32_t nSousChaine(TChaineHote& sortie, size_t position, size_t n = kJusquALaFin) const;
    /// Field `n`, from 0; false, with `sortie` untouched, when there are fewer.
    bool bExtraitChamp(size_t n, Texte separateur, TChaineHote& sortie) const;
    /// Left to right, without overlap.
    void RemplaceTout(Texte ancien, Texte nouveau);
    void SupprimeDebutFin(Car c);
    void SupprimeFin(Car c) { this->Tronque(SansCaractereFin(Vue(), c).size()); }
};

extern template class TChaineHote<char16_t>;
extern template class TChaineHote<char>;

class CXStringA;

/// UTF-16 text.
class CXString : public TChaineHote<char16_t> {
public:
    using TChaineHote::TChaineHote;

    template <class... Args>
    static CXString Formate(Texte format, const Args&... arguments) {
        return sFormate(format, arguments...);
    }
    static CXString CXStringDepuisUTF8(std::string_view octets) { return sDepuisUTF8(octets); }

    /// 105 when bytes of a code page that the system does not know give no character. A known page that gives none,
    /// for half of a wide unit or a shift of state alone, leaves the text empty.
    int32_t nDepuisMultiOctet(std::string_view octets, uint32_t pageCode);
    /// From UTF-8.
    int32_t nDepuisCXStringA(const CXStringA& texte);

    void DepuisEntier(int32_t valeur);
    void DepuisEntierCadre(int32_t valeur, size_t largeur, ERemplissage remplissage, ECoupe coupe);
    /// Appends the decimal text of a value, fitted to a width.
    int32_t nAjouteEntierCadre(int32_t valeur, size_t largeur, ERemplissage remplissage, ECoupe coupe);

    /// Maps the text through the host's locale service; the flags are those of abi/host_locale.h.
    void MappeCaracteres(uint32_t drapeaux);
    /// Every backslash becomes a slash; answers how many.
    int32_t nRemplaceAntislashs();
};

/// 8-bit text, UTF-8 unless its user says otherwise.
class CXStringA : public TChaineHote<char> {
public:
    using TChaineHote::TChaineHote;

    template <class... Args>
    static CXStringA CXStringAFormat(Texte format, const Args&... arguments) {
        return sFormate(format, arguments...);
    }
    static CXStringA CXStringAUTF8(std::u16string_view texte) { return sVersUTF8(texte); }

    int32_t nAjouteOctets(Texte octets) { return nAjouteCaracteres(octets); }

    /// 105 when characters give no byte in a code page that the system does not know.
    int32_t nDepuisUnicode(std::u16string_view texte, uint32_t pageCode = kPageCodeUTF8);
    /// The same; outside UTF-8, a marked text's final U+FFFF becomes the marker byte.
    int32_t nDepuisCXString(const CXString& texte, uint32_t pageCode = kPageCodeUTF8);
};

/// Bytes.
class CXBuffer : public TBlocHote<uint8_t> {
public:
    using Octets = std::span<const uint8_t>;

    CXBuffer() = default;
    CXBuffer(Octets octets) { Exige(nAffecte(octets)); }
    CXBuffer(const std::vector<uint8_t>& octets) : CXBuffer(Octets(octets)) {}

    /// Being a contiguous range, a buffer also converts to this by itself.
    Octets Vue() const { return {data(), size()}; }

    bool operator==(const CXBuffer& autre) const { return nCompare(*this, autre) == 0; }
    /// Answers -1, 0 or 1.
    static int32_t nCompare(Octets a, Octets b) { return nCompareOctets(std::as_bytes(a), std::as_bytes(b)); }
    /// The same over at most `n` bytes.
    static int32_t nCompareN(Octets a, Octets b, size_t n);

    void Partage(const CXBuffer& autre) { *this = autre; }
    int32_t nAffecte(Octets octets) { return nRemplace(0, kJusquALaFin, octets); }
    int32_t nAjoute(Octets octets) { return nAjouteElements(octets); }
    /// Writes `octets` at a position, and ends the buffer there; from past the end, it appends, leaving no gap.
    void CopieOctets(Octets octets, size_t position) { Exige(nRemplace(position, kJusquALaFin, octets)); }
    /// Cuts, or extends with zeros.
    int32_t nSetTaille(size_t n) { return nSetLongueurRemplie(n, 0); }
};

static_assert(sizeof(CXString) == sizeof(void*) && sizeof(CXStringA) == sizeof(void*) &&
              sizeof(CXBuffer) == sizeof(void*));

/// The order of `CXString::nCompare`, for any wide texts.
inline int32_t nCompareCXString(std::u16string_view a, std::u16string_view b) {
    return nCompareOctets(std::as_bytes(std::span(a)), std::as_bytes(std::span(b)));
}

/// A text that the host answers none for only when memory runs out: that is thrown, never taken for a text.
inline CXString sTexteHote(std::optional<CXString> texte) {
    if (!texte) throw std::bad_alloc();
    return std::move(*texte);
}

/// An array of host strings; a copy shares them.
class CTableauCXString : public std::vector<CXString> {
public:
    using vector::vector;

    bool bAjoute(std::u16string_view texte);
    void Alloue(size_t n) { reserve(n); }
    void Copie(const CTableauCXString& source) { *this = source; }
    void Vide() { clear(); }
    void Libere() { *this = CTableauCXString(); }
};

}  // namespace zo

template <>
struct std::hash<zo::CXString> : std::hash<std::u16string_view> {};
template <>
struct std::hash<zo::CXStringA> : std::hash<std::string_view> {};
