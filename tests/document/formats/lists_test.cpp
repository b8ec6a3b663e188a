// tests/document/formats/lists_test.cpp: the numbering of a paragraph, and the lists of a document.
#include <map>
#include <memory>
#include <string>

#include "document/formats/free_numbering.h"
#include "document/formats/list_definitions.h"
#include "document/formats/paragraph_numbering.h"
#include "document/objects/formats/paragraph_numbering_object.h"
#include "ooxml/drawingml/objects/drawing_content.h"
#include "ooxml/package/relationships.h"
#include "ooxml/wordml/numbering/definition.h"
#include "ooxml/wordml/numbering/instance.h"
#include "ooxml/wordml/numbering/level.h"
#include "ooxml/wordml/numbering/numbering_part.h"
#include "tests/document/formats/formats_fixture.h"

namespace zo::test {
namespace {

using Command = CCommandeNumerotationParagraphe;

TEST(ParagraphNumbering, ReportsItsLabelAtItsPosition) {
    Styled doc("<p>{abc}</p><p>{de}</p>");
    const CLienNumerotationParagraphe link(doc, doc.nth<CElementW_p>(1));
    const auto text = doc.range(5, 1);
    EXPECT_EQ(link.nGetNumerotation(), std::nullopt);
    EXPECT_FALSE(bEnregistreAction(Command::PourNiveau(link, 0)));
    EXPECT_FALSE(bEnregistreAction(Command::PourNumerotation(link, 9)));
    EXPECT_EQ(doc.shown(), "<p>{abc}</p><p>{de}</p>");

    bEnregistreAction(Command::PourNumerotation(link, 2));
    EXPECT_EQ(link.nGetNiveau(), 1);
    EXPECT_EQ(text->nGetDebut(), 6u);
    EXPECT_FALSE(bEnregistreAction(Command::PourNumerotation(link, 2)));
    bEnregistreAction(Command::PourNiveau(link, 2));
    EXPECT_EQ(link.nGetNumerotation(), 2);
    bEnregistreAction(Command::PourNiveau(link, 0));
    EXPECT_EQ(changesOf(doc), "4+0:1/6 4+1:0/6 4+1:-1/6");
    doc.undo();
    EXPECT_EQ(link.nGetNiveau(), 2);
    EXPECT_EQ(text->nGetDebut(), 6u);
    EXPECT_EQ(doc->pclGetRacine().nGetLongueur(), 8u);
}

/// Another list keeps the level that the paragraph has; a paragraph that was not numbered starts at the first.
TEST(ParagraphNumbering, TakesAnotherListAtItsLevel) {
    Styled doc(R"(<p><pPr><numPr><ilvl val="1"/><numId val="1"/></numPr></pPr>{a}</p><p>{b}</p>)");
    const CLienNumerotationParagraphe second(doc, doc.nth<CElementW_p>(0));
    const CLienNumerotationParagraphe first(doc, doc.nth<CElementW_p>(1));
    ASSERT_EQ(second.nGetNiveau(), 2);
    EXPECT_TRUE(bEnregistreAction(Command::PourNumerotation(second, 2)));
    EXPECT_EQ(second.nGetNumerotation(), 2);
    EXPECT_EQ(second.nGetNiveau(), 2);
    EXPECT_TRUE(bEnregistreAction(Command::PourNumerotation(first, 2)));
    EXPECT_EQ(first.nGetNiveau(), 1);
}

/// A reference that numbers nothing, to a list that is missing or to the list 0 or -1, is still the paragraph's own:
/// ending the numbering takes it away, undoably, and "no list" reads apart from each of them.
TEST(ParagraphNumbering, EndsAReferenceThatNumbersNothing) {
    for (const int32_t list : {-1, 0, 9}) {
        SCOPED_TRACE(list);
        Styled doc(sFormate(R"(<p><pPr><numPr><numId val="%d"/></numPr></pPr>{a}</p>)", list));
        const CLienNumerotationParagraphe link(doc, doc.nth<CElementW_p>());
        EXPECT_EQ(link.nGetNumerotation(), list);
        EXPECT_EQ(link.nGetNiveau(), 0);
        EXPECT_TRUE(bEnregistreAction(Command::PourNumerotation(link, -1)));
        EXPECT_EQ(link.nGetNumerotation(), std::nullopt);
        EXPECT_EQ(CDocParagrapheNumerotationVM(doc, doc.nth<CElementW_p>()).nGetNumerotation(), -1);
        EXPECT_FALSE(doc.nth<CElementW_p>().proprietes->numerotation);
        doc.undo();
        EXPECT_EQ(link.nGetNumerotation(), list);
    }
}

TEST(ParagraphNumbering, EndsEvenWhenItsStyleGivesIt) {
    Styled doc(R"(<p><pPr><pStyle val="List"/></pPr>{a}</p>)");
    const CLienNumerotationParagraphe link(doc, doc.nth<CElementW_p>());
    expectOneExactStep(*doc, [&] { bEnregistreAction(Command::PourNiveau(link, 0)); });
    EXPECT_EQ(link.nGetNiveau(), 0);
    EXPECT_EQ(textOf(doc), "a\n");
}

TEST(Lists, AreAddedChangedAndReplacedUndoably) {
    Styled doc;
    const std::string before = xmlOf(doc.lists());
    const auto model = Cree<CTableNiveaux>();
    model->pclGetNiveau(1)->EchangeTexteNiveau(u"(%2)");
    EXPECT_EQ(AjouteNumerotation(doc, model), 3);
    bEchange(CCibleFormat::Niveau(doc.get(), 3, 1, Cree<CNiveauNumerotation>()), &INiveauNumerotation::nSetDebut, 7);
    EXPECT_TRUE(bRemplaceNumerotation(doc, 2, model));
    EXPECT_FALSE(bRemplaceNumerotation(doc, 9, model));
    EXPECT_EQ(doc.lists().pclChercheNum(2)->pclGetNiveauNum(1)->GetTexteNiveau(), u"(%2)");
    EXPECT_EQ(doc.lists().pclChercheNum(1)->pclGetNiveauNum(1)->GetTexteNiveau(), u"%1.%2.");

    const std::string after = xmlOf(doc.lists());
    for (int i = 0; i < 3; ++i) doc.undo();
    EXPECT_EQ(xmlOf(doc.lists()), before);
    for (int i = 0; i < 3; ++i) doc.redo();
    EXPECT_EQ(xmlOf(doc.lists()), after);
    EXPECT_EQ(doc.lists().pclChercheNum(3)->pclGetNiveauNum(1)->nGetDebut(), 7);
}

TEST(Lists, AListPutBackFromItsCopyKeepsTheStylesAndCustomFormatsOfItsLevels) {
    Styled doc;
    CElementW_lvl& level = *doc.lists().pclChercheNum(2)->pclGetNiveauNum(1);
    level.idStyle = "List";
    level.format = {EFormatNumero::Personnalise, "001, 002, 003"};
    const Ref<CTableNiveaux> copy = pclCopieNumerotation(CCibleFormat::Liste(doc.get(), 2, Cree<CTableNiveaux>()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->pclGetNiveau(1)->GetStyleParagraphe(), u"List");
    const auto expectKept = [](const CElementW_lvl& kept, const std::string& where) {
        EXPECT_EQ(kept.idStyle, "List") << where;
        EXPECT_EQ(kept.format.code, EFormatNumero::Personnalise) << where;
        EXPECT_EQ(kept.format.exemple, "001, 002, 003") << where;
    };

    // Over the list that it came from, into another list of the document, and into another document.
    for (const int32_t id : {2, 1}) {
        ASSERT_TRUE(bRemplaceNumerotation(doc, id, copy));
        expectKept(*doc.lists().pclChercheNum(id)->pclGetNiveauNum(1), std::to_string(id));
    }
    Styled other;
    const std::optional<int32_t> added = AjouteNumerotation(other, copy);
    ASSERT_TRUE(added);
    expectKept(*other.lists().pclChercheNum(*added)->pclGetNiveauNum(1), "other");
}

/// A picture bullet goes with every copy of its level: a copy of no document holds a bullet of its own, one put back
/// into the document refers to the bullet that it came from, and one added to another document brings the bullet
/// along, which its undo takes away again.
TEST(Lists, ACopyOfALevelKeepsItsPictureBullet) {
    constexpr std::string_view kBulleted =
        R"(<numPicBullet numPicBulletId="3"><pict><v:shape id="dot"/></pict></numPicBullet>
        <abstractNum abstractNumId="1"><lvl ilvl="0"><start val="1"/><numFmt val="bullet"/><lvlText val="o"/>
            <lvlPicBulletId val="3"/></lvl></abstractNum>
        <num numId="1"><abstractNumId val="1"/></num>)";
    const Document doc("<p/>", [&](Docx& docx) { docx.with(ETypeElement::PartieNumbering, fromShort(kBulleted)); });
    CPartieDocx_numbering& lists = *doc->pclGetPaquet()->piGetNumerotations();
    const auto bullets = [](const CPartieDocx_numbering& part) {
        return part.ListeEnfantsParType<CElementW_numPicBullet>().size();
    };
    const CElementOOXML* dot = lists.pclChercheNum(1)->pclGetNiveauNum(0)->piGetPuceImage();
    ASSERT_TRUE(dot);

    const Ref<CTableNiveaux> copy = pclCopieNumerotation(CCibleFormat::Liste(doc.get(), 1, Cree<CTableNiveaux>()));
    ASSERT_TRUE(copy && copy->pclGetNiveau(0)->pclGetPuce());
    EXPECT_NE(copy->pclGetNiveau(0)->pclGetPuce(), lists.pclCherchePuceImage(3));
    // A copy of that copy, as an undo record or the language's copy makes one, still comes from the document's bullet.
    const auto again = Cree<CTableNiveaux>();
    again->CopieDe(*copy);
    const std::optional<int32_t> back = AjouteNumerotation(doc, again);
    ASSERT_TRUE(back);
    ASSERT_TRUE(bRemplaceNumerotation(doc, 1, copy));
    for (const int32_t id : {*back, 1}) EXPECT_EQ(lists.pclChercheNum(id)->pclGetNiveauNum(0)->piGetPuceImage(), dot);
    EXPECT_EQ(bullets(lists), 1u);

    Styled other;
    const std::optional<int32_t> added = AjouteNumerotation(other, copy);
    ASSERT_TRUE(added);
    const CElementOOXML* there = other.lists().pclChercheNum(*added)->pclGetNiveauNum(0)->piGetPuceImage();
    ASSERT_TRUE(there);
    EXPECT_EQ(xmlOf(*there), xmlOf(*dot));
    EXPECT_EQ(bullets(other.lists()), 1u);
    // The saved file keeps the bullet and the level's reference to it.
    const Ref<CPaquetDocx> reopened = Saved(*other->pclGetPaquet()).reopen();
    EXPECT_TRUE(reopened->piGetNumerotations()->pclChercheNum(*added)->pclGetNiveauNum(0)->piGetPuceImage());
    other.undo();
    EXPECT_EQ(bullets(other.lists()), 0u);
}

/// A picture bullet that a list brings into another document shows its own picture there, though the source is closed
/// and the other part relates another picture under the same id, through a save too; its undo takes the picture away.
TEST(Lists, APictureBulletBroughtIntoAnotherDocumentKeepsItsPicture) {
    const auto bulleted = [](std::string_view picture) {
        return [picture](Docx& docx) {
            docx.with(ETypeElement::PartieNumbering,
                      R"(<w:numPicBullet w:numPicBulletId="1"><w:pict><v:shape><v:imagedata r:id="rIdPic"/>)"
                      R"(</v:shape></w:pict></w:numPicBullet><w:abstractNum w:abstractNumId="1"><w:lvl w:ilvl="0">)"
                      R"(<w:lvlPicBulletId w:val="1"/></w:lvl></w:abstractNum>)"
                      R"(<w:num w:numId="1"><w:abstractNumId w:val="1"/></w:num>)");
            docx.relate("word/numbering.xml", "image", "media/bullet.png", "rIdPic");
            docx.entry("word/media/bullet.png", picture);
        };
    };
    Ref<CTableNiveaux> copy;
    {
        const Document source("<p/>", bulleted("first"));
        copy = pclCopieNumerotation(CCibleFormat::Liste(source.get(), 1, Cree<CTableNiveaux>()));
    }
    const Document other("<p/>", bulleted("second"));
    CPartieDocx_numbering& lists = *other->pclGetPaquet()->piGetNumerotations();
    const std::optional<int32_t> added = AjouteNumerotation(other, copy);
    ASSERT_TRUE(added);
    EXPECT_EQ(bulletPictureOf(lists, *added), "first");
    EXPECT_EQ(bulletPictureOf(lists, 1), "second");
    const Ref<CPaquetDocx> reopened = Saved(*other->pclGetPaquet()).reopen();
    EXPECT_EQ(bulletPictureOf(*reopened->piGetNumerotations(), *added), "first");
    EXPECT_EQ(bulletPictureOf(*reopened->piGetNumerotations(), 1), "second");
    const size_t relations = lists.pclGetRelations()->Relations().size();
    other.undo();
    EXPECT_EQ(lists.pclGetRelations()->Relations().size(), relations - 1);
    other.redo();
    EXPECT_EQ(bulletPictureOf(lists, *added), "first");
}

/// Levels that share a picture bullet share it in the document that their list is added to, the source being closed.
TEST(Lists, LevelsThatShareAPictureBulletBringItOnce) {
    Ref<CTableNiveaux> copy;
    {
        const Document source("<p/>", [](Docx& docx) {
            docx.with(ETypeElement::PartieNumbering,
                      R"(<w:numPicBullet w:numPicBulletId="1"><w:pict><v:shape><v:imagedata r:id="rIdPic"/>)"
                      R"(</v:shape></w:pict></w:numPicBullet><w:abstractNum w:abstractNumId="1">)"
                      R"(<w:lvl w:ilvl="0"><w:lvlPicBulletId w:val="1"/></w:lvl>)"
                      R"(<w:lvl w:ilvl="1"><w:lvlPicBulletId w:val="1"/></w:lvl></w:abstractNum>)"
                      R"(<w:num w:numId="1"><w:abstractNumId w:val="1"/></w:num>)");
            docx.relate("word/numbering.xml", "image", "media/bullet.png", "rIdPic");
            docx.entry("word/media/bullet.png", "dot");
        });
        copy = pclCopieNumerotation(CCibleFormat::Liste(source.get(), 1, Cree<CTableNiveaux>()));
    }
    Styled other;
    const std::optional<int32_t> added = AjouteNumerotation(other, copy);
    ASSERT_TRUE(added);
    const CElementW_num& list = *other.lists().pclChercheNum(*added);
    EXPECT_EQ(other.lists().ListeEnfantsParType<CElementW_numPicBullet>().size(), 1u);
    EXPECT_TRUE(list.pclGetNiveauNum(0)->pclGetPuce());
    EXPECT_EQ(list.pclGetNiveauNum(0)->pclGetPuce(), list.pclGetNiveauNum(1)->pclGetPuce());
}

/// A bullet brought into a document takes an identifier that no level there names: a level whose bullet is missing
/// would show the new one, and its list a bullet that it never had.
TEST(Lists, ABroughtBulletTakesAnIdentifierThatNoLevelNames) {
    const auto naming = [](int32_t id) {
        return [id](Docx& docx) {
            docx.with(ETypeElement::PartieNumbering,
                      sFormate(R"(<w:numPicBullet w:numPicBulletId="1"><w:pict><v:shape/></w:pict></w:numPicBullet>)"
                               R"(<w:abstractNum w:abstractNumId="1"><w:lvl w:ilvl="0"><w:lvlPicBulletId w:val="%d"/>)"
                               R"(</w:lvl></w:abstractNum><w:num w:numId="1"><w:abstractNumId w:val="1"/></w:num>)",
                               id));
        };
    };
    const Document source("<p/>", naming(1));
    const Document other("<p/>", naming(2));
    const std::optional<int32_t> added =
        AjouteNumerotation(other, pclCopieNumerotation(CCibleFormat::Liste(source.get(), 1, Cree<CTableNiveaux>())));
    ASSERT_TRUE(added);
    const Ref<CPaquetDocx> reopened = Saved(*other->pclGetPaquet()).reopen();
    for (const CPartieDocx_numbering* lists :
         {other->pclGetPaquet()->piGetNumerotations(), reopened->piGetNumerotations()}) {
        EXPECT_FALSE(lists->pclChercheNum(1)->pclGetNiveauNum(0)->pclGetPuce());
        EXPECT_TRUE(lists->pclChercheNum(*added)->pclGetNiveauNum(0)->pclGetPuce());
    }
}

/// A paragraph may name a list that the document lacks, and shows no label then: a new list does not take that
/// identifier, which would give the paragraph a label and move every position after it.
TEST(Lists, ANewListTakesNoIdentifierThatAParagraphAlreadyNames) {
    const std::string named = R"(<p><pPr><numPr><ilvl val="0"/><numId val="%d"/></numPr></pPr>{cd}</p>)";
    for (const auto& [missing, withLists] : {std::pair{1, false}, std::pair{3, true}}) {
        SCOPED_TRACE(missing);
        const std::string notation = "<p>{ab}</p>" + sFormate(named, missing) + "<p>{ef}</p>";
        const std::unique_ptr<Document> made =
            withLists ? std::make_unique<Styled>(notation) : std::make_unique<Document>(notation);
        const Document& doc = *made;
        const uint32_t length = doc->pclGetRacine().nGetLongueur();
        const auto model = Cree<CTableNiveaux>();
        model->pclGetNiveau(0)->EchangeTexteNiveau(u"%1.");
        const std::optional<int32_t> added = AjouteNumerotation(doc, model);
        ASSERT_TRUE(added);
        EXPECT_EQ(*added, missing + 1);
        EXPECT_EQ(doc->pclGetRacine().nGetLongueur(), length);
        EXPECT_EQ(textOf(doc), "ab\ncd\nef\n");
    }
}

/// The same for the definition that a new list brings: not one that a list names though the document lacks it.
TEST(Lists, ANewListTakesNoDefinitionThatAListAlreadyNames) {
    const Document doc(R"(<p><pPr><numPr><ilvl val="0"/><numId val="1"/></numPr></pPr>{cd}</p>)", [](Docx& docx) {
        docx.with(ETypeElement::PartieNumbering, R"(<w:num w:numId="1"><w:abstractNumId w:val="1"/></w:num>)");
    });
    const auto model = Cree<CTableNiveaux>();
    model->pclGetNiveau(0)->EchangeTexteNiveau(u"%1.");
    ASSERT_EQ(AjouteNumerotation(doc, model), 2);
    EXPECT_EQ(textOf(doc), "cd\n");
    EXPECT_FALSE(doc->pclGetPaquet()->piGetNumerotations()->pclChercheNum(1)->pclGetDefinition());
}

/// A document without lists gets its numbering part with the first one, and loses it again with its undo; an edit
/// that finds nothing to change, such as the removal of a list that it lacks, makes none.
TEST(Lists, LeaveNoNumberingPartThatNoListNeeds) {
    const Document doc;
    CPaquetDocx& package = *doc->pclGetPaquet();
    ASSERT_FALSE(package.piGetNumerotations());
    EXPECT_FALSE(bRemplaceNumerotation(doc, 1, Cree<CTableNiveaux>()));
    EXPECT_EQ(eSupprimeNumerotationInutilisee(doc, 1), ESuppressionListe::Absente);
    EXPECT_FALSE(package.piGetNumerotations());
    const auto saved = [&] {
        std::map<std::string, std::string> entries = Saved(package).entries;
        std::erase_if(entries, [](const auto& entry) { return entry.first.starts_with("docProps/"); });
        return entries;
    };
    const auto before = saved();
    ASSERT_TRUE(AjouteNumerotation(doc, Cree<CTableNiveaux>()));
    ASSERT_TRUE(package.piGetNumerotations());
    doc.undo();
    EXPECT_FALSE(package.piGetNumerotations());
    EXPECT_EQ(saved(), before);
    doc.redo();
    ASSERT_TRUE(package.piGetNumerotations());
    ASSERT_EQ(ListeNumerotations(doc).size(), 1u);

    // A removal says what it came to, and only one that removed something is a step.
    const size_t steps = doc.history().nGetNbAnnulations();
    EXPECT_EQ(eSupprimeNumerotationInutilisee(doc, 9), ESuppressionListe::Absente);
    EXPECT_EQ(doc.history().nGetNbAnnulations(), steps);
    EXPECT_EQ(eSupprimeNumerotationInutilisee(doc, ListeNumerotations(doc).front()), ESuppressionListe::Supprimee);
    EXPECT_EQ(doc.history().nGetNbAnnulations(), steps + 1);
    EXPECT_TRUE(ListeNumerotations(doc).empty());
}

/// A level's paragraph and run properties go with every copy of its list as the file gives them, those that its
/// formats do not hold (its tab stop, keeping with the next paragraph, a font hint) included; what a program then gives
/// the copy's formats stands over them.
TEST(Lists, ACopyOfAListKeepsWhatItsLevelsFormatsDoNotHold) {
    const std::string properties = R"(<w:pPr><w:keepNext w:val="1"/><w:tabs><w:tab w:pos="720" w:val="num"/></w:tabs>)"
                                   R"(<w:ind w:left="720" w:hanging="360"/></w:pPr><w:rPr>)"
                                   R"(<w:rFonts w:ascii="Symbol" w:hAnsi="Symbol" w:hint="default"/><w:b w:val="1"/>)"
                                   R"(</w:rPr>)";
    const Document source("<p/>", [&](Docx& docx) {
        docx.with(
            ETypeElement::PartieNumbering,
            R"(<w:abstractNum w:abstractNumId="1"><w:lvl w:ilvl="0"><w:start w:val="1"/><w:lvlText w:val="%1."/>)" +
                properties + R"(</w:lvl></w:abstractNum><w:num w:numId="1"><w:abstractNumId w:val="1"/></w:num>)");
    });
    const auto levelOf = [](const Document& doc, int32_t id) {
        return xmlOf(*doc->pclGetPaquet()->piGetNumerotations()->pclChercheNum(id)->pclGetNiveauNum(0));
    };
    const Ref<CTableNiveaux> copy = pclCopieNumerotation(CCibleFormat::Liste(source.get(), 1, Cree<CTableNiveaux>()));
    ASSERT_TRUE(copy);
    // A copy of that copy, as the language's copy of a list makes one, keeps them too.
    const auto again = Cree<CTableNiveaux>();
    again->CopieDe(*copy);

    Styled other;
    const std::optional<int32_t> added = AjouteNumerotation(other, again);
    ASSERT_TRUE(added);
    EXPECT_THAT(levelOf(other, *added), testing::HasSubstr(properties));
    const Ref<CPaquetDocx> reopened = Saved(*other->pclGetPaquet()).reopen();
    EXPECT_THAT(xmlOf(*reopened->piGetNumerotations()->pclChercheNum(*added)->pclGetNiveauNum(0)),
                testing::HasSubstr(properties));
    ASSERT_TRUE(bRemplaceNumerotation(source, 1, copy));
    EXPECT_THAT(levelOf(source, 1), testing::HasSubstr(properties));

    copy->pclGetNiveau(0)->piGetFormatParagraphe()->SetRetraitGauche(nTwipsVersMicrons(1440));
    copy->pclGetNiveau(0)->piGetFormatCaractere()->SetValeurCaractere(EProprieteCaractere::Gras, false);
    ASSERT_TRUE(bRemplaceNumerotation(source, 1, copy));
    const std::string changed = levelOf(source, 1);
    EXPECT_THAT(changed,
                testing::HasSubstr(R"(<w:tabs><w:tab w:pos="720" w:val="num"/></w:tabs><w:ind w:left="1440")"));
    EXPECT_THAT(changed, testing::Not(testing::HasSubstr(R"(<w:b w:val="1"/>)")));
}

/// A level that sets no start and no format reads the defaults, which its copy holds as values: brought back, into its
/// own list or another document, it still sets none. One that sets other values over them takes the copy's.
TEST(Lists, ACopyOfAListGivesALevelNoValueThatItLacked) {
    const Document source("<p/>", [&](Docx& docx) {
        docx.with(ETypeElement::PartieNumbering,
                  R"(<w:abstractNum w:abstractNumId="1"><w:lvl w:ilvl="0"><w:lvlText w:val="%1."/></w:lvl>)"
                  R"(<w:lvl w:ilvl="1"><w:start w:val="3"/><w:numFmt w:val="lowerRoman"/><w:lvlText w:val="%2."/>)"
                  R"(</w:lvl></w:abstractNum><w:num w:numId="1"><w:abstractNumId w:val="1"/></w:num>)");
    });
    const auto levelOf = [](const Document& doc, int32_t id, int32_t index) -> CElementW_lvl& {
        return *doc->pclGetPaquet()->piGetNumerotations()->pclChercheNum(id)->pclGetNiveauNum(index);
    };
    const Ref<CTableNiveaux> copy = pclCopieNumerotation(CCibleFormat::Liste(source.get(), 1, Cree<CTableNiveaux>()));
    ASSERT_TRUE(copy);
    Styled other;
    const std::optional<int32_t> added = AjouteNumerotation(other, copy);
    ASSERT_TRUE(added);
    ASSERT_TRUE(bRemplaceNumerotation(source, 1, copy));
    for (CElementW_lvl* level : {&levelOf(source, 1, 0), &levelOf(other, *added, 0)}) {
        EXPECT_EQ(level->debut, std::nullopt);
        EXPECT_EQ(level->format.code, EFormatNumero::NonDefini);
        EXPECT_THAT(xmlOf(*level),
                    testing::Not(testing::AnyOf(testing::HasSubstr("w:start"), testing::HasSubstr("w:numFmt"))));
    }
    EXPECT_THAT(xmlOf(levelOf(other, *added, 1)),
                testing::HasSubstr(R"(<w:start w:val="3"/><w:numFmt w:val="lowerRoman"/>)"));

    CopieNiveau(levelOf(source, 1, 1), *copy->pclGetNiveau(0));
    EXPECT_EQ(std::tuple(levelOf(source, 1, 1).nGetDebut(), levelOf(source, 1, 1).nGetFormat()),
              std::tuple(0, EFormatNumero::Decimal));
}

TEST(Lists, AFreeLevelTakesWhatADocumentLevelLacksAsItsDefaults) {
    const auto fresh = Cree<CNiveauNumerotation>();
    EXPECT_EQ(std::tuple(fresh->nGetDebut(), fresh->nGetRedemarrage(), fresh->nGetFormat(), fresh->nGetSuffixe(),
                         fresh->nGetAlignementEtiquette(), fresh->GetTexteNiveau()),
              std::tuple(0, -1, EFormatNumero::Decimal, ESuffixe::Aucun, std::optional<EJustification>(), u""));

    Styled doc;
    CElementW_lvl& level = *doc.lists().pclChercheNum(1)->pclGetNiveauNum(1);
    level.debut.reset();
    const auto copy = Cree<CNiveauNumerotation>();
    copy->nSetDebut(5);
    copy->nSetRedemarrage(3);
    copy->CopieDe(level);
    EXPECT_EQ(std::tuple(copy->nGetDebut(), copy->nGetRedemarrage(), copy->GetTexteNiveau()),
              std::tuple(0, -1, u"%1.%2."));

    const auto table = Cree<CTableNiveaux>();
    ASSERT_TRUE(table->pclGetNiveau(8));
    EXPECT_EQ(table->nGetNbNiveaux(), 9);
    EXPECT_EQ(table->pclGetNiveau(9), nullptr);
    EXPECT_EQ(table->pclGetNiveau(-1), nullptr);
}

TEST(Lists, EveryPropertyOfADocumentLevelIsOneStepThatAlsoReachesItsFreeCopy) {
    using L = INiveauNumerotation;
    /// Sets a value that the level of the fixture lacks through `bEchange`, and shows the level's as text.
    using Change = std::pair<std::function<void(const CCibleFormat&)>, std::function<std::string(L&)>>;
    const auto shown = [](auto value) { return testing::PrintToString(value); };
    const std::pair<const char*, Change> changes[] = {
        {"start",
         {[](const CCibleFormat& l) { bEchange(l, &L::nSetDebut, 4); }, [=](L& l) { return shown(l.nGetDebut()); }}},
        {"restart",
         {[](const CCibleFormat& l) { bEchange(l, &L::nSetRedemarrage, 0); },
          [=](L& l) { return shown(l.nGetRedemarrage()); }}},
        {"text",
         {[](const CCibleFormat& l) { bEchange(l, &L::EchangeTexteNiveau, u"%2)"); },
          [=](L& l) { return sVersUTF8(l.GetTexteNiveau()); }}},
        {"format",
         {[](const CCibleFormat& l) { bEchange(l, &L::nSetFormat, EFormatNumero::RomainMinuscule); },
          [=](L& l) { return shown(static_cast<int>(l.nGetFormat())); }}},
        {"legal",
         {[](const CCibleFormat& l) { bEchange(l, &L::bSetLegal, true); }, [=](L& l) { return shown(l.bEstLegal()); }}},
        {"suffix",
         {[](const CCibleFormat& l) { bEchange(l, &L::nSetSuffixe, ESuffixe::Espace); },
          [=](L& l) { return shown(static_cast<int>(l.nGetSuffixe())); }}},
        {"justification",
         {[](const CCibleFormat& l) {
              bEchange(l, &L::nSetAlignementEtiquette, std::optional(EJustification::Droite));
          },
          [=](L& l) {
              const auto justification = l.nGetAlignementEtiquette();
              return justification ? shown(static_cast<int>(*justification)) : "none";
          }}},
        {"template",
         {[](const CCibleFormat& l) { bEchange(l, &L::EchangeTplc, u"0409000F"); },
          [=](L& l) { return sVersUTF8(l.GetTplc()); }}},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        Styled doc;
        CElementW_lvl& level = *doc.lists().pclChercheNum(1)->pclGetNiveauNum(1);
        // Undo gives back the file's own elements: one that it lacked, and one that it wrote with its default value.
        level.debut.reset();
        level.legal = false;
        const std::string xmlBefore = xmlOf(doc.lists());
        const auto& [write, read] = change;
        const std::string before = read(level);
        const auto copy = Cree<CNiveauNumerotation>();
        write(CCibleFormat::Niveau(doc.get(), 1, 1, copy));
        const std::string after = read(level);
        const std::string xmlAfter = xmlOf(doc.lists());
        EXPECT_NE(after, before);
        EXPECT_EQ(read(*copy), after);
        ASSERT_EQ(doc.steps(), 1u);
        doc.undo();
        EXPECT_EQ(read(level), before);
        EXPECT_EQ(xmlOf(doc.lists()), xmlBefore);
        doc.redo();
        EXPECT_EQ(read(level), after);
        EXPECT_EQ(xmlOf(doc.lists()), xmlAfter);
        doc.undo();
        EXPECT_EQ(xmlOf(doc.lists()), xmlBefore);
    }
}

// A level marked as having no text loses the mark with the text that it is given, which it takes back on undo.
TEST(Lists, ADocumentLevelGivenATextIsNoLongerMarkedWithoutOne) {
    Styled doc;
    CElementW_lvl& level = *doc.lists().pclChercheNum(1)->pclGetNiveauNum(1);
    level.etiquette = {std::nullopt, true};
    const std::string before = xmlOf(level);
    ASSERT_THAT(before, testing::HasSubstr(R"(<w:lvlText w:null="1"/>)"));
    ASSERT_TRUE(bEchange(CCibleFormat::Niveau(doc.get(), 1, 1, Cree<CNiveauNumerotation>()),
                         &INiveauNumerotation::EchangeTexteNiveau, u"%2)"));
    EXPECT_THAT(xmlOf(level), testing::HasSubstr(R"x(<w:lvlText w:val="%2)"/>)x"));
    doc.undo();
    EXPECT_EQ(xmlOf(*doc.lists().pclChercheNum(1)->pclGetNiveauNum(1)), before);
}

/// A document's level reads what it was given, as a free one does and as the file may write it; only -1 stands for
/// none.
TEST(Lists, ADocumentLevelKeepsTheRestartLevelThatItIsGiven) {
    for (const int32_t restart : {-5, INT32_MIN, 0, 4}) {
        SCOPED_TRACE(restart);
        Styled doc;
        const auto copy = Cree<CNiveauNumerotation>();
        const CCibleFormat level = CCibleFormat::Niveau(doc.get(), 1, 1, copy);
        ASSERT_TRUE(bEchange(level, &INiveauNumerotation::nSetRedemarrage, restart));
        EXPECT_EQ(level.Lit<INiveauNumerotation>(&INiveauNumerotation::nGetRedemarrage), restart);
        EXPECT_EQ(copy->nGetRedemarrage(), restart);
        EXPECT_THAT(xmlOf(doc.lists()), testing::HasSubstr("lvlRestart w:val=\"" + std::to_string(restart) + "\""));
        ASSERT_TRUE(bEchange(level, &INiveauNumerotation::nSetRedemarrage, -1));
        EXPECT_THAT(xmlOf(doc.lists()), testing::Not(testing::HasSubstr("lvlRestart")));
    }
}

// A list whose identifier is no number is found by no identifier, so none stands for it among the document's lists.
TEST(Lists, ThatAnIdentifierCannotFindAreNotListed) {
    const Document doc("<p/>", [](Docx& docx) {
        docx.with(ETypeElement::PartieNumbering,
                  fromShort(R"(<abstractNum abstractNumId="1"/><num numId="x"><abstractNumId val="1"/></num>)"
                            R"(<num numId="2"><abstractNumId val="1"/></num>)"));
    });
    EXPECT_EQ(ListeNumerotations(doc), (std::vector{2}));

    // Nor does one behind a namesake, which its identifier does not find; it goes with the namesake when unused.
    const Document twice("<p/>", [](Docx& docx) {
        docx.with(
            ETypeElement::PartieNumbering,
            fromShort(R"(<abstractNum abstractNumId="1"/><num numId="2"><abstractNumId val="1"/></num>)"
                      R"(<num numId="3"><abstractNumId val="1"/></num><num numId="2"><abstractNumId val="1"/></num>)"));
    });
    EXPECT_EQ(ListeNumerotations(twice), (std::vector{2, 3}));
    bSupprimeNumerotationsInutilisees(twice);
    EXPECT_EQ(ListeNumerotations(twice), (std::vector<int32_t>{}));
    EXPECT_EQ(twice->pclGetPaquet()->piGetNumerotations()->pclChercheNum(2), nullptr);
}

TEST(Lists, StayWhileAStyleOrAFooterUsesThem) {
    Styled doc;
    AjouteNumerotation(doc, Cree<CTableNiveaux>());
    IDocument& footer = doc.footer();
    auto* paragraph = footer.piGetRacineHistoire()->Blocs().pclChercheEnfant<CElementW_p>();
    bEnregistreAction(Command::PourNumerotation({footer, *paragraph}, 2));

    EXPECT_EQ(eSupprimeNumerotationInutilisee(doc, 1), ESuppressionListe::Utilisee);
    bSupprimeNumerotationsInutilisees(doc);
    EXPECT_EQ(ListeNumerotations(doc), (std::vector{1, 2}));
    doc.undo();
    EXPECT_EQ(ListeNumerotations(doc), (std::vector{1, 2, 3}));
}

}  // namespace
}  // namespace zo::test
