// tests/layout/boxes/overlay_test.cpp: carets, selections and marks as the overlays of a page.
#include <gmock/gmock.h>

#include <numbers>

#include "document/layout/drawing/render_job.h"
#include "ooxml/drawingml/objects/overlapping_objects.h"
#include "ooxml/wordml/body/paragraph.h"
#include "tests/document/support/document_fixture.h"
#include "tests/layout/boxes/hand_built_page.h"

namespace zo::test {
namespace {

using enum EStyleSurimpression;
using Rectangles = std::vector<CRectF>;

/// A range drawn from `start` over `length` characters, and the rectangles that it covers.
struct RangeCase {
    // Named in the failure message.
    const char* what;
    uint32_t start;
    // Negative for a range that runs back from its start: 20 with -8 covers the same characters as
    // 12 with 8. Zero stands for a caret.
    int64_t length;
    Rectangles covered;
    // Decides between the two places that a position has where a line wraps: the end of the upper
    // line if true, the start of the lower one if not.
    bool atLineEnd = false;
};

// Runs a render job on the body and reads back the list of overlays that it leaves on the page:
// styles, rectangles and colours. The repaints recorded by the base class tell which areas the job
// touched.
class Overlays : public HandBuiltPage {
protected:
    // Runs after the constructor of the base and moves the body to the corner of the page, so that
    // expected rectangles are the same in both coordinates.
    Overlays() { body.rectangle = {0, 0, 400, 600}; }

    // The overlays are put on the page first, then the areas that changed are reported, which is
    // what fills repaints. An empty draw function therefore removes what the job before it had
    // drawn.
    void render(const std::function<void(CTravailRendu&)>& draw, const STReglagesRendu& settings = {},
                CBoiteConteneur* textBox = nullptr) {
        CTravailRendu job(page, EZonePage::Corps, settings, textBox);
        draw(job);
        job.Installe();
        job.Invalide();
    }
    /// The rectangles of the main overlay.
    Rectangles select(uint32_t start, int64_t length, bool atLineEnd = false) {
        render([&](CTravailRendu& job) { job.DessinePlage(true, start, length, atLineEnd, 0x11, 100); });
        // Greys for fields and labels come before the main overlay, so the last item is the one
        // wanted. No item at all means that the range is not on this page.
        return items.empty() ? Rectangles() : items.back()->Description().region.rectangles;
    }
    // In the order of the list, which tests rely on to see what was kept and what was added again.
    std::vector<EStyleSurimpression> styles() const {
        std::vector<EStyleSurimpression> all;
        for (const auto& item : items) all.push_back(item->Description().style);
        return all;
    }

    // The live list of the page, not a copy: it shows the outcome of each render.
    const ListeSurimpressions& items = page.Surimpressions(EZonePage::Corps);
};

TEST_F(Overlays, CaretsAndRangesCoverTheirCharacters) {
    // The position is the sum of two parts, 7 + 3, so this line holds 10 to 13.
    text(body, {0, 0}, 7, u"abc ").position.decalage = 3;
    text(body, {0, 20}, 14, u"de");
    // The one character between the two pieces of text on this line, at position 16.
    picture(body, {20, 20, 30, 20}, 16, ECouche::EnLigne);
    // The line is 10 for its letter plus the width of the mark, which is read from the box rather
    // than assumed.
    const double mark = text(body, {50, 20}, 17, u"f¶").vGetRectanglePage().largeur - 10;
    text(body, {0, 40}, 19, u"ghi ");

    // Positions on the page run from 10 to 22. Both ends need care: 10 at a line end belongs to
    // the page before and 23 at a line start to the next one, so neither shows here. Position 19
    // ignores the wish for a line end, because the line above closes with a paragraph mark. A
    // picture selected alone begins one unit before its left edge, at 19 for 20.
    const RangeCase cases[] = {
        {"a caret", 12, 0, {{20, 0, 1, 20}}},
        {"a caret where a line wraps", 14, 0, {{0, 20, 1, 20}}},
        {"the same at the end of the line", 14, 0, {{40, 0, 1, 20}}, true},
        {"never behind a paragraph mark", 19, 0, {{0, 40, 1, 20}}, true},
        {"the end of the line on the page before", 10, 0, {}, true},
        {"the start of the next page", 23, 0, {}},
        {"the end of the last line", 23, 0, {{40, 40, 1, 20}}, true},
        {"within a box", 11, 2, {{10, 0, 20, 20}}},
        {"a picture alone", 16, 1, {{19, 20, 31, 20}}},
        {"over lines", 12, 8, {{20, 0, 20, 20}, {0, 20, 60 + mark, 20}, {0, 40, 10, 20}}},
        {"backwards", 20, -8, {{20, 0, 20, 20}, {0, 20, 60 + mark, 20}, {0, 40, 10, 20}}},
        {"beyond the page on both sides", 0, 99, {{0, 0, 40, 20}, {0, 20, 60 + mark, 20}, {0, 40, 40, 20}}},
        {"before the page", 0, 10, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(select(c.start, c.length, c.atLineEnd), c.covered) << c.what;
}

/// Letters 10 wide that read from right to left, as the host shapes a word of such a script: the first stands at the
/// right end, and the text ends at the left one.
struct RightToLeft final : CObjetRefCompte<IAnalyseDessinTexte> {
    RightToLeft(Ref<IPolice> given, uint32_t letters) : font(std::move(given)), count(letters) {}

    CSizeF GetTaille() const override { return {10.0 * count, 20}; }
    // Index 0 is the right edge, and the end of the text is 0. With three letters the places are
    // 30, 20, 10 and 0; an index beyond the last is held at the end.
    double dGetPositionX(uint32_t index) const override { return 10.0 * (count - std::min(index, count)); }
    // The inverse of the function above. With three letters, x = 12 is 1.8 letters from the right,
    // so letter 1, past its middle. The clamp keeps x = 0 on the last letter instead of one after
    // it.
    STIndexTexte nGetIndexDepuisX(double x) const override {
        const double fromRight = count - x / 10;
        const double index = std::clamp(std::floor(fromRight), 0.0, count - 1.0);
        return {static_cast<uint32_t>(index), fromRight - index > 0.5};
    }
    uint32_t nGetNombreCaracteres() const override { return count; }
    Ref<IPolice> piGetPolice() const override { return font; }

    Ref<IPolice> font;
    uint32_t count;
};

TEST_F(Overlays, ARangeInAWordThatReadsFromRightToLeftCoversItsOwnLetters) {
    // "ab ", then a word whose letters 3, 4 and 5 stand at 50, 40 and 30, then the mark from 60 to 66.
    CBoiteParagraphe& line = text(body, {0, 0}, 0, u"ab ");
    // Starts at character 3 of the line, after "ab ", and takes x from 30 to 60. It is pushed by
    // hand, so the mark and the new width have to follow in this order.
    line.segments.push_back({Cree<RightToLeft>(font, 3), font, 0, 3, 3});
    line.AjouteMarque(EGenreSegment::MarqueParagraphe, font, painter.get());
    line.RecalculeLargeur();
    CBoiteParagraphe& next = text(body, {0, 20}, 7, u"cd¶");
    // Widens the segment without touching its letters: the line below expects d to cover its 10
    // and these 5.
    next.segments.front().supplement = 5;  // as justification adds
    next.RecalculeLargeur();

    // Adjacent pieces join into one rectangle, as for the whole line, 66 wide. Where the letters
    // do not touch they stay apart: characters 1 to 3 cover 10 to 30 and then 50 to 60, since the
    // first letter of the word stands at its far end.
    const RangeCase cases[] = {
        {"one letter", 4, 1, {{40, 0, 10, 20}}},
        {"its first two", 3, 2, {{40, 0, 20, 20}}},
        {"backwards", 5, -2, {{40, 0, 20, 20}}},
        {"its last one", 5, 1, {{30, 0, 10, 20}}},
        {"from the word before", 1, 3, {{10, 0, 20, 20}, {50, 0, 10, 20}}},
        {"on to the next line", 4, 4, {{30, 0, 20, 20}, {60, 0, 6, 20}, {0, 20, 10, 20}}},
        {"the end of a word, with what is added after it", 8, 1, {{10, 20, 15, 20}}},
        {"the whole line", 0, 7, {{0, 0, 66, 20}}},
    };
    for (const auto& c : cases) EXPECT_EQ(select(c.start, c.length), c.covered) << c.what;

    // A wavy mark under its middle letter only.
    render([](CTravailRendu& job) { job.DessineMarque({4, 5}, {EGenreMarque::Ondulation, 0x0000FF, 200}); });
    ASSERT_THAT(styles(), testing::ElementsAre(Contour));
    // Letter 4 starts at 40 whichever way the word is read; a mark laid from the left would have
    // the same place here, so the width is checked too.
    EXPECT_EQ(items[0]->GetLimites().x, 40);
    EXPECT_EQ(items[0]->GetLimites().largeur, 10);
}

/// A word shaped as the host shapes one of two directions: clusters of characters in the order of the text, each
/// at its place, 10 wide, the leading edge of one that reads from right to left on its right.
struct MixedWord final : CObjetRefCompte<IAnalyseDessinTexte> {
    // One or more characters drawn as a unit. It reaches from its first character to the one
    // before the next cluster, so an accent has no place of its own.
    struct Cluster {
        uint32_t first;
        double left;
        bool rightToLeft;
        // The edge where reading starts: the right one for a cluster that reads from right to
        // left.
        double leading() const { return rightToLeft ? left + 10 : left; }
        double trailing() const { return rightToLeft ? left : left + 10; }
    };
    MixedWord(Ref<IPolice> given, uint32_t letters, std::vector<Cluster> all)
        : font(std::move(given)), count(letters), clusters(std::move(all)) {}

    // Counts clusters rather than characters: seven characters in six clusters are 60 wide.
    CSizeF GetTaille() const override { return {10.0 * clusters.size(), 20}; }
    double dGetPositionX(uint32_t index) const override {
        // The end of the text lies at the trailing edge of the last cluster in reading order,
        // wherever that one stands.
        if (index >= count) return clusters.back().trailing();
        // Finds the last cluster that starts at or before the index, so an index inside a cluster
        // gets the edge of the whole. It needs clusters sorted by their first character, the first
        // of them at 0, or there would be none to step back to.
        return std::prev(std::ranges::upper_bound(clusters, index, {}, &Cluster::first))->leading();
    }
    STIndexTexte nGetIndexDepuisX(double x) const override {
        ++asked;
        for (size_t i = 0; i < clusters.size(); ++i) {
            const Cluster& c = clusters[i];
            // Both edges count as inside, so at an edge shared by two clusters the one that comes
            // first in the text answers.
            if (x < c.left || x > c.left + 10) continue;
            if (std::abs(x - c.leading()) <= std::abs(x - c.trailing())) return {c.first, false};
            // Past the middle, the answer is the last character of the cluster, on its trailing
            // side. For the cluster of letter 5 with its accent that is 7 - 1 = 6.
            return {(i + 1 < clusters.size() ? clusters[i + 1].first : count) - 1, true};
        }
        return {};
    }
    uint32_t nGetNombreCaracteres() const override { return count; }
    Ref<IPolice> piGetPolice() const override { return font; }

    Ref<IPolice> font;
    uint32_t count;
    std::vector<Cluster> clusters;
    /// How often a character was looked for, each time through every cluster, as the host does.
    mutable size_t asked = 0;
};

TEST_F(Overlays, ARangeInAWordOfTwoDirectionsCoversItsOwnLetters) {
    // Letters 0 and 1 read from right to left at 40 and 30; the number 2, 3 at 0 and 10, as in a prefix and a year;
    // the letter 4, right to left, at 20, where the number meets it; then an accent that goes with letter 5, at 50.
    CBoiteParagraphe& line = text(body, {0, 0}, 0, u"");
    // Replaces whatever the empty text left in the line with a single hand-made word.
    line.segments.clear();
    line.segments.push_back(
        {Cree<MixedWord>(
             font, 7,
             std::vector<MixedWord::Cluster>{
                 {0, 40, true}, {1, 30, true}, {2, 0, false}, {3, 10, false}, {4, 20, true}, {5, 50, false}}),
         font, 0, 0, 7});
    line.AjouteMarque(EGenreSegment::MarqueParagraphe, font, painter.get());
    line.RecalculeLargeur();
    // Places found by looking them up may be off by a tiny amount, so x and width are compared to
    // six decimals.
    const auto rounded = [](Rectangles all) {
        for (CRectF& r : all) r = {std::round(r.x * 1e6) / 1e6, r.y, std::round(r.largeur * 1e6) / 1e6, r.hauteur};
        return all;
    };

    // A range that is unbroken in the text may be split on the line: letter 1 stands at 30 and the
    // digit after it at 0, which gives two rectangles, listed from left to right. The letter 5 and
    // its accent share one cluster, so either of them alone covers the same 10.
    const RangeCase cases[] = {
        {"the two letters before the number", 0, 2, {{30, 0, 20, 20}}},
        {"a letter and the number's first digit", 1, 2, {{0, 0, 10, 20}, {30, 0, 10, 20}}},
        {"its last digit, beside a letter of the other direction", 3, 1, {{10, 0, 10, 20}}},
        {"the letter that it meets", 4, 1, {{20, 0, 10, 20}}},
        {"the number", 2, 2, {{0, 0, 20, 20}}},
        {"a letter without its accent", 5, 1, {{50, 0, 10, 20}}},
        {"the accent alone", 6, 1, {{50, 0, 10, 20}}},
    };
    for (const auto& c : cases) EXPECT_EQ(rounded(select(c.start, c.length)), c.covered) << c.what;

    // A digit, then a letter that reads from right to left with its vowel mark, where neither starts; then a letter.
    line.segments.front().dessin =
        Cree<MixedWord>(font, 4, std::vector<MixedWord::Cluster>{{0, 0, false}, {1, 10, true}, {3, 20, false}});
    // The new drawing has four characters instead of seven, so the segment has to be shortened
    // with it before the width is computed again.
    line.segments.front().longueur = 4;
    line.RecalculeLargeur();
    // Character 2 lies inside the cluster that starts at 1, so the whole of that cluster, from 10
    // to 20, lights up.
    EXPECT_EQ(rounded(select(2, 1)), (Rectangles{{10, 0, 10, 20}})) << "the mark alone";
}

TEST_F(Overlays, ARangeInALongWordAsksOnlyAboutItsOwnLetters) {
    // A word of 5,000 letters, as a line of a small size holds; looking a place up goes through all of them.
    constexpr uint32_t kLetters = 5000;
    std::vector<MixedWord::Cluster> letters;
    for (uint32_t i = 0; i < kLetters; ++i) letters.push_back({i, 10.0 * i, false});
    // Held here as well as in the line, to read its counter afterwards.
    const auto word = Cree<MixedWord>(font, kLetters, std::move(letters));
    CBoiteParagraphe& line = text(body, {0, 0}, 0, u"");
    line.segments.clear();
    line.segments.push_back({word, font, 0, 0, kLetters});
    line.AjouteMarque(EGenreSegment::MarqueParagraphe, font, painter.get());
    line.RecalculeLargeur();

    // The letters are 10 wide, so letter 2500 starts at 25000.
    EXPECT_EQ(select(2500, 2), (Rectangles{{25000, 0, 20, 20}}));
    // The counter runs from the creation of the word. A search over the whole word would ask
    // thousands of times, each time through thousands of clusters.
    EXPECT_LE(word->asked, 10u) << "each letter's cell and those beside it, not each of the word";
}

TEST_F(Overlays, CellsAreTakenWholeButARepeatedHeaderIsPassedOver) {
    CBoiteConteneur& header = table(0, 0, 3);
    // What stays on the page is the copy, as when a header row is repeated; the original is taken
    // out right after.
    body.Insere(header.pclClone());
    body.Detache(header);
    table(30, 50, 3);
    // The copy still holds the positions 0 to 8, but a range over them must not light it up.
    EXPECT_EQ(select(0, 5), Rectangles());
    // Ends after the first letter of the third cell. The two cells before it are taken whole, as
    // one rectangle of 200 by 30 with their margins; in the third, the letter alone is covered, at
    // 200 + 5 and 30 + 5.
    EXPECT_EQ(select(51, 6), (Rectangles{{0, 30, 200, 30}, {205, 35, 10, 20}}));
    // Stops at 53, the start of the second cell, and that is enough to take both cells.
    EXPECT_EQ(select(51, 2), (Rectangles{{0, 30, 200, 30}}));
}

TEST_F(Overlays, LabelsAndFieldsLightUpTogether) {
    // One field attached to two lines, which makes them light up together.
    const Ref<IElementAttache> field = Cree<CEtatChamp>();
    // This label and the last one have the same key, so a caret on either lights both. The label
    // "a." in between has another key and stays dark.
    label({0, 0}, 0, u"1.", {1, 0});
    text(body, {60, 0}, 1, u"ab¶");
    label({0, 20}, 4, u"a.", {1, 1});
    text(body, {60, 20}, 5, u"cd ", {&field, 1});
    text(body, {0, 40}, 8, u"ef|", {&field, 1});
    label({0, 60}, 12, u"2.", {1, 0});

    // The main overlay covers the label's 20, without its tab.
    EXPECT_EQ(select(0, 0), (Rectangles{{0, 0, 20, 20}}));
    ASSERT_THAT(styles(), testing::ElementsAre(Fond, Fond, CurseurLibelle));
    EXPECT_EQ(items[1]->GetLimites(), (CRectF{0, 60, 20, 20}));
    const auto colours = [&] {
        std::vector<CCouleur> found;
        for (const auto& item : items) found.push_back(item->Description().couleur);
        return found;
    };
    EXPECT_EQ(colours(), (std::vector<CCouleur>{0xD3D3D3, 0xD3D3D3, 0x808080}));
    // What is not the selection, as a mark, lights the labels of its list in a darker grey.
    render([](CTravailRendu& job) { job.DessinePlage(false, 0, 0, false, 0x11, 100); });
    EXPECT_EQ(colours(), (std::vector<CCouleur>{0xC0C0C0, 0xC0C0C0, 0x808080}));

    select(6, 3);
    ASSERT_THAT(styles(), testing::ElementsAre(Fond, Selection));
    // Both lines of the field are lit, although the selection starts inside it. The mark that ends
    // the field adds no width: the second line is covered over its two letters, 20.
    EXPECT_EQ(items[0]->Description().region.rectangles, (Rectangles{{60, 20, 30, 20}, {0, 40, 20, 20}}));
    EXPECT_EQ(colours().front(), 0xC0C0C0u);
    EXPECT_EQ(items[0]->Description().opacite, 0x7F);
}

// A pen line under characters 1 to 4, which lie in three boxes but on two lines, so two strokes
// are expected.
TEST_F(Overlays, AWavyMarkHasOneZigZagALine) {
    text(body, {0, 0}, 0, u"abc").ascension = 14;
    text(body, {30, 0}, 3, u"d").ascension = 14;
    text(body, {0, 20}, 4, u"efg").ascension = 14;
    render([](CTravailRendu& job) { job.DessineMarque({1, 5}, {EGenreMarque::Ondulation, 0x0000FF, 200}); });
    ASSERT_THAT(styles(), testing::ElementsAre(Contour));
    items[0]->Dessine(*painter);
    const PaintCall& drawn = painter->calls.at(0);
    EXPECT_EQ(drawn.pen->couleur, 0x0000FFu);
    ASSERT_EQ(drawn.path.nGetNombreCommandes(), 2u);
    EXPECT_EQ(drawn.path.Commande(0).Point(0), (CPointF{10, 19}));
    // The stroke on the second line moves 4 across and 3 up or down at a time. The letter ends at
    // x = 10, halfway through a step from 39 to 36, so the last point is cut at 37.5.
    EXPECT_THAT(drawn.path.Commande(1).valeurs.subspan(1), testing::ElementsAre(0, 39, 4, 36, 8, 39, 10, 37.5));

    // Taken away, it has all that its pen covered painted again: half its width beyond the peaks on either side.
    repaints.clear();
    // A job that draws nothing takes the mark away.
    render([](CTravailRendu&) {});
    ASSERT_EQ(repaints.size(), 1u);
    const CRectF& repainted = repaints[0].rectangle;
    // The highest peak is 3 above the first line's 19, so 16; the lowest point is 39, on the
    // second line. Half the pen width has to be added on both sides, or traces of the stroke would
    // stay.
    EXPECT_LE(repainted.y, 16 - drawn.pen->epaisseurPrecise / 2);
    EXPECT_GE(repainted.dBas(), 39 + drawn.pen->epaisseurPrecise / 2);
}

TEST_F(Overlays, EachStyleFillsOrOutlinesWhatItHolds) {
    CPath shape;
    shape.AjouteRectangleF({0, 0, 5, 5});
    // Every overlay is given the colour 255, so the caret's 0 shows that it ignores its colour.
    // Contour draws its path with a pen and leaves the region out, so without a path nothing is
    // drawn.
    const struct {
        EStyleSurimpression style;
        bool withShape;
        const char* drawn;  ///< The calls, each with its colour.
    } cases[] = {
        {Curseur, true, "path 0 region 0"}, {Fond, true, "path 255 region 255"},
        {Selection, false, "region 255"},   {CurseurLibelle, true, "path 255 region 255"},
        {Contour, true, "path 255"},        {Contour, false, ""},
    };
    for (const auto& c : cases) {
        const CElementSurimpression item(page, {.style = c.style,
                                                .couleur = 0xFF,
                                                .opacite = 100,
                                                .forme = c.withShape ? shape : CPath(),
                                                .region = {{{20, 0, 5, 5}}}});
        // The painter is shared by the cases, so the calls of the case before have to go.
        painter->calls.clear();
        item.Dessine(*painter);
        std::string drawn;
        for (const PaintCall& call : painter->calls) {
            // A call carries either a pen or a fill; which one is present tells an outline from a
            // filled area.
            const bool outlined = call.pen.has_value();
            EXPECT_EQ(outlined ? call.pen->opacite : call.fill->opacite, 100u) << c.drawn;
            EXPECT_EQ(outlined, c.style == Contour) << c.drawn;
            drawn += (drawn.empty() ? "" : " ") + call.what + ' ' +
                     std::to_string(outlined ? call.pen->couleur : call.fill->couleur);
        }
        EXPECT_EQ(drawn, c.drawn);
    }
}

TEST_F(Overlays, AJobReplacesOnlyWhatItRedraws) {
    const Document doc("<p>{abcdef}</p>");
    text(body, {0, 0}, 0, u"abcdef¶");
    auto& textBox = container(body, ERoleConteneur::ZoneTexte, {200, 0, 50, 50}, 7);
    // Gives the text box an element of the document as its owner.
    textBox.proprietaire = &doc.nth<CElementW_p>();
    text(textBox, {0, 0}, 0, u"xyz¶");
    ASSERT_THAT(ZonesTexteDe(body), testing::ElementsAre(&textBox));
    // Draws a selection and a mark, so that it shows which of the two a later job leaves alone.
    const auto all = [&](CTravailRendu& job) {
        job.DessineSelection(doc.selection());
        job.DessineMarque({0, 2}, {EGenreMarque::Ondulation});
    };
    doc.selection().Place(3);
    render(all);
    // The same drawing for the story of the text box, which must add to the overlays of the main
    // text rather than replace them.
    render(all, {}, &textBox);
    EXPECT_EQ(doc.selection().dGetAbscisse(), 30);
    ASSERT_THAT(styles(), testing::ElementsAre(Curseur, Contour, Curseur, Contour));
    // The box starts at 200 and its caret stands 30 into its text.
    EXPECT_EQ(items[2]->GetLimites().x, 230);

    repaints.clear();
    doc.selection().SetPlage(1, 1);
    // A job that is not complete replaces the selection and keeps the mark. The old caret goes
    // from the front of the list, and the new selection is added at its end.
    render(all, {.bComplet = false});
    EXPECT_THAT(styles(), testing::ElementsAre(Contour, Curseur, Contour, Selection));
    // Two areas, each one unit larger on all sides: the old caret, 1 by 20 at x = 30, and the new
    // selection, 10 by 20 at x = 10. The mark was not touched and is not painted again.
    EXPECT_EQ(repaints, (std::vector<STZoneRedessin>{{7, {29, -1, 3, 22}}, {7, {9, -1, 12, 22}}}));

    doc.selection().Place(0);
    // With carets switched off, the text box loses its caret and gets its mark back, while both
    // overlays of the main text remain.
    render(all, {.bCurseurVisible = false}, &textBox);
    EXPECT_THAT(styles(), testing::ElementsAre(Contour, Selection, Contour));
}

TEST_F(Overlays, ACaretFadesWithTheTicksForAsLongAsItLives) {
    text(body, {0, 0}, 0, u"ab¶");
    select(1, 0);
    // Pairs of a tick and the opacity that it must lead to, applied in turn to the same caret.
    for (const auto& [tick, opacity] : {std::pair{240, 255}, {245, 191}, {250, 0}, {251, 0}, {5, 252}, {6, 255}}) {
        // Read before the tick, as the repaint depends on the change: from 250 to 251 the opacity
        // stays 0, so nothing may be painted again.
        const bool changes = items[0]->nGetOpacite() != opacity;
        repaints.clear();
        resources->horloge.Tic(tick);
        EXPECT_EQ(items[0]->nGetOpacite(), opacity) << tick;
        EXPECT_EQ(repaints.size(), changes ? 1u : 0u) << tick;
    }
    // Replaces the caret with a range, which takes no part in the ticks, so the clock must not
    // cause a repaint any more.
    select(0, 1);
    repaints.clear();
    resources->horloge.Tic(11);
    EXPECT_TRUE(repaints.empty());
}

TEST_F(Overlays, StackingSeesOverlappingDrawingsFromBackToFront) {
    picture(body, {0, 0, 50, 50}, 1, ECouche::DevantTexte, 30);
    // Far from the others, so it must be missing from the result.
    picture(body, {300, 0, 50, 50}, 2, ECouche::DevantTexte, 5);
    picture(body, {10, 10, 50, 50}, 3, ECouche::Carre, 20);
    auto& group = container(body, ERoleConteneur::Groupe, {20, 20, 50, 50}, 4);
    // Held by the group, which is reported as one drawing; this picture is not listed by itself.
    picture(group, {0, 0, 9, 9}, 9, ECouche::EnLigne);
    // Overlaps too, but a rule is not a drawing that can be stacked.
    body.Ajoute<CBoiteFilet>().rectangle = {0, 0, 50, 50};

    // Gathers what overlaps the drawing with the identifier 3, that one included.
    CCollecteurObjetsSuperposes collector(3);
    EXPECT_TRUE(bCollecteObjetsSuperposes(body, collector));
    // Repeating the pass with the same collector answers false, and the result below has no
    // duplicates.
    EXPECT_FALSE(bCollecteObjetsSuperposes(body, collector));
    const auto id = [](uint32_t n) { return testing::Field(&STObjetSuperpose::identifiant, n); };
    // Sorted by stacking order: the group, which was given none, then 20, then 30.
    EXPECT_THAT(collector.Objets(), testing::ElementsAre(id(4), id(3), id(1)));
}

TEST_F(Overlays, StackingSeesTurnedDrawingsWhereTheyAreDrawn) {
    const auto id = [](uint32_t n) { return testing::Field(&STObjetSuperpose::identifiant, n); };
    // A quarter turn stands the box on end: drawn from (190, 110) to (210, 310).
    auto& box = container(body, ERoleConteneur::ZoneTexte, {100, 200, 200, 20}, 5);
    box.rotation = std::numbers::pi / 2;
    // Inside the area where the turned box is drawn, but well above its frame, which starts at y =
    // 200.
    picture(body, {195, 120, 10, 10}, 6, ECouche::DevantTexte, 1);
    // Inside the frame, but left of what is drawn, which starts at x = 190; it must not count.
    picture(body, {120, 205, 10, 10}, 7, ECouche::DevantTexte, 2);
    CCollecteurObjetsSuperposes onThePage(5);
    bCollecteObjetsSuperposes(body, onThePage);
    EXPECT_THAT(onThePage.Objets(), testing::ElementsAre(id(5), id(6))) << "over what it is drawn on, not its frame";

    // The drawings of a story in a turned box turn together, and overlap as they do upright.
    box.rotation = std::numbers::pi / 4;
    picture(box, {0, 0, 10, 10}, 0, ECouche::DevantTexte, 1);
    // One unit apart from the other. Turned by 45 degrees, each picture has bounds about 14.1 wide
    // while their centres are some 7.8 apart in x and y, so comparing bounds on the page would
    // wrongly find an overlap.
    picture(box, {11, 0, 10, 10}, 1, ECouche::DevantTexte, 2);
    CCollecteurObjetsSuperposes inTheBox(1);
    // Starts from the box, so the comparison is made within its story.
    bCollecteObjetsSuperposes(box, inTheBox);
    EXPECT_THAT(inTheBox.Objets(), testing::ElementsAre(id(1)));
}

}  // namespace
}  // namespace zo::test
