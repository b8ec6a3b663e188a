// graphics/css/value_text.h: numbers, lengths, colours and names as CSS writes them.
#pragma once

#include <initializer_list>
#include <string>

#include "graphics/styles/length.h"

namespace zo {

/// Empty for a keyword.
std::u16string_view TexteUniteCSS(EUniteCSS unite);
/// A whole number in decimal, however large.
std::u16string sEntierCSS(double entier);
/// "0", a whole number or six decimals, then the unit, which is pixels by default.
std::u16string FormateLongueurCSS(const CLongueurCSS& longueur);
/// With at most six decimals.
std::u16string FormateNombreCSS(double nombre);
/// The number without its unit; "normal" or "inherit" for the marks, and empty for a keyword.
std::u16string TexteNombreCSS(const CLongueurCSS& longueur);
std::u16string TexteCouleurCSS(uint32_t couleur, uint32_t opacite = CValeurReferencee::kOpaque);
std::u16string TexteCouleurCSS(const CValeurReferencee& couleur);
std::u16string TexteAngleCSS(const CAngleCSS& angle);
/// A percentage below 100 as a fraction: "0.05".
std::u16string sFractionCSS(uint32_t pourcent);
/// At 16 pixels a rem.
double LongueurEnRem(const CLongueurCSS& longueur);

/// A name or a path from outside, such that it cannot leave its string, its declaration or the page's style element.
std::u16string sEchappeCSS(std::u16string_view nom);
/// Whether a name can stand without quotes, as one identifier: one that cannot would make its declaration invalid.
bool bEstIdentifiantCSS(std::u16string_view nom);
/// A name from outside as one identifier, where a blank, a comma or a leading digit would end it or make it a number.
std::u16string sIdentifiantCSS(std::u16string_view nom);

/// The word of a code, where the first word is that of code `premier`; `sinon` for any other code.
template <class Code>
std::u16string_view MotCSS(Code code, int32_t premier, std::initializer_list<const char16_t*> mots,
                           std::u16string_view sinon = {}) {
    const auto rang = static_cast<uint64_t>(static_cast<int64_t>(code) - premier);
    return rang < mots.size() ? mots.begin()[rang] : sinon;
}

}  // namespace zo
