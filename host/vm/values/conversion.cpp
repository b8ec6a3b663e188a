// host/vm/values/conversion.cpp: converts a value by way of its number, its text or its bytes.
#include "host/vm/values/conversion.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <new>

#include "graphics/images/image_holder.h"
#include "host/vm/values/value_objects.h"
#include "runtime/text/encoding.h"
#include "runtime/time/date_time.h"
#include "runtime/values/value_behaviour.h"

namespace zo::host {

using namespace resultat_valeur;

namespace {

// `T` must be the very type that the payload stores. Its value fits the 128-bit units exactly,
// even for an unsigned 64-bit integer.
template <class T>
Number integerIn(const CValeurVM& value) {
    return ExactNumber{value.Charge().Lit<T>(), 0};
}

/// A 32-bit real stands for the decimal that it prints as, not for its longer binary expansion.
Number shortRealIn(const CValeurVM& value) {
    char text[32];
    double widened = value.Charge().Lit<float>();
    // The overload of to_chars for float writes the fewest digits that identify it, and these are
    // read back as a double. The float nearest to 0.1 thus becomes 0.1, not 0.10000000149.
    std::from_chars(text, std::to_chars(text, std::end(text), value.Charge().Lit<float>()).ptr, widened);
    return Number(widened);
}

// Drops the fraction, then keeps the low bits that `T` holds. 3.9 becomes 3 and -3.9 becomes -3;
// 300 stored as a Naturel8 becomes 44 with kDepassement, so `result` is written even then.
template <class T>
int32_t toInteger(const Number& number, ETypeVM target, CValeurVM& result) {
    const auto whole = number.whole();
    // NaN, an infinity or a number beyond 38 digits has no whole part to wrap round, so this is a
    // failure and `result` stays as it was.
    if (!whole) return kHorsLimites;
    const auto stored = static_cast<T>(*whole);
    result = CValeurVM::DepuisNatif(target, stored);
    return stored == *whole ? kOk : kDepassement;
}

int32_t toShortReal(const Number& number, CValeurVM& result) {
    constexpr double kLargest = std::numeric_limits<float>::max();
    const double real = number.real();
    // The clamp comes before the cast because casting a double beyond the range of float is
    // undefined. 1e39 thus gives the largest float, and the code tells that it was cut down.
    result = CValeurVM::DepuisNatif(ETypeVM::Reel32, static_cast<float>(std::clamp(real, -kLargest, kLargest)));
    return std::abs(real) > kLargest ? kDepassement : kOk;
}

// Rounds to the fixed scale of STDecimal. A real goes through its shortest decimal, so 0.1 arrives
// as exactly one tenth. Too many digits for the exact number or for the type both end as
// kHorsLimites, with `result` untouched.
int32_t toDecimal(const Number& number, CValeurVM& result) {
    auto exact = number.exact();
    if (exact) exact = exact->rescaled(STDecimal::kDecimales);
    const auto decimal = exact ? STDecimal::DepuisMillioniemes(exact->units) : std::nullopt;
    if (!decimal) return kHorsLimites;
    result = CValeurVM::Decimal(*decimal);
    return kOk;
}

// Keeps the number's own scale, with no rounding as in toDecimal. `result` must first become a
// Numerique, since Numeric::of works on the value it is given.
int32_t toNumeric(const Number& number, CValeurVM& result) {
    const auto exact = number.exact();
    if (!exact) return kHorsLimites;
    result = CValeurVM(ETypeVM::Numerique);
    Numeric::of(result).set(*exact);
    return kOk;
}

/// The moment that `source` names. A time or a duration has no date, and an empty text gives the empty moment.
int32_t momentOf(const CValeurVM& source, bool isTimeOfDay, STDateHeure& moment) {
    const Family family = familyOf(source.Type());
    if (family == Family::DateTime) {
        moment = source.Charge().Lit<STDateHeure>();
        return kOk;
    }
    if (family == Family::Duration) {
        const auto milliseconds = source.Charge().Lit<int64_t>();
        // A duration can stand for a time of day but never for a date, and only from zero up to,
        // but not including, a whole day.
        if (!isTimeOfDay) return kMauvaisType;
        if (milliseconds < 0 || milliseconds >= kMsParJour) return kHeureInvalide;
        moment.millisecondes = static_cast<uint32_t>(milliseconds);
        return kOk;
    }
    const auto text = textOf(source);
    if (!text) return kMauvaisType;
    if (text->empty()) return kOk;
    // A source that is a date or a time is read as what it is. For anything else the target
    // decides: the digits of a number or a text are read as a time when a time is wanted, and as a
    // date otherwise.
    const bool isTime = family == Family::Time || (isTimeOfDay && family != Family::Date);
    return isTime ? moment.nDepuisTexteHeure(*text) : moment.nDepuisTexteDate(*text);
}

// Every source first becomes a moment, whose digits hold the date and then the time. A target of
// date or time takes its own part of them, so a DateHeure converted to a Date loses its time.
int32_t toMoment(const CValeurVM& source, ETypeVM target, CValeurVM& result) {
    const Family family = familyOf(target);
    STDateHeure moment;
    if (const int32_t failure = momentOf(source, family == Family::Time, moment)) return failure;
    const std::u16string digits = moment.VersTexte();
    if (family == Family::DateTime) {
        result = CValeurVM::DateHeure(moment);
    } else if (family == Family::Time) {
        result = CValeurVM::Texte(digits.substr(STDateHeure::kChiffresDate), target);
    } else {
        // Year 0 means that the moment has no date, as after reading an empty text. The result is
        // then an empty date rather than a row of zeros.
        result = CValeurVM::Texte(moment.annee == 0 ? u"" : digits.substr(0, STDateHeure::kChiffresDate), target);
    }
    return kOk;
}

// Reads the time as a moment and takes its milliseconds, rather than taking its digits for a
// number.
int32_t timeToDuration(const CValeurVM& time, CValeurVM& result) {
    STDateHeure moment;
    if (const int32_t failure = momentOf(time, true, moment)) return failure;
    result = CValeurVM::Duree(moment.millisecondes);
    return kOk;
}

int32_t toBytes(std::span<const uint8_t> bytes, ETypeVM target, CValeurVM& result) {
    // The bytes go into a separate value, so that `result` keeps its content when the type refuses
    // them.
    CValeurVM filled(target);
    const int32_t code = filled.Comportement().vnSetOctetsBruts(filled.Charge(), bytes);
    // Bytes that the type cannot hold are refused; any other failure is the heap's, which is a shortage.
    if (code != kOk && code != kMauvaisType) throw std::bad_alloc();
    if (code == kOk) result = std::move(filled);
    return code;
}

int32_t toBytes(const CValeurVM& source, ETypeVM target, CValeurVM& result) {
    // A block owns nothing, so it cannot outlive a conversion.
    if (target == ETypeVM::Bloc) return kMauvaisType;
    // Bytes and narrow texts are passed on as they are. Any other source goes through its text and
    // becomes UTF-8, so the number 12 gives the two bytes of "12", and an accented letter takes
    // one byte from a narrow text but two from a wide one.
    if (familyOf(source.Type()) == Family::Bytes || source.VueTexteA()) return toBytes(source.Octets(), target, result);
    const auto text = textOf(source);
    return text ? toBytes(EnOctets(sVersUTF8(*text)), target, result) : kMauvaisType;
}

int32_t toText(const CValeurVM& source, ETypeVM target, CValeurVM& result) {
    // An empty value of the target type is made just to ask whether that type holds narrow text.
    // If so, the bytes are copied unchanged, the reverse of what toBytes does; for a wide text,
    // textOf decodes them as UTF-8.
    if (familyOf(source.Type()) == Family::Bytes && CValeurVM(target).VueTexteA()) {
        return toBytes(source.Octets(), target, result);
    }
    const auto text = textOf(source);
    if (!text) return kMauvaisType;
    result = CValeurVM::Texte(*text, target);
    return kOk;
}

/// Empty when there is no picture, or it cannot be loaded.
CValeurVM bytesOfImage(const CValeurVM& value) {
    CImage image;
    if (const auto* held = value.pObjet<CImage>()) {
        // Loading works on a copy, so that converting a value does not change the picture it
        // holds.
        image.Copie(*held);
        image.bCharge(nullptr);
    }
    return CValeurVM::BufferPartage(image.GetOctets());
}

/// Bytes are the picture; a text is its name.
int32_t toImage(const CValeurVM& source, CValeurVM& result) {
    // The name is only stored here; nothing is loaded until the bytes are asked for, as in
    // bytesOfImage.
    const auto image = Cree<CImage>();
    if (source.bEstTexte()) {
        image->SetNom(*textOf(source));
    } else if (familyOf(source.Type()) == Family::Bytes) {
        image->SetOctets(source.Octets());
    } else {
        return kMauvaisType;
    }
    result = CValeurVM::Objet(image.get(), ETypeVM::Image);
    return kOk;
}

// convert passes a source that is already unboxed, so a box made here does not hold another box.
int32_t toBox(const CValeurVM& source, CValeurVM& result) {
    const auto box = Cree<BoxedValue>();
    box->content = source;
    result = CValeurVM::Objet(box.get(), ETypeVM::ValeurHote);
    return kOk;
}

}  // namespace

Family familyOf(ETypeVM type) {
    using enum ETypeVM;
    // This relies on the order of the enumerators: a type placed between Booleen and EntierSysteme
    // counts as a number, whatever the switch below says.
    if (type >= Booleen && type <= EntierSysteme) return Family::Number;
    switch (type) {
        case Vide: return Family::Empty;
        case Date:
        case DateA: return Family::Date;
        case Heure:
        case HeureA: return Family::Time;
        case DateHeure: return Family::DateTime;
        case Duree: return Family::Duration;
        case Buffer:
        case Bloc:
        case Opaque8:
        case Opaque16:
        case Cle16:
        case Cle32: return Family::Bytes;
        case Image: return Family::Image;
        case ValeurHote: return Family::Box;
        // The dates and times are named above, so they keep their own families whatever
        // bEstTypeTexte answers for them.
        default: return bEstTypeTexte(type) ? Family::Text : Family::Other;
    }
}

// Opens one level only. The answer may refer to the inside of the box, so it must not outlive
// `value` or a change to the box.
const CValeurVM& unboxed(const CValeurVM& value) {
    const auto* box = value.Type() == ETypeVM::ValeurHote ? value.pObjet<BoxedValue>() : nullptr;
    return box ? box->content : value;
}

std::optional<Number> numberOf(const CValeurVM& value) {
    using enum ETypeVM;
    switch (value.Type()) {
        // Any stored value other than zero counts as 1.
        case Booleen: return ExactNumber{value.Charge().Lit<uint32_t>() != 0, 0};
        case Naturel8: return integerIn<uint8_t>(value);
        case Naturel16: return integerIn<uint16_t>(value);
        case Naturel32: return integerIn<uint32_t>(value);
        case Naturel64: return integerIn<uint64_t>(value);
        case Entier8: return integerIn<int8_t>(value);
        case Entier16: return integerIn<int16_t>(value);
        case Entier32: return integerIn<int32_t>(value);
        case Entier64:
        case Identifiant:
        case Duree: return integerIn<int64_t>(value);
        case Decimal: return ExactNumber{value.Charge().Lit<STDecimal>().nMillioniemes(), STDecimal::kDecimales};
        case Reel32: return shortRealIn(value);
        case Reel64: return Number(value.Charge().Lit<double>());
        case Numerique: return Numeric::of(value).get();
        default: break;
    }
    // Types without a case above are read from the start of their text: "12abc" gives 12 and "abc"
    // gives 0. Nothing is answered only when there is no text at all, so callers that must tell 0
    // from no number need readsAsNumber or the like.
    const auto text = textOf(value);
    if (!text) return std::nullopt;
    return Number::parse(*text);
}

// The stored text comes first, so dates and times kept as text give their digits unchanged. Narrow
// text is decoded from code page 1252, whereas plain bytes are taken for UTF-8.
std::optional<std::u16string> textOf(const CValeurVM& value) {
    if (const auto wide = value.VueTexte()) return std::u16string(*wide);
    if (const auto narrow = value.VueTexteA()) return sDepuis1252(*narrow);
    switch (familyOf(value.Type())) {
        case Family::Empty: return u"";
        case Family::Number:
        case Family::Duration: return numberOf(value)->text();
        case Family::DateTime: {
            const auto moment = value.Charge().Lit<STDateHeure>();
            // An empty moment gives an empty text, not its digits, which agrees with momentOf
            // reading an empty text as the empty moment.
            return moment.bEstVide() ? u"" : moment.VersTexte();
        }
        case Family::Bytes: return sDepuisUTF8(EnTexte(value.Octets()));
        default: return std::nullopt;
    }
}

int32_t convert(const Number& number, ETypeVM target, CValeurVM& result) {
    using enum ETypeVM;
    switch (target) {
        // The test is on the number before its fraction is dropped: 0.5 is true, although it
        // becomes 0 as an integer.
        case Booleen: result = CValeurVM::Booleen(!number.isZero()); return kOk;
        case Naturel8: return toInteger<uint8_t>(number, target, result);
        case Naturel16: return toInteger<uint16_t>(number, target, result);
        case Naturel32: return toInteger<uint32_t>(number, target, result);
        case Naturel64: return toInteger<uint64_t>(number, target, result);
        case Entier8: return toInteger<int8_t>(number, target, result);
        case Entier16: return toInteger<int16_t>(number, target, result);
        case Entier32: return toInteger<int32_t>(number, target, result);
        // These types share a signed 64-bit payload, and `target` alone sets them apart in the
        // result.
        case Entier64:
        case Identifiant:
        case EntierSysteme:
        case Duree: return toInteger<int64_t>(number, target, result);
        case Decimal: return toDecimal(number, result);
        case Numerique: return toNumeric(number, result);
        case Reel32: return toShortReal(number, result);
        case Reel64: result = CValeurVM::Reel(number.real()); return kOk;
        default: return kMauvaisType;
    }
}

// Unboxes the source, settles the pairs that need a rule of their own, and then chooses by the
// family of the target. The special cases must stay ahead of the switch, which knows only the
// target.
int32_t convert(const CValeurVM& value, ETypeVM target, CValeurVM& result) {
    const CValeurVM& source = unboxed(value);
    const Family from = familyOf(source.Type()), to = familyOf(target);
    // This precedes the test for equal types, so that asking for a box always makes a new one
    // around the bare content.
    if (to == Family::Box) return toBox(source, result);
    if (source.Type() == target) {
        result = source;
        return kOk;
    }
    if (from == Family::Empty || to == Family::Empty) {
        // An empty source gives the initial value of the target type, and an empty target discards
        // whatever the source held. Neither fails.
        result = CValeurVM(target);
        return kOk;
    }
    // The picture's bytes go through convert again, so they meet the same rules and refusals as
    // any other bytes.
    if (from == Family::Image && to == Family::Bytes) return convert(bytesOfImage(source), target, result);
    // Without this case the switch would read the digits of the time as a count of milliseconds.
    if (from == Family::Time && to == Family::Duration) return timeToDuration(source, result);
    switch (to) {
        case Family::Number:
        case Family::Duration: {
            const auto number = numberOf(source);
            return number ? convert(*number, target, result) : kMauvaisType;
        }
        case Family::Text: return toText(source, target, result);
        case Family::Date:
        case Family::Time:
        case Family::DateTime: return toMoment(source, target, result);
        case Family::Bytes: return toBytes(source, target, result);
        case Family::Image: return toImage(source, result);
        default: return kMauvaisType;
    }
}

}  // namespace zo::host
