// tests/runtime/numbers/number_mask_test.cpp: number and money masks.
#include "runtime/numbers/number_mask.h"

#include <gtest/gtest.h>

#include <atomic>

#include "platform/regional_settings.h"
#include "runtime/errors/messages.h"
#include "runtime/scope_exit.h"
#include "runtime/text/encoding.h"

namespace zo {
namespace {

using enum ECleRegionale;

class NumberMask : public testing::Test {
    const CParametresRegionauxFixes settings_{{SeparateurMilliers, u"."}, {Decimales, u"2"}, {DecimalesMonnaie, u"1"}};
    const CValeurTemporaire<STSourcesMessages> language_{SourcesMessages(), {.langue = kLangueFrancais}};
};

std::string shown(const CMasqueNumerique& mask, std::u16string_view number) {
    return sVersUTF8(mask.sFormateNombre(number));
}

struct Source : CObjetRefCompte<ISourceLocale> {
    std::optional<STReglagesNombre> GetReglagesNombre() const override { return number; }
    std::optional<STReglagesMonnaie> GetReglagesMonnaie() const override { return money; }
    bool bEspaceInsecable() const override { return true; }
    std::u16string sGetUnitesTailleDisque() const override { return u"B;K;M;G;T"; }

    std::optional<STReglagesNombre> number{{1, u"·", u" ", 0}};
    std::optional<STReglagesMonnaie> money{{2, u".", u",", 0, 1, u"£"}};
};

TEST_F(NumberMask, Formats) {
    const struct {
        const char16_t *mask, *number;
        const char* expected;
    } cases[] = {
        {u"999 999,99", u"1234.5", "1.234,50"},
        {u"999 999,99", u"+12.999", "12,99"},
        {u"999.999.", u"-1234", "-1.234."},
        {u"000", u"5", "005"},
        {u"999", u"-12", "-12"},
        {u"999", u"", "0"},
        {u"99", u"1234", "+++"},
        {u"999", u"+++", "+++"},
        {u"", u"1.5", "1.5"},
        {u"9,09", u"5", "5"},
        {u"9,000", u"5.25", "5,25"},
        {u"999 +", u"12", "12"},
        {u"999 +", u"-12", "12 -"},
        {u"(999)", u"12", "12"},
        {u"(999)", u"-12", "(12)"},
        {u"(999);(999)", u"12", "(12)"},
        {u"999 (net)", u"-12", "-12 (net)"},
        {u"99 $ $$--", u"7", "7 € $-"},
        {u"9999,9%", u"12.5", "1250,0%"},
        {u"99,9%", u"-0.005", "-0,5%"},
        {u"99%%", u"7", "7%"},
        {u"99\\%", u"7", "7%"},
        {u"999%\\%%", u"5", "500%%%"},
        {u"999\\%%%", u"5", "5%%"},
        {u"+99;[Rouge](99);0,0 $", u"7", "+7"},
        {u"+99;[Rouge](99);0,0 $", u"-7", "(7)"},
        {u"+99;[Rouge](99);0,0 $", u"0", "0,0 €"},
        {u"99;", u"-7.5", "-7.5"},
        {u"Bitcoin$", u"150000000", "1,50.000.000 ₿"},
        {u"Bitcoin$", u"-5", "-0,00.000.005 ₿"},
        {u"Exposant", u"-0.001250", "-1,25E-03"},
        {u"Exposant", u"1000", "1E+03"},
        {u"Exposant", u"123456789012345678", "1,234567890123E+17"},
        {u"DiskSize", u"1", "1 octet"},
        {u"DiskSize", u"1.5", "1 octet"},
        {u"DiskSize", u"2", "2 octets"},
        {u"DiskSize", u"1023", "1023 octets"},
        {u"DiskSize", u"1024", "1,00 Ko"},
        {u"DiskSize", u"1536", "1,50 Ko"},
        {u"DiskSize", u"2305843009213693952", "2048,00 Po"},
        {u"NumSystemMask", u"-1234567", "-1.234.567,00"},
        {u"MoneySystemMask", u"1234", "1.234,0"},
        {u"MoneySystemMask$", u"1234", "1.234,0 €"},
    };
    for (const auto& c : cases) EXPECT_EQ(shown(CMasqueNumerique(c.mask), c.number), c.expected) << sVersUTF8(c.mask);
}

TEST_F(NumberMask, WritesTheZeroSectionAsItStands) {
    // Only its decimal placeholder and its currency placeholders are replaced, with the separator that the mask writes.
    CMasqueNumerique mask(u"9;9;0,0 $");
    mask.FixeSeparateurs(u' ', u':');
    EXPECT_EQ(shown(mask, u"0."), "0:0 €");
    // A doubled first "$" keeps every "$" as it is.
    EXPECT_EQ(shown(CMasqueNumerique(u"9;9;0 $$ $"), u"0"), "0 $$ $");
}

TEST_F(NumberMask, WritesTheTextOfAnyReal) {
    // As the VM writes a real that is very large, very small or no number at all.
    const struct {
        const char16_t *mask, *number;
        const char* expected;
    } cases[] = {
        {u"999 999,99", u"1.25E2", "125,00"},
        {u"999 999 999 999 999 999 999 999 999", u"1e+25", "10.000.000.000.000.000.000.000.000"},
        {u"NumSystemMask", u"1e+25", "+++"},
        {u"999,99", u"1.5e-09", "0,00"},
        {u"999,99", u"-1.5e-09", "-0,00"},
        {u"999,99", u"-.5", "-0,50"},
        {u"99%", u"5e-2", "5%"},
        {u"Bitcoin$", u"1.5e8", "1,50.000.000 ₿"},
        {u"Exposant", u"1.5e-09", "1,5E-09"},
        {u"DiskSize", u"1.5e3", "1,46 Ko"},
        {u"999,99", u"nan", "nan"},
        {u"99%", u"inf", "inf"},
        {u"Exposant", u"-inf", "-inf"},
        {u"DiskSize", u"nan", "nan"},
        {u"999,99", u"0.0015e3", "1,50"},
        {u"999,99", u"12e", "12e"},
        {u"999,99", u"1e99999", "1e99999"},
        // No section to write it under: the text stays as it came.
        {u"", u"1.5e-09", "1.5e-09"},
        {u"999;", u"-1e5", "-1e5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(CMasqueNumerique(c.mask), c.number), c.expected)
            << sVersUTF8(c.mask) << " " << sVersUTF8(c.number);
}

TEST_F(NumberMask, TheLongOverflowTextShrinksToTheMask) {
    const struct {
        const char16_t *mask, *number;
        const char* expected;
    } cases[] = {
        {u"9,9", u"10", "++"},
        {u"no digit", u"5", "+"},
        {u"999 999", u"1234567", "+++++"},
    };
    for (const auto& c : cases) {
        CMasqueNumerique mask(c.mask);
        mask.SetRappelDepassement([](uint32_t) { return u"+++++"; });
        EXPECT_EQ(shown(mask, c.number), c.expected) << sVersUTF8(c.mask);
    }
}

TEST_F(NumberMask, SectionsCarryColours) {
    const CMasqueNumerique mask(u"9;[pastelRED]9;[#102030]0");
    const std::pair<const char16_t*, CCouleur> cases[] = {
        {u"1", kCouleurNonDefinie}, {u"-1", 0x9999FF}, {u"0", 0x302010}};
    for (const auto& [number, expected] : cases) {
        CCouleur colour = 0;
        mask.sSectionPourValeur(number, &colour);
        EXPECT_EQ(colour, expected);
    }
    EXPECT_EQ(nCouleurDepuisNom(u"transparent"), kCouleurNonDefinie);
    EXPECT_EQ(nCouleurDepuisNom(u"Transparent"), kCouleurInconnue);
    // Eight digits at most are read.
    EXPECT_EQ(nCouleurDepuisNom(u"#1020304050"), 0x403020u);
}

TEST_F(NumberMask, IsSignedByAPercentANegativeSectionOrAMinus) {
    const std::pair<const char16_t*, bool> cases[] = {
        {u"99.9", false}, {u"99%", true},    {u"99\\%", false}, {u"%\\%%", true}, {u"\\%%%", false},
        {u"9;9", true},   {u" (99) ", true}, {u"-99", true},    {u"(99", false},  {u"", false},
    };
    for (const auto& [text, signed_] : cases)
        EXPECT_EQ(CMasqueNumerique(text).bEstMasqueSigne(), signed_) << sVersUTF8(text);
    EXPECT_TRUE(CMasqueNumerique(u"9;(9)").bNegatifEntreParentheses());
    EXPECT_FALSE(CMasqueNumerique(u"(9);9").bNegatifEntreParentheses());
    EXPECT_TRUE(CMasqueNumerique().bEstVide());
    EXPECT_FALSE(CMasqueNumerique(u"9").bEstVide());
}

TEST_F(NumberMask, BuildsSystemAndInputMasks) {
    EXPECT_EQ(CMasqueNumerique(u"NumSystemMask", 5).sGetMasque(), u"+    99 999,99");
    EXPECT_EQ(CMasqueNumerique(u"NumSystemMask", 0).sGetMasque(), u"+     9,99");
    EXPECT_EQ(ConstruitChiffresMasque(19, 0), u"+9 999 999 999 999 999 999");
    EXPECT_EQ(CMasqueNumerique(u"99,9%;(999,9%)").sGetMasqueSaisie(), u"+999,9");
    EXPECT_EQ(CMasqueNumerique(u" 9 999 ").sGetMasqueSaisie(), u"9 999");
    EXPECT_EQ(CMasqueNumerique(u"DiskSize").sGetMasqueSaisie(), u"99 999 999 999 999 999");

    const CParametresRegionauxFixes accounting{
        {OrdreMonnaieNegatif, u"0"}, {OrdreMonnaie, u"0"}, {SymboleMonetaire, u"kr"}};
    EXPECT_EQ(shown(CMasqueNumerique(u"MoneySystemMask$"), u"-1234"), "kr(1 234)");
}

TEST_F(NumberMask, ReadsANegativeOrderAsNoneOfTheNamedOnes) {
    // Neither the parentheses of order 0 nor the symbol in front: the symbol goes after the digits.
    const CParametresRegionauxFixes unusual{{OrdreMonnaieNegatif, u"-1"}, {OrdreMonnaie, u"-1"}};
    EXPECT_EQ(CMasqueNumerique(u"MoneySystemMask$").sGetMasque(), ConstruitChiffresMasque(-1, 0) + u" $");
}

TEST_F(NumberMask, TakesItsSettingsFromASource) {
    const auto source = Cree<Source>();
    const auto with = [&](const char16_t* text, const char16_t* number, uint32_t flags = 0) {
        CMasqueNumerique mask(text);
        mask.SetSourceLocale(source, flags);
        return shown(mask, number);
    };
    EXPECT_EQ(with(u"NumSystemMask", u"-1234"), "(1\uFFA0234·0)");
    // Money without its symbol is the number's form with the money's decimals.
    EXPECT_EQ(with(u"MoneySystemMask", u"-1234"), "(1\uFFA0234·00)");
    EXPECT_EQ(with(u"MoneySystemMask$", u"-1234"), "-£1,234.00");
    EXPECT_EQ(with(u"MoneySystemMask$", u"-1234", CMasqueNumerique::kSourceMonnaieSansSymbole), "-€1,234.00");
    EXPECT_EQ(with(u"DiskSize", u"1125899906842624"), "1024·00 T");
    // A negative form that only adds a sign, spaces aside, makes the one section.
    source->money->ordreNegatif = 9;
    EXPECT_EQ(with(u"MoneySystemMask$", u"1234"), "£ 1,234.00");
    source->money->ordreNegatif = 8;
    EXPECT_EQ(with(u"MoneySystemMask$", u"1234"), "£1,234.00");
    EXPECT_EQ(with(u"MoneySystemMask$", u"-1234"), "-1,234.00 £");
    // A positive order past the named ones puts the symbol in front, with a space.
    source->money->ordrePositif = 7;
    source->money->ordreNegatif = 4;
    EXPECT_EQ(with(u"MoneySystemMask$", u"1234"), "£ 1,234.00");
    EXPECT_EQ(with(u"MoneySystemMask$", u"-1234"), "(1,234.00£)");
    // A source without a thousands separator gets a plain space, which is none that it asked to be written otherwise.
    source->number->separateurMilliers.clear();
    EXPECT_EQ(with(u"NumSystemMask", u"-1234"), "(1 234·0)");
    source->money.reset();
    EXPECT_EQ(with(u"MoneySystemMask$", u"1234"), "1.234,0 €");
}

TEST_F(NumberMask, FixedSeparatorsBeatTheSwitchesWhichBeatTheSource) {
    CMasqueNumerique mask(u"9 999,9 $"), fixed(u"9 999,9 $");
    fixed.FixeSeparateurs(u'\'', u':');
    for (auto* each : {&mask, &fixed}) each->SetSourceLocale(Cree<Source>());
    STForcagesSysteme& switches = ForcagesSysteme();
    const CEnSortie off(
        [&] { switches.separateurMilliers = switches.separateurDecimal = switches.symboleMonetaire = false; });
    // Each switch in turn joins those before it.
    const struct {
        std::atomic<bool>* on;
        const char *shown, *fixed;
    } steps[] = {
        {nullptr, "1,234.0 £", "1'234:0 £"},
        {&switches.separateurMilliers, "1.234.0 £", "1'234:0 £"},
        {&switches.separateurDecimal, "1.234,0 £", "1'234:0 £"},
        {&switches.symboleMonetaire, "1.234,0 €", "1'234:0 €"},
    };
    for (const auto& step : steps) {
        if (step.on) *step.on = true;
        EXPECT_EQ(shown(mask, u"1234"), step.shown);
        EXPECT_EQ(shown(fixed, u"1234"), step.fixed);
    }
}

}  // namespace
}  // namespace zo
