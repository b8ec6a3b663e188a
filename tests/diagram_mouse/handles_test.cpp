// tests/diagram_mouse/handles_test.cpp: resizing and turning by the handles.
#include "diagram/model/element_setters.h"
#include "diagram/model/selection_properties.h"
#include "tests/diagram_mouse/fixture.h"

namespace zo::test {
namespace {

using testing::ElementsAre;

struct Handles : MouseTest {
    Handles() { select({&a}); }

    CDiagRectangle& a = shape({100, 100, 100, 50});
};

TEST_F(Handles, Resize) {
    const struct {
        const char* what;
        CXPoint from, to;
        Keys keys;
        bool grid;
        CRectF box;
    } cases[] = {
        {"bottom right", {200, 150}, {223, 167}, {}, false, {100, 100, 123, 67}},
        {"top left", {100, 100}, {83, 77}, {}, false, {83, 77, 117, 73}},
        {"a side, on one axis", {150, 100}, {190, 80}, {}, false, {100, 80, 100, 70}},
        {"in proportion", {200, 125}, {220, 125}, kBoth, false, {100, 100, 120, 60}},
        {"in proportion, by the height", {150, 150}, {150, 160}, kFirst, false, {100, 100, 120, 60}},
        {"to the next grid lines", {200, 150}, {223, 167}, {}, true, {100, 100, 130, 70}},
        {"to the previous ones", {100, 100}, {83, 77}, {}, true, {80, 70, 120, 80}},
        {"down to a grid step", {100, 125}, {290, 125}, {}, false, {190, 100, 10, 50}},
        {"down to one unit", {150, 150}, {150, 50}, kSecond, false, {100, 100, 100, 1}},
        {"to the guide in the middle of the view", {200, 125}, {398, 125}, {}, true, {100, 100, 300, 50}},
    };
    for (const auto& c : cases) {
        editor.vSetGrilleVisible(c.grid);
        drag(c.from, c.to, c.keys);
        EXPECT_EQ(a.vGetRectangle(), c.box) << c.what;
        EXPECT_EQ(undoAll(), 1) << c.what;
        EXPECT_THAT(a, HasBox(100, 100, 100, 50)) << c.what;
    }

    // The grid takes only the edges that the handle moves: one that it leaves in place stays off the grid.
    CDiagRectangle& offGrid = shape({503, 300, 100, 50});
    select({&offGrid});
    editor.vSetGrilleVisible(true);
    drag({503, 300}, {503, 277});
    EXPECT_EQ(offGrid.vGetRectangle(), (CRectF{503, 270, 100, 80}));
}

// A shape that may not be resized freely keeps its proportions without a key, as a picture always does; one that may
// not be turned offers no rotation handle.
TEST_F(Handles, PermissionsKeepProportionsAndForbidTheTurn) {
    const CXPoint rightMiddle{200, 125}, rotation{150, 180};
    a.pclCreePermissions().Autorise(EAction::Deformer, false);
    drag(rightMiddle, {220, 125});
    EXPECT_THAT(a, HasBox(100, 100, 120, 60));
    EXPECT_EQ(undoAll(), 1);

    auto& picture = add<CDiagImage>(root, {100, 300, 100, 50});
    select({&picture});
    drag({200, 325}, {220, 325});
    EXPECT_THAT(picture, HasBox(100, 300, 120, 60));
    EXPECT_EQ(undoAll(), 1);

    select({&a});
    a.pclCreePermissions().masque = CDiagActionAutorisee::kToutes;
    drag(rightMiddle, {220, 125});
    EXPECT_THAT(a, HasBox(100, 100, 120, 50)) << "everything permitted";
    EXPECT_EQ(undoAll(), 1);
    a.pclCreePermissions().Autorise(EAction::Pivoter, false);
    EXPECT_NE(hover(rotation), ECurseurDiagramme::Rotation);
    drag(rotation, {250, 125});
    EXPECT_EQ(a.vdGetRotation(), 0);
}

TEST_F(Handles, OnlyTheDraggedEdgeSnaps) {
    shape({212, 300, 20, 20});  // Where the right edge would be pulled to, if it moved with the left one.
    shape({95, 400, 105, 20});  // Its right edge lies on that of the resized shape.
    drag({100, 125}, {90, 125});
    EXPECT_THAT(a, HasBox(90, 100, 110, 50));
    undoAll();
    drag({100, 125}, {97, 125});
    EXPECT_THAT(a, HasBox(95, 100, 105, 50));
    undoAll();
    drag({150, 150}, {150, 318});
    EXPECT_THAT(a, HasBox(100, 100, 100, 220)) << "a bottom edge takes another's bottom, not its middle";
}

TEST_F(Handles, ALinkThatFollowsTheEdgesGivesNoGuides) {
    // The link's box starts left of the right edge, at 187 as the drag begins, and follows that edge.
    const CDiagLien& link = join(root, a, shape({400, 300, 40, 40}));
    ASSERT_EQ(link.vGetRectangle().x, 187);
    drag({200, 125}, {189, 125});
    EXPECT_THAT(a, HasBox(100, 100, 89, 50));
}

TEST_F(Handles, WhatIsBelowTheMinimumOnlyGrows) {
    a.SetRectangle({100, 100, 100, 8});
    drag({150, 110}, {150, 105});
    EXPECT_THAT(a, HasBox(100, 100, 100, 8));
    EXPECT_FALSE(editor.vbPeutAnnuler()) << "a box that stays as it was is no step";
    drag({150, 110}, {150, 130});
    EXPECT_THAT(a, HasBox(100, 100, 100, 28));
}

TEST_F(Handles, ABoxWithoutHeightHasNoProportionsToKeep) {
    a.SetRectangle({100, 100, 100, 0});
    drag({150, 100}, {150, 80}, kBoth);
    EXPECT_THAT(a, HasBox(100, 80, 100, 20));
}

TEST_F(Handles, ASizeBeyondEveryNumberIsNoStep) {
    // Its proportions would take its width from 1e308 to twice that, which no number holds.
    a.SetRectangle({100, 100, 1e308, 20});
    drag({100, 120}, {100, 140}, kFirst);
    EXPECT_THAT(a, HasBox(100, 100, 1e308, 20));
    EXPECT_FALSE(editor.vbPeutAnnuler());
    EXPECT_THAT(host.modifications, testing::IsEmpty());
}

TEST_F(Handles, ProportionsOfAVeryLongShapeStayWithinWhatANumberHolds) {
    // Its width is 1e298 times its height: the width by which 20 units of height go is far from the largest number,
    // though 20 times the width is beyond it.
    const double width = 1e308, height = 1e10, ratio = width / height;
    a.SetRectangle({100, 100, width, height});
    drag({100, 100}, {100, 120}, kFirst);
    const CRectF box = a.vGetRectangle();
    EXPECT_EQ(box, (CRectF{100, 120, width - 20 * ratio, height - 20}));
    EXPECT_EQ(undoAll(), 1);
}

// Each handle shows the cursor of the direction in which it pulls, turned with the shape.
TEST_F(Handles, ShowTheCursorOfTheirDirection) {
    using enum ECurseurDiagramme;
    const std::pair<CXPoint, ECurseurDiagramme> upright[] = {
        {{100, 100}, DiagonaleDescendante},
        {{150, 100}, Vertical},
        {{200, 100}, DiagonaleMontante},
        {{100, 125}, Horizontal},
        {{200, 125}, Horizontal},
        {{100, 150}, DiagonaleMontante},
        {{150, 150}, Vertical},
        {{200, 150}, DiagonaleDescendante},
    };
    for (const auto& [handle, cursor] : upright) EXPECT_EQ(hover(handle), cursor) << handle.x << ", " << handle.y;
    // Turned by 45 degrees, the top handle pulls along a diagonal and the top-left one sideways.
    a.SetRotation(45);
    const auto turned = [&](CPointF p) {
        const CPointF q = a.TransformationPropre().directe.Transforme(p);
        return CXPoint{static_cast<int32_t>(std::lround(q.x)), static_cast<int32_t>(std::lround(q.y))};
    };
    EXPECT_EQ(hover(turned({150, 100})), DiagonaleMontante);
    EXPECT_EQ(hover(turned({100, 100})), Vertical);
}

TEST_F(Handles, ATurnedShapeKeepsItsOppositeCorner) {
    a.SetRotation(90);
    // The top-right handle now lies at the bottom right, and the bottom-left corner at (125, 75).
    EXPECT_EQ(hover({175, 175}), ECurseurDiagramme::DiagonaleDescendante);
    EXPECT_EQ(hover({150, 175}), ECurseurDiagramme::Vertical);
    drag({175, 175}, {185, 205});
    EXPECT_THAT(a, HasBox(90, 110, 130, 60));
    EXPECT_THAT(a.TransformationPropre().directe.Transforme({90, 170}), IsAt(125, 75));
}

TEST_F(Handles, AGroupComesBackExactly) {
    auto& group = add<CDiagGroupe>(root, {300, 300, 300, 150});
    auto& first = add(group, {0, 0, 100, 50});
    join(group, first, add(group, {200, 100, 100, 50}));
    const auto before = diagram.Octets();
    select({&group});
    press({600, 450});
    for (const int x : {317, 711, 450}) move({x, 375}, kSecond);
    release({450, 375}, kSecond);
    EXPECT_THAT(first, HasBox(0, 0, 50, 25));
    undoAll();
    EXPECT_EQ(diagram.Octets(), before);
}

TEST_F(Handles, ATurnTakenBackOrUndoneGivesTheLinksBackAsTheyWere) {
    CDiagLien& link = join(root, a, shape({400, 300, 100, 50}));
    // As a file may keep it: wider than the link's ends and marks ask for.
    CRectF stored = link.BoiteStockee();
    stored.largeur += 7;
    link.StockeBoite(stored);
    const auto before = diagram.Octets();
    const CXPoint handle{150, 180};
    press(handle);
    move({250, 125});
    press({700, 50});
    release({700, 50});
    EXPECT_TRUE(diagram.Octets() == before) << "let go";
    select({&a});
    drag(handle, {250, 125});
    ASSERT_EQ(undoAll(), 1);
    EXPECT_TRUE(diagram.Octets() == before) << "undone";
}

TEST_F(Handles, TurnByStepsOrFreely) {
    const CXPoint handle{150, 180}, at52Degrees{71, 187};
    EXPECT_EQ(hover(handle), ECurseurDiagramme::Rotation);
    drag(handle, {152, 180});
    EXPECT_FALSE(editor.vbPeutAnnuler());
    drag(handle, at52Degrees);
    EXPECT_EQ(a.vdGetRotation(), 45);
    EXPECT_EQ(undoAll(), 1);
    drag(handle, at52Degrees, kSecond);
    EXPECT_NEAR(a.vdGetRotation(), 52, 0.2);
    undoAll();
    drag(handle, {250, 125});
    EXPECT_EQ(a.vdGetRotation(), 270);
}

TEST_F(Handles, ATurnThatComesRoundToWhereItStartedIsNoStep) {
    // Turned a quarter, the handle lies left of the centre; just above it the pointer has gone round by a turn less
    // two degrees, which the steps round to a whole turn.
    a.SetRotation(90);
    ASSERT_EQ(hover({95, 125}), ECurseurDiagramme::Rotation);
    drag({95, 125}, {95, 124});
    EXPECT_EQ(a.vdGetRotation(), 90);
    EXPECT_FALSE(editor.vbPeutAnnuler());
    EXPECT_THAT(host.modifications, testing::IsEmpty());
    drag({95, 125}, {150, 70});
    EXPECT_EQ(a.vdGetRotation(), 180) << "three quarters back is half a turn on";
    EXPECT_EQ(undoAll(), 1);
}

/// The keys that resize or turn the selection, pressed while a handle is dragged: the step starts from the box and
/// the angle that the drag found, and the release records nothing more.
TEST_F(Handles, KeysThatResizeOrTurnDuringADragEndItFirst) {
    const auto before = diagram.Octets();
    const struct {
        const char* what;
        CXPoint handle, to;
        std::function<void()> keys;
        CRectF box;
        double angle;
    } cases[] = {
        // Shrunk to 50 by the drag, a key that takes 60 away would stop at the least width.
        {"resize", {200, 150}, {150, 150}, [&] { editor.vRedimensionneSelection(-60, 0); }, {100, 100, 40, 50}, 0},
        {"turn", {150, 180}, {250, 125}, [&] { editor.vPivoteSelection(); }, {100, 100, 100, 50}, 90},
    };
    for (const auto& c : cases) {
        press(c.handle);
        move(c.to);
        c.keys();
        release(c.to);
        EXPECT_EQ(a.vGetRectangle(), c.box) << c.what;
        EXPECT_EQ(a.vdGetRotation(), c.angle) << c.what;
        EXPECT_EQ(undoAll(), 1) << c.what;
        EXPECT_EQ(diagram.Octets(), before) << c.what;
    }
}

/// The language, while a handle is dragged, gives the element the size or the angle that the drag has made: the drag
/// ends first, so that the element keeps that value, which one step holds, whatever the release would make of it.
TEST_F(Handles, ASetterGivenWhatADragHasMadeEndsItFirst) {
    a.tailleAutomatique = false;  // A size of its own, which a setter given that size would leave as it is.
    const auto before = diagram.Octets();
    const struct {
        const char* what;
        CXPoint handle, to, releasedAt;
        std::function<bool()> set;
    } cases[] = {
        {"width", {200, 150}, {150, 150}, {170, 150}, [&] { return bSetLargeurAvecAnnulation(a, 50); }},
        {"the selection's width",
         {200, 150},
         {150, 150},
         {170, 150},
         [&] { return bSetChampBoiteSelection(selection, &CRectF::largeur, 50); }},
        {"angle", {150, 180}, {250, 125}, {150, 250}, [&] { return bSetRotationAvecAnnulation(a, a.vdGetRotation()); }},
        {"the selection's angle",
         {150, 180},
         {250, 125},
         {150, 250},
         [&] { return bSetRotationSelection(selection, a.vdGetRotation()); }},
    };
    for (const auto& c : cases) {
        press(c.handle);
        move(c.to);
        const CRectF box = a.vGetRectangle();
        const double angle = a.vdGetRotation();
        ASSERT_TRUE(box.largeur == 50 || angle != 0) << c.what;
        EXPECT_TRUE(c.set()) << c.what;
        move(c.releasedAt);
        release(c.releasedAt);
        EXPECT_EQ(a.vGetRectangle(), box) << c.what;
        EXPECT_EQ(a.vdGetRotation(), angle) << c.what;
        EXPECT_EQ(undoAll(), 1) << c.what;
        EXPECT_EQ(diagram.Octets(), before) << c.what;
    }
}

TEST_F(Handles, TheHostMayRefuseEither) {
    host.refused = {"modify"};
    drag({200, 150}, {250, 250});
    drag({150, 180}, {250, 125});
    EXPECT_THAT(host.modifications, ElementsAre(EModificationDiagramme::Redimension, EModificationDiagramme::Rotation));
    EXPECT_THAT(a, HasBox(100, 100, 100, 50));
    EXPECT_EQ(a.vdGetRotation(), 0);
}

}  // namespace
}  // namespace zo::test
