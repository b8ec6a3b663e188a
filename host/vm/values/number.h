// host/vm/values/number.h: the one kind of number on which the host computes, whatever type it came in.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "runtime/values/decimal.h"

namespace zo::host {

/// `units` divided by ten to the power `scale`, with at most 38 digits.
struct ExactNumber {
    static constexpr int kMaxDigits = 38;

    Entier128 units = 0;
    int scale = 0;

    bool isValid() const;
    /// The same number with another scale, rounded half away from zero; nothing when it needs too many digits.
    std::optional<ExactNumber> rescaled(int newScale) const;
    /// The same number without zeros at the end of its fraction.
    ExactNumber shortest() const;
};

/// Stays exact as long as it can, and turns real when 38 digits no longer hold it.
class Number {
public:
    Number() = default;
    Number(ExactNumber exact) : value_(exact) {}
    explicit Number(double real) : value_(real) {}

    /// The number at the start of `text`, or 0. `isWhole` tells whether there was one, and nothing else but spaces.
    static Number parse(std::u16string_view text, bool* isWhole = nullptr);

    bool isExact() const { return std::holds_alternative<ExactNumber>(value_); }
    bool isZero() const { return real() == 0; }
    double real() const;
    /// A real gives the decimal that its shortest text shows. Nothing when that is too large, or no number.
    std::optional<ExactNumber> exact() const;
    /// Without the fraction.
    std::optional<Entier128> whole() const;
    /// The shortest text that reads back as the same number.
    std::u16string text() const;

    Number operator-() const;
    friend Number operator+(const Number& a, const Number& b);
    /// `b` must not be zero. An exact quotient is rounded to 18 decimals, or to as many as fit.
    friend Number operator/(const Number& a, const Number& b);
    /// A total order, in which NaN comes last.
    friend std::weak_ordering operator<=>(const Number& a, const Number& b);

private:
    std::variant<ExactNumber, double> value_;
};

}  // namespace zo::host
