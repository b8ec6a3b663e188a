// runtime/text/locale_text.h: comparing and mapping human text through the host's locale service. Comparisons answer
// -1, 0 or 1.
#pragma once

#include <string>
#include <string_view>

#include "abi/host_locale.h"

namespace zo {

/// Added to the flags of a comparison or a mapping, asks for the service's own locale.
inline constexpr uint32_t kSelonLocaleHote = 0x10000000;

/// The host's current code page.
uint32_t nPageCodeHote();

/// Compares, by default in the user's locale.
int32_t nConvertitViaHote(std::u16string_view a, std::u16string_view b, uint32_t drapeaux);
/// Ignores case and accents. The empty text equals only itself.
bool bEgalSansCasseNiAccents(std::u16string_view a, std::u16string_view b);
/// Ignores case alone, as the host's comparison without case does: "Elise" is not "Élise", nor "ı" "i", and an accent
/// composed with its letter is the same accent written after it. The user's locale unless `drapeaux` holds
/// `kSelonLocaleHote`.
bool bEgalSansCasseSeule(std::u16string_view a, std::u16string_view b, uint32_t drapeaux = 0);

/// Equal when the host maps both to the same capitals in French, one character for one: the equality of a table keyed
/// on `sMappeTexte(kMappeMajuscules, texte)`. Not the comparison without case: a dotless i is the letter i here, and an
/// accent composed with its letter is not the same accent written after it.
bool bMemesMajuscules(std::u16string_view a, std::u16string_view b);

enum class EComparaisonBlancs {
    Entiere = 0,
    Debut = 1,  ///< Only as much of the first text as the second has characters.
};
/// Compares character by character, ignoring case, accents and the blanks at both ends.
int32_t nCompareSansBlancs(std::u16string_view a, std::u16string_view b,
                           EComparaisonBlancs mode = EComparaisonBlancs::Entiere);
/// As `nCompareSansBlancs`, byte by byte.
int32_t nCompareTexteSansBlancs(std::string_view a, std::string_view b);
inline bool bEgalTexteA(std::string_view a, std::string_view b) {
    return nCompareTexteSansBlancs(a, b) == 0;
}

/// Maps a text, by default in the French locale.
std::u16string sMappeTexte(uint32_t drapeaux, std::u16string_view texte);
std::string sMappeTexte(uint32_t drapeaux, std::string_view texte);
/// The same into `sortie`, whose length is answered.
int32_t nMappeTexteHote(uint32_t drapeaux, std::u16string_view texte, std::u16string& sortie);
int32_t nMappeTexteHoteLocale(uint32_t drapeaux, std::string_view texte, std::string& sortie);
/// Whether a search that maps its texts with `drapeaux` passes over a character: when it ignores accents, an accent
/// that a decomposed text keeps apart from its letter, as the mapping takes off those that a letter holds.
bool bPasseEnRecherche(uint32_t drapeaux, char32_t c);
/// A text mapped with `drapeaux` as a search compares it: without the characters that it passes over.
std::u16string sMappeRecherche(uint32_t drapeaux, std::u16string_view texte);
/// 0 for a character that maps to nothing.
char16_t nMappeCaractereHote(uint32_t drapeaux, char16_t c);
/// Turns every character into its capital, and answers the length.
int32_t nMappeCaracteresHote(std::u16string& texte);

/// Whether a character, one code unit or a surrogate pair, ends a word: one that maps to nothing without separators,
/// but for '%', which stays in a word.
bool bEstSeparateurMot(std::u16string_view caractere);
/// Whether `texte` from `debut` to `fin` stands as a whole word: the text ends on either side, or a separator stands
/// there. The characters on either side are taken whole: half of a pair would be neither a letter nor a symbol.
bool bEstMotEntier(std::u16string_view texte, size_t debut, size_t fin);

}  // namespace zo
