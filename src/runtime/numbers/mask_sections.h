// runtime/numbers/mask_sections.h: one section of a number mask: its colour, and how it writes a number.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "abi/painting/colour.h"

namespace zo {

/// What `nCouleurDepuisNom` answers for a name that it does not know.
inline constexpr CCouleur kCouleurInconnue = 0xFFFFFFFF;

/// "#RRGGBB", a French or English name in any case, or "transparent", which gives no colour.
CCouleur nCouleurDepuisNom(std::u16string_view nom);
/// Takes the name in square brackets out of a section, and answers its colour; `kCouleurNonDefinie` without one.
CCouleur ExtraitCouleurSection(std::u16string& section);

std::u16string sSansCaracteres(std::u16string_view texte, std::u16string_view caracteres);
bool bEstEntreParentheses(std::u16string_view section);
size_t nComptePositions(std::u16string_view section);

/// What the marks of a mask are replaced by.
struct STSymbolesMasque {
    char16_t separateurGroupe, separateurDecimal;
    std::u16string monnaie;
};

/// Writes a number under a section; decimals that have no position are cut. Nothing when the integer part does not fit.
/// With `bPlusLitteral`, as in a mask of several sections, "+" is written as it is instead of marking the sign's place.
std::optional<std::u16string> AppliqueSection(std::u16string_view section, std::u16string_view nombre,
                                              const STSymbolesMasque& symboles, bool bPlusLitteral);

}  // namespace zo
