// tests/engine/incremental_test.cpp: after an edit, the pages are those of a fresh layout, and few are made again.
#include <atomic>
#include <random>

#include "document/editing/cell_position.h"
#include "document/formats/range_formats.h"
#include "document/locks.h"
#include "document/sections/section_break.h"
#include "document/sections/section_doc.h"
#include "document/tables/table_operations.h"
#include "module/thread_flags.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/inline/run_content.h"
#include "tests/engine/editor.h"

namespace zo::test {
namespace {

using testing::ElementsAre;

std::string field(std::string_view instruction, std::string_view result) {
    return "<r><fldChar w:fldCharType='begin'/></r><r><instrText>" + std::string(instruction) +
           "</instrText></r><r><fldChar w:fldCharType='separate'/></r>{" + std::string(result) +
           "}<r><fldChar w:fldCharType='end'/></r>";
}

std::string variedBody() {
    const std::string words = repeated("some words that wrap ", 9);
    const std::string item = "<p><pPr><numPr><ilvl w:val='0'/><numId w:val='1'/></numPr></pPr>{an item}</p>";
    const std::string row = "<tr><tc><p>{left cell}</p></tc><tc>" + item + "</tc></tr>";
    const std::string bordered =
        "<p><pPr><pBdr><top w:val='single' w:sz='8' w:space='1'/><bottom w:val='single' "
        "w:sz='8'/></pBdr><shd w:val='pct25' w:fill='FFFF00'/></pPr>{boxed}</p>";
    const std::string table =
        "<tbl><tblGrid><gridCol w:w='1500'/><gridCol w:w='1500'/></tblGrid><tr><trPr><tblHeader/></trPr>"
        "<tc><p>{A}</p></tc><tc><p>{B}</p></tc></tr>" +
        repeated(row, 8) + "</tbl>";
    return repeated(bordered + bordered + "<p>{" + words + "}</p>" + repeated(item, 5) +
                        "<p><bookmarkStart w:id='7' w:name='m'/><hyperlink w:anchor='a'>{" + words +
                        "}</hyperlink><bookmarkEnd w:id='7'/></p>" + table + "<p>" + field("QUOTE x", words) +
                        "</p><p>{before}<r><br w:type='page'/></r>{after}</p>"
                        "<p><pPr><sectPr><type w:val='oddPage'/><pgSz w:w='5400' w:h='4800'/></sectPr></pPr>{end}</p>",
                    2) +
           numberedParagraphs(10);
}

void editAtRandom(Editor& editor, std::mt19937& random) {
    const uint32_t length = editor.document->pclGetRacine().nGetLongueur();
    const auto position = static_cast<int32_t>(random() % length);
    const auto upTo = [&](uint32_t most) {
        return static_cast<int32_t>(std::min<uint32_t>(1 + random() % most, length - 1 - position));
    };
    switch (random() % 10) {
        case 0: return editor.text().RemplaceTexte(u"x", position, 0, 0);
        case 1: return editor.text().RemplaceTexte(u"several more words that take a line or two ", position, 0, 0);
        case 2: return editor.text().InsereParagraphe(position);
        case 3: return editor.text().RemplaceTexte({}, position, upTo(3), 0);
        case 4: return editor.text().RemplaceTexte(u"y", position, upTo(150), 0);
        case 5: return editor.text().RemplaceTexte(u"a\r\nb\fc", position, 0, 0);
        case 6: return editor.document.redo();
        case 7: return editor.text().RemplaceTexte({}, position, upTo(60), 0);
        default: return editor.document.undo();
    }
}

void expectPagesTileTheBody(const Editor& editor) {
    uint32_t position = 0;
    for (const CBoitePage* page : editor.pages()) {
        EXPECT_EQ(page->vnGetPosition(), position);
        position = page->nGetFinPlage();
    }
    EXPECT_EQ(position, editor.document->pclGetRacine().nGetLongueur());
}

/// The pages that the worker has kept up to date are those that it makes from scratch.
void expectAFreshLayout(Editor& editor) {
    const std::string incremental = editor.layout();
    expectPagesTileTheBody(editor);
    editor.engine().vMetEnPageToutEtAttend();
    const std::string fresh = editor.layout();
    const size_t same = std::ranges::mismatch(incremental, fresh).in1 - incremental.begin();
    const size_t page = fresh.rfind("page ", same);
    ASSERT_TRUE(incremental == fresh) << incremental.substr(page, 600) << "\nbut afresh:\n" << fresh.substr(page, 600);
}

TEST(IncrementalLayout, EqualsAFreshOneAfterRandomEditsAndUndos) {
    for (const unsigned seed : {1, 2, 3, 4}) {
        Editor editor(variedBody(), "<p>" + field("PAGE", "1") + "{/}" + field("NUMPAGES", "1") + "</p>");
        std::mt19937 random(seed);
        for (int round = 0; round < 40; ++round) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
            // The pages in view are served first, from whatever the page before them then says.
            const auto inView = static_cast<int32_t>(random() % 24) - 4;
            editor.engine().vGetPlageEntrePositions(inView, inView + 1);
            for (auto edits = 1 + random() % 3; edits > 0; --edits) editAtRandom(editor, random);
            ASSERT_NO_FATAL_FAILURE(expectAFreshLayout(editor));
        }
    }
}

/// Where an edit falls.
struct Spot {
    Editor& editor;
    uint32_t position;
    IParagrapheDocument& paragraph;

    CSectionDoc section(size_t n) const { return {*editor.document, editor.document.nth<CElementW_sectPr>(n)}; }
    Ref<CMiseEnPageDoc> layout() const {
        return Cree<CMiseEnPageDoc>(CCibleFormat(editor.document.get(), dynamic_cast<CElementOOXML*>(&paragraph)));
    }
    Ref<CMiseEnFormeDocPlage> characters() const {
        return Cree<CMiseEnFormeDocPlage>(editor.document.range(position, 30));
    }
};

// Each kind of edit other than typing, then its undo, at spots all over a body of lists, tables, frames, fields and
// sections with columns: the pages that the worker keeps are those of a layout from scratch.
TEST(IncrementalLayout, EqualsAFreshOneAfterEachKindOfEdit) {
    const std::string columns =
        "<p><pPr><sectPr><type w:val='continuous'/><cols w:num='2' w:space='300' w:sep='1'/><pgSz w:w='3600' "
        "w:h='2400'/></sectPr></pPr>{" +
        repeated("words in two columns ", 12) + "}</p>";
    const STBordures box = [] {
        STBordures sides;
        for (auto& side : sides) side = STBordureCote{EStyleBordure::Simple, kCouleurNoire, 1000};
        return sides;
    }();
    const struct {
        const char* what;
        std::function<void(const Spot&)> apply;
    } kinds[] = {
        {"larger text", [](const Spot& at) { at.characters()->vModifie(EProprieteCaractere::Taille, 20.0); }},
        {"hidden text", [](const Spot& at) { at.characters()->vModifie(EProprieteCaractere::Cache, true); }},
        {"left indent", [](const Spot& at) { at.layout()->SetLongueur(EValeurParagraphe::RetraitGauche, 15000); }},
        {"space before", [](const Spot& at) { at.layout()->SetLongueur(EValeurParagraphe::EspaceAvant, 9000); }},
        {"centred", [](const Spot& at) { at.layout()->vSetAlignement(EAlignementParagraphe::Centre); }},
        {"borders", [&](const Spot& at) { at.layout()->vSetBordures(box); }},
        {"page size",
         [](const Spot& at) {
             at.section(at.position % 2).SetTaillePage({80000, 50000});
         }},
        {"page of no width",
         [](const Spot& at) {
             at.section(at.position % 3).SetTaillePage({0, 50000});
         }},
        {"column count", [](const Spot& at) { at.section(at.position % 3).SetNombreColonnes(3); }},
        {"no columns", [](const Spot& at) { at.section(2).SetModeColonnes(EModeColonnes::Aucune); }},
        {"continuous start", [](const Spot& at) { at.section(at.position % 2).SetTypeDebut(EDebutSection::Continu); }},
        {"section break",
         [](const Spot& at) {
             void(bInsereSautSection(*at.editor.document, at.paragraph, EVoisinage::Apres, ETypeSautSection::Continu));
         }},
        {"row inserted",
         [](const Spot& at) {
             if (const auto table = at.editor.text().pclGetOperationsTableau(at.position)) table->InsereLigneApres();
         }},
        {"row removed",
         [](const Spot& at) {
             if (const auto table = at.editor.text().pclGetOperationsTableau(at.position)) table->SupprimeLigne();
         }},
        {"column inserted",
         [](const Spot& at) {
             if (const auto table = at.editor.text().pclGetOperationsTableau(at.position)) table->InsereColonneAvant();
         }},
    };
    Editor editor(variedBody() + columns + numberedParagraphs(6));
    const uint32_t length = editor.document->pclGetRacine().nGetLongueur();
    const std::string text = textOf(editor.document);
    const uint32_t spots[] = {3,
                              length / 5,
                              length / 3,
                              length / 2,
                              length - 40,
                              length - 3,
                              static_cast<uint32_t>(text.find("left cell")),
                              static_cast<uint32_t>(text.rfind("left cell"))};
    for (const auto& kind : kinds) {
        for (const uint32_t position : spots) {
            const uint32_t steps = editor.document.history().nGetNbAnnulations();
            for (const bool undone : {false, true}) {
                SCOPED_TRACE(std::string(kind.what) + " at " + std::to_string(position) + (undone ? ", undone" : ""));
                if (undone) {
                    // An edit that found nothing to change made no step.
                    if (editor.document.history().nGetNbAnnulations() == steps) continue;
                    editor.document.undo();
                } else {
                    const auto place = ChercheParagraphe(editor.document->pclGetRacine(), position);
                    ASSERT_TRUE(place);
                    kind.apply({editor, position, *place->paragraphe});
                }
                ASSERT_NO_FATAL_FAILURE(expectAFreshLayout(editor));
            }
        }
    }
}

/// A deletion from the paragraph before a table into its first row empties the repeated header, and its undo fills it
/// again: the pages that repeat the header follow both.
TEST(IncrementalLayout, FollowsARepeatedHeaderThatADeletionEmptiesAndItsUndoRestores) {
    Editor editor(
        "<p>{some words}</p><tbl><tblGrid><gridCol w:w='1500'/><gridCol w:w='1500'/></tblGrid>"
        "<tr><trPr><tblHeader/></trPr><tc><p>{A}</p></tc><tc><p>{B}</p></tc></tr>" +
        repeated("<tr><tc><p>{left cell}</p></tc><tc><p>{right}</p></tc></tr>", 20) + "</tbl><p>{end}</p>");
    ASSERT_GT(editor.pages().size(), 2u);
    const std::string before = editor.layout();
    editor.text().RemplaceTexte({}, 5, 11, 0);
    for (const bool undone : {false, true}) {
        if (undone) editor.document.undo();
        const std::string incremental = editor.layout();
        editor.engine().vMetEnPageToutEtAttend();
        EXPECT_EQ(incremental, editor.layout()) << (undone ? "undone" : "done");
    }
    EXPECT_EQ(editor.layout(), before);
}

// A change of the whole document, as of a style, redoes every page, whatever the range that its notice names.
TEST(IncrementalLayout, RedoesEveryPageAfterAChangeOfTheWholeDocument) {
    Editor editor(numberedParagraphs(70));
    ASSERT_EQ(editor.control->pageCount(), 10u);
    for (const auto nature : {ENatureModification::ToutLeDocument, ENatureModification::ElementEntier}) {
        SCOPED_TRACE(static_cast<int>(nature));
        {
            // A tab in place of a space, on the last page, takes no more characters but moves what follows it.
            const CVerrouEcritureDocument lock(editor.document.get());
            auto& words = editor.document.nth<CElementW_t>(66);
            const std::u16string text(words.GetTexte().Vue());
            void(words.pclSetTexte(CXString(text.find(u' ') != text.npos ? u"line\t66" : u"line 66")));
            editor.document->pclGetCentreNotification()->NotifieEcouteurs(
                {{static_cast<IDocument*>(editor.document.get()), 0, 1, 0, nature}});
        }
        ASSERT_NO_FATAL_FAILURE(expectAFreshLayout(editor));
    }
}

TEST(IncrementalLayout, AKeystrokeRedoesItsPageAndShiftsTheLaterOnes) {
    Editor editor(numberedParagraphs(70));
    ASSERT_EQ(editor.control->pageCount(), 10u);
    const uint32_t lastStart = editor.pages().back()->vnGetPosition();
    editor.document.selection().Place(editor.pages()[4]->vnGetPosition() + 26);
    editor.pages();
    editor.control->takeInvalidPages();
    int changes = 0;
    // The layout's thread is one that the document runs, which holds no reference to it.
    std::atomic<int> unmarked = 0;
    const CAbonnement counting = editor.document->Centre().pagesModifiees.Abonne([&] {
        ++changes;
        if (!CDrapeauxThread::bEstActif(EDrapeauThread::FilDuDocument)) ++unmarked;
    });

    editor.control->type(u"x");
    EXPECT_EQ(editor.pages().back()->vnGetPosition(), lastStart + 1);
    EXPECT_THAT(editor.control->takeInvalidPages(), ElementsAre(4));
    EXPECT_EQ(changes, 0);

    editor.control->press(host::Key::Enter);
    EXPECT_EQ(editor.control->pageCount(), 11u);
    EXPECT_GT(changes, 0);
    EXPECT_EQ(unmarked, 0);
    editor.text().RemplaceTexte({}, 30, static_cast<int32_t>(lastStart) - 30, 0);
    EXPECT_EQ(editor.control->pageCount(), 2u);
    expectPagesTileTheBody(editor);
}

// "a" 0 and its section mark 1 end the first page, whose bar tab draws a line through its space after; contextual
// spacing takes that away when the next paragraph shown has the same style. That is first "b" 8, past the hidden
// paragraphs 2 to 4 and 5 to 7; then no paragraph, once "b" is hidden too; then the second hidden one, shown.
TEST(IncrementalLayout, FollowsAParagraphThatIsHiddenOrShown) {
    const std::string hidden = "<p><pPr><rPr><vanish/></rPr></pPr><r><rPr><vanish/></rPr><t>xx</t></r></p>";
    Editor editor(
        "<p><pPr><tabs><tab w:val='bar' w:pos='450'/></tabs><spacing w:after='300'/><contextualSpacing/>"
        "<sectPr><pgSz w:w='3600' w:h='2400'/></sectPr></pPr>{a}</p>" +
        hidden + hidden + "<p><pPr><contextualSpacing/></pPr>{b}</p>");
    const std::string before = editor.layout();
    const struct {
        uint32_t start, length;
        bool hidden;
    } steps[] = {{8, 2, true}, {5, 3, false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.start);
        Cree<CMiseEnFormeDocPlage>(editor.document.range(step.start, step.length))
            ->vModifie(EProprieteCaractere::Cache, step.hidden);
        const std::string incremental = editor.layout();
        editor.engine().vMetEnPageToutEtAttend();
        EXPECT_EQ(incremental, editor.layout());
        EXPECT_NE(incremental, before);
    }
}

TEST(IncrementalLayout, FollowsAFooterAndTheNumberOfPages) {
    Editor editor(numberedParagraphs(14), "<p>" + field("PAGE", "0") + "{of}" + field("NUMPAGES", "0") + "</p>");
    EXPECT_TRUE(editor.drawnText(1).starts_with(u"2of2line7"));

    editor.text().RemplaceTexte(u"\fmore", -1, 0, 0);
    editor.document.footer().piGetTexteRiche()->RemplaceTexte(u"out", 0, 0, 0);
    EXPECT_TRUE(editor.drawnText(0).starts_with(u"out1of3line0"));
}

// A section may start from the largest number that a file holds; the pages after its first go on counting past it, in
// the body, in the footer that they show, and in the footer entered from one of them.
TEST(IncrementalLayout, PageNumbersGoOnPastTheLargestFirstNumber) {
    Editor editor(numberedParagraphs(7) + "<p><pPr><sectPr><footerReference w:type='default' r:id='footer'/>" +
                      "<pgSz w:w='3600' w:h='2400'/><pgMar w:top='300' w:left='300' w:bottom='300' w:right='300' " +
                      "w:header='0' w:footer='0' w:gutter='0'/><pgNumType w:start='2147483647'/></sectPr></pPr>" +
                      field("PAGE", "0") + "</p><p>" + field("PAGE", "0") + "</p>",
                  "<p>" + field("PAGE", "0") + "</p>");
    EXPECT_EQ(editor.drawnText(1), u"21474836482147483648");
    EXPECT_EQ(editor.drawnText(2), u"21474836492147483649");
    STPageDocument page;
    ASSERT_TRUE(editor.document->bGetPageDePosition(7 * 7, page));
    EXPECT_EQ(page.indice, 1);
    EXPECT_EQ(page.numero, int64_t{2147483648});
    ASSERT_TRUE(editor.document->ChangeHistoireActive({EGenreHistoire::Pied, 7 * 7, 1}, 0));
    EXPECT_EQ(editor.document.footer().piGetTexteRiche()->sGetTexteBrut(0, 20), u"2147483648");
}

// Entering a footer from a page gives its page number fields that page's number, as the end of the step before. Once
// an undo has taken that step back, entering the footer from the same page again gives them the number once more.
TEST(IncrementalLayout, AFooterEnteredAgainAfterAnUndoShowsItsPage) {
    Editor editor(numberedParagraphs(80), "<p>" + field("PAGE", "0") + "</p>");
    ASSERT_GE(editor.pages().size(), 11u);
    const auto footer = [&] { return editor.document.footer().piGetTexteRiche()->sGetTexteBrut(0, 20); };
    const auto enter = [&](int32_t page) {
        ASSERT_TRUE(editor.document->ChangeHistoireActive({EGenreHistoire::Corps, 0, 0}, 0));
        ASSERT_TRUE(editor.document->ChangeHistoireActive(
            {EGenreHistoire::Pied, static_cast<uint32_t>(page * 7 * 8), page}, 0));
    };
    editor.text().RemplaceTexte(u"x", 0, 0, 0);
    enter(8);
    EXPECT_EQ(footer(), u"9");
    editor.text().RemplaceTexte(u"y", 0, 0, 0);
    enter(9);
    EXPECT_EQ(footer(), u"10");
    editor.document.undo();
    EXPECT_EQ(footer(), u"9");
    enter(9);
    EXPECT_EQ(footer(), u"10");
    EXPECT_TRUE(editor.drawnText(9).starts_with(u"10line"));
    editor.document.redo();
    enter(9);
    EXPECT_EQ(footer(), u"10");
}

TEST(IncrementalLayout, APageReferenceFollowsItsBookmarkAndLeavesTheHistoryAlone) {
    Editor editor("<p>" + field("PAGEREF b", "0") + "</p>" + numberedParagraphs(8) +
                  "<p><bookmarkStart w:id='1' w:name='b'/>{here}<bookmarkEnd w:id='1'/></p>");
    EXPECT_TRUE(editor.drawnText(0).starts_with(u"2line0"));
    EXPECT_EQ(editor.document->nGetEtatModification(), 0u);
    editor.text().RemplaceTexte(u"\f\f\f\f\f\f\f\f\f", 30, 0, 0);
    EXPECT_TRUE(editor.drawnText(0).starts_with(u"10line0"));
    editor.document.undo();
    EXPECT_TRUE(editor.drawnText(0).starts_with(u"2line0"));
    EXPECT_EQ(editor.document.history().nGetNbRetablissements(), 1u);
    expectPagesTileTheBody(editor);
}

// The body's NUMPAGES results follow the count of pages, with no step of their own: undoing the edit that changed the
// count takes them back.
TEST(IncrementalLayout, ANumberOfPagesInTheBodyFollowsTheCount) {
    Editor editor("<p>" + field("NUMPAGES", "0") + "</p>" + numberedParagraphs(8));
    const auto result = [&] {
        const size_t pages = editor.pages().size();
        return std::pair(editor.text().sGetTexteBrut(0, 1), pages);
    };
    EXPECT_EQ(result(), std::pair(CXString(u"2"), size_t{2}));
    editor.text().RemplaceTexte(u"\f\f", 20, 0, 0);
    EXPECT_EQ(result(), std::pair(CXString(u"3"), size_t{3}));
    EXPECT_EQ(editor.document.history().nGetNbAnnulations(), 1u);
    editor.document.undo();
    EXPECT_EQ(result(), std::pair(CXString(u"2"), size_t{2}));
}

TEST(IncrementalLayout, APageReferenceInAFooterFollowsItsBookmark) {
    Editor editor(numberedParagraphs(8) + "<p><bookmarkStart w:id='1' w:name='b'/>{here}<bookmarkEnd w:id='1'/></p>",
                  "<p>" + field("PAGEREF b", "0") + "</p>");
    EXPECT_EQ(editor.drawnText(0).substr(0, 6), u"2line0");
    EXPECT_EQ(editor.document->nGetEtatModification(), 0u);
    editor.text().RemplaceTexte(u"\f\f", 8 * 7 - 2, 0, 0);
    EXPECT_EQ(editor.drawnText(0).substr(0, 6), u"4line0");
    EXPECT_EQ(editor.document.history().nGetNbAnnulations(), 1u);
}

/// The worker rewrites the page numbers that an edit has moved once the host has opened a group that takes no step:
/// they follow from the edit, and the group, which ends empty, leaves no step.
TEST(IncrementalLayout, PageNumbersRewrittenWhileAnEmptyGroupIsOpenFollowTheStepBefore) {
    Editor editor("<p>" + field("PAGEREF b", "0") + "</p>" + numberedParagraphs(8) +
                  "<p><bookmarkStart w:id='1' w:name='b'/>{here}<bookmarkEnd w:id='1'/></p>");
    ASSERT_TRUE(editor.drawnText(0).starts_with(u"2line0"));
    // The worker waits until the group is open, then catches up with the edit before it.
    editor.engine().SetSuspendu(true);
    editor.text().RemplaceTexte(u"\f\f", 30, 0, 0);
    {
        const CPorteeGroupe group(editor.document);
        editor.engine().vAttendFinTravaux();
    }
    editor.engine().SetSuspendu(false);
    EXPECT_TRUE(editor.drawnText(0).starts_with(u"3line0"));
    EXPECT_EQ(editor.document.history().nGetNbAnnulations(), 1u);
    // One undo takes back the edit with the page numbers that followed from it.
    editor.document.undo();
    EXPECT_EQ(editor.control->pageCount(), 2u);
    EXPECT_TRUE(editor.drawnText(0).starts_with(u"2line0"));
}

TEST(IncrementalLayout, EndsEvenWhenFieldsAndPagesNeverAgree) {
    const ReplacedServices keep;
    // Each update moves the pages again, which must not go on for ever.
    ServicesDocument().metAJourChamps = [](IDocument& story, uint32_t classes, bool) {
        if (classes == (kChampPage | kChampRenvoiPage)) story.piGetTexteRiche()->RemplaceTexte(u"x\r\n", 0, 0, 0);
    };
    Editor editor(numberedParagraphs(20) + "<p>" + field("PAGE", "0") + "</p>");
    EXPECT_TRUE(editor.drawnText(0).starts_with(u"x"));
    expectPagesTileTheBody(editor);
    EXPECT_EQ(editor.document.history().nGetNbAnnulations(), 0u);
    EXPECT_EQ(editor.document->nGetEtatModification(), 0u);
}

}  // namespace
}  // namespace zo::test
