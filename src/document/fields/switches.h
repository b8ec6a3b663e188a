// document/fields/switches.h: reads the instruction of a field: its name, then its arguments and switches.
//
// Each reader takes what it has read off the front of `texte`, and what it answers points into that text.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "runtime/containers/text_tables.h"

namespace zo {

/// The words of the format switch `\*`.
enum class EFormatTexte : uint32_t {
    Aucun = 0,
    GardeFormat = 1,
    // Cases.
    Initiales = 2,
    PremiereInitiale = 3,
    Minuscules = 4,
    Majuscules = 5,
    // Numbers.
    Arabe = 6,
    LettresMinuscules = 7,
    LettresMajuscules = 8,
    RomainMinuscule = 9,
    RomainMajuscule = 10,
    Ordinal = 11,
    CardinalEnLettres = 12,
    OrdinalEnLettres = 13,
};

/// Of a switch that is given twice, the last holds.
struct STParametresChamp {
    std::optional<std::u16string_view> imageDate;
    std::optional<std::u16string_view> imageNumerique;
    EFormatTexte casse = EFormatTexte::Aucun;
    EFormatTexte formatNombre = EFormatTexte::Aucun;
    bool bGardeFormat = false;  ///< The new result keeps the formatting of the old.
    /// The arguments of the other switches, by their names; the positional argument has the empty name.
    CTableHachageChaineValeur autres;
};

/// The letters after any white space.
std::u16string_view LitMotInstruction(std::u16string_view& texte);
/// What is between double quotes, or else all up to white space or a backslash. False when a quote is not closed.
bool bLitJeton(std::u16string_view& texte, std::u16string_view& jeton);
/// Reads all that follows the field's name. False for a quote that is not closed, or an unknown format.
bool bLitParametresChamp(std::u16string_view texte, STParametresChamp& parametres);

}  // namespace zo
