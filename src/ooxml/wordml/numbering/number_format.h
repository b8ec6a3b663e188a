// ooxml/wordml/numbering/number_format.h: the ways in which a list level writes its counter.
#pragma once

#include <cstdint>

#include "ooxml/values/vocabulary.h"

namespace zo {

/// The rank of a word in `kFormatsNumero`, from 1. Only those that the code tells apart have a name.
enum class EFormatNumero : uint32_t {
    NonDefini = 0,
    Puce = 6,
    CardinalEnLettres = 7,
    Personnalise = 13,
    Decimal = 14,
    LettreMinuscule = 47,
    RomainMinuscule = 48,
    Aucun = 49,
    Ordinal = 51,
    OrdinalEnLettres = 52,
    LettreMajuscule = 61,
    RomainMajuscule = 62,
};

// clang-format off
inline constexpr auto kFormatsNumero = Vocabulaire(EFormatNumero{1}, {
    "aiueo", "aiueoFullWidth", "arabicAbjad", "arabicAlpha", "bahtText", "bullet", "cardinalText", "chicago",
    "chineseCounting", "chineseCountingThousand", "chineseLegalSimplified", "chosung", "custom", "decimal",
    "decimalEnclosedCircle", "decimalEnclosedCircleChinese", "decimalEnclosedFullstop", "decimalEnclosedParen",
    "decimalFullWidth", "decimalFullWidth2", "decimalHalfWidth", "decimalZero", "dollarText", "ganada", "hebrew1",
    "hebrew2", "hex", "hindiConsonants", "hindiCounting", "hindiNumbers", "hindiVowels", "ideographDigital",
    "ideographEnclosedCircle", "ideographLegalTraditional", "ideographTraditional", "ideographZodiac",
    "ideographZodiacTraditional", "iroha", "irohaFullWidth", "japaneseCounting", "japaneseDigitalTenThousand",
    "japaneseLegal", "koreanCounting", "koreanDigital", "koreanDigital2", "koreanLegal", "lowerLetter", "lowerRoman",
    "none", "numberInDash", "ordinal", "ordinalText", "russianLower", "russianUpper", "taiwaneseCounting",
    "taiwaneseCountingThousand", "taiwaneseDigital", "thaiCounting", "thaiLetters", "thaiNumbers", "upperLetter",
    "upperRoman", "vietnameseCounting",
}).LuSinon(EFormatNumero::NonDefini);
// clang-format on

}  // namespace zo
