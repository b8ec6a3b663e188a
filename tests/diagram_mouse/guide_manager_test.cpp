// tests/diagram_mouse/guide_manager_test.cpp: the guides that a container's elements give, asked directly.
#include "diagram/editor/guides/guide_manager.h"
#include "tests/diagram_mouse/fixture.h"

namespace zo::test {
namespace {

using namespace bord_guide;

/// A box that snaps where it should, by a guide of the kind that it shows.
struct SnapCase {
    const char* what;
    CXRect box, snapped;
    uint32_t kind;
};

struct GuideManager : MouseTest {
    /// The guides of the top level, for a drag of `dragged`.
    CGestionnaireGuides& guides(bool enabled = true) {
        manager.emplace(root);
        const IObjetGuides* const moved[] = {&dragged};
        manager->AjouteObjetsGuides(moved);
        manager->SetActif(enabled);
        return *manager;
    }
    /// Where `box` snaps to, and the guides it shows.
    std::pair<CXRect, ListeGuides> snap(CXRect box) {
        ListeGuides list;
        if (!manager) guides();
        manager->SetConteneurRequete(&root);
        manager->bAjusteRectangle(box, &list);
        return {box, std::move(list)};
    }
    static bool holds(const ListeGuides& list, uint32_t type, uint32_t kind) {
        return list && std::ranges::any_of(list->Guides(), [&](const auto& guide) {
                   return guide->nGetType() == type && guide->nGetGenre() == kind;
               });
    }

    CDiagRectangle& dragged = shape({600, 500, 20, 20});
    std::optional<CGestionnaireGuides> manager;
};

TEST_F(GuideManager, InnerGuidesCatchWhatReachesTheirObject) {
    shape({100, 100, 100, 100});
    const SnapCase cases[] = {
        {"inside, by its left edge", {107, 150, 127, 170}, {106, 150, 126, 170}, kGauche},
        {"inside, by its top edge", {150, 108, 170, 128}, {150, 106, 170, 126}, kHaut},
        {"inside, by its right edge", {172, 120, 192, 140}, {174, 120, 194, 140}, kDroite},
        {"above, touching its top", {107, 60, 127, 100}, {106, 60, 126, 100}, kGauche},
    };
    for (const auto& c : cases) {
        const auto [box, list] = snap(c.box);
        EXPECT_EQ(box, c.snapped) << c.what;
        EXPECT_TRUE(holds(list, type_guide::kInterieur, c.kind)) << c.what;
    }
    const auto [box, list] = snap({107, 50, 127, 90});
    EXPECT_EQ(box, (CXRect{107, 50, 127, 90})) << "above it, apart";
    EXPECT_FALSE(list);
}

TEST_F(GuideManager, OnlyWhatIsLargerThanTwiceTheMarginHasInnerGuides) {
    shape({300, 100, 12, 12});
    shape({300, 300, 13, 13});
    // Inside each, the left edge lies on the middle, where an inner guide would be too.
    EXPECT_FALSE(holds(snap({306, 104, 308, 106}).second, type_guide::kInterieur, kGauche));
    EXPECT_TRUE(holds(snap({306, 304, 308, 306}).second, type_guide::kInterieur, kGauche));
}

TEST_F(GuideManager, OuterMarginsKeepABoxSixUnitsAway) {
    shape({100, 100, 100, 100});
    const SnapCase cases[] = {
        {"before it", {72, 300, 92, 320}, {74, 300, 94, 320}, kGauche},
        {"after it", {208, 300, 228, 320}, {206, 300, 226, 320}, kDroite},
        {"above it", {300, 73, 320, 93}, {300, 74, 320, 94}, kHaut},
        {"below it", {300, 205, 320, 225}, {300, 206, 320, 226}, kBas},
        // A tie with the right edge at -3 goes forwards, and the margin moves the box by its own distance.
        {"narrower than the margin", {203, 300, 207, 304}, {206, 300, 210, 304}, kDroite},
    };
    for (const auto& c : cases) {
        const auto [box, list] = snap(c.box);
        EXPECT_EQ(box, c.snapped) << c.what;
        ASSERT_TRUE(holds(list, type_guide::kBord, c.kind)) << c.what;
        EXPECT_TRUE(std::ranges::all_of(list->Guides(), &CGuideAlignement::vbEspacement)) << c.what;
    }
}

TEST_F(GuideManager, ADisabledManagerSnapsToNothing) {
    shape({100, 100, 100, 100});
    for (const double x : {100, 160, 220}) shape({x, 300, 40, 40});
    for (const bool enabled : {false, true}) {
        guides(enabled);
        for (const CXRect wanted : {CXRect{101, 400, 121, 420}, CXRect{283, 300, 323, 340}}) {
            CXRect box = wanted;
            EXPECT_EQ(manager->bAjusteRectangle(box, nullptr), enabled);
            EXPECT_EQ(box == wanted, !enabled);
        }
    }
}

TEST_F(GuideManager, ATieGoesToTheSideWithMoreGuidesAndElseForwards) {
    // The box's left edge at 102 lies 2 from the left edges at 100 and 104; each step adds a guide at 100 or 104.
    const struct {
        const char* what;
        CRectF added;
        int32_t left;
        size_t shown;
    } steps[] = {
        {"one on each side", {104, 300, 10, 10}, 104, 1},
        {"a margin forwards", {88, 150, 10, 10}, 104, 2},
        {"a margin backwards: two on each side", {84, 250, 10, 10}, 104, 2},
        {"a middle backwards", {95, 450, 10, 10}, 100, 3},
    };
    shape({100, 0, 10, 10});
    for (const auto& step : steps) {
        shape(step.added);
        guides();
        const auto [box, list] = snap({102, 500, 122, 520});
        EXPECT_EQ(box.gauche, step.left) << step.what;
        ASSERT_TRUE(list) << step.what;
        EXPECT_EQ(list->Guides().size(), step.shown) << step.what;
        EXPECT_EQ(list->GetRectangleAvant(), (CXRect{102, 500, 122, 520})) << step.what;
    }
}

TEST_F(GuideManager, AResizeSnapsOnlyTheEdgesItDrags) {
    shape({100, 100, 100, 100});
    guides();
    // Both edges lie 2 from the shape's: the left one before its left edge, the right one after its right edge.
    CXRect box{102, 300, 198, 320};
    EXPECT_TRUE(manager->bAjusteRectangleTypes(box, kDroite | kHaut, nullptr));
    EXPECT_EQ(box, (CXRect{102, 300, 200, 320}));
    box = {102, 300, 198, 320};
    EXPECT_TRUE(manager->bAjusteRectangleTypes(box, kGauche, nullptr));
    EXPECT_EQ(box, (CXRect{100, 300, 198, 320}));
}

TEST_F(GuideManager, ANestedGroupGivesItsInnerGuidesOnce) {
    auto& group = add<CDiagGroupe>(root, {100, 100, 100, 100});
    add(group, {60, 60, 20, 20});
    const auto [box, list] = snap({130, 107, 150, 127});
    EXPECT_EQ(box, (CXRect{130, 106, 150, 126}));
    ASSERT_TRUE(list);
    EXPECT_EQ(
        std::ranges::count_if(list->Guides(), [](const auto& g) { return g->nGetType() == type_guide::kInterieur; }),
        1);
    // Its child lies where it is shown.
    EXPECT_EQ(snap({158, 300, 178, 320}).first.gauche, 160);
}

TEST_F(GuideManager, FoundSpacingsWithTheSameGapsAreTheSameGuide) {
    for (const double x : {100, 160, 220}) shape({x, 100, 40, 40});
    // Horizontal guides come first in a list; the last is the spacing found on the x axis.
    const auto spacing = [&](CXRect box) { return snap(box).second->Guides().back(); };
    const auto found = spacing({283, 100, 323, 140});
    EXPECT_TRUE(found->vbVertical());
    EXPECT_TRUE(found->vbMemeGuide(*spacing({281, 100, 321, 140})));
    EXPECT_FALSE(found->vbMemeGuide(*spacing({38, 100, 78, 140})));
    EXPECT_EQ(found->vnNbObjets(), 1u);
}

}  // namespace
}  // namespace zo::test
