// tests/runtime/values/value_test.cpp: what a VM value owns, and the operations of every type code.
#include "runtime/values/value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "host/services/services.h"
#include "runtime/host_services.h"
#include "runtime/scope_exit.h"
#include "runtime/text/encoding.h"
#include "runtime/values/decimal.h"
#include "runtime/values/value_behaviour.h"
#include "tests/support/forwarding_locale.h"

namespace zo {
namespace {

using namespace resultat_valeur;
using namespace std::string_view_literals;
using enum ETypeVM;

// An object with nothing but its reference count, to watch who holds it.
struct Counted : CObjetRefCompte<> {};

// The rows give, for a newly made value, the size of its native form, of its data, of its data
// with a terminator, and its length in characters. Code 25 starts with nine wide characters: 18
// bytes of data, 20 with the terminator, length 9. Code 24 starts empty: no data, only the 2 bytes
// of its terminator.
TEST(Value, EveryCodeHasItsForms) {
    constexpr int kNone = -1;
    const struct {
        std::vector<int> codes;
        int native, data, withTerminator, length;
    } groups[] = {
        {{2, 6}, 1, 1, 1, kNone},
        {{3, 7}, 2, 2, 2, kNone},
        {{1, 4, 8, 11}, 4, 4, 4, kNone},
        {{5, 9, 12, 14, 15, 26, 27, 150}, 8, 8, 8, kNone},
        {{10}, 10, 10, 10, kNone},
        {{151, 154}, 16, 16, 16, kNone},
        {{13}, 8, 18, 18, kNone},
        {{155}, 8, 32, 32, kNone},
        {{28}, 8, 0, 0, kNone},
        {{29}, 16, 0, 0, kNone},
        {{16, 110, 148, 149}, 8, 0, 2, 0},
        {{18, 19, 128}, 8, 0, 1, 0},
        {{17}, 1, 0, 1, 0},
        {{81}, 2, 0, 2, 0},
        {{24}, 16, 0, 2, 0},
        {{25}, 18, 18, 20, 9},
        {{129}, 9, 9, 10, 9},
        {{30, 50, 65, 83, 108, 111, 124, 135, 136, 141, 142, 143, 160}, 8, kNone, kNone, kNone},
    };
    // Marks the codes that the table names, so that the last loop can tell them from the rest.
    std::vector<bool> known(256);
    for (const auto& group : groups) {
        for (const int code : group.codes) {
            SCOPED_TRACE(code);
            known[code] = true;
            const CValeurVM value(TypeDuMot(code));
            const auto& behaviour = value.Comportement();
            // The 7 is there so that a first call which refuses without clearing its output is
            // noticed.
            uint32_t n = 7;
            // A refusal counts as kNone only when it has also set the size to 0. A refusal that
            // leaves another number gives -2, which no row expects.
            const auto answer = [&n](int32_t result) {
                return result == kOk ? static_cast<int>(n) : n == 0 ? kNone : -2;
            };
            // Code 15 is made as code 9; the other codes in the table keep their own.
            EXPECT_EQ(value.nMotType(), code == 15 ? 9 : code);
            EXPECT_EQ(answer(behaviour.vnTailleNative(n)), group.native);
            EXPECT_EQ(answer(behaviour.vnTailleDonnees(value.Charge(), n)), group.data);
            EXPECT_EQ(answer(behaviour.vnTailleAvecFin(value.Charge(), n)), group.withTerminator);
            EXPECT_EQ(answer(behaviour.vnLongueur(value.Charge(), n)), group.length);
            // A copy must present the same bytes as its source.
            EXPECT_TRUE(std::ranges::equal(CValeurVM(value).Octets(), value.Octets()));
        }
    }
    // The codes that no row names, 0 among them, make an empty value.
    for (int code = 0; code < 256; ++code) EXPECT_EQ(CValeurVM(TypeDuMot(code)).bEstVide(), !known[code]) << code;
}

// The source has eleven characters. The strings keep all of them, a time the first nine, a date
// the first eight and a character type one. The euro sign is the byte 0x80 in the 8-bit types and
// the bytes 0xAC 0x20 in the wide ones. Literals are split after \x80 because the digits that
// follow would otherwise be read as part of the escape.
TEST(Value, TextTypesKeepWhatFitsInTheirOwnWidth) {
    const struct {
        ETypeVM type;
        std::string_view bytesWithTerminator;
    } cases[] = {
        {ChaineA,
         "\x80"
         "23456789ab\0"sv},
        {TexteA,
         "\x80"
         "23456789ab\0"sv},
        {HeureA,
         "\x80"
         "23456789\0"sv},
        {DateA,
         "\x80"
         "2345678\0"sv},
        {CaractereA, "\x80\0"sv},
        {Caractere, "\xAC\x20\0\0"sv},
        {Date, EnTexte(EnOctets(u"€2345678\0"sv))},
        {Texte, EnTexte(EnOctets(u"€23456789ab\0"sv))},
        {Chaine, EnTexte(EnOctets(u"€23456789ab\0"sv))},
    };
    for (const auto& c : cases) {
        // The wide and the 8-bit source must lead to the same stored text, whichever width the
        // type has itself.
        for (const auto& value : {CValeurVM::Texte(u"€23456789ab", c.type), CValeurVM::TexteA("\x80"
                                                                                              "23456789ab",
                                                                                              c.type)}) {
            // One byte more than expected, filled with '#': the last '#' must survive, which shows
            // that the copy stops at the terminator.
            std::string copied(c.bytesWithTerminator.size() + 1, '#');
            EXPECT_EQ(value.Comportement().vnCopieAvecFin(value.Charge(), copied.data()), kOk);
            EXPECT_EQ(copied, std::string(c.bytesWithTerminator) + '#') << int(c.type);
            // The same bytes without their terminator, and as 8-bit characters for the 8-bit types alone.
            const bool wide = value.VueTexte().has_value();
            // The terminator takes one byte in an 8-bit type and two in a wide one, hence the bool
            // in the subtraction.
            const std::string_view bytes = c.bytesWithTerminator.substr(0, c.bytesWithTerminator.size() - 1 - wide);
            EXPECT_EQ(EnTexte(value.Octets()), bytes) << int(c.type);
            EXPECT_EQ(value.VueTexteA(), wide ? std::nullopt : std::optional(bytes)) << int(c.type);
        }
    }

    // The page belongs to the 8-bit side: it says how to read the source for the wide text, and
    // how to encode the result for the narrow one.
    CValeurVM wide(Texte), narrow(TexteA);
    wide.Comportement().vnSetTexteAZPage(wide.Charge(), "é", kPageCodeUTF8);
    narrow.Comportement().vnSetTexteZPage(narrow.Charge(), u"é", kPageCodeUTF8);
    EXPECT_EQ(wide.VueTexte(), u"é");
    EXPECT_EQ(narrow.VueTexteA(), "é");
    // The views do not convert: a text answers only for its own width, and a buffer has no 8-bit
    // view even when its bytes are letters.
    EXPECT_FALSE(wide.VueTexteA() || narrow.VueTexte() || CValeurVM::Buffer(EnOctets("ab")).VueTexteA());
}

TEST(Value, OwnedTextsAreSetFromCharactersOrATextAndCleared) {
    CValeurVM wide = CValeurVM::Texte(u"old", Texte), narrow = CValeurVM::Texte(u"old", TexteA);
    const auto& w = wide.Comportement();
    const auto& n = narrow.Comportement();
    // The two answers are added to check both at once, which works because kOk is zero. The count
    // of 3 cuts the six characters to "abc".
    EXPECT_EQ(w.vnSetCaracteres(wide.Charge(), u"abcdef", 3) + n.vnSetCaracteres(narrow.Charge(), "abcdef", 3), kOk);
    EXPECT_EQ(std::pair(wide.VueTexte(), narrow.VueTexteA()),
              std::pair(std::optional(u"abc"sv), std::optional("abc"sv)));
    EXPECT_EQ(w.vnSetDepuisTexte(wide.Charge(), u"xyz") + n.vnSetDepuisTexte(narrow.Charge(), "xyz"), kOk);
    EXPECT_EQ(std::pair(wide.VueTexte(), narrow.VueTexteA()),
              std::pair(std::optional(u"xyz"sv), std::optional("xyz"sv)));
    EXPECT_EQ(w.vnEfface(wide.Charge()) + n.vnEfface(narrow.Charge()), kOk);
    // Clearing leaves a null pointer in the charge, yet the view of the wide text is still an
    // empty text and not an absent one.
    EXPECT_EQ(wide.Charge().Lit<char16_t*>(), nullptr);
    EXPECT_EQ(narrow.Charge().Lit<char*>(), nullptr);
    EXPECT_EQ(wide.VueTexte(), u"");

    // No other type has them, a host string as little as a number.
    for (CValeurVM other : {CValeurVM::Texte(u"kept"), CValeurVM::Texte(u"kept", ChaineA), CValeurVM::Entier(7)}) {
        // Taken first, so that the refusals can be shown to change nothing.
        const std::string before = sVersUTF8(other.sEnChaine());
        const auto& behaviour = other.Comportement();
        EXPECT_EQ(behaviour.vnSetCaracteres(other.Charge(), u"ab", 2), kMauvaisType);
        EXPECT_EQ(behaviour.vnSetDepuisTexte(other.Charge(), u"ab"), kMauvaisType);
        EXPECT_EQ(behaviour.vnEfface(other.Charge()), kMauvaisType);
        EXPECT_EQ(sVersUTF8(other.sEnChaine()), before);
    }
}

// The host's locale is made to answer UTF-8, where the bytes C3 A9 are one character. Only the
// type that asks the host turns them into "é". The others read one character a byte, so their
// first is U+00C3.
TEST(Value, OnlyTheStringReadsEightBitTextInTheHostsCodePage) {
    host::services();
    test::ForwardingLocale utf8(kPageCodeUTF8);
    // Declared after the locale that it points to, and so ended before it.
    const CValeurTemporaire locale(ServicesHote().locale, &utf8);
    EXPECT_EQ(CValeurVM::TexteA("\xC3\xA9", Chaine).VueTexte(), u"é");
    // The right text alone might come from elsewhere; the count shows that the locale was asked.
    EXPECT_GT(utf8.questions, 0);
    for (const ETypeVM other : {Chaine148, Texte, Caractere, Date, Heure}) {
        EXPECT_EQ(CValeurVM::TexteA("\xC3\xA9", other).VueTexte()->front(), u'Ã') << int(other);
    }
    // The other direction ignores the host's page too: "é" becomes the single byte 0xE9 and not
    // the two of UTF-8.
    EXPECT_EQ(CValeurVM::Texte(u"é", TexteA).VueTexteA(), "\xE9");
}

TEST(Value, ACodePageThatTheSystemLacksIsRefused) {
    constexpr uint32_t kUnknownPage = 99999;
    for (const ETypeVM type : {Chaine, Texte, Caractere, Date, TexteA, ChaineA, DateA, Buffer}) {
        CValeurVM value = CValeurVM::TexteA("20240101", type);
        const auto& behaviour = value.Comportement();
        // A copy, since the value's own bytes are the ones that the refused call might alter.
        const std::vector<uint8_t> before(value.Octets().begin(), value.Octets().end());
        // What must be converted is the other width's text.
        const int32_t result = value.VueTexte() ? behaviour.vnSetTexteAZPage(value.Charge(), "abc", kUnknownPage)
                                                : behaviour.vnSetTexteZPage(value.Charge(), u"abc", kUnknownPage);
        EXPECT_EQ(result, kMauvaisType) << int(type);
        EXPECT_TRUE(std::ranges::equal(value.Octets(), before)) << int(type);
        // Nothing to convert is no failure: the text is emptied.
        EXPECT_EQ(behaviour.vnSetTexteAPage(value.Charge(), "", kUnknownPage) +
                      behaviour.vnSetTextePage(value.Charge(), u"", kUnknownPage),
                  kOk);
        EXPECT_TRUE(value.Octets().empty()) << int(type);
    }

    // A page that the system knows may give no characters for what it is given, as for half of a wide unit or a shift
    // of state alone: the text is emptied.
    const struct {
        uint32_t page;
        std::string_view bytes;
    } nothing[] = {{kPageCodeUTF16LE, "A"}, {kPageCodeUTF32LE, "AB"}, {50220, "\x1B$B\x1B(B"}};
    // The value starts as "kept" so that an emptied text differs from one that was left alone.
    for (const auto& c : nothing) {
        CValeurVM text = CValeurVM::Texte(u"kept", Texte);
        EXPECT_EQ(text.Comportement().vnSetTexteAPage(text.Charge(), c.bytes, c.page), kOk) << c.page;
        EXPECT_EQ(text.VueTexte(), u"") << c.page;
    }

    host::services();
    test::ForwardingLocale unknown(kUnknownPage);
    const CValeurTemporaire locale(ServicesHote().locale, &unknown);
    CValeurVM string = CValeurVM::Texte(u"kept");
    // No page is passed here, so the string uses the host's. A page that cannot be converted is
    // refused in the same way, and the old text stays.
    EXPECT_EQ(string.Comportement().vnSetTexteA(string.Charge(), "abc"), kMauvaisType);
    EXPECT_EQ(string.VueTexte(), u"kept");
}

TEST(Value, RawBytesMustSuitTheType) {
    // The rest of the array is zero, and the fifth byte is a 5 that the checks below look for.
    const uint8_t bytes[32] = {1, 2, 3, 4, 5};
    const auto set = [&](CValeurVM& value, size_t n) {
        return value.Comportement().vnSetOctetsBruts(value.Charge(), std::span(bytes, n));
    };
    CValeurVM word = CValeurVM::Entier(-1), key16(Cle16), key32(Cle32), object(Objet);
    EXPECT_EQ(set(word, 2), kOk);
    // Two bytes replace the whole integer: the rest is filled with zeros. Had the upper half of -1
    // been kept, the result would be 0xFFFF0201.
    EXPECT_EQ(word.nEnEntier(), 0x0201);
    // A word takes no more than its own four bytes.
    CValeurVM truth(Booleen);
    EXPECT_EQ(set(word, 5) + set(truth, 5), kOk);
    EXPECT_EQ(word.nEnEntier(), 0x04030201);
    // Read straight from the charge, because a boolean keeps all four bytes given to it and is not
    // reduced to 0 or 1.
    EXPECT_EQ(truth.Charge().Lit<uint32_t>(), 0x04030201u);
    // Unlike a number, a key accepts no short input: 15 bytes for 16, or 16 for 32, are refused.
    EXPECT_EQ(set(key16, 15), kMauvaisType);
    EXPECT_EQ(set(key32, 16), kMauvaisType);
    EXPECT_EQ(set(object, 8), kMauvaisType);
    // The refused bytes start with 1, so a sum of 0 shows that neither key took any of them.
    EXPECT_EQ(key16.Octets()[0] + key32.Octets()[0], 0);
    EXPECT_EQ(set(key16, 16) + set(key32, 32), kOk);
    // Both keys now hold the 5 at index 4, hence 10.
    EXPECT_EQ(key16.Octets()[4] + key32.Octets()[4], 10);
}

// An answer of 1 says that the step left the range, and the value is then the wrapped one: 127
// goes up to -128, and an unsigned 0 goes down to 4294967295. The 64-bit types differ. The
// unsigned one answers 1 on passing the largest signed value although the result is exact, and the
// signed one wraps from its lowest value to its highest with an answer of 0.
TEST(Value, StepsReportLeavingTheRange) {
    const struct {
        CValeurVM start;
        bool up;
        int32_t answer;
        const char16_t* end;
    } cases[] = {
        {CValeurVM::DepuisNatif(Entier8, int8_t{127}), true, 1, u"-128"},
        {CValeurVM::DepuisNatif(Entier16, int16_t{-32768}), false, 1, u"32767"},
        {CValeurVM::Entier(INT32_MAX - 1), true, 0, u"2147483647"},
        {CValeurVM::Naturel(0), false, 1, u"4294967295"},
        {CValeurVM::DepuisNatif(Naturel64, uint64_t{INT64_MAX}), true, 1, u"9223372036854775808"},
        {CValeurVM::Entier64(INT64_MIN), false, 0, u"9223372036854775807"},
        {CValeurVM::Reel(0.5), false, 0, u"-0.5"},
        {CValeurVM::Decimal(*nTexteVersDecimal(u"-123456789012345.000001")), true, 0, u"-123456789012344.000001"},
        {CValeurVM::Texte(u"1"), true, kMauvaisType, u"1"},
    };
    for (const auto& c : cases) {
        // The step works in place, so it is given a copy of the row's value.
        CValeurVM value = c.start;
        const auto& behaviour = value.Comportement();
        EXPECT_EQ(c.up ? behaviour.vnIncremente(value.Charge()) : behaviour.vnDecremente(value.Charge()), c.answer);
        EXPECT_EQ(value.sEnChaine().Vue(), c.end);
        // The sign is checked against the expected text, whose first character is '-' for the
        // negative results. The text that refused the step counts as positive or zero.
        EXPECT_EQ(behaviour.vbPositifOuNul(value.Charge()), c.end[0] != u'-');
    }
}

// Near the largest float, about 3.4e38, neighbouring values lie 2^104 apart, so an added 1 is
// rounded away and the sum is still in range.
TEST(Value, RealStepsReportOnlyAResultBeyondTheirRange) {
    // A 32-bit real keeps its largest value when one is added, so only one that has already left the range, as an
    // infinity has, steps out of it; a 64-bit real far beyond the 32-bit range is still within its own.
    const struct {
        CValeurVM start;
        int32_t answer;
    } cases[] = {
        {CValeurVM::DepuisNatif(Reel32, std::numeric_limits<float>::max()), 0},
        {CValeurVM::DepuisNatif(Reel32, -std::numeric_limits<float>::infinity()), 1},
        {CValeurVM::Reel(1e300), 0},
        {CValeurVM::Reel(std::numeric_limits<double>::infinity()), 1},
    };
    for (const auto& c : cases) {
        CValeurVM value = c.start;
        EXPECT_EQ(value.Comportement().vnIncremente(value.Charge()), c.answer);
    }
}

TEST(Value, CopiesShareStringsAndObjectsAndReleaseThem) {
    // Counted before anything is made. The object is created afterwards and still lives at the
    // final comparison, so what the count watches is the blocks of the strings.
    const auto blocks = host::services().allocator.liveBlocks();
    const auto object = Cree<Counted>();
    {
        CValeurVM text = CValeurVM::Texte(u"abc", Chaine148);
        // Only two of these bits stay: the word read below is 0x510, which is 0x0500 with code 16.
        text.SetDrapeaux(0xFFFF);
        CValeurVM copy = CValeurVM::Objet(object.get(), Interface135);
        // The temporary copy takes a reference and gives it back at the end of the line, which
        // leaves the object shared by the handle and the value.
        EXPECT_EQ(CValeurVM(copy).Type(), Interface135);
        EXPECT_EQ(copy.pObjet<Counted>(), object.get());
        EXPECT_TRUE(object->bEstPartage());

        // The first assignment gives up the object and takes a share of the text. The second
        // assigns the value to itself, which must not drop that share.
        copy.Affecte(text).Affecte(copy);
        EXPECT_FALSE(object->bEstPartage());
        // The source was made with code 148, but the assigned value has code 16, the plain string.
        // Its flags came along.
        EXPECT_EQ(copy.nMotType(), 0x510);
        // The same address, so the characters were shared and not copied.
        EXPECT_EQ(copy.sEnChaine().c_str(), text.VueTexte()->data());
        EXPECT_EQ(copy.pObjet<Counted>(), nullptr);

        copy.SetType(Chaine);
        EXPECT_EQ(copy.nMotType(), 0x510) << "the same type changes nothing";
        // A change to another type drops the flags as well as the content: the word is a bare 25,
        // and the time starts as nine zeros.
        copy.SetType(Heure);
        EXPECT_EQ(copy.nMotType(), 25);
        EXPECT_EQ(copy.VueTexte(), u"000000000");
    }
    // Every block taken for the strings must be back once the values have gone out of scope.
    EXPECT_EQ(host::services().allocator.liveBlocks(), blocks);
}

// The interface counts for itself and starts at 1, the test's own reference. The value adds one,
// its copy another. It stands on the stack and frees nothing on release, so the count can be read
// to the end.
TEST(Value, AnInterfaceOfTheHostIsCountedByItsOwnOperations) {
    struct Interface final : IInterfaceHote {
        int references = 1, questions = 0;
        int32_t vnDemandeInterface(const void*, void**) override { return ++questions, -1; }
        uint32_t vnAjouteReference() override { return static_cast<uint32_t>(++references); }
        uint32_t vnLibereReference() override { return static_cast<uint32_t>(--references); }
    } interface;
    {
        const CValeurVM value = CValeurVM::DepuisNatif(Interface83, &interface);
        EXPECT_EQ(interface.references, 2);
        CValeurVM copy = value;
        EXPECT_EQ(interface.references, 3);
        // Assigning the value to itself, then assigning one that holds the same interface, must
        // leave the count balanced.
        copy.Affecte(copy).Affecte(value);
        EXPECT_EQ(interface.references, 3);
        // A foreign interface is not passed off as one of the program's counted objects. The last
        // check shows that this is decided without asking it for another interface.
        EXPECT_EQ(copy.pObjet<IObjetRefCompte>(), nullptr);
        // Changing the type gives back the copy's reference, and the original value keeps its own.
        copy.SetType(Entier32);
        EXPECT_EQ(interface.references, 2);
    }
    EXPECT_EQ(interface.references, 1);
    EXPECT_EQ(interface.questions, 0);
}

TEST(Value, MayBeAssignedFromInsideTheObjectThatItHolds) {
    struct Holder : CObjetRefCompte<> {
        CValeurVM inner = CValeurVM::Texte(u"kept", Texte);
    };
    // The handle from Cree ends with this statement, so the value is then the only owner of the
    // holder.
    CValeurVM value = CValeurVM::Objet(Cree<Holder>().get());
    // The source lives inside the object that this assignment releases. The content must be taken
    // over before the old object goes, or the source would be destroyed while it is being read.
    value = value.pObjet<Holder>()->inner;
    EXPECT_EQ(value.VueTexte(), u"kept");
}

// The last reference to the object that holds the value may be the value's own: once its type is set and the object
// is gone, nothing is written where the value stood.
TEST(Value, MayChangeTypeWhenItHoldsTheLastReferenceToItsHolder) {
    // Static, because a local class may not use automatic variables of its function. Fixed storage
    // also lets the bytes be inspected after the object is deleted, which real heap memory would
    // not allow.
    alignas(std::max_align_t) static std::array<unsigned char, 256> storage;
    static constexpr unsigned char kFreed = 0xA5;
    struct SelfHeld : CObjetRefCompte<> {
        CValeurVM self;
        static void* operator new(size_t) { return storage.data(); }
        // Deletion only paints the bytes, so a later write through the dead value shows as a byte
        // that differs from kFreed.
        static void operator delete(void* freed) { std::memset(freed, kFreed, sizeof(SelfHeld)); }
    };
    // The class's operator new ignores the size that it is asked for, so the fit must be proved
    // here.
    static_assert(sizeof(SelfHeld) <= sizeof storage);
    // The types set up different content, a number, two kinds of text and nothing, and none of
    // them may write it after the release.
    for (const ETypeVM type : {Entier32, Texte, Chaine, Vide}) {
        SCOPED_TRACE(static_cast<int>(type));
        // From here the count goes from 1 to 2 when the value takes the object, then back to 1
        // when this pointer's reference is released. The value inside the object is then its sole
        // owner.
        SelfHeld* holder = Cree<SelfHeld>().pCede();
        holder->self = CValeurVM::Objet(holder);
        holder->vRelease();
        // Drops the last reference, which destroys the holder and this very value with it.
        holder->self.SetType(type);
        EXPECT_TRUE(std::ranges::all_of(std::span(storage).first(sizeof(SelfHeld)),
                                        [](unsigned char byte) { return byte == kFreed; }));
    }
}

// The strict readers convert little: a small signed integer is read as an integer and a 32-bit
// real as a real, but an unsigned number or an integer asked for as a real is refused. A refusal
// also sets the output to 0, so the old result cannot be mistaken for a new one.
TEST(Value, StrictReadersRefuseFlagsAndWideTypes) {
    int32_t n = 1;
    double d = 1;
    EXPECT_EQ(CValeurVM::DepuisNatif(Entier8, int8_t{-3}).nGetEntier(n), kOk);
    EXPECT_EQ(n, -3);
    EXPECT_EQ(CValeurVM::Naturel(5).nGetEntier(n), kMauvaisType);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(CValeurVM::Entier(5).nGetReel(d), kMauvaisType);
    EXPECT_EQ(CValeurVM::DepuisNatif(Reel32, 1.5f).nGetReel(d), kOk);
    EXPECT_EQ(d, 1.5);

    CValeurVM flagged = CValeurVM::Entier(5);
    flagged.SetDrapeaux(kDrapeauValeurAbsente);
    EXPECT_EQ(flagged.nGetEntier(n), kMauvaisType);
    CValeurVM flaggedReal = CValeurVM::Reel(2.5);
    flaggedReal.SetDrapeaux(kDrapeauValeurNulle);
    EXPECT_EQ(flaggedReal.nGetReel(d), kMauvaisType);
    EXPECT_EQ(d, 0);
    // The lenient reader has no error to return: it answers 0 where the strict one refuses the
    // flagged value.
    EXPECT_EQ(nValeurVMEnEntier(flagged), 0);
    // A null stands for none as well, whatever it holds.
    CValeurVM null = CValeurVM::Entier(7);
    null.SetDrapeaux(kDrapeauValeurNulle);
    EXPECT_EQ(nValeurVMEnEntier(null), 0);
    // Here a text is converted, where the strict reader would only take an integer.
    EXPECT_EQ(nValeurVMEnEntier(CValeurVM::Texte(u"42")), 42);
    // The number is too large for a signed 32-bit integer, but its bits come through unchanged, so
    // the cast gives it back.
    EXPECT_EQ(static_cast<uint32_t>(nValeurVMEnEntier(CValeurVM::Naturel(0xFF000001))), 0xFF000001);
}

// The host answers such a number as out of range, as it answers a shortage: it is no shortage, and reads as 0.
TEST(Value, ANumberThatNoIntegerHoldsReadsAsZero) {
    // Two reals far outside 64 bits, one that is not a number, and a text of sixty nines.
    const CValeurVM values[] = {CValeurVM::Reel(1e300), CValeurVM::Reel(-1e300), CValeurVM::Reel(std::nan("")),
                                CValeurVM::Texte(std::u16string(60, u'9'))};
    for (const CValeurVM& value : values) {
        SCOPED_TRACE(sVersUTF8(value.sEnChaine().Vue()));
        EXPECT_EQ(value.nEnEntier(), 0);
        EXPECT_EQ(value.nEnEntier64(), 0);
        EXPECT_EQ(value.nEnNaturel(), 0u);
        EXPECT_EQ(nValeurVMEnEntier(value), 0);
    }
    // As a real the same text is in range: 10^60 - 1 has more digits than a double keeps and
    // rounds to 1e60.
    EXPECT_EQ(CValeurVM::Texte(std::u16string(60, u'9')).dEnReel(), 1e60);
}

TEST(Value, TheHostsAnswersKeepOrRefuseFlags) {
    CValeurVM absent = CValeurVM::Entier(5), null = CValeurVM::Entier(2), result = CValeurVM::Texte(u"old");
    absent.SetDrapeaux(kDrapeauxValeur);
    null.SetDrapeaux(kDrapeauValeurNulle);

    // The divisor is checked although the dividend is flagged, and a failed operation leaves the
    // old result in place.
    EXPECT_EQ(CValeurVM::nDivise(null, CValeurVM::Entier(0), result), kDivisionParZero);
    EXPECT_EQ(result.VueTexte(), u"old");
    EXPECT_EQ(CValeurVM::nAdditionne(null, absent, result), kOk);
    // The flags do not stop the addition, 2 + 5 = 7. The result's word is code 8 with 0x100 alone,
    // although one operand carried 0x400 too.
    EXPECT_EQ(result.nMotType(), 0x108);
    EXPECT_EQ(result.nEnEntier(), 7);

    int32_t order = 9;
    EXPECT_EQ(CValeurVM::nCompare(null, absent, order), kValeurAbsente);
    // An absent value equals nothing, itself included. The null flag does not stand in the way:
    // the integer 2 still equals the real 2.
    EXPECT_FALSE(absent.bEstEgale(absent));
    EXPECT_TRUE(null.bEstEgale(CValeurVM::Reel(2)));

    // A refused conversion leaves both type and flags as they were. A successful one changes only
    // the code, from 8 to 18, and keeps the flags, so 0x508 becomes 0x512.
    EXPECT_EQ(absent.nConvertit(Objet), kMauvaisType);
    EXPECT_EQ(absent.nMotType(), 0x508);
    EXPECT_EQ(absent.nConvertit(TexteA), kOk);
    EXPECT_EQ(absent.nMotType(), 0x512);
    EXPECT_EQ(absent.VueTexteA(), "5");
}

// The caller gets a pointer to characters in every case shown: the value's own when it is a text,
// with no copy made, and an empty text instead of null for an object type or an empty value.
TEST(Value, AlwaysHasAText) {
    CValeurVM scratch;
    const CValeurVM text = CValeurVM::Texte(u"own");
    EXPECT_EQ(pszTexteDeValeur(text, scratch), text.VueTexte()->data());
    // The real is a temporary that ends with this line. The scratch value outlives it and is
    // passed along for values that have no text of their own.
    EXPECT_EQ(pszTexteDeValeur(CValeurVM::Reel(-2.5), scratch), u"-2.5"sv);
    EXPECT_EQ(pszTexteDeValeur(CValeurVM(Objet), scratch), u""sv);
    EXPECT_EQ(pszTexteDeValeur(CValeurVM(), scratch), u""sv);
}

}  // namespace
}  // namespace zo
