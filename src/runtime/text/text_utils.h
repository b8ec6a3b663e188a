// runtime/text/text_utils.h: searching, cutting and trimming plain texts. A view that is answered lies in the text that
// was given.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zo {

/// As a count: all that is left.
inline constexpr size_t kJusquALaFin = std::u16string_view::npos;

/// A zero-terminated text that may be null, as those of the host are.
template <class Car>
constexpr std::basic_string_view<Car> VueDe(const Car* texte) {
    return texte ? std::basic_string_view<Car>(texte) : std::basic_string_view<Car>();
}

/// All before the first NUL: what the stored form of a text keeps of it, and so what a text that is set keeps.
constexpr std::u16string_view JusquAuNul(std::u16string_view texte) {
    return texte.substr(0, texte.find(u'\0'));
}

/// Whether XML 1.0 holds the character, which neither a control character other than a tab, a line feed and a CR is,
/// nor U+FFFE or U+FFFF. Half of a pair is judged with its other half, which this does not see.
bool bTenuParXML(char16_t c);

/// What a saved file keeps of a text: all before its first NUL, without the characters that XML 1.0 cannot hold and
/// without half of a surrogate pair, which a save would write as a replacement character. A model's text that a caller
/// gives is kept so, so that it reads as it will once saved and read again.
std::u16string sTenuParFichier(std::u16string_view texte);
/// Whether `sTenuParFichier` keeps all of the text.
bool bTenuParFichier(std::u16string_view texte);

/// The first occurrence at or after `depuis`; -1 when there is none, or when `motif` is empty.
int32_t nChercheTexte(std::u16string_view texte, std::u16string_view motif, size_t depuis = 0);
int32_t nChercheTexte(std::string_view texte, std::string_view motif, size_t depuis = 0);
inline int32_t nChercheOctets(std::string_view octets, std::string_view motif, size_t depuis = 0) {
    return nChercheTexte(octets, motif, depuis);
}
/// -1 when there is none.
int32_t nDernierAntislash(std::u16string_view texte);
/// The length of the URI scheme that opens the text before its colon: a letter, then letters, digits, "+", "-" or "."
/// (RFC 3986). 0 when the text opens with none.
size_t nLongueurSchemaURI(std::u16string_view texte);

/// Locates field `n`, from 0; the last one runs to the end. False when there are fewer.
bool bChercheChamp(size_t n, std::u16string_view texte, std::u16string_view separateur, std::u16string_view& champ);
bool bChercheChamp(size_t n, std::string_view texte, std::string_view separateur, std::string_view& champ);
/// Every field, in one pass. There is always one more than there are separators.
std::vector<std::u16string_view> DecoupeChamps(std::u16string_view texte, std::u16string_view separateur);
std::vector<std::string_view> DecoupeChamps(std::string_view texte, std::string_view separateur);

/// Replaces every occurrence, left to right without overlap; nothing when `ancien` is empty.
std::u16string sRemplaceTout(std::u16string_view texte, std::u16string_view ancien, std::u16string_view nouveau);
std::string sRemplaceTout(std::string_view texte, std::string_view ancien, std::string_view nouveau);

std::u16string sConcatene(std::initializer_list<std::u16string_view> textes);
std::string sConcatene(std::initializer_list<std::string_view> textes);

std::u16string_view SansCaractereDebut(std::u16string_view texte, char16_t c);
std::string_view SansCaractereDebut(std::string_view texte, char c);
std::u16string_view SansCaractereFin(std::u16string_view texte, char16_t c);
std::string_view SansCaractereFin(std::string_view texte, char c);
/// Without the blanks (U+0020 only) of both ends.
std::u16string_view SansBlancs(std::u16string_view texte);
std::string_view SansBlancs(std::string_view texte);
/// Equal once those blanks are left out; case and accents count (`nCompareSansBlancs` ignores them too).
inline bool bEgalSansBlancs(std::u16string_view a, std::u16string_view b) {
    return SansBlancs(a) == SansBlancs(b);
}
/// Without the white space, by Unicode's class, of both ends or of the end.
std::u16string_view SansEspaces(std::u16string_view texte);
std::u16string_view SansEspacesFin(std::u16string_view texte);

// The same trimming in place.
void SupprimeEspacesFinW(std::u16string& texte);
void SupprimeCaractereDebut(std::u16string& texte, char16_t c);
void SupprimeCaractereFin(std::u16string& texte, char16_t c);

/// Ignores the case of ASCII letters only: for keywords. For human text, see locale_text.h.
bool bEgalSansCasseASCII(std::u16string_view a, std::u16string_view b);
bool bEgalSansCasseASCII(std::string_view a, std::string_view b);
bool bCommenceParSansCasseASCII(std::u16string_view texte, std::u16string_view debut);
bool bCommenceParSansCasseASCII(std::string_view texte, std::string_view debut);
std::u16string sMinusculesASCII(std::u16string_view texte);
std::string sMinusculesASCII(std::string_view texte);

/// Copies what fits with a terminator, and answers the number of characters copied. The UTF-16 copy does not end
/// with the first half of a surrogate pair, nor the UTF-8 copy with part of a sequence.
size_t CopieChaineBornee(std::span<char16_t> tampon, std::u16string_view texte);
size_t CopieChaineABornee(std::span<char> tampon, std::string_view texte);

/// Pads with "0", or cuts, to the eight digits of YYYYMMDD.
void CompleteZerosDate(std::u16string& chiffres);

/// Decodes "+" and "%XX", each escape giving one character, and the encoded character reference of the euro sign. An
/// incomplete escape ends the text. Answers the length of `sortie`.
size_t nDecodeURL(std::u16string_view texte, std::u16string& sortie);

/// Whether a text begins as RTF does.
bool bEstRTF(std::string_view texte);
bool bEstRTF(std::u16string_view texte);

}  // namespace zo
