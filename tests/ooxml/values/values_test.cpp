// tests/ooxml/values/values_test.cpp: units, text forms, theme colours and style texts.
#include <bit>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numbers>
#include <thread>
#include <utility>
#include <vector>

#include "ooxml/values/color.h"
#include "ooxml/values/forms.h"
#include "ooxml/values/measure_table.h"
#include "ooxml/values/style_map.h"
#include "ooxml/values/vocabularies.h"
#include "ooxml/wordml/body/document_part.h"
#include "ooxml/wordml/properties/run_properties.h"
#include "runtime/time/date_time.h"
#include "tests/ooxml/support/docx_fixture.h"

namespace zo::test {
namespace {

/// What a field that holds `value` is written as after it has read `text`.
template <class T>
std::string reread(const auto& form, std::string_view text, T value) {
    form.bLit(text, value);
    std::string buffer;
    return std::string(form.Texte(value, buffer).value_or("(nothing)"));
}

TEST(Units, ConvertBetweenTwipsEmuAndMicrometres) {
    for (const auto& [twips, microns] : {std::pair(0, 0), {720, 12698}, {11906, 209982}, {-720, -12698}}) {
        EXPECT_EQ(nTwipsVersMicrons(twips), microns);
        EXPECT_EQ(nMicronsVersTwips(microns), twips);
    }
    EXPECT_EQ(nTwipsVersMicrons(INT32_MAX), INT32_MAX);
    EXPECT_EQ(nEmuVersMicrons(914400 + 35), 25400);
    EXPECT_EQ(dConvertitMesure(LitMesure("1in"), EUnite::Mm), 25.399999618530273);
}

TEST(Units, ReadAngles) {
    for (const char* halfTurn : {"180", "180deg", "200grad", "0.5turn", "11796480fd", "3.14159265359rad", "0.5turn ",
                                 "3.14159265359rad\t", "3.14159265359 rad", "200 grad", "0.5\tturn", "11796480 fd "}) {
        EXPECT_NEAR(LitAngle(halfTurn), std::numbers::pi, 1e-9) << halfTurn;
    }
}

TEST(Forms, ReadMeasuresWithOrWithoutAUnit) {
    const std::pair<const char*, const char*> twips[] = {
        {"2.5cm", "1417"}, {"-25mm", "-1417"}, {"12pt", "240"},   {"1pc", "240"},
        {"1pi", "240"},    {"7.9", "7"},       {"50%", "50"},     {"1e30in", "2147483647"},
        {"16px", "240"},   {"2.5cm ", "1417"}, {"12pt\t", "240"}, {" 1in\r\n", "1440"},
    };
    for (const auto& [in, out] : twips) EXPECT_EQ(reread(kTwips, in, 5), out) << in;
    // A whole number of twips, 9.5in, that the conversion would otherwise leave a last binary digit short of.
    EXPECT_EQ(reread(kTwips, "24.13cm", 5), "13680");
    EXPECT_EQ(reread(kTwips, "-241.3mm", 5), "-13680");
    CLongueur<uint32_t> kept;
    ASSERT_TRUE(kTwips.bLit("24.13cm", kept));
    EXPECT_EQ(uint32_t{kept}, 13680u);
    EXPECT_EQ(reread(kDemiPoints, "24", 0u), "24");
    EXPECT_EQ(reread(kDemiPoints, "10.5pt", 0u), "21");
    const std::pair<const char*, const char*> emu[] = {
        {"0.5cm", "180000"}, {"1in", "914400"},    {"0.3in", "274320"},  {"-3in", "-2743200"}, {"1pt", "12700"},
        {"1pc", "152400"},   {"25.4mm", "914400"}, {"-63500", "-63500"}, {"96px", "914400"},
    };
    for (const auto& [in, out] : emu) EXPECT_EQ(reread(kEmu, in, int64_t{0}), out) << in;
}

TEST(MeasureTable, NumbersEachMeasureOnceToTheBitUpToItsCapacity) {
    CTableMesures table(4);
    const STMesure measures[] = {{EUnite::Cm, 2.5}, {EUnite::Mm, 2.5}, {EUnite::Cm, 0.1 + 0.2}, {EUnite::Cm, -0.0}};
    for (uint32_t number = 1; const STMesure& measure : measures) {
        EXPECT_EQ(table.nNumero(measure), number) << number;
        const STMesure kept = table.Mesure(number++);
        EXPECT_EQ(kept.unite, measure.unite);
        EXPECT_EQ(std::bit_cast<uint64_t>(kept.valeur), std::bit_cast<uint64_t>(measure.valeur));
    }
    EXPECT_EQ(table.nNumero({EUnite::Cm, 0.3}), 0u) << "full, and 0.3 is not 0.1 + 0.2";
    EXPECT_EQ(table.nNumero({EUnite::Cm, 0.0}), 0u) << "nor 0 -0";
    for (uint32_t number = 1; const STMesure& measure : measures) EXPECT_EQ(table.nNumero(measure), number++);
}

TEST(MeasureTable, NumbersANewMeasureOnceNoOneHoldsAnother) {
    CTableMesures table(2);
    const uint32_t cm = table.nNumero({EUnite::Cm, 2.5}), mm = table.nNumero({EUnite::Mm, 1});
    const STMesure points{EUnite::Point, 3};
    EXPECT_EQ(table.nNumero(points), 0u) << "full";
    table.Retient(cm);
    table.Relache(cm);
    EXPECT_EQ(table.nNumero(points), 0u) << "a copy still holds 2.5cm";
    table.Relache(cm);
    const uint32_t pt = table.nNumero(points);
    ASSERT_NE(pt, 0u);
    EXPECT_EQ(table.Mesure(pt).unite, EUnite::Point);
    EXPECT_EQ(table.Mesure(mm).unite, EUnite::Mm);
    EXPECT_EQ(table.nNumero({EUnite::Cm, 2.5}), 0u) << "2.5cm left, and its room was taken";
    table.Relache(mm);
    table.Relache(pt);
    EXPECT_EQ(table.nTaille(), 0u);
    EXPECT_EQ(table.nNumero({EUnite::Cm, 2.5}), 1u) << "afresh";
}

// A length copied into another document, onto the clipboard or into an undo step holds its measure of its own: the
// number is not given to another measure while a copy holds it. A length moved from is still written as it was read.
TEST(MeasureTable, KeepsAMeasureForEveryCopyOfItsLength) {
    const size_t held = nMesuresLuesTenues();
    auto read = std::make_unique<CLongueur<int32_t>>();
    ASSERT_TRUE(kTwips.bLit("2.5cm", *read));
    CLongueur<int32_t> copied = *read, assigned, moved = std::move(*read), movedFrom = copied, movedTo;
    assigned = copied;
    movedTo = std::move(movedFrom);
    std::string buffer;
    EXPECT_EQ(kTwips.Texte(*read, buffer), "2.5cm") << "moved from";
    read.reset();
    // Assigned to itself, the one length that holds a measure keeps it, and no other measure takes its number.
    CLongueur<int32_t> other, third;
    ASSERT_TRUE(kTwips.bLit("3.5cm", other));
    other = std::as_const(other);
    ASSERT_TRUE(kTwips.bLit("4.5cm", third));
    EXPECT_EQ(nMesuresLuesTenues(), held + 3);
    for (const CLongueur<int32_t>* length : {&copied, &assigned, &moved, &movedFrom, &movedTo})
        EXPECT_EQ(kTwips.Texte(*length, buffer), "2.5cm");
    EXPECT_EQ(kTwips.Texte(other, buffer), "3.5cm");
    EXPECT_EQ(kTwips.Texte(third, buffer), "4.5cm");
    copied = assigned = moved = movedFrom = movedTo = other = third = 7;
    EXPECT_EQ(nMesuresLuesTenues(), held) << "given values, they hold none";
}

// A process that reads documents all its life, as a server does, writes each back with the measures it was read in,
// however many it read before: 70,000 measures in all here, in documents that are closed once read.
TEST(MeasureTable, GivesEveryDocumentThatAProcessReadsItsMeasuresBack) {
    // In a process of its own, started afresh, so that the lengths of other tests do not count.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto readMany = [] {
        for (int document = 0; document < 100; ++document) {
            std::string body;
            for (int i = 0; i < 700; ++i) {
                body +=
                    R"(<w:p><w:pPr><w:ind w:left=")" + std::to_string(document * 700 + i) + R"(.5pt"/></w:pPr></w:p>)";
            }
            Docx(body).open();
        }
        EXPECT_EQ(nMesuresLuesTenues(), 0u) << "nothing is left of the documents once they are closed";
        const auto package = Docx(R"(<w:p><w:pPr><w:ind w:left="2.54cm" w:right="0.333in"/></w:pPr></w:p>)").open();
        const std::string saved = Saved(*package)["word/document.xml"];
        EXPECT_NE(saved.find(R"(<w:ind w:left="2.54cm" w:right="0.333in"/>)"), std::string::npos) << saved;
    };
    EXPECT_EXIT((readMany(), _Exit(testing::Test::HasFailure())), testing::ExitedWithCode(0), "");
}

// Documents are read and saved on threads of their own. Each thread here reads lengths in measures of its own and in
// measures that all of them read, so that they number new measures at the same time and find those another numbered.
TEST(MeasureTable, IsSharedByLengthsReadOnSeveralThreadsAtOnce) {
    constexpr int kThreads = 4, kLengths = 200;
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.emplace_back([thread] {
            for (int i = 0; i < kLengths; ++i) {
                for (const std::string& text :
                     {std::to_string(i) + ".25pt", std::to_string(thread * kLengths + i) + ".75mm"}) {
                    EXPECT_EQ(reread(kTwips, text, CLongueur<int32_t>()), text);
                }
            }
        });
    }
}

TEST(Forms, LeaveAFieldAloneWhenTheTextIsBad) {
    for (const char* bad : {"", "x", "-1", "4294967296", "1e10"}) EXPECT_EQ(reread(kNaturel, bad, 5u), "5") << bad;
    for (const char* beyond : {"99999999999999999999", "-99999999999999999999", "1e30"})
        EXPECT_EQ(reread(kNaturel, beyond, int64_t{5}), "5") << beyond;
    for (const char* bad : {"", "x", "in", "NaN", "-", "0x10"}) EXPECT_EQ(reread(kEmu, bad, int64_t{5}), "5") << bad;
    EXPECT_EQ(reread(kPourcentage, "%", 5.0f), "5000");
    for (const char* bad : {"", "x", "pt", "-in"}) {
        EXPECT_EQ(reread(kTwips, bad, 5), "5") << bad;
        EXPECT_EQ(reread(kEmu, bad, int64_t{5}), "5") << bad;
    }
    EXPECT_EQ(reread(kReglesHauteur, "Exact", ERegleHauteur::Auto), "auto");
    EXPECT_EQ(reread(kReglesHauteur, "Exact", ERegleHauteur::Aucune), "(nothing)");
    EXPECT_EQ(reread(kReglesHauteur.LuSinon(ERegleHauteur::Exacte), "x", ERegleHauteur::Auto), "exact");
    EXPECT_EQ(reread(kReglesHauteur.EcritSinon(ERegleHauteur::Auto), "x", ERegleHauteur::Aucune), "auto");
}

TEST(Forms, ReadEverySpellingOfAValue) {
    for (const char* on : {"1", "TRUE", "t", "T", "on", " 1 ", "\ttrue\n"})
        EXPECT_EQ(reread(kNaturel, on, false), "1") << on;
    for (const char* off : {"0", "false", "off", ""}) EXPECT_EQ(reread(kNaturel, off, true), "0") << off;
    for (const char* half : {"50000", "50%", "50.0", "50.000000%"})
        EXPECT_EQ(reread(kPourcentage, half, 0.0f), "50000");
    // A Strict part takes a per cent with its sign, and no more decimals than the thousandths need.
    std::string buffer;
    for (const auto& [thousandths, strict] : {std::pair(50000, "50%"),
                                              {12500, "12.5%"},
                                              {33333, "33.333%"},
                                              {-500, "-0.5%"},
                                              {-120050, "-120.05%"},
                                              {0, "0%"}}) {
        EXPECT_EQ(kPourcentage.Texte(static_cast<float>(thousandths) / 1000, buffer, true), strict);
    }
    EXPECT_EQ(reread(kHexa, "1f0e0x", uint16_t{0}), "F0E0");
    EXPECT_EQ(reread(kJustifications, "end", EJustification::Gauche), "right");
}

// What each form reads, for the kinds of field that attributes fill. An integer is the whole part of the number that
// the text begins with, after blanks, as the host converts a text; no text without one, nor a number beyond the field,
// changes the field (5 here). A measure is read as a real, as its unit says, and cut to what the field holds.
TEST(Forms, ReadOnlyWhatTheirFieldCanHold) {
    using Read = std::function<std::string(std::string_view)>;
    const Read int32 = [](std::string_view text) { return reread(kNaturel, text, int32_t{5}); };
    const Read uint32 = [](std::string_view text) { return reread(kNaturel, text, uint32_t{5}); };
    const Read int64 = [](std::string_view text) { return reread(kNaturel, text, int64_t{5}); };
    const Read onOff = [](std::string_view text) {
        const std::string fromOff = reread(kNaturel, text, false);
        return fromOff == reread(kNaturel, text, true) ? fromOff : "(kept)";
    };
    const Read twips = [](std::string_view text) { return reread(kTwips, text, int32_t{5}); };
    const Read unsignedTwips = [](std::string_view text) { return reread(kTwips, text, uint32_t{5}); };
    const Read halfPoints = [](std::string_view text) { return reread(kDemiPoints, text, uint32_t{5}); };
    const Read byte = [](std::string_view text) { return reread(kHexa, text, uint8_t{5}); };
    const struct {
        const Read& read;
        const char *text, *written;
    } cases[] = {
        {int32, "+7", "7"},
        {int32, " 7\t\r\n", "7"},
        {int32, "007", "7"},
        {int32, "-0", "0"},
        {int32, "-2147483648", "-2147483648"},
        {int32, "2147483648", "5"},
        {int32, "-2147483649", "5"},
        {int32, "1e3", "1000"},
        {int32, "-2.5E2", "-250"},
        {int32, "7.9", "7"},
        {int32, "150%", "150"},
        {int32, "1e10", "5"},
        {int32, "+-5", "5"},
        {int32, "- 5", "5"},
        {int32, "", "5"},
        {int32, "x", "5"},
        {int32,
         "\xC2\xA0"
         "7",
         "5"},
        {uint32, "4294967295", "4294967295"},
        {uint32, "+0", "0"},
        {uint32, "-1", "5"},
        {uint32, "4294967296", "5"},
        {int64, "-9000000000000000000", "-9000000000000000000"},
        {int64, "99999999999999999999", "5"},
        {int64, "1e30", "5"},
        {onOff, "on", "1"},
        {onOff, " TRUE ", "1"},
        {onOff, "t", "1"},
        {onOff, "off", "0"},
        {onOff, "yes", "0"},
        {onOff, "", "0"},
        {twips, " 720 ", "720"},
        {twips, "-5", "-5"},
        {twips, "1e3", "1000"},
        {twips, "7.9", "7"},
        {twips, "99999999999", "2147483647"},
        {twips, "-99999999999", "-2147483648"},
        {unsignedTwips, "-5", "0"},
        {unsignedTwips, "-1in", "0"},
        {unsignedTwips, "99999999999", "4294967295"},
        {halfPoints, "-4", "0"},
        {halfPoints, "12pt", "24"},
        {byte, "ff", "FF"},
        {byte, "1FF", "FF"},
        {byte, "10000000000000000000000AB", "AB"},
        {byte, "0x1234567890ABCDEF1234567890abcdef", "EF"},
        {byte, "zz", "05"},
        {byte, "", "05"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.read(c.text), c.written) << '"' << c.text << '"';
}

// Ids that name the same range key alike, whether their digits are taken as written or read as a number; any other
// text is its own key.
TEST(Forms, KeyAnIdByTheNumberThatItIs) {
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0"},
        {"7", "7"},
        {"07", "7"},
        {"00", "0"},
        {"-0", "0"},
        {"+7", "7"},
        {" 7 ", "7"},
        {"-12", "-12"},
        {"123456789012345678", "123456789012345678"},
        {"0123456789012345678", "123456789012345678"},
        {"1234567890123456789", "1234567890123456789"},
        {"9223372036854775807", "9223372036854775807"},
        {"99999999999999999999", "99999999999999999999"},
        {"7a", "7a"},
        {"7.0", "7.0"},
        {"", ""},
        {"x", "x"},
    };
    for (const auto& [id, key] : cases) EXPECT_EQ(sCleIdentifiant(id), key) << '"' << id << '"';
}

// A revision's date is read in UTC, its day kept within its month as the date's setters keep it; one that is no date
// is the empty date, whatever parts of it were read.
TEST(Forms, ReadADateInUniversalTime) {
    const STDateHeure kept = STDateHeure::De(2024, 2, 29, 10, 20, 30);
    for (const auto& [text, date] : {std::pair("2024-02-29T10:20:30Z", kept),
                                     {" 2024-02-29T12:20:30+02:00 ", kept},
                                     {"2024-02-30T10:20:30Z", kept},
                                     {"2024-13-01T10:00:00Z", STDateHeure()},
                                     {"0000-01-01", STDateHeure()},
                                     {"soon", STDateHeure()}}) {
        EXPECT_EQ(LitDateAttribut(text), date) << text;
    }
}

TEST(StyleMap, KeepsOneEntryANameInTheOrderGiven) {
    CDictionnaireStyle style;
    style.LitStyleCSS("z-index: 2;\n Width:1pt;flag;top :a:b;gone:1;");
    style.SetStyleMesurePoints("WIDTH", 12.5);
    style.RetireProprieteStyle("Gone");
    style.SetProprieteStyle("empty", "");
    EXPECT_EQ(style.sGetTexte(), "z-index:2;Width:12.50pt;top :a:b;empty:");
    EXPECT_EQ(style.szGetProprieteStyle("Z-Index"), "2");
    EXPECT_EQ(style.szGetProprieteStyle("top"), std::nullopt);
    // A property of no value is read back from what is written, as a name alone would not be.
    CDictionnaireStyle reread;
    reread.LitStyleCSS(style.sGetTexte());
    EXPECT_EQ(reread.szGetProprieteStyle("empty"), "");
    EXPECT_EQ(reread.sGetTexte(), style.sGetTexte());

    CDictionnaireStyle quoted;
    quoted.LitStyleCSS(R"(font-family:"A;B";width:1pt;font:'C;D' 2pt)");
    EXPECT_EQ(quoted.sGetTexte(), R"(font-family:"A;B";width:1pt;font:'C;D' 2pt)");
    EXPECT_EQ(quoted.szGetProprieteStyle("width"), "1pt");

    // A quote that is never closed quotes nothing, and one within a word, as in a name, opens no quoted text, even
    // when a later quote would close it.
    for (const std::string_view text :
         {"mso-next-textbox:#Ann's_x0020_box;width:1pt;font:\"A;B\"", "font:\"A;width:1pt;x:'", "font:'\"A;width:1pt",
          "mso-next-textbox:#Ann's_x0020_box;width:1pt;font:'A;B'",
          "font:2pt 'A;B','C';x:#Ann's;z:url('a;b');width:1pt;y:Bob's"}) {
        CDictionnaireStyle unclosed;
        unclosed.LitStyleCSS(text);
        EXPECT_EQ(unclosed.szGetProprieteStyle("width"), "1pt") << text;
        EXPECT_EQ(unclosed.sGetTexte(), text);
    }
}

struct RedTheme final : CElementDecrit<RedTheme, ETypeElement::PartieTheme, CPartieOOXML, ISchemaCouleurs> {
    std::optional<uint32_t> CouleurDuSchema(ECouleurTheme) const override { return 0x0000FF; }
};

TEST(ThemeColours, AreTintedOrShaded) {
    const auto package = newPackage();
    package->pclRemplaceTheme(*Cree<RedTheme>());
    const std::pair<STCouleurOOXML, uint32_t> cases[] = {
        {{7, ECouleurTheme::Aucune, 0x80}, 7},
        {{7, ECouleurTheme::Accent1}, 0x0000FF},
        {{7, ECouleurTheme::Accent1, 0x66, 0x10}, 0x9999FF},
        {{7, ECouleurTheme::Accent1, STCouleurOOXML::kSansNuance, 0x66}, 0x000066},
    };
    for (auto [colour, expected] : cases) {
        ResoutCouleurTheme(colour, *package->pclGetPartieDocument());
        // The conversion back from lightness cuts each channel.
        for (const int shift : {0, 8, 16}) EXPECT_NEAR(colour.nAffichee() >> shift & 0xFF, expected >> shift & 0xFF, 1);
    }

    // A stored colour within a step of every channel of what the theme gives is the producer's rounding of it, and
    // is shown; two steps off, it is another colour, and the theme's is shown.
    STCouleurOOXML far{7, ECouleurTheme::Accent1, 0x66};
    ResoutCouleurTheme(far, *package->pclGetPartieDocument());
    const uint32_t theme = far.nAffichee();
    ASSERT_NE(theme, 7u);
    for (const auto& [stored, shown] :
         {std::pair{theme - 0x010100, theme - 0x010100}, std::pair{theme - 0x020000, theme}, std::pair{theme, theme}}) {
        STCouleurOOXML colour{stored, ECouleurTheme::Accent1, 0x66};
        ResoutCouleurTheme(colour, *package->pclGetPartieDocument());
        EXPECT_EQ(colour.nAffichee(), shown) << std::hex << stored;
        EXPECT_EQ(colour.couleur, stored);
    }
}

// Most text boxes stand in a branch of an alternate content, beside a fallback that the file also holds.
TEST(ThemeColours, AreResolvedAgainInEveryBranchOfAnAlternateContent) {
    const std::string run = R"(<w:r><w:rPr><w:color w:val="000000" w:themeColor="accent1"/></w:rPr></w:r>)";
    const std::string box = "<w:txbxContent><w:p>" + run + "</w:p></w:txbxContent>";
    const auto package =
        Docx(R"(<w:p><w:r><mc:AlternateContent><mc:Choice Requires="wps"><w:drawing><wp:inline>)"
             R"(<wp:docPr id="1" name="n"/><a:graphic><a:graphicData uri="u"><wps:wsp><wps:txbx>)" +
             box + "</wps:txbx></wps:wsp></a:graphicData></a:graphic></wp:inline></w:drawing></mc:Choice>" +
             R"(<mc:Fallback><w:pict><v:shape><v:textbox>)" + box +
             "</v:textbox></v:shape></w:pict></mc:Fallback></mc:AlternateContent></w:r></w:p>")
            .open();
    package->pclRemplaceTheme(*Cree<RedTheme>());
    for (const char* branch : {"Choice", "Fallback"}) {
        const CElementOOXML* properties = findNamed(*findNamed(*package->pclGetPartieDocument(), branch), "rPr");
        ASSERT_NE(properties, nullptr) << branch;
        EXPECT_EQ(properties->pclEn<CElementW_rPr>()->couleur.nAffichee(), 0x0000FFu) << branch;
    }
}

}  // namespace
}  // namespace zo::test
