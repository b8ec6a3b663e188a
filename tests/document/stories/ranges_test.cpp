// tests/document/stories/ranges_test.cpp: the selection and the live ranges follow the text, and come back.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "document/objects/text/fragment.h"
#include "tests/document/support/block_commands.h"
#include "tests/document/support/fake_pages.h"

namespace zo::test {
namespace {

using Span = std::pair<uint32_t, int32_t>;

// The length is unsigned here, so the cast to a signed number recovers a backward extent: a range
// made with -4 reads as -4 again.
Span spanOf(const CPlageDocument& range) {
    return {range.nGetDebut(), static_cast<int32_t>(range.nGetLongueur())};
}
Span spanOf(const CSuiviSelection& selection) {
    return {selection.nGetDebut(), selection.nGetEtendue()};
}

// Ranges and the selection differ at the insertion point itself: three units put in at 10 are
// taken into a range that starts there, {10, 2} becoming {10, 5}, while the selection is pushed
// behind them, to {13, 2}. A negative extent covers the positions before its start: {12, -4} is 8
// to 11, and the insertion within it gives {15, -7}, which still begins at 8.
TEST(Ranges, FollowAnEditAndComeBack) {
    // An edit is its position, the number of units that it replaces and the change in length: {10,
    // 5, 3} puts eight units where five were, so what starts at 15 moves to 18.
    const CModificationTexte insertion{10, 0, 3}, removal{10, 5, -5}, longer{10, 5, 3};
    const struct {
        CModificationTexte edit;
        Span before, range, selection;
    } cases[] = {
        {insertion, {9, 0}, {9, 0}, {9, 0}},       {insertion, {10, 0}, {10, 3}, {13, 0}},
        {{10, 0, 1}, {10, 0}, {10, 1}, {11, 0}},   {insertion, {12, 4}, {15, 4}, {15, 4}},
        {insertion, {8, 4}, {8, 7}, {8, 7}},       {insertion, {10, 2}, {10, 5}, {13, 2}},
        {insertion, {12, -4}, {15, -7}, {15, -7}}, {removal, {20, 0}, {15, 0}, {15, 0}},
        {removal, {12, 0}, {10, 0}, {10, 0}},      {removal, {12, 10}, {10, 7}, {10, 7}},
        {removal, {8, 4}, {8, 2}, {8, 2}},         {longer, {15, 2}, {18, 2}, {18, 2}},
        {longer, {10, 5}, {10, 8}, {10, 8}},       {removal, {12, -1}, {10, -1}, {10, 0}},
    };
    const Document doc;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.before) + std::to_string(c.edit.delta));
        const auto range = doc.range(c.before.first, static_cast<uint32_t>(c.before.second));
        doc.selection().SetPlage(c.before.first, c.before.second);
        const Ref<IRestauration> record = doc.selection().NotifieModification(c.edit);
        EXPECT_EQ(spanOf(*range), c.range);
        EXPECT_EQ(spanOf(doc.selection()), c.selection);
        record->Restaure();
        EXPECT_EQ(spanOf(*range), c.before);
        EXPECT_EQ(spanOf(doc.selection()), c.before);
    }
}

// Each range is checked against a model that DecalePlage moves by itself, edit by edit, so
// shifting many ranges at once must give what the plain calculation gives for one.
TEST(Ranges, ManyMoveAsEachWouldAlone) {
    const Document doc;
    std::mt19937 random(7);
    const auto below = [&](int limit) { return static_cast<int32_t>(random() % static_cast<uint32_t>(limit)); };
    struct Watched {
        Ref<CPlageDocument> range;
        STAncrage first, model;
    };
    std::vector<Watched> watched;
    for (int i = 0; i < 400; ++i) {
        const STAncrage at{below(1000), below(30)};
        watched.push_back({doc.range(static_cast<uint32_t>(at.debut), static_cast<uint32_t>(at.etendue)), at, at});
    }
    const auto expectAt = [](const Watched& w, STAncrage at) {
        ASSERT_EQ(w.range->Etendue(), STEtendue::De(static_cast<uint32_t>(at.debut), at.etendue));
    };

    CListeRestauration records;
    for (int i = 0; i < 200; ++i) {
        const int32_t removed = below(2) * below(20);
        const CModificationTexte edit{static_cast<uint32_t>(below(1000)), removed, below(12) - removed};
        // Skipping here also skips the erase below. At most 200 of the 400 ranges are let go in
        // any case, so the erase never draws below a limit of zero.
        if (edit.delta == 0) continue;
        records.Ajoute(doc.selection().NotifieModification(edit));
        // The range is let go while the records already hold edits made during its life, so
        // restoring them must cope with ranges that are gone.
        watched.erase(watched.begin() + below(static_cast<int>(watched.size())));
        for (Watched& w : watched) expectAt(w, w.model = edit.DecalePlage(w.model));
    }
    records.Restaure();
    for (const Watched& w : watched) expectAt(w, w.first);
}

TEST(Ranges, OneMadeAfterAnEditIsShiftedByItsUndo) {
    const Document doc("<p>{old}</p>");
    prependParagraph(doc, u"new");
    // The new paragraph takes four positions, three letters and its mark, so 5 and 6 are the last
    // two letters of "old". The range was not there when the edit was recorded, so the undo has no
    // earlier place to give it and must shift it: 5 - 4 = 1.
    const auto range = doc.range(5, 2);
    doc.undo();
    EXPECT_EQ(spanOf(*range), Span(1, 2));
}

TEST(Ranges, ReadTheTextAsItIsNow) {
    const Document doc("<p>{one}{two}</p><p>{three}</p>");
    const auto range = doc.range(1, 8);
    // A paragraph mark holds one position but reads as two characters: the eight positions 1 to 8
    // are n, e, t, w, o, the mark, t and h, and read as nine characters.
    EXPECT_EQ(doc->sGetTexteBrutPlage(*range), u"netwo\r\nth");
    EXPECT_EQ(doc->sGetTexteBrutPlage(*pclCreePlageHistoire(doc.get(), 4)), u"wo\r\nthree");
    const auto all = doc.range(0, kLongueurJusquALaFin);
    prependParagraph(doc, u"new");
    EXPECT_EQ(doc->sGetTexteBrutPlage(*all), u"new\r\nonetwo\r\nthree");
    doc.undo();
    EXPECT_EQ(doc->sGetTexteBrutPlage(*all), u"onetwo\r\nthree");

    const Document gap("<p>{ab}</p><p/><p>{cd}</p>");
    EXPECT_EQ(gap->sGetTexteBrutPlage(*gap.range(0, kLongueurJusquALaFin)), u"ab\r\n\r\ncd") << "an empty paragraph";

    // A pair at 1 and 2: a bound between its halves takes it whole.
    const Document pair(
        "<p>{a\xF0\x9F\x98\x80"
        "b}</p>");
    EXPECT_EQ(pair->sGetTexteBrutPlage(*pair.range(0, 2)), u"a\U0001F600");
    EXPECT_EQ(pair->sGetTexteBrutPlage(*pair.range(2, 2)), u"\U0001F600b");
}

TEST(Ranges, ACaretAtTheEndHasTheLastMark) {
    const Document doc("<p>{one}</p><p>{two}</p>");
    // Three letters, a mark and three more letters fill 0 to 6, so 7 is the second paragraph's
    // mark. The caret still gets a segment there, with its paragraph but no format element.
    const auto caret = doc.range(7, 0);
    ASSERT_EQ(caret->MetAJourSegments().size(), 1);
    EXPECT_EQ(caret->MetAJourSegments()[0].format.element, nullptr);
    EXPECT_EQ(caret->MetAJourSegments()[0].paragraphe, &doc.nth<CElementW_p>(1));
}

TEST(Ranges, OutliveTheirContentAndTheirDocument) {
    auto doc = std::make_unique<Document>("<p>{text}</p>");
    const auto range = doc->range(1, 2);
    EXPECT_FALSE(range->MetAJourSegments().empty());
    (*doc)->Reinitialise();
    EXPECT_EQ(range->piGetHistoire(), nullptr);
    EXPECT_TRUE(range->MetAJourSegments().empty());

    const auto last = doc->range(3, 4);
    doc.reset();
    EXPECT_EQ(last->piGetHistoire(), nullptr);
    EXPECT_EQ(spanOf(*Cree<CPlageDocument>(*last)), Span(3, 4));
}

TEST(Ranges, ACopyHasTheSourcesPlaceAndMarkButStandsApart) {
    const Document doc("<p>{abcdef}</p>");
    const STMarquePlage mark{EGenreMarque::Ondulation, 0x112233, 255};
    // Three positions backwards from 4 are 1 to 3, which Etendue gives as {1, 4}, its end being
    // one past the last.
    const auto source = pclCreePlageSignee(doc.get(), 4, -3);
    source->SetMarque(mark);
    const auto copy = Cree<CPlageDocument>(*source);
    EXPECT_NE(copy->nGetIdentite(), source->nGetIdentite());
    EXPECT_EQ(copy->piGetHistoire(), doc.get());
    EXPECT_EQ(copy->Etendue(), source->Etendue());
    EXPECT_EQ(copy->Marque(), mark);

    copy->SetMarque({});
    copy->SetPlage(0, 1);
    EXPECT_EQ(source->Marque(), mark);
    EXPECT_EQ(source->Etendue(), (STEtendue{1, 4}));
    // Each follows the text on its own.
    const Ref<IRestauration> record = doc.selection().NotifieModification({0, 0, 2});
    EXPECT_EQ(source->Etendue(), (STEtendue{3, 6}));
    EXPECT_EQ(copy->Etendue(), (STEtendue{0, 3}));
}

TEST(Ranges, AMarkIsDrawnAgainOnlyWhenItChanges) {
    const Document doc;
    const FakePages& pages = FakePages::of(*doc);
    const auto range = doc.range(0, 1);
    for (int i = 0; i < 2; ++i) range->SetMarque({EGenreMarque::Ondulation, 0xFF, 255});
    EXPECT_EQ(pages.overlayRefreshes, 1);

    const auto fragment = pclCreeDocFragmentVM(doc.get(), STEtendue{0, 1});
    for (const bool highlighted : {true, true, false}) fragment->SetSurligne(highlighted);
    EXPECT_EQ(pages.overlayRefreshes, 3);
}

TEST(Ranges, AMarkWhoseRefreshFailsGoesBackUnlessAnotherCameSince) {
    const Document doc;
    FakePages& pages = FakePages::of(*doc);
    const auto range = doc.range(0, 1);
    const STMarquePlage before{EGenreMarque::Surlignage, 0x11}, failed{EGenreMarque::Ondulation, 0x22},
        meanwhile{EGenreMarque::Surlignage, 0x33};
    const struct {
        const char* what;
        std::vector<STMarquePlage> since;
        bool sinceFails;
        STMarquePlage kept;
    } cases[] = {
        {"none", {}, false, before},
        {"another", {meanwhile}, false, meanwhile},
        // Whose refresh drew the failed one after all.
        {"another, then the failed one again", {meanwhile, failed}, false, failed},
        // Neither was drawn: the mark comes back to the one that the view shows.
        {"another that fails too", {meanwhile}, true, before},
    };
    // In the third case the mark ends up equal to the one whose refresh failed, so comparing
    // values alone would not tell it from the first case and would put back the mark from before.
    for (const auto& c : cases) {
        range->SetMarque(before);
        // Other threads may set their marks between this one's and the failure of its refresh.
        int refreshes = 0;
        // The hook runs inside SetMarque and, on its first entry, calls it again, so it is entered
        // anew for each mark set since. The number is copied because those nested calls advance
        // the counter before the check that throws.
        pages.onOverlayRefresh = [&] {
            const int refresh = ++refreshes;
            if (refresh == 1) {
                for (const STMarquePlage& marque : c.since) {
                    if (c.sinceFails) {
                        EXPECT_THROW(range->SetMarque(marque), std::bad_alloc);
                    } else {
                        range->SetMarque(marque);
                    }
                }
            }
            if (refresh == 1 || c.sinceFails) throw std::bad_alloc();
        };
        EXPECT_THROW(range->SetMarque(failed), std::bad_alloc);
        // The hook refers to locals of this pass, so it must go before the next one, whose first
        // SetMarque also has to succeed.
        pages.onOverlayRefresh = nullptr;
        EXPECT_EQ(range->Marque(), c.kept) << c.what;
    }
}

TEST(Selection, GivesItsEndsInOrder) {
    // Both ends are positions within the selection, so {0, 5} gives 0 and 4. {7, -3} covers 4 to
    // 6, turned round to {6, 4} in anchor order. A caret gives its position twice, and an extent
    // that reaches back before the text stops at 0: {2, -9} gives {0, 1}.
    const struct {
        Span selection;
        bool anchorOrder;
        STPlageOrdonnee ends;
    } cases[] = {{{0, 5}, false, {0, 4}},    {{7, -3}, false, {4, 6}}, {{7, -3}, true, {6, 4}},
                 {{12, 0}, false, {12, 12}}, {{3, -1}, true, {2, 2}},  {{2, -9}, false, {0, 1}}};
    const Document doc;
    for (const auto& c : cases) {
        doc.selection().SetPlage(c.selection.first, c.selection.second);
        EXPECT_EQ(doc.selection().GetPlageOrdonnee(c.anchorOrder), c.ends) << c.selection.first;
    }
}

// A caret, or one character selected forwards, is an empty selection to the keys that act on what is around it; only
// the caret is a caret.
TEST(Selection, IsEmptyAsACaretOrOneCharacterAfterIt) {
    const struct {
        int32_t extent;
        bool empty, caret;
    } cases[] = {{0, true, true}, {1, true, false}, {-1, false, false}, {2, false, false}};
    const Document doc;
    for (const auto& c : cases) {
        doc.selection().SetPlage(3, c.extent);
        // Starts as the wrong answer, so that a call that leaves it unset fails the check below.
        bool caret = !c.caret;
        EXPECT_EQ(doc.selection().bEstVide(caret), c.empty) << c.extent;
        if (c.empty) {
            EXPECT_EQ(caret, c.caret) << c.extent;
        }
    }
}

TEST(Selection, PublishesEachChangeOnce) {
    const Document doc;
    FakePages::of(*doc);
    std::vector<Span> seen;
    const CAbonnement on = doc->Centre().selection.Abonne([&](CSuiviSelection& s) { seen.push_back(spanOf(s)); });
    CSuiviSelection& selection = doc.selection();
    // With the word-mode call below, six calls give four notices: Place(0) finds the caret there
    // already, and the second EtendA(2) changes nothing. The word mode then widens the caret at 4
    // to {3, 3}.
    selection.Place(0), selection.Place(4), selection.EtendA(2), selection.EtendA(2), selection.Place(4);
    selection.Place(4, EModeSelection::Mot);
    EXPECT_EQ(seen, (std::vector<Span>{{4, 0}, {4, -2}, {4, 0}, {3, 3}}));
}

TEST(Selection, KeepsNoAbscissaFromADrawingOfWhereItWasBefore) {
    const Document doc("<p>{some text}</p>");
    CSuiviSelection& selection = doc.selection();
    selection.Place(3);
    selection.Place(7);
    // A drawing may report late: this one shows the caret at 3, but it has since gone to 7, so its
    // abscissa is refused.
    selection.ProposeAbscisse(3, 0, false, 30);
    EXPECT_EQ(selection.dGetAbscisse(), CSuiviSelection::kSansAbscisse);
    selection.ProposeAbscisse(7, 0, false, 70);
    EXPECT_EQ(selection.dGetAbscisse(), 70);
    selection.ProposeAbscisse(7, 0, false, 75);
    EXPECT_EQ(selection.dGetAbscisse(), 70);

    // A caret drawn at the end of a line, then put at the same position where the next line starts.
    selection.SetEnFinDeLigne(true);
    selection.Place(7);
    // The position is still 7, but Place has put the caret on the next line's side, so a drawing
    // of the line's end no longer matches. The 70 from before is gone as well.
    selection.ProposeAbscisse(7, 0, true, 90);
    EXPECT_EQ(selection.dGetAbscisse(), CSuiviSelection::kSansAbscisse);
    selection.ProposeAbscisse(7, 0, false, 10);
    EXPECT_EQ(selection.dGetAbscisse(), 10);
}

// A caret that an edit moves is shown where it now is; put back, it is shown on the side of the line break that it was.
TEST(Selection, ComesBackToTheEndOfItsLine) {
    const Document doc("<p>{one two}</p>");
    doc.selection().Place(3);
    doc.selection().SetEnFinDeLigne(true);
    // Two units put in before the caret move it from 3 to 5 and clear its line-end side, so the
    // record has to hold that side as well as the position.
    const Ref<IRestauration> record = doc.selection().NotifieModification({0, 0, 2});
    EXPECT_FALSE(doc.selection().bEnFinDeLigne());
    record->Restaure();
    EXPECT_EQ(spanOf(doc.selection()), Span(3, 0));
    EXPECT_TRUE(doc.selection().bEnFinDeLigne());
}

TEST(Selection, StaysOffAListLabel) {
    const Document doc("<p><pPr><numPr><ilvl val='0'/><numId val='1'/></numPr></pPr>{item}</p>", [](Docx& file) {
        file.with(ETypeElement::PartieNumbering,
                  "<w:abstractNum w:abstractNumId='0'><w:lvl w:ilvl='0'/></w:abstractNum>"
                  "<w:num w:numId='1'><w:abstractNumId w:val='0'/></w:num>");
    });
    EXPECT_EQ(spanOf(doc.selection()), Span(1, 0));
    // The label takes position 0, so the caret starts at 1. Cutting 0 to 2 would bring it to 0,
    // onto the label: with the last flag set it is kept at 1, and without it, as below, it is left
    // at 0.
    doc.selection().NotifieModification({0, 3, -3, true});
    EXPECT_EQ(spanOf(doc.selection()), Span(1, 0));
    doc.selection().NotifieModification({0, 3, -3, false});
    EXPECT_EQ(spanOf(doc.selection()), Span(0, 0));
}

}  // namespace
}  // namespace zo::test
