// document/fields/switches.h: reads the instruction of a field: its name, then its arguments and switches.
//
// Each reader takes what it has read off the front of `texte`, and what it answers points into that text.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

/// Of a switch that is given twice, the last holds. Its spans point into the instruction, or into `lus`.
struct STParametresChamp {
    STParametresChamp() = default;
    STParametresChamp(const STParametresChamp&) = delete;
    STParametresChamp& operator=(const STParametresChamp&) = delete;

    std::optional<std::u16string_view> imageDate;
    std::optional<std::u16string_view> imageNumerique;
    EFormatTexte casse = EFormatTexte::Aucun;
    EFormatTexte formatNombre = EFormatTexte::Aucun;
    bool bGardeFormat = false;  ///< The new result keeps the formatting of the old.
    /// The arguments of the other switches, by their names; the positional argument has the empty name.
    CTableHachageChaineValeur autres;
    /// The quoted arguments that hold escapes, as they read.
    std::deque<std::u16string> lus;
};

/// The letters after any white space.
std::u16string_view LitMotInstruction(std::u16string_view& texte);
/// What is between double quotes, or else all up to white space or a backslash. False when a quote is not closed.
/// Between quotes, `\"` stands for a quote and `\\` for a backslash: such a token is read into `lus`, and the answer
/// points there; without it, the answer keeps them as they stand.
bool bLitJeton(std::u16string_view& texte, std::u16string_view& jeton, std::deque<std::u16string>* lus = nullptr);
/// An argument between double quotes, as `bLitJeton` reads it back: its quotes and backslashes are escaped.
std::u16string sEntreGuillemets(std::u16string_view argument);
/// Reads all that follows the field's name. False for a quote that is not closed, or an unknown format.
bool bLitParametresChamp(std::u16string_view texte, STParametresChamp& parametres);

/// One switch as the instruction spells it, its argument and quotes included, without the blanks after it.
struct STCommutateurBrut {
    /// Without its backslash: "#", "@" and "*" for the pictures and the format; empty for an argument of no switch.
    std::u16string_view nom;
    std::u16string_view texte;
};
/// What follows the field's name, switch by switch, in order; nothing when `bLitParametresChamp` refuses it.
std::optional<std::vector<STCommutateurBrut>> DecoupeCommutateurs(std::u16string_view texte);

}  // namespace zo
