// runtime/values/decimal.h: the VM's fixed-point decimal, and its text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zo {

__extension__ using Entier128 = __int128;

/// An 80-bit two's-complement count of millionths, least significant word first.
struct STDecimal {
    static constexpr int kDecimales = 6;

    std::array<uint16_t, 5> mots{};

    /// Nothing when 80 bits cannot hold that many.
    static std::optional<STDecimal> DepuisMillioniemes(Entier128 n);
    Entier128 nMillioniemes() const;
    bool bEstNegatif() const { return (mots.back() & 0x8000) != 0; }

    bool operator==(const STDecimal&) const = default;
};
static_assert(sizeof(STDecimal) == 10);

/// Reads spaces, a sign, digits and at most six decimals, and ignores whatever follows. Nothing on overflow, which the
/// digits alone reach before their sign applies: the most negative decimal has no text that reads back as it.
std::optional<STDecimal> nTexteVersDecimal(std::u16string_view texte);

/// The shortest text that gives the same decimal back: "1.5", "2", "-0.000001". That of the most negative decimal
/// overflows when read.
std::u16string DecimalVersTexte(const STDecimal& decimal);

}  // namespace zo
