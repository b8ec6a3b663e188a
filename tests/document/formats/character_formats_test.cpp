// tests/document/formats/character_formats_test.cpp: character formats of ranges, elements, styles and levels.
#include <atomic>
#include <thread>

#include "document/editing/rich_text.h"
#include "document/formats/range_formats.h"
#include "document/objects/formats/character_format_object.h"
#include "ooxml/wordml/inline/run.h"
#include "ooxml/wordml/inline/run_content.h"
#include "ooxml/wordml/numbering/instance.h"
#include "ooxml/wordml/numbering/level.h"
#include "tests/document/formats/formats_fixture.h"

namespace zo::test {
namespace {

using enum EProprieteCaractere;
using testing::HasSubstr;

Ref<CMiseEnFormeDoc> over(const Document& doc, uint32_t start, uint32_t length) {
    return Cree<CMiseEnFormeDocPlage>(doc.range(start, length));
}

/// "[x]" stands for a bold run, and "^" for a bold paragraph mark.
std::string bolded(const Document& doc) {
    std::string shown = doc.shown();
    for (const auto& [from, to] : {std::pair<std::string, std::string>{R"(<pPr><rPr><b val="1"/></rPr></pPr>)", "^"},
                                   {R"(<r><rPr><b val="1"/></rPr>)", "["},
                                   {"<t>", ""},
                                   {"</t>", ""},
                                   {"</r>", "]"}}) {
        for (size_t at; (at = shown.find(from)) != std::string::npos;) shown.replace(at, from.size(), to);
    }
    return shown;
}

TEST(RangeFormat, SplitsRunsAtItsEndsAndReachesCoveredMarks) {
    const struct {
        const char* body;
        uint32_t start, length;
        const char* after;
    } cases[] = {
        {"<p>{abcd}</p>", 1, 2, "<p>{a}[bc]{d}</p>"},
        {"<p>{abcd}</p>", 0, 3, "<p>[abc]{d}</p>"},
        {"<p>{abcd}</p>", 0, 4, "<p>^[abcd]</p>"},
        {"<p>{ab}</p><p/><p>{cd}</p>", 1, 4, "<p>{a}[b]</p><p>^</p><p>[c]{d}</p>"},
        {"<p><r><t>a</t><tab/><t>b</t></r></p>", 1, 1, "<p>{a}[<tab/>]{b}</p>"},
        {"<p>{a}<hyperlink>{bc}</hyperlink>{d}</p>", 1, 3, "<p>{a}<hyperlink>[bc]</hyperlink>{d}</p>"},
        {"<p>{a}<hyperlink>{bc}</hyperlink></p>", 2, 1, "<p>{a}<hyperlink>{b}[c]</hyperlink></p>"},
        {R"(<p>{a}<r><fldChar fldCharType="begin"/></r><r><instrText>X</instrText></r>)"
         R"(<r><fldChar fldCharType="separate"/></r>{1}<r><fldChar fldCharType="end"/></r></p>)",
         1, 2,
         R"(<p>{a}[<fldChar fldCharType="begin"/>][<instrText>X</instrText>][<fldChar fldCharType="separate"/>][1])"
         R"([<fldChar fldCharType="end"/>]</p>)"},
        // The instruction of a field that never ends is no part of a range after it.
        {R"(<p><r><fldChar fldCharType="begin"/></r><r><instrText>X</instrText></r></p><p>{ab}</p>)", 1, 1,
         R"(<p><r><fldChar fldCharType="begin"/>]<r><instrText>X</instrText>]</p><p>[a]{b}</p>)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        Document doc(c.body);
        expectOneExactStep(*doc, [&] { over(doc, c.start, c.length)->vModifie(Gras, true); });
        EXPECT_EQ(bolded(doc), c.after);
        EXPECT_EQ(over(doc, c.start, c.length)->GetValeurPropriete(Gras).nEnEntier(), 1);
    }
}

TEST(RangeFormat, ReadsWhatItsPiecesHaveInCommon) {
    Styled doc(R"(<p><pPr><pStyle val="List"/></pPr>{ab}</p><p>{cd}</p>)");
    over(doc, 1, 2)->vModifie(Gras, true);
    EXPECT_EQ(changesOf(doc), "1+2:0/0");
    EXPECT_TRUE(doc.nth<CElementW_p>().bGetGras()) << "the label need not be selected";

    EXPECT_EQ(over(doc, 1, 4)->GetValeurPropriete(Gras).nEnEntier(), 2);
    EXPECT_EQ(over(doc, 1, 4)->GetValeurPropriete(Italique).nEnEntier(), 0);
    EXPECT_EQ(over(doc, 90, 4)->GetValeurPropriete(Italique).nEnEntier(), 2);
    EXPECT_EQ(over(doc, 3, 0)->GetValeurPropriete(Gras).nEnEntier(), 1) << "a caret after bold text";
    EXPECT_TRUE(over(doc, 3, 0)->vGetFormatPosition().bGetGras());
}

// Where its pieces differ, a range reads what stands for no value of its own: automatic colours, no underline, the
// normal position, neither on nor off for a truth value, no size and no font.
TEST(RangeFormat, ReadsWhereItsPiecesDifferWhatStandsForNoValue) {
    Styled doc(R"(<p><r><rPr><rFonts ascii="A"/><b/><i/><strike/><color val="FF0000"/><sz val="30"/>)"
               R"(<u val="single" color="00FF00"/><highlight val="yellow"/><vertAlign val="superscript"/></rPr>)"
               R"(<t>ab</t></r><r><t>cd</t></r></p>)");
    const struct {
        EProprieteCaractere property;
        CValeurVM read;
    } cases[] = {
        {Gras, CValeurVM::Entier(2)},
        {PoliceAscii, CValeurVM::Chaine({})},
        {Taille, CValeurVM::Reel(0)},
        {Italique, CValeurVM::Entier(2)},
        {Couleur, CValeurVM::Entier(static_cast<int32_t>(kCouleurAutomatique))},
        {Soulignement, CValeurVM::Entier(static_cast<int32_t>(ESoulignement::Aucun))},
        {CouleurSoulignement, CValeurVM::Entier(static_cast<int32_t>(kCouleurAutomatique))},
        {Surlignage, CValeurVM::Entier(static_cast<int32_t>(kCouleurAutomatique))},
        {PositionVerticale, CValeurVM::Entier(static_cast<int32_t>(EPositionVerticale::Normale))},
        {Barre, CValeurVM::Entier(2)},
    };
    static_assert(std::size(cases) == kProprietesMiseEnForme.size());
    const Ref<CMiseEnFormeDoc> format = over(doc, 0, 4);
    for (const auto& c : cases) {
        EXPECT_FALSE(format->vLit(c.property)) << static_cast<int>(c.property);
        EXPECT_TRUE(format->GetValeurPropriete(c.property).bEstEgale(c.read)) << static_cast<int>(c.property);
    }
}

TEST(ElementFormat, AFontIsThatOfEveryScript) {
    Document doc("<p>{é}</p>");
    CElementW_t& text = doc.nth<CElementW_t>();
    Cree<CMiseEnFormeDocElement>(doc.get(), std::vector<CElementOOXML*>{&text})
        ->vModifie(PoliceAscii, CXString(u"Sans"));
    for (const auto font : kProprietesPolice)
        EXPECT_EQ(text.GetValeurCaractere(font), ValeurCaractere(CXString(u"Sans")));
    doc.undo();
    EXPECT_EQ(doc.shown(), "<p>{é}</p>");
}

TEST(RangeFormat, SetsTheFontsThatItsTextNeeds) {
    Document doc("<p>{a漢}{b}{é}</p>");
    over(doc, 0, 3)->vModifie(PoliceAscii, CXString(u"Sans"));
    EXPECT_THAT(doc.shown(), HasSubstr(R"(<rFonts ascii="Sans" eastAsia="Sans"/></rPr><t>b<)"));
    EXPECT_EQ(over(doc, 0, 3)->vLit(PoliceAscii), ValeurCaractere(CXString(u"Sans")));

    doc.nth<CElementW_r>().SetPoliceAsieEst(u"Other");
    EXPECT_EQ(over(doc, 0, 2)->vLit(PoliceAscii), std::nullopt);
    EXPECT_EQ(over(doc, 0, 3)->vLit(PoliceAscii), std::nullopt) << "a run whose fonts differ, before one that has Sans";
    EXPECT_EQ(over(doc, 1, 1)->vLit(PoliceAscii), ValeurCaractere(CXString(u"Other")));

    // A script whose font is the theme's has no name of its own, and reads as the ASCII font beside it.
    Document themed(R"(<p><r><rPr><rFonts ascii="Sans" eastAsiaTheme="minorEastAsia"/></rPr><t>a漢</t></r></p>)");
    EXPECT_EQ(over(themed, 0, 2)->vLit(PoliceAscii), ValeurCaractere(CXString(u"Sans")));
    // Fonts compare exactly: names that differ only in case differ.
    Document cased(R"(<p><r><rPr><rFonts ascii="Sans" eastAsia="sans"/></rPr><t>a漢</t></r></p>)");
    EXPECT_EQ(over(cased, 0, 2)->vLit(PoliceAscii), std::nullopt);
}

// A paragraph's mark or a style given the whole format that it has records nothing, and one that differs one step.
TEST(CharacterFormat, AWholeFormatThatItsOwnerHasAlreadyIsNoStep) {
    Styled doc("<p>{ab}</p>" + std::string(kTitled));
    for (const CCibleFormat& target : {doc.paragraph(), doc.style("Base")}) {
        const auto format = Cree<CMiseEnFormeDocFormat>(target);
        CMiseEnFormeCaractere same = target.Lit<IFormatCaractereResolu>(
            [](const IFormatCaractereResolu& effective) { return CMiseEnFormeCaractere(effective); });
        const size_t steps = doc.steps();
        format->vAppliqueFormat(same);
        EXPECT_EQ(doc.steps(), steps);
        same.SetItalique(!same.bGetItalique());
        format->vAppliqueFormat(same);
        EXPECT_EQ(doc.steps(), steps + 1);
    }
}

TEST(RangeFormat, TakesAWholeFormatEvenAgainstItsStyle) {
    Styled doc(kTitled);
    CMiseEnFormeCaractere format;
    format.SetItalique(true);
    expectOneExactStep(*doc, [&] { over(doc, 0, 1)->vAppliqueFormat(format); });
    const auto& run = doc.nth<CElementW_r>();
    EXPECT_TRUE(run.bGetItalique());
    EXPECT_FALSE(run.bGetGras());
    EXPECT_EQ(run.dGetTaille(), 10);
}

TEST(CharacterFormat, UndoWritesAnInheritedValueBackAsDirect) {
    Styled doc(R"(<p><pPr><pStyle val="Title"/><rPr><i/></rPr></pPr></p>)");
    const auto mark = Cree<CMiseEnFormeDocFormat>(doc.paragraph());
    mark->vModifie(Gras, true);
    EXPECT_EQ(doc.steps(), 0u) << "already in force";
    mark->vModifie(Gras, false);
    doc.undo();
    EXPECT_THAT(doc.shown(), HasSubstr(R"(<rPr><b val="1"/><i val="1"/></rPr>)"));
}

/// Others take what a style or a level lacks from elsewhere, so undo leaves it lacking: Title takes its size from Base,
/// and a character style would take it from the paragraph's.
TEST(CharacterFormat, UndoPutsAStyleOrALevelBackAsItWas) {
    Styled doc;
    const auto level = Cree<CMiseEnFormeDocFormat>(CCibleFormat::Niveau(doc.get(), 1, 0, Cree<CNiveauNumerotation>()));
    level->vModifie(Gras, true);
    const std::string before = xmlOf(doc.styles()) + xmlOf(doc.lists());
    for (const auto& format : {Cree<CMiseEnFormeDocFormat>(doc.style("Title")), level}) {
        format->vModifie(Taille, 14.0);
        format->vModifie(Italique, true);
        format->vModifie(CouleurSoulignement, CCouleur{0xFF});
    }
    while (doc.steps() > 1) doc.undo();
    EXPECT_EQ(xmlOf(doc.styles()) + xmlOf(doc.lists()), before);
}

TEST(CharacterFormat, UnderlineColourKeepsTheInheritedUnderline) {
    Styled doc(kTitled);
    const auto text = Cree<CMiseEnFormeDocElement>(doc.get(), std::vector<CElementOOXML*>{&doc.nth<CElementW_t>()});
    expectOneExactStep(*doc, [&] { text->vModifie(CouleurSoulignement, CCouleur{0xFF}); });
    EXPECT_EQ(text->vLit(Soulignement), ValeurCaractere(ESoulignement::Double));
    text->vModifie(CouleurSoulignement, CCouleur{0xFF});
    EXPECT_EQ(doc.steps(), 2u) << "an element is always written";

    // So does a style's, whose underline comes from the style that it is based on; undo puts the style back as it was.
    doc.styles().pclChercheStyle("List")->pclSetBaseSur(u"Title");
    const std::string before = xmlOf(doc.styles());
    const auto style = Cree<CMiseEnFormeDocFormat>(doc.style("List"));
    style->vModifie(CouleurSoulignement, CCouleur{0xFF});
    EXPECT_EQ(style->vLit(Soulignement), ValeurCaractere(ESoulignement::Double));
    EXPECT_EQ(style->vLit(CouleurSoulignement), ValeurCaractere(CCouleur{0xFF}));
    doc.undo();
    EXPECT_EQ(xmlOf(doc.styles()), before);
}

// The colour that an underline takes from a style stays with its theme when the kind changes, and the other way round.
TEST(CharacterFormat, AnUnderlineKeepsTheInheritedThemeColour) {
    Document doc(R"(<p><pPr><pStyle val="P"/></pPr>{ab}</p>)", [](Docx& docx) {
        docx.with(ETypeElement::PartieStyles,
                  fromShort(R"(<docDefaults/><style type="paragraph" styleId="P"><name val="P"/><rPr>)"
                            R"(<u val="single" color="4472C4" themeColor="accent1" themeShade="BF"/></rPr></style>)"));
    });
    const auto text = Cree<CMiseEnFormeDocElement>(doc.get(), std::vector<CElementOOXML*>{&doc.nth<CElementW_t>()});
    expectOneExactStep(*doc, [&] { text->vModifie(Soulignement, ESoulignement::Double); });
    EXPECT_THAT(doc.shown(), HasSubstr(R"(<u val="double" color="4472C4" themeColor="accent1" themeShade="BF"/>)"));
}

TEST(CharacterFormat, OfAStyleLeavesItsBaseAlone) {
    Styled doc;
    doc.styles().pclChercheStyle("List")->pclSetBaseSur(u"Base");
    const std::string before = xmlOf(doc.styles());
    const auto format = Cree<CMiseEnFormeDocFormat>(doc.style("List"));
    format->vModifie(Italique, true);
    EXPECT_EQ(changesOf(doc), "0+-1:0/7");
    EXPECT_FALSE(doc.styles().pclChercheStyle("Base")->bGetItalique());
    EXPECT_EQ(format->vLit(Taille), ValeurCaractere(20.0));
    doc.undo();
    EXPECT_EQ(xmlOf(doc.styles()), before);
}

TEST(CharacterFormat, OfALevelAlsoGoesToItsFreeCopy) {
    Styled doc;
    for (const int32_t id : {1, 9}) {
        const auto copy = Cree<CNiveauNumerotation>();
        Cree<CMiseEnFormeDocFormat>(CCibleFormat::Niveau(doc.get(), id, 1, copy))->vModifie(Gras, true);
        EXPECT_TRUE(copy->piGetFormatCaractere()->bGetGras());
    }
    EXPECT_EQ(doc.steps(), 1u);
    EXPECT_TRUE(doc.lists().pclChercheNum(1)->pclGetNiveauNum(1)->bGetGras());
}

/// A paragraph's or a style's font takes no name that differs from the one in force only by blanks at its ends; a list
/// level's takes it as it stands.
TEST(CharacterFormat, BlanksAroundAFontNameCountOnlyInALevel) {
    Styled doc;
    const auto level = Cree<CMiseEnFormeDocFormat>(CCibleFormat::Niveau(doc.get(), 1, 1, Cree<CNiveauNumerotation>()));
    for (const auto& format :
         {Cree<CMiseEnFormeDocFormat>(doc.paragraph()), Cree<CMiseEnFormeDocFormat>(doc.style("Base")), level})
        format->vModifie(PoliceAscii, CXString(u"Sans"));
    ASSERT_EQ(doc.steps(), 3u);
    for (const auto& format :
         {Cree<CMiseEnFormeDocFormat>(doc.paragraph()), Cree<CMiseEnFormeDocFormat>(doc.style("Base"))})
        format->vModifie(PoliceAscii, CXString(u" Sans "));
    EXPECT_EQ(doc.steps(), 3u);
    level->vModifie(PoliceAscii, CXString(u" Sans "));
    EXPECT_EQ(doc.steps(), 4u);
    EXPECT_EQ(level->vLit(PoliceAscii), ValeurCaractere(CXString(u" Sans ")));
}

TEST(CharacterFormat, RedoFindsARunThatWasMadeAnew) {
    Document doc("<p>{abc}</p>");
    over(doc, 1, 1)->vModifie(Gras, true);
    const auto text = Cree<CMiseEnFormeDocElement>(doc.get(), std::vector<CElementOOXML*>{&doc.nth<CElementW_t>(1)});
    text->vModifie(Italique, true);
    const std::string after = doc.shown();
    doc.undo();
    doc.undo();
    EXPECT_EQ(text->vLit(Italique), std::nullopt);
    doc.redo();
    doc.redo();
    EXPECT_EQ(doc.shown(), after);
}

TEST(CharacterFormat, HasNoTargetOnceItsParagraphIsGone) {
    Styled doc("<p/><p/>");
    const auto removed = Cree<CMiseEnFormeDocFormat>(doc.paragraph(0));
    const auto reloaded = Cree<CMiseEnFormeDocFormat>(doc.paragraph(1));
    const ElementPossede kept = doc.nth<CElementW_p>().pclDetache();
    removed->vModifie(Gras, true);
    EXPECT_EQ(doc.steps(), 0u);

    CXError error;
    ASSERT_TRUE(doc->bNouveau(error));
    reloaded->vModifie(Gras, true);
    EXPECT_EQ(doc.steps(), 0u);
    EXPECT_EQ(reloaded->GetValeurPropriete(Soulignement).nEnEntier(), 17);
    EXPECT_EQ(reloaded->GetValeurPropriete(Taille).dEnReel(), 0);
}

TEST(CharacterFormat, EveryPropertyOfEveryOwnerIsReadChangedAndUndone) {
    using Owner = std::function<Ref<CMiseEnFormeDoc>(const Styled&)>;
    const std::pair<const char*, Owner> owners[] = {
        {"paragraph mark", [](const Styled& doc) { return Cree<CMiseEnFormeDocFormat>(doc.paragraph()); }},
        {"style", [](const Styled& doc) { return Cree<CMiseEnFormeDocFormat>(doc.style("Base")); }},
        {"list level",
         [](const Styled& doc) {
             return Cree<CMiseEnFormeDocFormat>(CCibleFormat::Niveau(doc.get(), 1, 1, Cree<CNiveauNumerotation>()));
         }},
        {"text",
         [](const Styled& doc) {
             return Cree<CMiseEnFormeDocElement>(doc.get(), std::vector<CElementOOXML*>{&doc.nth<CElementW_t>()});
         }},
        {"range", [](const Styled& doc) { return Cree<CMiseEnFormeDocPlage>(doc.range(0, 2)); }},
    };
    const std::pair<EProprieteCaractere, ValeurCaractere> changes[] = {
        {Gras, true},
        {PoliceAscii, CXString(u"Sans")},
        {Taille, 13.5},
        {Italique, true},
        {Couleur, CCouleur{0x123456}},
        {Soulignement, ESoulignement::Pointille},
        {CouleurSoulignement, CCouleur{0x654321}},
        {Surlignage, CCouleur{0x00FFFF}},
        {PositionVerticale, EPositionVerticale::Exposant},
        {Barre, true},
    };
    static_assert(std::size(changes) == kProprietesMiseEnForme.size());
    // In the second round every owner holds other values of all ten already, so that an undo cannot pass by taking
    // away the properties that the change made: it must give back each value, and the file must read as before.
    const std::pair<EProprieteCaractere, ValeurCaractere> held[] = {
        {Gras, true},
        {PoliceAscii, CXString(u"Held")},
        {Taille, 15.0},
        {Italique, true},
        {Couleur, CCouleur{0x111111}},
        {Soulignement, ESoulignement::Double},
        {CouleurSoulignement, CCouleur{0x222222}},
        {Surlignage, CCouleur{0x0000FF}},
        {PositionVerticale, EPositionVerticale::Indice},
        {Barre, true},
    };
    const auto whole = [](const Styled& doc) { return xmlOf(doc.styles()) + xmlOf(doc.lists()) + bodyXml(*doc); };
    for (const bool holding : {false, true}) {
        for (const auto& [owner, make] : owners) {
            for (const auto& [property, change] : changes) {
                SCOPED_TRACE(testing::Message() << owner << ", property " << static_cast<int>(property)
                                                << (holding ? ", over values held" : ""));
                Styled doc("<p>{ab}</p>");
                for (const auto& [name, holder] : owners) {
                    if (holding && name != std::string_view("range")) {
                        const Ref<CMiseEnFormeDoc> other = holder(doc);
                        for (const auto& [kept, value] : held) other->vModifie(kept, value);
                    }
                }
                const size_t steps = doc.steps();
                const Ref<CMiseEnFormeDoc> format = make(doc);
                const ValeurCaractere value = holding && std::holds_alternative<bool>(change) ? false : change;
                const std::optional<ValeurCaractere> before = format->vLit(property);
                const std::string file = whole(doc);
                ASSERT_TRUE(before);
                ASSERT_NE(*before, value);
                format->vModifie(property, value);
                EXPECT_EQ(format->vLit(property), value);
                EXPECT_EQ(doc.steps(), steps + 1);
                const std::string changed = whole(doc);
                doc.undo();
                EXPECT_EQ(format->vLit(property), before);
                EXPECT_TRUE(!holding || whole(doc) == file) << whole(doc);
                doc.redo();
                EXPECT_EQ(format->vLit(property), value);
                EXPECT_TRUE(!holding || whole(doc) == changed) << whole(doc);
            }
        }
    }
}

/// A value read and written back leaves the file as it was: the fonts of the other scripts, and the theme colours of
/// the text and of its underline.
TEST(CharacterFormat, AValueReadAndWrittenBackLeavesTheFileAsItWas) {
    const std::string properties =
        R"(<rPr><rFonts ascii="Arial" hAnsi="Arial" eastAsia="Mincho" cs="Nazanin"/><b val="0"/><i/><strike val="0"/>)"
        R"(<color val="1F497D" themeColor="text2"/><sz val="21"/><highlight val="darkYellow"/>)"
        R"(<u val="single" color="1F497D" themeColor="text2"/><vertAlign val="superscript"/></rPr>)";
    using Owner = std::function<Ref<CMiseEnFormeDoc>(const Styled&)>;
    const std::pair<const char*, Owner> owners[] = {
        {"paragraph mark", [](const Styled& doc) { return Cree<CMiseEnFormeDocFormat>(doc.paragraph()); }},
        {"text",
         [](const Styled& doc) {
             return Cree<CMiseEnFormeDocElement>(doc.get(), std::vector<CElementOOXML*>{&doc.nth<CElementW_t>()});
         }},
        {"range", [](const Styled& doc) { return Cree<CMiseEnFormeDocPlage>(doc.range(0, 2)); }},
    };
    for (const auto& [owner, make] : owners) {
        for (const EProprieteCaractere property : kProprietesMiseEnForme) {
            SCOPED_TRACE(testing::Message() << owner << ", property " << static_cast<int>(property));
            Styled doc("<p><pPr>" + properties + "</pPr><r>" + properties + "<t>ab</t></r></p>");
            const Ref<CMiseEnFormeDoc> format = make(doc);
            const std::string before = bodyXml(*doc);
            format->vModifie(property, *format->vLit(property));
            EXPECT_EQ(bodyXml(*doc), before);
        }
    }
}

// The written runs can hold no NUL, nor what XML cannot hold: a font name that the model is given ends at its first NUL
// and goes without the others.
TEST(CharacterFormatObject, KeepsOfAFontNameWhatAFileHolds) {
    using namespace std::string_view_literals;
    const auto format = Cree<CDocMiseEnFormeVM>();
    format->SetValeur(PoliceAscii, CValeurVM::Texte(u"S\u0001an\uFFFEs\0 and more"sv));
    EXPECT_EQ(format->GetValeur(PoliceAscii).VueTexte(), u"Sans");
}

// A free-standing format copied onto another makes it the same, not set where the source is not.
TEST(CharacterFormatObject, AFreeOneCopiedOntoAnotherMakesItTheSame) {
    const auto source = Cree<CDocMiseEnFormeVM>(), target = Cree<CDocMiseEnFormeVM>();
    source->SetValeur(Italique, CValeurVM::Entier(1));
    source->SetValeur(Couleur, CValeurVM::Entier(0xFF));
    target->SetValeur(Gras, CValeurVM::Entier(1));
    target->SetValeur(Taille, CValeurVM::Reel(12));
    target->SetValeur(Italique, CValeurVM::Entier(0));
    CXError error;
    target->vCopieDepuis(*source, {nullptr, error});
    for (const EProprieteCaractere property : kProprietesMiseEnForme) {
        EXPECT_TRUE(target->GetValeur(property).bEstEgale(source->GetValeur(property))) << static_cast<int>(property);
    }
}

// What the pieces of a source do not have in common is no value to copy: the target keeps its own there, as it keeps
// the truth values, the font and the size, where it would take automatic colours, no underline and no raised text.
TEST(CharacterFormatObject, ACopyLeavesWhatItsSourceMixes) {
    Document doc(R"(<p><r><rPr><color val="FF0000"/><u val="single" color="FF0000"/><highlight val="yellow"/>)"
                 R"(<vertAlign val="superscript"/><b/></rPr><t>a</t></r>)"
                 R"(<r><rPr><color val="0000FF"/><u val="double" color="0000FF"/><highlight val="green"/>)"
                 R"(<vertAlign val="subscript"/><i/></rPr><t>b</t></r></p>)"
                 R"(<p><r><rPr><color val="00FF00"/><u val="dotted" color="00FF00"/><highlight val="cyan"/>)"
                 R"(<vertAlign val="superscript"/><i/></rPr><t>c</t></r></p>)");
    const auto mixed = pclCreeDocMiseEnFormeVM(doc.range(0, 2));
    const auto target = pclCreeDocMiseEnFormeVM(doc.range(3, 1));
    const auto free = Cree<CDocMiseEnFormeVM>();
    std::vector<CValeurVM> before;
    for (const EProprieteCaractere property : kProprietesMiseEnForme) before.push_back(target->GetValeur(property));
    CXError error;
    target->vCopieDepuis(*mixed, {nullptr, error});
    free->vCopieDepuis(*mixed, {nullptr, error});
    EXPECT_FALSE(error.bEnErreur());
    for (size_t i = 0; i < kProprietesMiseEnForme.size(); ++i) {
        const EProprieteCaractere property = kProprietesMiseEnForme[i];
        EXPECT_TRUE(target->GetValeur(property).bEstEgale(before[i])) << static_cast<int>(property);
        // A free one takes what they have in common, and is not set where they differ.
        const bool bCommon = property == PoliceAscii || property == Taille || property == Barre;
        EXPECT_TRUE(
            free->GetValeur(property).bEstEgale((bCommon ? mixed : Cree<CDocMiseEnFormeVM>())->GetValeur(property)))
            << static_cast<int>(property);
    }
}

// The format chosen on a caret is the story's, which readers on other threads read under the document's read lock: a
// change of it waits for the write lock, as a change of the text does, so that no reader sees it half made.
TEST(CharacterFormatObject, ACaretsFormatChangesUnderTheWriteLock) {
    const Document doc("<p>{abc}</p>");
    const auto caret = Cree<CDocMiseEnFormeVM>(over(doc, 1, 0));
    std::atomic<bool> bDone = false;
    std::thread writer;
    {
        const CVerrouLectureDocument reading(doc.get());
        writer = std::thread([&] {
            caret->SetValeur(Gras, CValeurVM::Entier(1));
            bDone = true;
        });
        while (!bDone && !doc->pclGetVerrou()->bEcritureDemandeeParAutreThread()) std::this_thread::yield();
        EXPECT_FALSE(bDone) << "changed while another thread read";
    }
    writer.join();
    EXPECT_EQ(caret->GetValeur(Gras).nEnEntier(), 1);
    EXPECT_EQ(doc.history().nGetNbAnnulations(), 0u) << "what is typed next takes it";
}

// A font chosen on a caret is that of every script, as one given to text is: what is typed next takes it whatever its
// letters.
TEST(CharacterFormatObject, AFontChosenOnACaretIsThatOfEveryScript) {
    const Document doc("<p>{abc}</p>");
    const auto caret = Cree<CDocMiseEnFormeVM>(over(doc, 1, 0));
    caret->SetValeur(PoliceAscii, CValeurVM::Chaine(u"Sans"));
    const CMiseEnFormeCaractere* chosen = TexteRicheDe(*doc.get()).pclGetFormatEnAttente(1);
    ASSERT_TRUE(chosen);
    for (const EProprieteCaractere font : kProprietesPolice)
        EXPECT_EQ(chosen->GetValeurCaractere(font), ValeurCaractere(CXString(u"Sans"))) << static_cast<int>(font);
}

// No font has an empty name: it is what a format reads whose parts differ, or that has nothing to read, and given back
// to a text, a paragraph's mark, a style, a level or a caret it leaves their fonts as they are, records no step and
// cuts no run. A free-standing format holds it, as the font that it was not given.
TEST(CharacterFormatObject, AnEmptyFontNameLeavesTheFontsAsTheyAre) {
    using Maker = Ref<CDocMiseEnFormeVM> (*)(const Styled&);
    const std::pair<const char*, Maker> owners[] = {
        {"text", [](const Styled& doc) { return Cree<CDocMiseEnFormeVM>(over(doc, 1, 1)); }},
        {"caret", [](const Styled& doc) { return Cree<CDocMiseEnFormeVM>(over(doc, 2, 0)); }},
        {"mark", [](const Styled& doc) { return pclCreeDocMiseEnFormeVM(doc.paragraph()); }},
        {"style", [](const Styled& doc) { return pclCreeDocMiseEnFormeVM(doc.style("Title")); }},
        {"level",
         [](const Styled& doc) {
             return pclCreeDocMiseEnFormeVM(CCibleFormat::Niveau(doc.get(), 1, 0, Cree<CNiveauNumerotation>()));
         }},
    };
    for (const auto& [owner, make] : owners) {
        const Styled doc(R"(<p><pPr><pStyle val="Title"/></pPr>{abc}</p>)");
        const std::string before = doc.shown() + xmlOf(doc.styles()) + xmlOf(doc.lists());
        const Ref<CDocMiseEnFormeVM> format = make(doc);
        const CValeurVM font = format->GetValeur(PoliceAscii);
        format->SetValeur(PoliceAscii, CValeurVM::Texte(u""));
        EXPECT_TRUE(format->GetValeur(PoliceAscii).bEstEgale(font)) << owner;
        EXPECT_EQ(doc.steps(), 0u) << owner;
        EXPECT_TRUE(doc.shown() + xmlOf(doc.styles()) + xmlOf(doc.lists()) == before) << owner << " changed";
    }
    const auto free = Cree<CDocMiseEnFormeVM>();
    free->SetValeur(PoliceAscii, CValeurVM::Texte(u"Sans"));
    free->SetValeur(PoliceAscii, CValeurVM::Texte(u""));
    EXPECT_EQ(free->GetValeur(PoliceAscii).VueTexte(), u"");
}

// A caret that moves forgets the format chosen on it, which readers on other threads may be reading: that waits for the
// write lock too. A caret without a chosen format has nothing to wait for.
TEST(CharacterFormatObject, ACaretsFormatIsForgottenUnderTheWriteLock) {
    const Document doc("<p>{abc}</p>");
    const auto caret = Cree<CDocMiseEnFormeVM>(over(doc, 1, 0));
    // Whether a move of the caret by another thread ends while this one reads; `whileReading` runs before the reading
    // ends.
    const auto movesWhileReading = [&](uint32_t position, const auto& whileReading) {
        std::atomic<bool> bDone = false;
        std::thread mover;
        bool bDoneWhileReading = false;
        {
            const CVerrouLectureDocument reading(doc.get());
            mover = std::thread([&] {
                doc.selection().Place(position);
                bDone = true;
            });
            while (!bDone && !doc->pclGetVerrou()->bEcritureDemandeeParAutreThread()) std::this_thread::yield();
            bDoneWhileReading = bDone;
            whileReading();
        }
        mover.join();
        return bDoneWhileReading;
    };
    doc.selection().Place(1);
    caret->SetValeur(Gras, CValeurVM::Entier(1));
    EXPECT_FALSE(movesWhileReading(2, [&] { EXPECT_EQ(caret->GetValeur(Gras).nEnEntier(), 1); }))
        << "forgotten while another thread read";
    EXPECT_EQ(caret->GetValeur(Gras).nEnEntier(), 0);
    EXPECT_TRUE(movesWhileReading(1, [] {})) << "a caret without a format waited for a reader";
}

TEST(CharacterFormatObject, NumbersUnderlinesAsTheLanguageDoes) {
    // By stored kind; the long dashes read as dashes, and the waves, none and the free marker 18 as 0.
    constexpr int32_t kRead[] = {1, 2, 3, 4, 5, 6, 7, 8, 7, 8, 9, 10, 11, 12, 0, 0, 0, 0, 0};
    for (int32_t kind = 0; kind < std::ssize(kRead); ++kind) {
        const auto format = Cree<CDocMiseEnFormeVM>();
        if (kind != 18) format->SetValeur(Soulignement, CValeurVM::Entier(kind));
        EXPECT_EQ(format->nGetSoulignement(), kRead[kind]) << "stored " << kind;
    }
    // By the language's value, from -1; those past 12 are none.
    constexpr int32_t kStored[] = {17, 17, 0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 17, 17};
    for (int32_t value = -1; value + 1 < std::ssize(kStored); ++value) {
        const auto format = Cree<CDocMiseEnFormeVM>();
        CXError error;
        format->SetSoulignement(value, error);
        EXPECT_EQ(format->GetValeur(Soulignement).nEnEntier(), kStored[value + 1]) << "set " << value;
    }
    // What is read and given back keeps the kind that reads so; none takes the underline away.
    for (const auto& [kind, after] : {std::pair{ESoulignement::TiretsLongs, ESoulignement::TiretsLongs},
                                      {ESoulignement::TiretsLongsEpais, ESoulignement::TiretsLongsEpais},
                                      {ESoulignement::Simple, ESoulignement::Simple},
                                      {ESoulignement::Vague, ESoulignement::Aucun}}) {
        const auto format = Cree<CDocMiseEnFormeVM>();
        format->SetValeur(Soulignement, EnValeurVM(kind));
        CXError error;
        format->SetSoulignement(format->nGetSoulignement(), error);
        EXPECT_EQ(format->GetValeur(Soulignement).nEnEntier(), static_cast<int32_t>(after)) << static_cast<int>(kind);
    }
}

}  // namespace
}  // namespace zo::test
