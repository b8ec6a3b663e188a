// tests/ooxml/wordml/properties/direct_format_test.cpp: run properties, paragraph properties and borders through their
// model interfaces.
#include <set>

#include "ooxml/wordml/formatting/character_format_value.h"
#include "ooxml/wordml/properties/paragraph_properties.h"
#include "ooxml/wordml/properties/tabs.h"
#include "runtime/errors/messages.h"
#include "runtime/scope_exit.h"
#include "tests/ooxml/support/xml_fixture.h"

namespace zo::test {
namespace {

using RunProperties = Parsed<CElementW_rPr>;
using Property = EProprieteCaractere;

// Drives run properties, paragraph properties, tab stops, borders and shadings through their
// setters and getters, and checks the outcome both on the object and in the XML it writes. Many
// tests walk a table of cases: a small fragment is parsed into a fixture, changed through the
// model, then compared as text or parsed again. Whether a property is set is checked apart from
// its value, because a getter also answers for a property that is not there. Where calls build on
// each other, as in clearing and restoring, their order is part of what is tested.
TEST(DirectFormat, EachPropertyIsSetWrittenAndReadBack) {
    const struct {
        Property property;
        ValeurCaractere value;
        std::string xml;
    } cases[] = {
        {Property::PoliceAscii, CXString(u"A"), R"(<w:rFonts w:ascii="A"/>)"},
        {Property::PoliceHAnsi, CXString(u"H"), R"(<w:rFonts w:hAnsi="H"/>)"},
        {Property::PoliceCs, CXString(u"C"), R"(<w:rFonts w:cs="C"/>)"},
        {Property::PoliceAsieEst, CXString(u"E"), R"(<w:rFonts w:eastAsia="E"/>)"},
        {Property::Taille, 11.5, R"(<w:sz w:val="23"/>)"},
        {Property::Gras, true, R"(<w:b w:val="1"/>)"},
        {Property::Italique, true, R"(<w:i w:val="1"/>)"},
        {Property::Majuscules, true, R"(<w:caps w:val="1"/>)"},
        {Property::PetitesMajuscules, true, R"(<w:smallCaps w:val="1"/>)"},
        {Property::Soulignement, ESoulignement::DoubleVague, R"(<w:u w:val="wavyDouble" w:color="auto"/>)"},
        {Property::CouleurSoulignement, CouleurRVB(255, 0, 0), R"(<w:u w:val="none" w:color="FF0000"/>)"},
        {Property::Couleur, CouleurRVB(1, 2, 3), R"(<w:color w:val="010203"/>)"},
        {Property::Surlignage, CouleurRVB(0, 128, 128), R"(<w:highlight w:val="darkCyan"/>)"},
        {Property::PositionVerticale, EPositionVerticale::Indice, R"(<w:vertAlign w:val="subscript"/>)"},
        {Property::Barre, true, R"(<w:strike w:val="1"/>)"},
        {Property::Langue, CXString(u"de"), R"(<w:lang w:val="de" w:eastAsia="de" w:bidi="de"/>)"},
        {Property::Trame, true, R"(<w:shd w:val="nil" w:color="auto" w:fill="auto"/>)"},
        {Property::Style, CXString(u"É"), R"(<w:rStyle w:val="É"/>)"},
        {Property::Cache, true, R"(<w:vanish w:val="1"/>)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        // A fresh element for each case lets the comparison with the whole XML show that the
        // setter wrote this property and nothing beside it.
        const RunProperties set("<w:rPr/>");
        EXPECT_FALSE(set->bEstDefini(c.property));
        // An unset property must still answer with the alternative that its set value uses, so
        // that a caller can pick the type from the property alone.
        EXPECT_EQ(set->GetValeurCaractere(c.property).index(), c.value.index());
        set->SetValeurCaractere(c.property, c.value);
        // Sizes are written in half-points, so 11.5 becomes 23. An underline colour set alone
        // brings a style of "none" with it, and a single language fills all three attributes.
        EXPECT_EQ(set.xml(), "<w:rPr>" + c.xml + "</w:rPr>");

        // Reading goes through a new parse of the written text, so a value that merely lingered in
        // the first object cannot pass.
        const RunProperties read(set.xml());
        EXPECT_TRUE(read->bEstDefini(c.property));
        EXPECT_EQ(read->GetValeurCaractere(c.property), c.value);
    }
}

TEST(DirectFormat, ValuesAreBroughtIntoRange) {
    // The style and the theme colour are there to be removed: the setters below must leave no
    // trace of either.
    const RunProperties run(R"(<w:rPr><w:rStyle w:val="S"/><w:color w:val="000000" w:themeColor="accent1"/></w:rPr>)");
    // The stored unit is the half-point. 10.24 points gives 20.48 and rounds to 20, while 10.25
    // gives 20.5 and rounds up to 21. 2000 points would be 4000 and is held at 3276; 0.5 and NaN
    // both end as 20, which is 10 points.
    for (const auto& [points, stored] : {std::pair{0.5, 20u}, {2000, 3276}, {10.24, 20}, {10.25, 21}, {NAN, 20}}) {
        run->SetTaille(points);
        EXPECT_EQ(run->taille, stored) << points;
    }
    // A highlight is written as a colour name. This colour has none, so it becomes no highlight
    // rather than a near match.
    run->SetSurlignage(CouleurRVB(1, 2, 3));
    EXPECT_EQ(run->GetSurlignage(), kCouleurAucune);
    run->SetCouleur(kCouleurBlanche);
    run->SetStyleCaractere(u"");
    EXPECT_FALSE(run->bEstDefini(Property::Style));
    // The size is that of the last loop step, NaN. The elements stand in their written order
    // although the highlight was set before the colour, and the theme reference went when a plain
    // colour was set.
    EXPECT_EQ(run.xml(), R"(<w:rPr><w:color w:val="FFFFFF"/><w:sz w:val="20"/><w:highlight w:val="none"/></w:rPr>)");
}

TEST(DirectFormat, FontsAndLanguagesFallBack) {
    // The ascii font has both a name and a theme reference. The reference wins over the name, so
    // "A" is not what the getter returns.
    const RunProperties run(R"(<w:rPr><w:rFonts w:ascii="A" w:asciiTheme="minorAscii" w:hAnsiTheme="minorHAnsi"/>)"
                            R"(<w:lang w:eastAsia="ja" w:bidi="he"/></w:rPr>)");
    EXPECT_EQ(run->GetPoliceAscii(), u"Times New Roman") << "there is no theme";
    // A theme reference that cannot be resolved gives an empty name here, whereas the
    // complex-script font, which has neither name nor reference, gets the fallback name.
    EXPECT_EQ(run->GetPoliceHAnsi(), u"");
    EXPECT_EQ(run->GetPoliceCs(), u"Times New Roman");
    // Setting a name has to override the theme reference as well; if the reference still won, the
    // getter would go on returning the fallback.
    run->SetPoliceAscii(u"B");
    EXPECT_EQ(run->GetPoliceAscii(), u"B");
    // The language counts as set by its main attribute alone. The getter still falls back to the
    // others, and takes the bidi language "he" before the East Asian "ja".
    EXPECT_FALSE(run->bEstDefini(Property::Langue));
    EXPECT_EQ(run->GetLangue(), u"he");
}

TEST(DirectFormat, WhatIsClearedCanBeRestored) {
    const RunProperties run(
        R"(<w:rPr><w:rFonts w:ascii="A"/><w:b/><w:sz w:val="30"/><w:bdr/><w:shd/><w:rtl/></w:rPr>)");
    // The reference text is taken from the writer, not from the literal above, because writing
    // normalises: a bare bold element comes out with an explicit value of 1.
    const std::string before = run.xml();
    STSauvegardeFormat saved;

    // The inverted mask clears all but bold. The border and shading without attributes and the
    // right-to-left flag must also be saved, or the restored text would differ.
    run->EffacePresents(~nMasqueRun(EBitRun::Gras), &saved);
    EXPECT_EQ(run.xml(), R"(<w:rPr><w:b w:val="1"/></w:rPr>)");
    run->RestaurePresents(saved);
    EXPECT_EQ(run.xml(), before);

    // Italic is asked for but not set, so the saved mask holds just the size: it records what was
    // really cleared, not what was requested.
    run->EffacePresents(nMasqueRun(EBitRun::Taille) | nMasqueRun(EBitRun::Italique), &saved);
    EXPECT_EQ(saved.masque, nMasqueRun(EBitRun::Taille));
    // Bold changes between clearing and restoring. It is outside the saved mask, so restoring must
    // leave the new value alone; the size returns as 30 half-points, or 15 points.
    run->SetGras(false);
    run->RestaurePresents(saved);
    EXPECT_EQ(run->dGetTaille(), 15);
    EXPECT_FALSE(run->bGetGras()) << "only what was cleared comes back";

    // With nothing to clear, no copy is kept, even though the same object has served earlier
    // clears.
    run->EffacePresents(nMasqueRun(EBitRun::Italique), &saved);
    EXPECT_EQ(saved.copie, nullptr);
}

// The groups held out of line and the children go with their bits like every other property.
TEST(DirectFormat, AMergeTakesWhatItsMaskNames) {
    const RunProperties source(
        R"(<w:rPr><w:rStyle w:val="S"/><w:rFonts w:ascii="A"/><w:b w:val="1"/><w:color w:val="010203"/>)"
        R"(<w:sz w:val="30"/><w:u w:val="double" w:color="auto"/><w:bdr w:val="single" w:color="auto"/>)"
        R"(<w:shd w:val="solid" w:color="auto" w:fill="auto"/><w:fitText w:val="200" w:id="4"/>)"
        R"(<w:lang w:val="de"/><w:eastAsianLayout w:combineBrackets="round" w:id="3"/></w:rPr>)");
    const RunProperties all("<w:rPr/>");
    // With all bits in the mask, an empty target must end up writing the same text as the source.
    FusionneFormatCaractere(*all, ~uint64_t{0}, *source);
    EXPECT_EQ(all.xml(), source.xml());

    const uint64_t rare = nMasqueRun(EBitRun::Ajustement) | nMasqueRun(EBitRun::DispositionAsieEst);
    const RunProperties some("<w:rPr/>");
    // The source also sets a style, fonts, colour, size and more; none of these may leak through a
    // mask that does not name them.
    FusionneFormatCaractere(*some, rare | nMasqueRun(EBitRun::Gras), *source);
    EXPECT_EQ(some.xml(), R"(<w:rPr><w:b w:val="1"/><w:fitText w:val="200" w:id="4"/>)"
                          R"(<w:eastAsianLayout w:combineBrackets="round" w:id="3"/></w:rPr>)");
    // A merge copies absence too: a property that the mask names and the source lacks is removed
    // from the target. Bold is outside the mask and stays.
    FusionneFormatCaractere(*some, rare, CElementW_rPr());
    EXPECT_EQ(some.xml(), R"(<w:rPr><w:b w:val="1"/></w:rPr>)");
}

TEST(DirectFormat, CopyingAFormatSetsOnlyWhatDiffers) {
    CMiseEnFormeCaractere format;
    format.SetPoliceCs(u"Times New Roman");
    format.SetItalique(true);
    format.SetLangue(u"de");
    format.SetStyleCaractere(u"S");
    // Bold is on in the run and off in the format, so the copy must write an explicit 0 instead of
    // just leaving it out.
    const RunProperties run("<w:rPr><w:b/></w:rPr>");
    EXPECT_FALSE(run->bEgalFormatEffectif(format));

    run->CopieDepuisFormatEffectif(format);
    // The style is copied but the language "de" is not. The equality that follows holds all the
    // same, since language does not take part in it.
    EXPECT_EQ(run.xml(), R"(<w:rPr><w:rStyle w:val="S"/><w:rFonts w:cs="Times New Roman"/><w:b w:val="0"/>)"
                         R"(<w:i w:val="1"/><w:color w:val="000000"/></w:rPr>)");
    EXPECT_TRUE(run->bEgalFormatEffectif(format));
    run->SetTrame(true);
    EXPECT_FALSE(run->bEgalFormatEffectif(format));
}

// Each property that the look of a text depends on tells the formats apart; language, hidden text and style do not.
TEST(DirectFormat, IsEqualToAFormatUnlessAPropertyOfItsLookDiffers) {
    const struct {
        Property property;
        ValeurCaractere value;
        bool compared;
    } cases[] = {
        {Property::PoliceAscii, CXString(u"A"), true},
        {Property::PoliceHAnsi, CXString(u"H"), true},
        {Property::PoliceCs, CXString(u"C"), true},
        {Property::PoliceAsieEst, CXString(u"E"), true},
        {Property::Taille, 11.5, true},
        {Property::Gras, true, true},
        {Property::Italique, true, true},
        {Property::Majuscules, true, true},
        {Property::PetitesMajuscules, true, true},
        {Property::Soulignement, ESoulignement::Double, true},
        {Property::CouleurSoulignement, CouleurRVB(255, 0, 0), true},
        {Property::Couleur, CouleurRVB(1, 2, 3), true},
        {Property::Surlignage, CouleurRVB(0, 128, 128), true},
        {Property::PositionVerticale, EPositionVerticale::Indice, true},
        {Property::Barre, true, true},
        {Property::Langue, CXString(u"de"), false},
        {Property::Style, CXString(u"S"), false},
        {Property::Cache, true, false},
    };
    for (const auto& c : cases) {
        const RunProperties run("<w:rPr/>");
        CMiseEnFormeCaractere format;
        // Copying a default format first makes both sides equal, so that the single change below
        // is the sole possible cause of a difference. The check after it is an assertion because
        // the rest means nothing without that start.
        run->CopieDepuisFormatEffectif(format);
        ASSERT_TRUE(run->bEgalFormatEffectif(format));
        format.SetValeurCaractere(c.property, c.value);
        EXPECT_EQ(run->bEgalFormatEffectif(format), !c.compared) << int(c.property);
        // Giving the run the same value must bring equality back, which shows that the difference
        // came from this property and from nothing else.
        run->SetValeurCaractere(c.property, c.value);
        EXPECT_TRUE(run->bEgalFormatEffectif(format)) << int(c.property);
    }
}

TEST(DirectFormat, ANewDocumentSpeaksTheHostsLanguage) {
    const RunProperties run("<w:rPr/>");
    {
        // The message language is shared state, so the overrides sit in a scope of their own that
        // ends before the result is checked.
        const CValeurTemporaire language(SourcesMessages().langue, kLangueFrancais);
        // With no host language to ask, the message language decides, and French is written as
        // "fr-FR" in all three attributes.
        const CValeurTemporaire hosts(SourcesMessages().pLangueHote, nullptr);
        run->vCreeContenuParDefaut();
    }
    EXPECT_EQ(run.xml(),
              R"(<w:rPr><w:rFonts w:asciiTheme="minorHAnsi" w:eastAsiaTheme="minorHAnsi" w:hAnsiTheme="minorHAnsi")"
              R"( w:cstheme="minorBidi"/><w:sz w:val="22"/><w:szCs w:val="22"/>)"
              R"(<w:lang w:val="fr-FR" w:eastAsia="fr-FR" w:bidi="fr-FR"/></w:rPr>)");
}

TEST(ParagraphProperties, DefineOnlyWhatTheirFieldsSet) {
    using enum EProprieteParagraphe;
    // The less obvious cases: automatic spacing defines the space before when it is 1 but not when
    // it is 0; a line rule without a line, an indent given just in characters and an empty style
    // name define nothing. A value of 0 does count for a first-line indent or a page break, and an
    // empty numbering, border or shading element counts by being there.
    const struct {
        const char* xml;
        std::set<EProprieteParagraphe> defined;
    } cases[] = {
        {"", {}},
        {R"(<w:spacing w:after="200"/>)", {EspaceApres}},
        {R"(<w:spacing w:beforeAutospacing="0" w:afterLines="1"/>)", {EspaceApres}},
        {R"(<w:spacing w:beforeAutospacing="1" w:line="240"/>)", {EspaceAvant, Interligne}},
        {R"(<w:spacing w:beforeLines="10" w:lineRule="auto"/>)", {EspaceAvant}},
        {R"(<w:ind w:start="1"/>)", {RetraitGauche}},
        {R"(<w:ind w:end="1" w:leftChars="100"/>)", {RetraitDroit}},
        {R"(<w:ind w:hanging="1"/>)", {RetraitPremiereLigne}},
        {R"(<w:ind w:firstLine="0"/>)", {RetraitPremiereLigne}},
        {R"(<w:pStyle w:val=""/><w:jc w:val="left"/><w:pageBreakBefore w:val="0"/>)", {Alignement, SautPageAvant}},
        {R"(<w:pStyle w:val="S"/><w:contextualSpacing w:val="0"/>)", {Style, EspacementContextuel}},
        {R"(<w:numPr/><w:pBdr/><w:shd/><w:tabs><w:tab w:pos="1"/></w:tabs>)",
         {Numerotation, Bordures, Trame, Tabulations}},
    };
    for (const auto& c : cases) {
        const Parsed<CElementW_pPr> properties(std::string("<w:pPr>") + c.xml + "</w:pPr>");
        // The loop runs through the enumeration's codes between these two, so properties that a
        // case should leave undefined are checked too. A property added outside this range would
        // not be covered.
        for (auto code = static_cast<uint8_t>(RetraitGauche); code <= static_cast<uint8_t>(EspacementContextuel);
             ++code) {
            const auto property = static_cast<EProprieteParagraphe>(code);
            EXPECT_EQ(properties->bProprieteParagrapheDefinie(property), c.defined.contains(property))
                << c.xml << " property " << int{code};
        }
        // The wildcard property answers true even for the case with no children at all.
        EXPECT_TRUE(properties->bProprieteParagrapheDefinie(Quelconque));
    }
}

// The words of a stop's kind and leader name what the layout and the page draw; a round trip alone would not show two
// of them swapped.
TEST(Tabs, ReadTheKindAndLeaderThatTheirWordsName) {
    // "start" and "end" read as the left and right kinds, and a stop without a leader reads as
    // having none.
    const struct {
        const char* xml;
        EGenreTabulation genre;
        EPointille pointille;
    } cases[] = {
        {R"(w:val="start" w:leader="none")", EGenreTabulation::Gauche, EPointille::Aucun},
        {R"(w:val="center" w:leader="dot")", EGenreTabulation::Centre, EPointille::Points},
        {R"(w:val="end" w:leader="hyphen")", EGenreTabulation::Droite, EPointille::Tirets},
        {R"(w:val="decimal" w:leader="underscore")", EGenreTabulation::Decimale, EPointille::Souligne},
        {R"(w:val="bar" w:leader="heavy")", EGenreTabulation::Barre, EPointille::Epais},
        {R"(w:val="num" w:leader="middleDot")", EGenreTabulation::Numero, EPointille::PointsMedians},
        {R"(w:val="clear")", EGenreTabulation::Efface, EPointille::Aucun},
    };
    for (const auto& c : cases) {
        const Parsed<CElementW_tab> tab(std::string(R"(<w:tab w:pos="720" )") + c.xml + "/>");
        EXPECT_EQ(tab->nGetGenre(), c.genre) << c.xml;
        EXPECT_EQ(tab->nGetPointille(), c.pointille) << c.xml;
    }
}

TEST(Borders, TheUnitOfTheWidthDependsOnTheStyle) {
    // Widths are exchanged in micrometres. For a plain line the stored number counts eighths of a
    // point, so 4 is half a point, about 176, and 353, about one point, is stored as 8. For the
    // other two styles it counts whole points: 4 gives about 1410, and 353 is stored as 1.
    const struct {
        EStyleBordure style;
        uint32_t widthOf4, storedFor353;
    } cases[] = {{EStyleBordure::Simple, 176, 8},
                 {EStyleBordure::PremierMotif, 1410, 1},
                 {EStyleBordure::Personnalise, 1410, 1}};
    for (const auto& c : cases) {
        CElementW_Bordure border(ECoteBordure::Haut);
        border.SetStyle(c.style);
        border.epaisseur = 4;
        EXPECT_EQ(border.nGetEpaisseur(), c.widthOf4);
        border.SetEpaisseur(353);
        EXPECT_EQ(border.epaisseur, c.storedFor353);

        // Converting to micrometres rounds, so each stored value from 0 to 96 is read and written
        // back to show that this alone never shifts it, in either unit.
        for (uint32_t stored = 0; stored <= 96; ++stored) {
            border.epaisseur = border.espace = stored;
            const CElementW_Bordure before = border;
            border.SetEpaisseur(border.nGetEpaisseur());
            border.SetEspace(border.nGetEspace());
            EXPECT_TRUE(border.bEgal(&before)) << "writing back " << stored;
            // A step of one in the space must be noticed, which also shows that the equality just
            // checked was not trivially true.
            ++border.espace;
            EXPECT_FALSE(border.bEgal(&before));
        }
    }
}

// Paragraphs whose borders are equal are framed together: a border that differs in any of its parts is another one.
TEST(Borders, AreEqualOnlyWhenEveryPartAgrees) {
    const Parsed<CElementW_Bordure> border(R"(<w:top w:val="single" w:color="FF0000" w:sz="4" w:space="1"/>)",
                                           ECoteBordure::Haut);
    // Comparing with no border is allowed and gives false, so a caller need not test for null
    // first.
    EXPECT_FALSE(border->bEgal(nullptr));
    EXPECT_TRUE(border->bEgal(&*border));
    const struct {
        const char* change;
        void (*apply)(CElementW_Bordure&);
    } cases[] = {
        {"style", [](CElementW_Bordure& b) { b.SetStyle(EStyleBordure::Double); }},
        {"colour", [](CElementW_Bordure& b) { b.SetCouleur(CouleurRVB(0, 0, 255)); }},
        {"width", [](CElementW_Bordure& b) { b.epaisseur = 8; }},
        {"space", [](CElementW_Bordure& b) { b.espace = 2; }},
        {"shadow", [](CElementW_Bordure& b) { b.ombre = true; }},
        {"frame", [](CElementW_Bordure& b) { b.cadre = true; }},
    };
    for (const auto& c : cases) {
        // Each case starts from a new copy, so exactly one part differs, and the comparison before
        // the change proves the copy complete.
        CElementW_Bordure other = *border;
        EXPECT_TRUE(other.bEgal(&*border)) << c.change;
        c.apply(other);
        EXPECT_FALSE(other.bEgal(&*border)) << c.change;
        // Equality is asked from both sides, since a comparison that looked at just one side's set
        // parts could pass in one direction.
        EXPECT_FALSE(border->bEgal(&other)) << c.change;
    }
}

TEST(Shadings, AreEqualOnlyWhenPatternFillAndColourAgree) {
    const Parsed<CElementW_shd> shading(R"(<w:shd w:val="pct25" w:color="FF0000" w:fill="00FF00"/>)");
    const struct {
        const char* change;
        void (*apply)(ITrame&);
    } cases[] = {
        {"pattern", [](ITrame& t) { t.SetMotif(EMotifTrame::Pct50); }},
        {"fill", [](ITrame& t) { t.SetRemplissage(CouleurRVB(0, 0, 255)); }},
        {"colour", [](ITrame& t) { t.SetCouleur(CouleurRVB(0, 0, 255)); }},
    };
    for (const auto& c : cases) {
        CElementW_shd other;
        // The copy must carry pattern, fill and colour, or the check before the change would fail
        // and the one after it would prove nothing.
        other.CopieDe(&*shading);
        EXPECT_TRUE(bTramesEgales(&other, &*shading)) << c.change;
        c.apply(other);
        EXPECT_FALSE(bTramesEgales(&other, &*shading)) << c.change;
        EXPECT_FALSE(bTramesEgales(&*shading, &other)) << c.change;
    }
    // A missing shading differs from a present one, but two missing ones are equal.
    EXPECT_FALSE(bTramesEgales(&*shading, nullptr));
    EXPECT_TRUE(bTramesEgales(nullptr, nullptr));
}

}  // namespace
}  // namespace zo::test
