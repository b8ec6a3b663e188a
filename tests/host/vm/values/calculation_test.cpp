// tests/host/vm/values/calculation_test.cpp: the host's conversions and calculations, as the library reaches them.
#include <gtest/gtest.h>

#include <cmath>

#include "abi/ref.h"
#include "host/services/services.h"
#include "host/vm/client/value.h"
#include "runtime/text/encoding.h"
#include "runtime/values/value.h"

namespace zo::host {
namespace {

using namespace resultat_valeur;
using enum ETypeVM;

/// A value written as its type and its text.
struct Typed {
    ETypeVM type;
    std::string text;

    // Goes through a string and nConvertit, so each row of the tables below relies on that
    // conversion before the call under test is reached. A text that its type refuses is reported
    // here, with the text, rather than as a puzzling mismatch later.
    CValeurVM value() const {
        CValeurVM made = CValeurVM::Texte(sDepuisUTF8(text));
        EXPECT_EQ(made.nConvertit(type), kOk) << text;
        return made;
    }
    // The way back from value(): it keeps the type and the printed text, so two values are
    // compared by what a caller would read and not by how they are stored.
    static Typed of(const CValeurVM& value) { return {value.Type(), sVersUTF8(value.sEnChaine())}; }

    // Type and text both count: a right number under a wrong type fails, which is how the tables
    // pin the type of each result.
    bool operator==(const Typed&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Typed& t) { return out << int(t.type) << ':' << t.text; }
};

/// Fails a test that leaves a host string behind.
struct HostValues : testing::Test {
    // The count is taken when the fixture is built, before the test body runs, and compared when
    // it is destroyed, after the locals of the body are gone. A string that a value failed to
    // free, or freed twice, shows here.
    ~HostValues() override { EXPECT_EQ(services().allocator.liveBlocks(), blocks); }
    const decltype(services().allocator.liveBlocks()) blocks = services().allocator.liveBlocks();
};

TEST_F(HostValues, Convert) {
    const struct {
        // `to` does two jobs: its type is what the conversion is asked for, its text is what must
        // be read afterwards. A row without a third part expects kOk.
        Typed from, to;
        int32_t code = kOk;
    } cases[] = {
        {{Reel64, "-2.9"}, {Entier32, "-2"}},
        {{Entier32, "300"}, {Naturel8, "44"}, kDepassement},
        {{Entier32, "-1"}, {Naturel32, "4294967295"}, kDepassement},
        {{Chaine, "18446744073709551615"}, {Naturel64, "18446744073709551615"}},
        {{Chaine, " 12.5kg"}, {Reel64, "12.5"}},
        {{Chaine, "none"}, {Entier32, "0"}},
        {{Chaine, "1e3"}, {Entier16, "1000"}},
        {{Reel64, "0.2"}, {Booleen, "1"}},
        {{Reel64, "100000"}, {Texte, "100000"}},
        {{Reel64, "1e300"}, {TexteA, "1e+300"}},
        {{Reel32, "0.1"}, {Reel64, "0.1"}},
        {{Reel64, "1.0000005"}, {Decimal, "1.000001"}},
        {{Decimal, "-123456789012345678.5"}, {Numerique, "-123456789012345678.5"}},
        {{Vide, ""}, {Decimal, "0"}},
        {{Entier32, "7"}, {Vide, ""}},
        {{Chaine, "é€"}, {ChaineA, "é€"}},
        {{Chaine, "é€"}, {Buffer, "é€"}},
        {{Date, "20240229"}, {DateHeure, "20240229000000000"}},
        {{DateHeure, "20240229103000500"}, {DateA, "20240229"}},
        {{DateHeure, "20240229103000500"}, {Heure, "103000500"}},
        {{Chaine, ""}, {DateHeure, ""}},
        {{Entier32, "20240301"}, {Date, "20240301"}},
        {{Heure, "0130"}, {Duree, "5400000"}},
        {{Duree, "5400000"}, {HeureA, "013000000"}},
        {{ValeurHote, "2.5"}, {Decimal, "2.5"}},
    };
    // An overflow is reported and still converts: 300 in an 8-bit natural leaves 300 - 256 = 44,
    // and -1 in a 32-bit one leaves 4294967295, both with kDepassement. Text that holds no number
    // gives 0 with kOk.
    for (const auto& c : cases) {
        CValeurVM value = c.from.value();
        EXPECT_EQ(value.nConvertit(c.to.type), c.code) << c.from;
        EXPECT_EQ(Typed::of(value), c.to) << c.from;
    }
}

TEST_F(HostValues, RefuseToConvertAndStayAsTheyWere) {
    const struct {
        Typed from;
        ETypeVM to;
        int32_t code;
    } cases[] = {
        {{Chaine, "20249999"}, Date, kDateInvalide},
        {{Chaine, "2500"}, Heure, kHeureInvalide},
        {{Duree, "86400000"}, Heure, kHeureInvalide},
        {{Reel64, "1e+300"}, Entier64, kHorsLimites},
        {{Entier64, "9000000000000000000"}, Decimal, kHorsLimites},
        {{Buffer, "abc"}, Cle16, kMauvaisType},
        {{Buffer, "abc"}, Bloc, kMauvaisType},
        {{Chaine, "abc"}, Objet, kMauvaisType},
    };
    // Unlike an overflow, these codes mean that nothing was converted. The row is both the input
    // and the expected result, so its texts are in the form that a value prints, such as "1e+300".
    for (const auto& c : cases) {
        CValeurVM value = c.from.value();
        EXPECT_EQ(value.nConvertit(c.to), c.code) << c.from;
        EXPECT_EQ(Typed::of(value), c.from);
    }
}

TEST_F(HostValues, AnImageGivesItsBytesBack) {
    // One starts as seven bytes that are no real picture, the other as an image that names a file
    // by its path.
    CValeurVM picture = Typed{Buffer, "picture"}.value(), missing = Typed{Image, "no/such/file.png"}.value();
    EXPECT_EQ(picture.nConvertit(Image), kOk);
    EXPECT_EQ(EnTexte(picture.EnBuffer()), "picture");
    // The file cannot be read, yet the conversion succeeds and gives an empty buffer.
    EXPECT_EQ(missing.nConvertit(Buffer), kOk);
    EXPECT_TRUE(missing.Octets().empty());
}

TEST_F(HostValues, Calculate) {
    const struct {
        Typed a;
        char sign;
        Typed b, result;
    } cases[] = {
        {{Naturel8, "200"}, '+', {Entier16, "100"}, {Entier32, "300"}},
        {{Entier32, "2147483647"}, '+', {Entier32, "1"}, {Entier64, "2147483648"}},
        {{Entier64, "9223372036854775807"}, '+', {Entier32, "1"}, {Numerique, "9223372036854775808"}},
        {{Numerique, std::string(38, '9')}, '+', {Entier32, "1"}, {Reel64, "1e+38"}},
        {{Decimal, "0.1"}, '+', {Decimal, "0.2"}, {Decimal, "0.3"}},
        {{Decimal, "1.5"}, '+', {Chaine, "2.25"}, {Decimal, "3.75"}},
        {{Entier32, "1"}, '+', {Reel64, "0.5"}, {Reel64, "1.5"}},
        {{Vide, ""}, '+', {Texte, "a"}, {Texte, "a"}},
        {{Chaine, "a"}, '+', {TexteA, "b"}, {Chaine, "ab"}},
        {{Entier32, "0"}, '+', {Duree, "1500"}, {Duree, "1500"}},
        {{Date, "20240228"}, '+', {Duree, "90000000"}, {DateHeure, "20240229010000000"}},
        {{DateHeure, "20240301000000000"}, '-', {Duree, "1"}, {DateHeure, "20240229235959999"}},
        {{Date, "20240301"}, '-', {Date, "20240228"}, {Duree, "172800000"}},
        {{Naturel32, "1"}, '-', {Naturel32, "3"}, {Entier32, "-2"}},
        {{Entier32, "7"}, '/', {Entier32, "2"}, {Reel64, "3.5"}},
        {{Decimal, "-2"}, '/', {Entier32, "3"}, {Decimal, "-0.666667"}},
        {{Numerique, "1"}, '/', {Decimal, "3"}, {Numerique, "0.333333333333333333"}},
        {{Duree, "1000"}, '/', {Entier32, "3"}, {Duree, "333"}},
    };
    // Results widen rather than wrap: 2147483647 + 1 becomes an Entier64, the largest Entier64 + 1
    // a Numerique, and 38 nines + 1 a Reel64. Durations are in milliseconds: 90000000 is 25 hours,
    // so 28 February 2024 becomes the 29th at one o'clock.
    for (const auto& c : cases) {
        const auto operation = c.sign == '+'   ? CValeurVM::nAdditionne
                               : c.sign == '-' ? CValeurVM::nSoustrait
                                               : CValeurVM::nDivise;
        CValeurVM value = c.a.value();
        // The first operand is also the destination, so an operation must have read both operands
        // before it writes its result.
        EXPECT_EQ(operation(value, c.b.value(), value), kOk) << c.a << c.sign << c.b;
        EXPECT_EQ(Typed::of(value), c.result) << c.a << c.sign << c.b;
    }
    // Here one object is both operands: two dates have no sum, whereas a duration is a valid
    // operand that fails for its size, with a code of its own.
    CValeurVM date = Typed{Date, "20240301"}.value();
    EXPECT_EQ(date.nAjoute(date), kMauvaisType);
    EXPECT_EQ(date.nAjoute(CValeurVM(Objet)), kMauvaisType);
    EXPECT_EQ(date.nAjoute(CValeurVM::Duree(INT64_MAX)), kDateInvalide);
}

TEST_F(HostValues, Compare) {
    const struct {
        Typed a, b;
        int order;
    } cases[] = {
        {{Entier32, "2"}, {Decimal, "2"}, 0},
        {{Decimal, "0.1"}, {Reel64, "0.1"}, 0},
        {{Entier64, "-1"}, {Naturel64, "18446744073709551615"}, -1},
        {{Entier64, "9007199254740993"}, {Entier64, "9007199254740992"}, 1},
        {{Entier64, "9007199254740993"}, {Reel64, "9007199254740992"}, 1},
        {{Naturel64, "18446744073709551615"}, {Reel64, "18446744073709551616"}, -1},
        {{Reel64, "1e-300"}, {Entier32, "0"}, 1},
        {{Reel64, "-0"}, {Decimal, "0"}, 0},
        // At the end of the 38 digits: the real 1e38 is 99999999999999997748809823456034029568, and two exact
        // numbers that no common scale holds.
        {{Numerique, "99999999999999999999999999999999999999"}, {Reel64, "1e38"}, 1},
        {{Numerique, "10000000000000000000000000000000000000"},
         {Numerique, "9999999999999999999999999999999999999.9"},
         1},
        {{Numerique, "-0.00000000000000000000000000000000000001"}, {Numerique, "0"}, -1},
        {{Chaine, "10"}, {Entier32, "9"}, 1},
        {{Chaine, "10"}, {Texte, "9"}, -1},
        {{Chaine, "none"}, {Entier32, "0"}, 1},
        {{Chaine, "Z"}, {TexteA, "a"}, -1},
        {{TexteA, "é"}, {Chaine, "é"}, 0},
        {{Vide, ""}, {Entier32, "-5"}, -1},
        {{Vide, ""}, {Vide, ""}, 0},
        {{Date, "20241231"}, {Texte, "20249999"}, -1},
        {{Date, "20240301"}, {DateHeure, "20240301000000000"}, 0},
        {{DateHeure, "20240301000000001"}, {Chaine, "20240301"}, 1},
        {{Buffer, "ab"}, {Buffer, "abc"}, -1},
    };
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so the rows with it fail if
    // integers are compared through reals. Two strings compare as text, "10" before "9", but a
    // string and a number compare as numbers.
    for (const auto& c : cases) {
        const CValeurVM a = c.a.value(), b = c.b.value();
        // 9 is no order, so a comparison that leaves its result unwritten is noticed.
        int32_t order = 9, reverse = 9;
        bool isGreater = false;
        // Adding the three codes checks them at once, as kOk is zero.
        EXPECT_EQ(CValeurVM::nCompare(a, b, order) + CValeurVM::nCompare(b, a, reverse) +
                      CValeurVM::nSuperieur(a, b, isGreater),
                  kOk);
        // The comparison of b with a is negated, so swapping the operands must give the opposite
        // order: for 10 and 9 as texts, -1 one way and 1 the other. Being greater and being equal
        // must agree with that order.
        EXPECT_EQ(std::tuple(order, -reverse, isGreater, a.bEstEgale(b)),
                  std::tuple(c.order, c.order, c.order > 0, c.order == 0))
            << c.a << ' ' << c.b;
    }

    int32_t order = 0;
    // Not-a-number has a place in the order, above infinity, so that values can still be sorted.
    CValeurVM::nCompare(CValeurVM::Reel(NAN), CValeurVM::Reel(INFINITY), order);
    EXPECT_EQ(order, 1);
    bool isEqual = false;
    // The loose equality passes over outer blanks, case and accents together.
    CValeurVM::nSoupleEgal(CValeurVM::Texte(u" Été "), CValeurVM::TexteA("ete"), isEqual);
    EXPECT_TRUE(isEqual);
}

TEST_F(HostValues, AnObjectEqualsOnlyItself) {
    struct Counted : CObjetRefCompte<> {};
    // The references that Cree returns end with this statement, so the objects live on only
    // through the ones that the values hold.
    const auto a = CValeurVM::Objet(Cree<Counted>().get()), b = CValeurVM::Objet(Cree<Counted>().get());
    int32_t order;
    // Objects have no order, so the comparison is refused and `order` is not read; equality goes
    // by identity instead.
    EXPECT_EQ(CValeurVM::nCompare(a, b, order), kMauvaisType);
    EXPECT_TRUE(a.bEstEgale(CValeurVM(a)));
    // An empty object reference and a value of no type are different, though neither holds
    // anything.
    EXPECT_FALSE(a.bEstEgale(b) || CValeurVM(Objet).bEstEgale(CValeurVM()));
}

/// An interface of the host (code 83) is no counted object of the library: it is itself alone, and null only without
/// one.
TEST_F(HostValues, AnInterfaceOfTheHostEqualsOnlyItself) {
    struct Interface final : IInterfaceHote {
        // The count starts at one for the test itself. Nothing is deleted at zero, since both
        // instances are on the stack.
        int references = 1;
        int32_t vnDemandeInterface(const void*, void**) override { return -1; }
        uint32_t vnAjouteReference() override { return static_cast<uint32_t>(++references); }
        uint32_t vnLibereReference() override { return static_cast<uint32_t>(--references); }
    } first, second;
    {
        const auto a = CValeurVM::DepuisNatif(ETypeVM::Interface83, &first);
        const auto b = CValeurVM::DepuisNatif(ETypeVM::Interface83, &second);
        EXPECT_TRUE(a.bEstEgale(CValeurVM(a)));
        EXPECT_FALSE(a.bEstEgale(b));
        EXPECT_FALSE(Value(a).isNull());
        CValeurVM none;
        // Setting the type alone leaves no pointer behind it, which is what makes this value null
        // while `a` is not.
        none.SetType(ETypeVM::Interface83);
        EXPECT_TRUE(Value(none).isNull());
        EXPECT_FALSE(none.bEstEgale(a));
    }
    // The values ended with the block above, so each reference that they or their copies took must
    // have been given back.
    EXPECT_EQ(std::pair(first.references, second.references), std::pair(1, 1));
}

}  // namespace
}  // namespace zo::host
