// runtime/numbers/system_masks.h: builds the masks that regional settings call for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/numbers/locale_source.h"

namespace zo {

// In a mask, these stand for the separators.
inline constexpr char16_t kMarqueGroupe = u' ';
inline constexpr char16_t kMarqueDecimale = u',';

/// As a number of integer digits: the usual 17.
inline constexpr int32_t kChiffresParDefaut = -1;

/// A sign position and the digit positions. Fewer than 17 integer digits leave their group marks behind as padding.
std::u16string ConstruitChiffresMasque(int32_t chiffresEntiers, uint32_t decimales);
/// Adds "$" where the system puts the currency symbol.
std::u16string PlaceSymboleMonetaire(std::u16string_view masque);
/// From the system's settings.
std::u16string ConstruitMasqueRegional(int32_t chiffresEntiers, bool bMonnaie, bool bAvecSymbole);

/// Seventeen integer digits, without a sign position.
std::u16string ConstruitMasqueEntier(uint32_t decimales);
std::u16string ConstruitMasqueNombreLocale(const STReglagesNombre& reglages);
/// One section when the negative form only adds a sign, else two.
std::u16string ConstruitMasqueMonnaieLocale(const STReglagesMonnaie& reglages);

}  // namespace zo
