// tests/diagram_mouse/snapping_test.cpp: the guides, the grid and the links that pull a dragged shape.
#include <functional>
#include <random>

#include "diagram/editor/guides/equal_spacing.h"
#include "tests/diagram_mouse/fixture.h"

namespace zo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr CCouleur kGuide = 0x0080FF, kDimension = 0x0040FF;

struct Snapping : MouseTest {
    /// Holds the shape so that its corner would be at `corner`, and answers where it is instead.
    CPointF holdAt(CXPoint corner, Keys keys = {}) {
        if (!std::exchange(held, true)) {
            select({&dragged});
            press({620, 520});
        }
        move({corner.x + 20, corner.y + 20}, keys);
        return {dragged.vGetRectangle().x, dragged.vGetRectangle().y};
    }

    /// A straight link from `start` to the middle of the dragged shape's top, with its own guides out of reach.
    CDiagLien& straightLinkFrom(CPointF start) {
        auto& link = add<CDiagLien>(root, {0, 0, 10, 10});
        link.Bordure().trait.epaisseur = 10;
        link.ModifieModeRoutage(EModeRoutage::Droit);
        link.Debut().SetPositionEtAttache({start});
        attach(link.Fin(), dragged, {50, 0});
        return link;
    }

    CDiagRectangle& dragged = shape({600, 500, 40, 40});
    bool held = false;
};

TEST_F(Snapping, TakesTheNearestGuideWithinThreeUnits) {
    shape({100, 100, 100, 100});
    const struct {
        const char* what;
        CXPoint wanted;
        CPointF snapped;
    } cases[] = {
        {"left edges, at 3", {97, 350}, {100, 350}},
        {"left edges, at 4", {104, 350}, {104, 350}},
        {"right edges", {162, 350}, {160, 350}},
        {"bottom edges", {450, 158}, {450, 160}},
        {"centres", {132, 350}, {130, 350}},
        {"middles", {450, 127}, {450, 130}},
        {"an edge on a centre", {152, 350}, {150, 350}},
        {"the margin after", {208, 350}, {206, 350}},
        {"the margin before", {450, 52}, {450, 54}},
        {"inside, on both axes", {107, 153}, {106, 154}},
        {"inside, but not reaching it", {155, 350}, {155, 350}},
        {"a tie goes forwards", {203, 350}, {206, 350}},
    };
    for (const auto& c : cases) EXPECT_EQ(holdAt(c.wanted), c.snapped) << c.what;
    EXPECT_EQ(holdAt({97, 350}, kSecond), (CPointF{97, 350}));
}

TEST_F(Snapping, ATieGoesToTheSideWithMoreGuides) {
    shape({100, 100, 10, 10});
    shape({150, 200, 10, 10});
    shape({114, 250, 200, 10});
    // Backwards, the left edge meets the first shape and the right edge the second.
    EXPECT_EQ(holdAt({112, 400}).x, 110);
}

TEST_F(Snapping, ShowsItsGuidesUntilTheRelease) {
    shape({100, 100, 100, 100});
    host.takeInvalidArea();
    holdAt({162, 350});
    const auto lines = painted("line", kGuide);
    ASSERT_THAT(lines, SizeIs(9));  // Four crosses, and the line.
    EXPECT_EQ(lines.back().box, (CRectF{199, 100, 0, 290}));
    EXPECT_LE(host.takeInvalidArea()->haut, 100);

    holdAt({132, 350});
    EXPECT_EQ(painted("line", kGuide).back().pen->style, EStyleTrait::TiretPointPoint);
    holdAt({208, 350});
    EXPECT_THAT(painted("rectangle"), testing::Contains(testing::Field(&PaintCall::box, CRectF{199, 100, 8, 290})));

    holdAt({162, 350});
    release({182, 370});
    EXPECT_THAT(dragged, HasBox(160, 350, 40, 40));
    EXPECT_THAT(painted("line", kGuide), IsEmpty());
}

TEST_F(Snapping, RepeatsAGapAndWritesItsLength) {
    for (const double x : {100, 160, 220}) shape({x, 100, 40, 40});
    EXPECT_EQ(holdAt({284, 100}).x, 284);
    EXPECT_THAT(painted("text"), IsEmpty());

    EXPECT_EQ(holdAt({283, 100}).x, 280);
    const auto is20 = testing::Field(&PaintCall::text, u"20");
    EXPECT_THAT(painted("text"), ElementsAre(is20, is20, is20));
    const auto from = [](double x) { return testing::Field(&PaintCall::box, CRectF{x, 124, 20, 0}); };
    EXPECT_THAT(painted("line", kDimension), ElementsAre(from(260), from(140), from(200)));

    EXPECT_EQ(holdAt({38, 100}).x, 40);
    EXPECT_EQ(holdAt({283, 300}).x, 283) << "no longer facing the row";
}

/// How far the box is from repeating a gap, by trying every gap with every object.
int64_t distanceToEqualSpacing(const std::vector<CXRect>& objects, const CXRect& box) {
    std::vector<CXRect> facing;
    for (const auto& object : objects)
        if (object.gauche <= box.droite && box.gauche <= object.droite) facing.push_back(object);
    int64_t best = INT64_MAX;
    for (const auto& a : facing) {
        for (const auto& b : facing) {
            const int64_t gap = b.haut - a.bas;
            if (gap <= 0) continue;
            for (const auto& o : facing)
                best = std::min(best, std::abs(a.bas < o.bas ? o.bas + gap - box.haut : o.haut - gap - box.bas));
        }
    }
    return best;
}

/// Asks the equal-spacing guide of `objects` about 500 boxes from `anyBox`: each answer must be the exhaustive
/// search's. Answers how many of them snapped.
int snapsAsTheExhaustiveSearch(const std::vector<CXRect>& objects, const std::function<CXRect()>& anyBox) {
    Enregistrements records;
    for (const CXRect& object : objects)
        records.push_back(Cree<const CEnregistrementObjetGuide>(nullptr, object, 6, 6));
    CGuideEspacement spacing(bord_guide::kHaut, records, 3);
    int matches = 0;
    for (int i = 0; i < 500; ++i) {
        const CXRect box = anyBox();
        const int32_t d = spacing.vnDistance(box, type_guide::kTous, bord_guide::kTous);
        const auto found = spacing.vpclResultat();
        EXPECT_EQ(found != nullptr, d != kSansAccroche);
        EXPECT_EQ(found ? std::abs(found->vnDistance(box, type_guide::kTous, bord_guide::kTous)) : 4,
                  std::min<int64_t>(distanceToEqualSpacing(objects, box), 4));
        matches += found != nullptr;
    }
    return matches;
}

TEST(EqualSpacing, FindsWhatAnExhaustiveSearchFinds) {
    std::mt19937 random(17);
    const auto anyBox = [&] {
        const int32_t x = random() % 100, y = random() % 900;
        return CXRect{x, y, x + 40, y + 10 + int32_t(random() % 40)};
    };
    std::vector<CXRect> objects(8);
    std::ranges::generate(objects, anyBox);
    EXPECT_GT(snapsAsTheExhaustiveSearch(objects, anyBox), 50);
}

TEST(EqualSpacing, FindsWhatAnExhaustiveSearchFindsAmongGapsTooLongToList) {
    // One object far off makes the longest gap too long for a table by length, so that each length is looked up.
    std::mt19937 random(23);
    std::vector<CXRect> objects{{0, 10'000'000, 40, 10'000'020}};
    for (int i = 0; i < 10; ++i) {
        const int32_t x = random() % 60, y = random() % 400;
        objects.push_back({x, y, x + 40, y + 10 + int32_t(random() % 30)});
    }
    EXPECT_GT(snapsAsTheExhaustiveSearch(objects,
                                         [&] {
                                             const int32_t x = random() % 60, y = random() % 500;
                                             return CXRect{x, y, x + 40, y + 20};
                                         }),
              50);
}

TEST_F(Snapping, FindsTheChildrenOfAGroupWhereTheyAreShown) {
    add(add<CDiagGroupe>(root, {200, 200, 150, 100}), {30, 20, 20, 20});
    EXPECT_EQ(holdAt({232, 400}).x, 230);
}

TEST_F(Snapping, StillWorksFarFromTheOrigin) {
    dragged.SetRectangle({5600, 5500, 40, 40});
    shape({5100, 5100, 100, 100});
    editor.vSetOrigineDefilement({5000, 5000}, true);
    EXPECT_EQ(holdAt({98, 350}).x, 5100);
}

TEST_F(Snapping, BeyondWhatTheGuidesHoldAShapeFollowsThePointer) {
    // The guides count in 32-bit units. The dragged shape lies past their last one, and the other one reaches past it.
    const double far = double(INT32_MAX) - 400;
    dragged.SetRectangle({far + 600, far + 500, 40, 40});
    shape({far + 300, far + 100, 200, 100});
    editor.vSetOrigineDefilement({far, far}, true);
    EXPECT_EQ(holdAt({620, 520}), (CPointF{far + 620, far + 520})) << "moved";
    release({640, 540});
    dragged.SetRectangle({far + 620, far + 520, 40, 40});
    drag({660, 560}, {670, 565});
    EXPECT_THAT(dragged, HasBox(far + 620, far + 520, 50, 45)) << "resized";
}

TEST_F(Snapping, WhatReachesBeyondWhatTheGuidesHoldGivesNone) {
    // The view and the shape reach past the last 32-bit unit, 400 units to the right: cut down there, their right
    // edges and middles, and the view's inner line, would stand where no edge or middle is. The dragged shape fits.
    const double far = double(INT32_MAX) - 400;
    dragged.SetRectangle({far + 600, far + 500, 40, 40});
    shape({far + 300, far + 100, 200, 100});
    shape({far + 100, far + 250, 40, 40});
    editor.vSetOrigineDefilement({far, far}, true);
    const struct {
        const char* what;
        int x;
        double snapped;
    } cases[] = {
        {"the shape's right edge", 358, 358}, {"the view's right edge, inside", 352, 352},
        {"the shape's middle", 332, 332},     {"the view's middle", 178, 178},
        {"a shape that fits", 102, 100},
    };
    for (const auto& c : cases) EXPECT_EQ(holdAt({c.x, 300}), (CPointF{far + c.snapped, far + 300})) << c.what;
}

TEST_F(Snapping, AGroupThatReachesBeyondWhatTheGuidesHoldGivesNoneToWhatItHolds) {
    // Cut down, the group would end 100 units from its left, and offer a line 6 units inside that end, two units from
    // the right edge of the shape moved inside it.
    const double far = double(INT32_MAX) - 400;
    CDiagGroupe& group = add<CDiagGroupe>(root, {far + 300, far + 100, 300, 200});
    CDiagForme& inside = add(group, {51, 10, 40, 40});
    add(group, {200, 150, 40, 40});
    editor.vSetOrigineDefilement({far, far}, true);
    select({&inside});
    const auto guidesAfterANudge = [&] {
        editor.vDeplaceSelection(1, 0);
        editor.vFinDeplacementClavier();
        return painted("line", kGuide);
    };
    EXPECT_THAT(guidesAfterANudge(), IsEmpty());
    inside.SetRectangle({199, 10, 40, 40});
    EXPECT_THAT(guidesAfterANudge(), testing::Not(IsEmpty())) << "what it holds still gives guides";
}

TEST_F(Snapping, AChildThatLiesBeyondWhatTheGuidesHoldFromTheDraggedShapeGivesNone) {
    // The child fits in its group's own units, but counted from the diagram it begins 50 units past the last 32-bit
    // one: cut down there, its margin before would stand 6 units before that end, 2 units from the dragged right edge.
    const double far = double(INT32_MAX) - 400;
    dragged.SetRectangle({far + 600, far + 500, 40, 40});
    add(add<CDiagGroupe>(root, {far + 300, far + 100, 300, 200}), {150, 10, 40, 40});
    editor.vSetOrigineDefilement({far, far}, true);
    EXPECT_EQ(holdAt({352, 300}).x, far + 352);
}

TEST_F(Snapping, WhatAGroupCutDownHoldsGivesNone) {
    // The group begins 1000 units before the first 32-bit unit: its children, counted from where it was cut, would
    // give guides 1000 units from where they are.
    const double near = double(INT32_MIN);
    add(add<CDiagGroupe>(root, {near - 1000, 300, 1600, 100}), {1500, 0, 40, 40});
    dragged.SetRectangle({near + 600, 500, 40, 40});
    editor.vSetOrigineDefilement({near, 0}, true);
    EXPECT_EQ(holdAt({1502, 500}).x, near + 1502);
}

TEST_F(Snapping, AShapeWhoseMarginLiesBeyondWhatTheGuidesHoldGivesNone) {
    // Its margin before it, 6 units to the left, would be cut down 3 units after where it is.
    const double near = double(INT32_MIN);
    shape({near + 3, 100, 100, 100});
    dragged.SetRectangle({near + 600, 500, 2, 2});
    editor.vSetOrigineDefilement({near, 0}, true);
    select({&dragged});
    press({601, 501});
    move({1, 501});
    EXPECT_THAT(dragged, HasBox(near, 500, 2, 2));
}

TEST_F(Snapping, WhatTheDragTakesAlongGivesNoGuides) {
    // A column of shapes nudged by two units: each would lie two units from where the others stood.
    CDiagRectangle& above = shape({600, 420, 40, 40});
    CDiagRectangle& top = shape({600, 340, 40, 40});
    for (const auto& [topToo, x] : {std::pair{true, 602.0}, {false, 600.0}}) {
        if (topToo)
            select({&dragged, &above, &top});
        else
            select({&dragged, &above});
        press({620, 520});
        move({622, 520});
        EXPECT_THAT(dragged, HasBox(x, 500, 40, 40)) << "the top one " << (topToo ? "taken" : "left");
        EXPECT_THAT(above, HasBox(x, 420, 40, 40)) << "the top one " << (topToo ? "taken" : "left");
        release({620, 520});
    }
}

TEST_F(Snapping, ALinkThatFollowsTheShapeGivesNoGuides) {
    // The link's box ends below the shape, at 533 as the drag begins, and follows it.
    const CDiagLien& link = join(root, dragged, shape({300, 300, 40, 40}));
    ASSERT_EQ(link.vGetRectangle().dBas(), 533);
    EXPECT_EQ(holdAt({600, 495}), (CPointF{600, 495}));
}

TEST_F(Snapping, TheFirstModifierKeepsToTheGuidesShown) {
    shape({100, 100, 100, 100});
    holdAt({100, 350});
    holdAt({100, 351}, kFirst);
    EXPECT_EQ(holdAt({300, 420}, kFirst), (CPointF{100, 420}));
    EXPECT_EQ(holdAt({450, 100}), (CPointF{450, 100}));
    holdAt({451, 100}, kFirst);
    EXPECT_EQ(holdAt({500, 300}, kFirst), (CPointF{500, 100}));
}

TEST_F(Snapping, TheGridAppliesWhereNoGuideDoes) {
    editor.vSetGrilleVisible(true);
    shape({103, 100, 100, 100});
    EXPECT_EQ(holdAt({457, 349}), (CPointF{450, 340}));
    EXPECT_EQ(holdAt({102, 349}), (CPointF{103, 349}));
}

TEST_F(Snapping, ALinkThatIsNearlyStraightBeatsTheGrid) {
    editor.vSetGrilleVisible(true);
    CDiagRectangle& other = shape({100, 100, 100, 106});
    CDiagLien& link = join(root, other, dragged);
    EXPECT_EQ(holdAt({457, 128}), (CPointF{450, 133}));
    release({477, 148});
    EXPECT_EQ(link.Debut().GetPosition().y, link.Fin().GetPosition().y);

    // The search goes by half units.
    editor.vbAnnule();
    held = false;
    other.SetRectangle({100, 100, 100, 107});
    EXPECT_EQ(holdAt({457, 128}), (CPointF{450, 133.5}));
}

// A selection that holds a link snaps by the link's box, which the drag takes first.
TEST_F(Snapping, TheGridTakesTheFirstLinkOfTheSelection) {
    editor.vSetGrilleVisible(true);
    auto& link = add<CDiagLien>(root, {0, 0, 10, 10});
    link.Debut().SetPositionEtAttache({{104, 207}});
    link.Fin().SetPositionEtAttache({{154, 257}});
    ASSERT_EQ(link.vGetRectangle().x, 91);
    select({&dragged, &link});
    press({620, 520});
    move({625, 525});
    EXPECT_THAT(link, HasBox(90, 190, 76, 76));
    EXPECT_THAT(dragged, HasBox(599, 496, 40, 40));
}

TEST_F(Snapping, ALinkThatStaysStraightLeavesTheGridAlone) {
    editor.vSetGrilleVisible(true);
    straightLinkFrom({620, 100});
    EXPECT_EQ(holdAt({604, 345}), (CPointF{600, 340}));
}

// Where it could be made straight either way, the offset up or down is tried first. The search reaches less than a grid
// step from where the pointer asks.
TEST_F(Snapping, ALinkIsStraightenedUpOrDownBeforeAcrossWithinAGridStep) {
    editor.vSetGrilleVisible(true);
    auto& link = straightLinkFrom({652, 342});
    EXPECT_EQ(holdAt({633, 348}), (CPointF{630, 342}));
    release({653, 368});
    editor.vbAnnule();
    held = false;
    link.Debut().SetPositionEtAttache({{700, 358}});
    EXPECT_EQ(holdAt({633, 348}), (CPointF{630, 340}));
}

TEST_F(Snapping, AMoveByTheKeyboardShowsItsGuidesForASecond) {
    shape({601, 100, 100, 100});
    select({&dragged});
    editor.vDeplaceSelection(1, 0);
    editor.vFinDeplacementClavier();
    host.wait(999);
    EXPECT_THAT(painted("line", kGuide), testing::Not(IsEmpty()));
    host.wait(1);
    EXPECT_THAT(painted("line", kGuide), IsEmpty());

    editor.vFinDeplacementClavier();
    holdAt({300, 300});
    host.wait(1000);
    EXPECT_EQ(holdAt({602, 300}).x, 601) << "the timer spares the guides of a drag";
}

TEST_F(Snapping, TheGuidesOfAShapeInAGroupShowWhereTheGroupIs) {
    CDiagGroupe& group = add<CDiagGroupe>(root, {200, 200, 300, 200});
    add(group, {30, 20, 40, 40});
    CDiagForme& inside = add(group, {31, 100, 40, 40});
    select({&inside});
    editor.vDeplaceSelection(-1, 0);
    editor.vFinDeplacementClavier();
    // Both left edges, middles and right edges line up, 30, 50 and 70 units from the group's left.
    std::vector<double> lines;
    for (const PaintCall& call : painted("line", kGuide))
        if (call.box.hauteur > 100) lines.push_back(call.box.x);
    EXPECT_THAT(lines, ElementsAre(230, 250, 269));

    // A drag that begins before they go takes them away where they are.
    host.takeInvalidArea();
    holdAt({602, 500});
    EXPECT_GT(host.takeInvalidArea()->gauche, 200);
}

TEST(KeyboardSnapping, GuidesWhoseTimerFailsToStartAreNotShown) {
    struct ShortOfTimers final : RecordingDiagramHost {
        using RecordingDiagramHost::RecordingDiagramHost;
        void vDemarreMinuterie(uint32_t, Ref<IRappelMinuterie>) override { throw std::bad_alloc(); }
    };
    const Ref<CEditeurDiagramme> editor = Cree<CEditeurDiagramme>();
    ShortOfTimers host{editor};
    editor->vSetGrilleVisible(false);
    add(editor->Diagramme().Racine(), {601, 100, 100, 100});
    CDiagForme& moved = add(editor->Diagramme().Racine(), {600, 500, 40, 40});
    editor->Selection().nAjouteElement(moved, EDemandeur::Programme);
    EXPECT_THROW(editor->vFinDeplacementClavier(), std::bad_alloc);
    const auto painter = Cree<RecordingPainter>();
    editor->vDessine(*painter);
    EXPECT_TRUE(std::ranges::none_of(painter->all("line"), [](const PaintCall& call) {
        return call.pen && call.pen->couleur == kGuide;
    })) << "no timer would take them away";
}

TEST(KeyboardSnapping, GuidesShownWhileTheOldOnesFailToBeErasedLieWhereTheirShapeIs) {
    struct FailingOnce final : RecordingDiagramHost {
        using RecordingDiagramHost::RecordingDiagramHost;
        void vInvalide(const CXRect& area) override {
            if (std::exchange(fail, false)) throw std::bad_alloc();
            RecordingDiagramHost::vInvalide(area);
        }
        bool fail = false;
    };
    const Ref<CEditeurDiagramme> editor = Cree<CEditeurDiagramme>();
    FailingOnce host{editor};
    editor->vSetGrilleVisible(false);
    CDiagGroupe& root = editor->Diagramme().Racine();
    CDiagGroupe& group = add<CDiagGroupe>(root, {200, 200, 300, 200});
    add(group, {30, 20, 40, 40});
    CDiagForme& inside = add(group, {31, 100, 40, 40});
    add(root, {601, 100, 100, 100});
    CDiagForme& moved = add(root, {600, 500, 40, 40});
    const auto guides = [&] {
        const auto painter = Cree<RecordingPainter>();
        editor->vDessine(*painter);
        std::vector<double> lines;
        for (const PaintCall& call : painter->all("line"))
            if (call.pen && call.pen->couleur == kGuide && call.box.hauteur > 100) lines.push_back(call.box.x);
        return lines;
    };
    // The guides of a shape in the group, which lie where the group is, are shown when those of a shape outside it
    // come, and the host fails to repaint where the old ones were.
    editor->Selection().nAjouteElement(inside, EDemandeur::Programme);
    editor->vDeplaceSelection(-1, 0);
    editor->vFinDeplacementClavier();
    ASSERT_THAT(guides(), ElementsAre(230, 250, 269));
    editor->Selection().VideSelection();
    editor->Selection().nAjouteElement(moved, EDemandeur::Programme);
    editor->vDeplaceSelection(1, 0);
    host.fail = true;
    EXPECT_THROW(editor->vFinDeplacementClavier(), std::bad_alloc);
    EXPECT_THAT(guides(), ElementsAre(601)) << "where the shape outside the group is";
}

}  // namespace
}  // namespace zo::test
