// host/vm/values/number.cpp: exact and real arithmetic, and the text of a number.
#include "host/vm/values/number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "runtime/text/number_text.h"

namespace zo::host {
namespace {

constexpr int kQuotientScale = 18;
/// Reals in this range are written without an exponent.
constexpr double kSmallestPlain = 1e-7, kLargestPlain = 1e21;

constexpr auto kPowersOfTen = [] {
    std::array<Entier128, ExactNumber::kMaxDigits + 1> powers{1};
    for (size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

Entier128 magnitude(Entier128 n) {
    return n < 0 ? -n : n;
}

Entier128 roundedQuotient(Entier128 a, Entier128 b) {
    const Entier128 rest = magnitude(a % b);
    return a / b + (rest < magnitude(b) - rest ? 0 : (a < 0) == (b < 0) ? 1 : -1);
}

/// Both numbers on the finer of their scales.
std::optional<std::pair<ExactNumber, ExactNumber>> aligned(const Number& a, const Number& b) {
    if (!a.isExact() || !b.isExact()) return std::nullopt;
    const ExactNumber x = *a.exact(), y = *b.exact();
    const int scale = std::max(x.scale, y.scale);
    const auto left = x.rescaled(scale), right = y.rescaled(scale);
    if (!left || !right) return std::nullopt;
    return std::pair{*left, *right};
}

/// The order of two exact numbers, which needs no common scale: their whole parts first, then what remains of them,
/// which is below one and so always holds on the finer scale.
std::weak_ordering compared(const ExactNumber& x, const ExactNumber& y) {
    const Entier128 wholeX = x.units / kPowersOfTen[x.scale], wholeY = y.units / kPowersOfTen[y.scale];
    if (wholeX != wholeY) return wholeX <=> wholeY;
    const int scale = std::max(x.scale, y.scale);
    return (x.units % kPowersOfTen[x.scale]) * kPowersOfTen[scale - x.scale] <=>
           (y.units % kPowersOfTen[y.scale]) * kPowersOfTen[scale - y.scale];
}

/// Reads a sign, digits and a point. Decimals beyond the 38 digits are dropped; an integer part beyond them fails.
std::optional<ExactNumber> parseExact(std::u16string_view text) {
    const bool isNegative = text.starts_with(u'-');
    if (isNegative || text.starts_with(u'+')) text.remove_prefix(1);
    ExactNumber number;
    bool inFraction = false;
    for (const char16_t c : text) {
        if (c == u'.') {
            inFraction = true;
            continue;
        }
        if (c < u'0' || c > u'9') return std::nullopt;
        if (number.units >= kPowersOfTen[ExactNumber::kMaxDigits - 1] || number.scale == ExactNumber::kMaxDigits) {
            if (!inFraction) return std::nullopt;
            continue;
        }
        number.units = number.units * 10 + (c - u'0');
        number.scale += inFraction;
    }
    if (isNegative) number.units = -number.units;
    return number;
}

std::u16string realText(double real, std::chars_format format) {
    char buffer[400];  // The longest fixed form is that of the smallest real: 327 characters.
    return {buffer, std::to_chars(buffer, std::end(buffer), real, format).ptr};
}

std::u16string exactText(ExactNumber number) {
    number = number.shortest();
    std::u16string text;
    Entier128 rest = magnitude(number.units);
    for (int place = 0; rest != 0 || place <= number.scale; ++place, rest /= 10) {
        if (place == number.scale && place > 0) text += u'.';
        text += static_cast<char16_t>(u'0' + rest % 10);
    }
    if (number.units < 0) text += u'-';
    std::ranges::reverse(text);
    return text;
}

}  // namespace

bool ExactNumber::isValid() const {
    return scale >= 0 && scale <= kMaxDigits && units > -kPowersOfTen.back() && units < kPowersOfTen.back();
}

std::optional<ExactNumber> ExactNumber::rescaled(int newScale) const {
    if (newScale == scale) return *this;
    if (newScale < scale) return ExactNumber{roundedQuotient(units, kPowersOfTen[scale - newScale]), newScale};
    if (magnitude(units) >= kPowersOfTen[kMaxDigits - (newScale - scale)]) return std::nullopt;
    return ExactNumber{units * kPowersOfTen[newScale - scale], newScale};
}

ExactNumber ExactNumber::shortest() const {
    ExactNumber number = *this;
    for (; number.scale > 0 && number.units % 10 == 0; --number.scale) number.units /= 10;
    return number;
}

Number Number::parse(std::u16string_view text, bool* isWhole) {
    text.remove_prefix(std::min(text.find_first_not_of(u' '), text.size()));
    size_t length = 0;
    const double real = dTexteWVersReel(text, &length);
    if (isWhole) *isWhole = length > 0 && text.find_first_not_of(u' ', length) == text.npos;
    const auto exact = parseExact(text.substr(0, length));
    return exact ? Number(*exact) : Number(real);
}

double Number::real() const {
    if (!isExact()) return std::get<double>(value_);
    const auto& [units, scale] = std::get<ExactNumber>(value_);
    if (scale == 0) return static_cast<double>(units);
    // Through the text, which rounds only once.
    return dTexteWVersReel(text());
}

std::optional<ExactNumber> Number::exact() const {
    if (isExact()) return std::get<ExactNumber>(value_);
    return parseExact(realText(real(), std::chars_format::fixed));
}

std::optional<Entier128> Number::whole() const {
    const auto number = exact();
    if (!number) return std::nullopt;
    return number->units / kPowersOfTen[number->scale];
}

std::u16string Number::text() const {
    if (isExact()) return exactText(*exact());
    if (isZero()) return u"0";
    const bool isPlain = std::abs(real()) >= kSmallestPlain && std::abs(real()) < kLargestPlain;
    return realText(real(), isPlain ? std::chars_format::fixed : std::chars_format::scientific);
}

Number Number::operator-() const {
    return isExact() ? Number(ExactNumber{-exact()->units, exact()->scale}) : Number(-real());
}

Number operator+(const Number& a, const Number& b) {
    if (const auto terms = aligned(a, b)) {
        ExactNumber sum{0, terms->first.scale};
        if (!__builtin_add_overflow(terms->first.units, terms->second.units, &sum.units) && sum.isValid()) return sum;
    }
    return Number(a.real() + b.real());
}

Number operator/(const Number& a, const Number& b) {
    if (const auto terms = aligned(a, b)) {
        for (int scale = kQuotientScale; scale >= 0; --scale) {
            if (const auto dividend = ExactNumber{terms->first.units, 0}.rescaled(scale)) {
                return ExactNumber{roundedQuotient(dividend->units, terms->second.units), scale}.shortest();
            }
        }
    }
    return Number(a.real() / b.real());
}

std::weak_ordering operator<=>(const Number& a, const Number& b) {
    if (a.isExact() && b.isExact()) return compared(*a.exact(), *b.exact());
    const double x = a.real(), y = b.real();
    if (std::isnan(x) || std::isnan(y)) return std::isnan(x) <=> std::isnan(y);
    if (x < y) return std::weak_ordering::less;
    if (x > y) return std::weak_ordering::greater;
    // An exact number that rounds to a real may still differ from it: the real then stands for its shortest decimal,
    // so that 2^53 + 1 is no 2^53, while the decimal 0.1 is the real 0.1.
    if (a.isExact() == b.isExact()) return std::weak_ordering::equivalent;
    const bool isRealFirst = !a.isExact();
    const auto shortest = (isRealFirst ? a : b).exact();
    // One with more digits than an exact number holds lies beyond every exact number, on the side of its sign.
    if (!shortest) return (x > 0) == isRealFirst ? std::weak_ordering::greater : std::weak_ordering::less;
    return isRealFirst ? compared(*shortest, *b.exact()) : compared(*a.exact(), *shortest);
}

}  // namespace zo::host
