// host/vm/values/calculation.cpp: picks the type of a result, and the common ground on which two values compare.
#include "host/vm/values/calculation.h"

#include <algorithm>

#include "host/vm/values/conversion.h"
#include "runtime/text/locale_text.h"
#include "runtime/time/date_time.h"

namespace zo::host {

using namespace resultat_valeur;

namespace {

/// The types of results, each able to take over from the one before.
constexpr ETypeVM kWidening[] = {ETypeVM::Entier32, ETypeVM::Entier64, ETypeVM::Decimal, ETypeVM::Numerique,
                                 ETypeVM::Reel64};

// Date and DateTime form one group because both name a day. A time of day is left out, so that sum
// and divide treat it as a plain number read from its text.
bool isDated(Family family) {
    return family == Family::Date || family == Family::DateTime;
}

/// The narrowest type of a result that keeps what `value`, whose number is `number`, can hold.
const ETypeVM* widthOf(const CValeurVM& value, const Number& number) {
    using enum ETypeVM;
    // Smaller integers, booleans and Naturel32 start here too. A Naturel32 too big for 32 signed
    // bits does no harm, since storeWidening moves on to Entier64 when the result does not fit.
    ETypeVM width = Entier32;
    if (value.Type() == Naturel64 || value.Type() == Entier64 || value.Type() == Identifiant) width = Entier64;
    if (value.Type() == Decimal || value.Type() == Numerique) width = value.Type();
    if (value.bEstTexte()) width = Decimal;
    // This test comes last because it overrides the others: once a number is real, no exact type
    // is tried for the result.
    if (!number.isExact()) width = Reel64;
    // The answer points into kWidening, so two widths compare by their place in the table, and
    // std::max picks the wider.
    return std::ranges::find(kWidening, width);
}

// Tries the types from `width` upwards until one holds the number. 2147483647 + 1 wraps round in
// Entier32, which is no kOk, so `result` is overwritten with 2147483648 as an Entier64.
int32_t storeWidening(const Number& number, const ETypeVM* width, CValeurVM& result) {
    if (!number.isExact()) return convert(number, ETypeVM::Reel64, result);
    while (convert(number, *width, result) != kOk) ++width;
    return kOk;
}

// Wrapping round is tolerable for an integer but not for a duration, so every code other than kOk
// becomes kHorsLimites. A fraction of a millisecond is dropped.
int32_t storeDuration(const Number& milliseconds, CValeurVM& result) {
    return convert(milliseconds, ETypeVM::Duree, result) == kOk ? kOk : kHorsLimites;
}

int32_t momentOf(const CValeurVM& dated, STDateHeure& moment) {
    CValeurVM converted;
    const int32_t code = convert(dated, ETypeVM::DateHeure, converted);
    moment = converted.Charge().Lit<STDateHeure>();
    return code;
}

// Moves a date by a signed count of milliseconds. The count first passes through a Duree, which
// brings it down to a whole 64-bit number or fails; `result` is written only when all the steps
// succeed.
int32_t shift(const CValeurVM& dated, const Number& milliseconds, CValeurVM& result) {
    STDateHeure moment;
    CValeurVM duration;
    if (const int32_t failure = momentOf(dated, moment)) return failure;
    if (const int32_t failure = storeDuration(milliseconds, duration)) return failure;
    if (!moment.bAjouteMillisecondes(duration.nEnEntier64())) return kDateInvalide;
    result = CValeurVM::DateHeure(moment);
    return kOk;
}

int32_t elapsed(const CValeurVM& end, const CValeurVM& start, CValeurVM& result) {
    STDateHeure last, first;
    int64_t milliseconds = 0;
    // The order matters: both moments must be read before their difference is taken, and the first
    // failure stops the rest. Whatever failed, the caller gets kDateInvalide.
    if (momentOf(end, last) || momentOf(start, first) || last.nDifference(first, milliseconds)) return kDateInvalide;
    result = CValeurVM::Duree(milliseconds);
    return kOk;
}

// Serves both add and subtract, by negating the second term. The cases go from the most specific
// to plain numbers, so a pair that matches no date or duration rule is summed by its numbers.
int32_t sum(const CValeurVM& a, const CValeurVM& b, bool isSubtraction, CValeurVM& result) {
    const Family left = familyOf(a.Type()), right = familyOf(b.Type());
    // Two dates must be caught before numberOf, which would read their digits as numbers. Their
    // difference is a duration; their sum means nothing.
    if (isDated(left) && isDated(right)) return isSubtraction ? elapsed(a, b, result) : kMauvaisType;
    const auto x = numberOf(a);
    auto y = numberOf(b);
    if (!x || !y) return kMauvaisType;
    // Negating here lets the date and duration cases below serve both operations: a date minus a
    // duration is a shift by a negative count.
    if (isSubtraction) y = -*y;

    if (isDated(left) && right == Family::Duration) return shift(a, *y, result);
    // Adding works in either order, so the date is shifted by the duration on the left. Taking a
    // date from a duration is refused.
    if (left == Family::Duration && isDated(right)) return isSubtraction ? kMauvaisType : shift(b, *x, result);
    // A plain number beside a duration counts as milliseconds: a duration of 1000 plus 500 is a
    // duration of 1500.
    if (left == Family::Duration || right == Family::Duration) return storeDuration(*x + *y, result);
    return storeWidening(*x + *y, std::max(widthOf(a, *x), widthOf(b, *y)), result);
}

template <class Ordering>
int signOf(Ordering order) {
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

/// Whether `value` is a number, or a text that is nothing but one.
bool readsAsNumber(const CValeurVM& value) {
    const Family family = familyOf(value.Type());
    bool isNumber = family == Family::Number || family == Family::Duration;
    // Only the flag matters here, and the parsed number is discarded. "12 " passes, while "12a"
    // and an empty text do not.
    if (family == Family::Text) Number::parse(*textOf(value), &isNumber);
    return isNumber;
}

/// Dates and times compare by their digits, so that a bound such as "20249999" needs to be no date.
std::u16string paddedDigits(std::u16string text) {
    // Only shorter texts change. A date without a time gets zeros for it, and so equals the first
    // instant of that day.
    if (text.size() < STDateHeure::kNombreChiffres) text.resize(STDateHeure::kNombreChiffres, u'0');
    return text;
}

template <class T>
auto orderAs(const CValeurVM& a, const CValeurVM& b) {
    return a.Charge().Lit<T>() <=> b.Charge().Lit<T>();
}

/// Sorting compares values of one type all the time: where it can, this does so without converting them.
std::optional<int> compareAlike(const CValeurVM& a, const CValeurVM& b) {
    if (a.Type() != b.Type()) return std::nullopt;
    if (a.Type() == ETypeVM::Entier32) return signOf(orderAs<int32_t>(a, b));
    if (a.Type() == ETypeVM::Entier64) return signOf(orderAs<int64_t>(a, b));
    // Going through Number gives NaN a place, after all other reals. Comparing the doubles
    // directly would leave it unordered, and signOf would call it equal to everything.
    if (a.Type() == ETypeVM::Reel64)
        return signOf(Number(a.Charge().Lit<double>()) <=> Number(b.Charge().Lit<double>()));
    const auto x = a.VueTexte(), y = b.VueTexte();
    // Types other than text that have a text view are compared here only at equal lengths.
    // Otherwise they go back to compare, which may have to pad them first.
    if (x && y && (a.bEstTexte() || x->size() == y->size())) return signOf(*x <=> *y);
    return std::nullopt;
}

}  // namespace

int32_t add(const CValeurVM& boxedA, const CValeurVM& boxedB, CValeurVM& result) {
    const CValeurVM &a = unboxed(boxedA), &b = unboxed(boxedB);
    if (a.bEstVide() || b.bEstVide()) {
        // An empty operand leaves the other as it is, type included. With two empty ones the
        // result is empty as well.
        result = a.bEstVide() ? b : a;
    } else if (a.bEstTexte() && b.bEstTexte()) {
        // Two texts are joined even if both are numbers: "1" and "2" give "12". A text beside a
        // number is summed instead, so "1" and 2 give 3 as a Decimal.
        result = CValeurVM::Texte(*textOf(a) + *textOf(b));
    } else {
        return sum(a, b, false, result);
    }
    return kOk;
}

// Unlike add, this has no special case for empties or texts: an empty value counts as 0, and "5"
// minus "3" is 2.
int32_t subtract(const CValeurVM& a, const CValeurVM& b, CValeurVM& result) {
    return sum(unboxed(a), unboxed(b), true, result);
}

int32_t divide(const CValeurVM& boxedA, const CValeurVM& boxedB, CValeurVM& result) {
    const CValeurVM &a = unboxed(boxedA), &b = unboxed(boxedB);
    const auto x = numberOf(a), y = numberOf(b);
    if (!x || !y || isDated(familyOf(a.Type())) || isDated(familyOf(b.Type()))) return kMauvaisType;
    // Number's division requires a divisor other than zero. A text without a number reads as 0 and
    // so ends here too.
    if (y->isZero()) return kDivisionParZero;
    // A duration divided by a number stays a duration. Divided by another duration it is a plain
    // ratio, which the lines below compute.
    if (a.Type() == ETypeVM::Duree && b.Type() != ETypeVM::Duree) return storeDuration(*x / *y, result);
    const ETypeVM* width = std::max(widthOf(a, *x), widthOf(b, *y));
    // Integers do not stay integers: 7 / 2 is the real 3.5, and 6 / 3 is the real 2. Only when an
    // operand is wider does the quotient keep that width or a wider one.
    if (*width != ETypeVM::Entier32 && *width != ETypeVM::Entier64) return storeWidening(*x / *y, width, result);
    result = CValeurVM::Reel(x->real() / y->real());
    return kOk;
}

std::optional<int> compare(const CValeurVM& boxedA, const CValeurVM& boxedB) {
    const CValeurVM &a = unboxed(boxedA), &b = unboxed(boxedB);
    if (const auto order = compareAlike(a, b)) return order;
    const Family left = familyOf(a.Type()), right = familyOf(b.Type());
    if (bEstTypeReference(a.Type()) || bEstTypeReference(b.Type())) return std::nullopt;
    // The operands are swapped so that an empty value sorts before any other: with only `a` empty,
    // false <=> true gives -1.
    if (a.bEstVide() || b.bEstVide()) return signOf(b.bEstVide() <=> a.bEstVide());
    if (left == Family::Bytes && right == Family::Bytes) return CXBuffer::nCompare(a.Octets(), b.Octets());
    // Two texts compare as texts even when both are numbers, so "10" comes before "9". The number
    // 10 against the text "9" compares by value and comes after it.
    if (left != Family::Text || right != Family::Text) {
        if (readsAsNumber(a) && readsAsNumber(b)) return signOf(*numberOf(a) <=> *numberOf(b));
        if (isDated(left) || isDated(right) || left == Family::Time || right == Family::Time) {
            return signOf(paddedDigits(*textOf(a)) <=> paddedDigits(*textOf(b)));
        }
    }
    return signOf(*textOf(a) <=> *textOf(b));
}

bool areEqual(const CValeurVM& a, const CValeurVM& b) {
    // Equality follows the order, across types too: the number 1 equals the text "1". Only a pair
    // without an order reaches the test of identity below.
    if (const auto order = compare(a, b)) return *order == 0;
    // By what the payload points at: an interface of code 83 is no counted object, and two of them are not alike.
    return unboxed(a).Type() == unboxed(b).Type() &&
           unboxed(a).Charge().Lit<const void*>() == unboxed(b).Charge().Lit<const void*>();
}

bool areLooselyEqual(const CValeurVM& a, const CValeurVM& b) {
    if (!unboxed(a).bEstTexte() || !unboxed(b).bEstTexte()) return areEqual(a, b);
    return nCompareSansBlancs(*textOf(unboxed(a)), *textOf(unboxed(b))) == 0;
}

}  // namespace zo::host
