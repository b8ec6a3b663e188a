// tests/ooxml/wordml/settings_test.cpp: the settings and the font table.
#include "ooxml/wordml/settings/settings.h"

#include "ooxml/values/units.h"
#include "ooxml/wordml/settings/font_table.h"
#include "runtime/errors/error.h"
#include "tests/ooxml/support/docx_fixture.h"

namespace zo::test {
namespace {

using testing::HasSubstr;

// A new document answers 12698 microns, just short of half an inch (12700), for its default tab
// stop.
TEST(Settings, HaveDefaultsInANewDocument) {
    const auto package = newPackage();
    EXPECT_EQ(package->nGetTabulationDefaut(), 12698);
    EXPECT_FALSE(package->bSuiviRevisions());
    EXPECT_FALSE(package->bEntetesPairesImpaires());
    // No font table is made for a new document, so callers of piGetTablePolices must expect null.
    EXPECT_EQ(package->piGetTablePolices(), nullptr);
    package->SetEntetesPairesImpaires(true);
    // The even-header element has to stand before w:compat, which a new document already carries
    // with compatibility mode 15.
    EXPECT_THAT(Saved(*package)["word/settings.xml"],
                HasSubstr(R"(<w:evenAndOddHeaders w:val="1"/><w:compat><w:compatSetting w:name="compatibilityMode" )"
                          R"(w:uri="http://schemas.microsoft.com/office/word" w:val="15"/></w:compat>)"));
}

// A package opened without settings still answers the default tab stop, but it is not given the
// compatibility mode of a new document: a mode that the file never stated would appear on saving.
TEST(Settings, AreMadeEmptyForADocumentThatHasNone) {
    const auto package = Docx().open();
    EXPECT_EQ(package->nGetTabulationDefaut(), 12698);
    const std::string settings = Saved(*package)["word/settings.xml"];
    // The text ends with the last namespace declaration followed by the closing of the same tag,
    // so the root element has no children at all.
    EXPECT_THAT(settings, testing::EndsWith(R"(/relationships"/>)"));
    EXPECT_THAT(settings, testing::Not(HasSubstr("compat")));
}

TEST(Settings, AreKeptInOrderAndEvenHeadersGoWhereTheSchemaWants) {
    // The settings are cut in two at the place where w:evenAndOddHeaders belongs, so one
    // concatenation below checks both its position and that its neighbours are untouched. The bare
    // w:trackRevisions counts as on and is written back without a value.
    const std::string before = R"(<w:zoom w:percent="90"/><w:trackRevisions/><w:defaultTabStop w:val="567"/>)"
                               R"(<w:hyphenationZone w:val="425"/>)";
    const std::string after =
        R"(<w:characterSpacingControl w:val="doNotCompress"/><w:compat><w:useFELayout/></w:compat>)";
    const auto package = Docx().with(ETypeElement::PartieSettings, before + after).open();
    EXPECT_TRUE(package->bSuiviRevisions());
    // The 567 twips of the file are about one centimetre and are answered as 10000 microns.
    EXPECT_EQ(package->nGetTabulationDefaut(), 10000);

    package->SetEntetesPairesImpaires(true);
    const Saved saved(*package);
    EXPECT_THAT(saved["word/settings.xml"], HasSubstr(before + R"(<w:evenAndOddHeaders w:val="1"/>)" + after));
    EXPECT_TRUE(saved.reopen()->bEntetesPairesImpaires());
    package->SetEntetesPairesImpaires(false);
    // Turning the setting off removes the element instead of writing a value of 0, which gives
    // back exactly the text that was read.
    EXPECT_THAT(Saved(*package)["word/settings.xml"], HasSubstr(before + after));
}

// A file that gives the setting twice has it off only once both are gone.
TEST(Settings, TurnEvenHeadersOffWhereTheFileGivesThemTwice) {
    // One element says it by its mere presence and the other by its value. Removing only one of
    // them would leave the other to answer true.
    const std::string twice = R"(<w:evenAndOddHeaders/><w:evenAndOddHeaders w:val="1"/>)";
    const auto package = Docx().with(ETypeElement::PartieSettings, twice).open();
    ASSERT_TRUE(package->bEntetesPairesImpaires());
    package->SetEntetesPairesImpaires(false);
    EXPECT_FALSE(package->bEntetesPairesImpaires());
    EXPECT_THAT(Saved(*package)["word/settings.xml"], testing::Not(HasSubstr("evenAndOddHeaders")));
}

TEST(Settings, KeepTheUnitOfTheDefaultTabStop) {
    const std::string stop = R"(<w:defaultTabStop w:val="1.25cm"/>)";
    const auto package = Docx().with(ETypeElement::PartieSettings, stop).open();
    // At 1440 twips to 2.54 cm, 1.25 cm is 708.66 twips; the expected 708 drops the fraction.
    EXPECT_EQ(package->nGetTabulationDefaut(), nTwipsVersMicrons(708));
    // The measure is written in the unit of the file: turning it into twips on saving would lose
    // that fraction.
    EXPECT_THAT(Saved(*package)["word/settings.xml"], HasSubstr(stop));
}

TEST(FontTable, AnswersTheLastFontOfAName) {
    const std::string arial =
        R"(<w:font w:name="Arial"><w:altName w:val="Helv"/><w:panose1 w:val="020B0604020202020204"/>)"
        R"(<w:charset w:val="EE" w:characterSet="windows-1250"/><w:family w:val="swiss"/>)"
        R"(<w:notTrueType w:val="1"/>)"
        R"(<w:pitch w:val="variable"/><w:sig w:usb0="E0002AFF"/></w:font>)";
    // The first Arial is empty and the second is full, so getting the full one back shows that the
    // later entry wins.
    const auto package =
        Docx()
            .with(ETypeElement::PartieFontTable, R"(<w:font w:name="Arial"/>)" + arial +
                                                     R"(<w:font w:name="Odd"><w:family w:val="Swiss"/></w:font>)" +
                                                     R"(<w:font><w:charset w:val="02"/></w:font>)")
            .open();
    CXError error;
    // The questions go to a clone, so the lookup by name must work in a copied table as well as in
    // the one that was read. The references below point into this clone and last no longer than it
    // does.
    const auto clone = package->pclClone(error, nullptr);
    const ITablePolices& fonts = *clone->piGetTablePolices();
    // Names are compared by case: "arial" does not find "Arial".
    EXPECT_EQ(fonts.piCherchePolice(u"arial"), nullptr);

    const IPoliceDocument& font = *fonts.piCherchePolice(u"Arial");
    EXPECT_EQ(xmlOf(font), arial);
    // The character set EE is 238, the East European one, whose code page is 1250.
    EXPECT_EQ(font.nGetPageCode(), 1250u);
    EXPECT_EQ(font.nGetFamille(), EFamillePoliceDocument::Suisse);
    EXPECT_EQ(font.nGetPas(), EPasPoliceDocument::Variable);
    EXPECT_TRUE(font.bEstPasTrueType());

    const IPoliceDocument& odd = *fonts.piCherchePolice(u"Odd");
    // A font that gives no character set answers 1 as its code page, the same answer as for a set
    // that is not known.
    EXPECT_EQ(odd.nGetPageCode(), 1u);
    EXPECT_EQ(odd.nGetFamille(), EFamillePoliceDocument::Auto);
    EXPECT_FALSE(odd.bEstPasTrueType());
    // A font without a name is found by the empty name, as a run whose face is set to nothing names it.
    ASSERT_NE(fonts.piCherchePolice(u""), nullptr);
    // The nameless font has character set 02, the symbol set, which is answered as code page 42.
    EXPECT_EQ(fonts.piCherchePolice(u"")->nGetPageCode(), 42u);
}

// Each family and pitch is known by its first letters, compared by case; any other text is the default.
TEST(FontTable, TellsTheFamilyAndThePitchByTheirFirstLetters) {
    using enum EFamillePoliceDocument;
    // The last two rows are the traps: "Swiss" fails on its capital, and "s" alone is too short to
    // tell script from swiss, so both give Auto.
    const std::pair<const char*, EFamillePoliceDocument> families[] = {
        {"auto", Auto},     {"decorative", Decorative}, {"modern", Moderne}, {"roman", Romaine},
        {"script", Script}, {"swiss", Suisse},          {"Swiss", Auto},     {"s", Auto},
    };
    for (const auto& [family, expected] : families) {
        const auto package = Docx()
                                 .with(ETypeElement::PartieFontTable,
                                       sFormate(R"(<w:font w:name="F"><w:family w:val="%s"/></w:font>)", family))
                                 .open();
        EXPECT_EQ(package->piGetTablePolices()->piCherchePolice(u"F")->nGetFamille(), expected) << family;
    }
    // The unknown text here is "Fixed", whose capital makes it fall back to the default pitch.
    const std::pair<const char*, EPasPoliceDocument> pitches[] = {
        {"fixed", EPasPoliceDocument::Fixe},
        {"variable", EPasPoliceDocument::Variable},
        {"default", EPasPoliceDocument::Defaut},
        {"Fixed", EPasPoliceDocument::Defaut},
    };
    for (const auto& [pitch, expected] : pitches) {
        const auto package = Docx()
                                 .with(ETypeElement::PartieFontTable,
                                       sFormate(R"(<w:font w:name="F"><w:pitch w:val="%s"/></w:font>)", pitch))
                                 .open();
        EXPECT_EQ(package->piGetTablePolices()->piCherchePolice(u"F")->nGetPas(), expected) << pitch;
    }
}

// A character set that is no hexadecimal number names no known set, and is written back as the file gave it.
TEST(FontTable, KeepsACharacterSetAsItWasRead) {
    // The page code comes from w:val alone: a row with only w:characterSet still gives 1. A1 is
    // 161, the Greek set, hence 1253. 1A1 is 417, too large for one byte, and gives 1 where
    // keeping only its low byte would wrongly give 1253. A number that is understood is written
    // back as two digits, so 0x02 becomes 02 and 000A1 becomes A1.
    const struct {
        const char* charset;
        const char* written;  ///< Null when it is written as it was read.
        uint32_t codePage;
    } cases[] = {
        {R"(<w:charset w:val="zz"/>)", nullptr, 1},
        {R"(<w:charset w:val=""/>)", nullptr, 1},
        {R"(<w:charset/>)", nullptr, 1},
        {R"(<w:charset w:characterSet="windows-1252"/>)", nullptr, 1},
        {R"(<w:charset w:val="ANSI" w:characterSet="windows-1252"/>)", nullptr, 1},
        {R"(<w:charset w:val="A1"/>)", nullptr, 1253},
        {R"(<w:charset w:val="0x02"/>)", R"(<w:charset w:val="02"/>)", 42},
        {R"(<w:charset w:val="1A1"/>)", nullptr, 1},
        {R"(<w:charset w:val="000A1"/>)", R"(<w:charset w:val="A1"/>)", 1253},
    };
    for (const auto& c : cases) {
        // The whole font element is built around the character set, for the input and for the
        // expected output, so a stray attribute or child added on saving would fail the match.
        const auto font = [](const char* charset) {
            return std::string(R"(<w:font w:name="F">)") + charset + "</w:font>";
        };
        const auto package = Docx().with(ETypeElement::PartieFontTable, font(c.charset)).open();
        EXPECT_EQ(package->piGetTablePolices()->piCherchePolice(u"F")->nGetPageCode(), c.codePage) << c.charset;
        EXPECT_THAT(Saved(*package)["word/fontTable.xml"], HasSubstr(font(c.written ? c.written : c.charset)))
            << c.charset;
    }
}

// A face name is one name, commas and all, and the fonts that a document embeds come back from a plain open and save.
TEST(FontTable, FindsANameWholeAndKeepsTheFontsItEmbeds) {
    // The name joins a comma, an escaped ampersand and a character outside the basic plane, which
    // takes two UTF-16 units in memory and must come back as one character in the file.
    const std::string font =
        R"(<w:font w:name="Foo, Bar &amp; 😀"><w:altName w:val="Foo"/><w:charset w:val="00"/>)"
        R"(<w:embedRegular r:id="rId1" w:fontKey="{0A1B}"/><w:embedBold r:id="rId2" w:subsetted="1"/></w:font>)";
    const auto package = Docx()
                             .with(ETypeElement::PartieFontTable, font)
                             .entry("word/fonts/font1.odttf", "regular")
                             .entry("word/fonts/font2.odttf", "bold")
                             .relate("word/fontTable.xml", "font", "fonts/font1.odttf", "rId1")
                             .relate("word/fontTable.xml", "font", "fonts/font2.odttf", "rId2")
                             .open();
    const ITablePolices& fonts = *package->piGetTablePolices();
    // "Foo" is both the text before the comma and the alternative name, and neither of them finds
    // the font.
    EXPECT_EQ(fonts.piCherchePolice(u"Foo"), nullptr);
    // Only a font that lacks a name answers to the empty one, and this table has none.
    EXPECT_EQ(fonts.piCherchePolice(u""), nullptr);
    ASSERT_NE(fonts.piCherchePolice(u"Foo, Bar & \U0001F600"), nullptr);
    EXPECT_EQ(fonts.piCherchePolice(u"Foo, Bar & \U0001F600")->nGetPageCode(), 0u);

    const Saved saved(*package);
    EXPECT_THAT(saved["word/fontTable.xml"], HasSubstr(font));
    EXPECT_EQ(saved["word/fonts/font1.odttf"], "regular");
    EXPECT_EQ(saved["word/fonts/font2.odttf"], "bold");
    // The fonts are tied to their parts by relationship identifiers, so these must stay as they
    // were: with rId2 renumbered, the r:id of w:embedBold would point nowhere.
    EXPECT_THAT(saved["word/_rels/fontTable.xml.rels"], HasSubstr(R"(Id="rId2" Type=")"));
}

}  // namespace
}  // namespace zo::test
