// tests/diagram_mouse/guide_manager_test.cpp: the guides that a container's elements give, asked directly.
#include "diagram/editor/guides/guide_manager.h"

#include <random>

#include "tests/diagram_mouse/fixture.h"

namespace zo::test {
namespace {

using namespace bord_guide;

/// A box that snaps where it should, by a guide of the kind that it shows.
struct SnapCase {
    const char* what;
    // The rectangle asked about, and where the manager must put it.
    CXRect box, snapped;
    // The bord_guide bit of the guide that must be among those shown. It names the side of the
    // shape that made the guide, which for an outer margin is opposite to the box edge that it
    // catches.
    uint32_t kind;
};

// Holds one manager over the top level, built from the shapes that exist when guides() runs. A
// test adds its shapes first and then asks; one that adds more later calls guides() again, because
// snap() builds a manager only when there is none.
struct GuideManager : MouseTest {
    /// The guides of the top level, for a drag of `dragged`.
    CGestionnaireGuides& guides(bool enabled = true) {
        // Replaces an earlier manager, so that a test may call this after each change to the
        // shapes.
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
        // The box is adjusted in place and the result is dropped: a caller sees that nothing
        // snapped by the empty list.
        manager->bAjusteRectangle(box, &list);
        return {box, std::move(list)};
    }
    static bool holds(const ListeGuides& list, uint32_t type, uint32_t kind) {
        // An empty list holds nothing, so a query that did not snap gives false here and is never
        // dereferenced.
        return list && std::ranges::any_of(list->Guides(), [&](const auto& guide) {
                   return guide->nGetType() == type && guide->nGetGenre() == kind;
               });
    }

    // Sits away from the shapes and boxes of the tests; being the dragged object, it gives no
    // guides itself.
    CDiagRectangle& dragged = shape({600, 500, 20, 20});
    std::optional<CGestionnaireGuides> manager;
};

TEST_F(GuideManager, InnerGuidesCatchWhatReachesTheirObject) {
    shape({100, 100, 100, 100});
    // The shape spans 100 to 200 on both axes, so its inner guides lie 6 inside, at 106 and 194. A
    // left edge at 107 goes back by 1, a right edge at 192 goes on by 2. In the last case the box
    // ends at y 100, just where the shape begins, and touching is enough to be caught.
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
    // The same left edge as in the last case, but the box ends at y 90, short of the shape's top
    // at 100, so the guide at 106 does not reach it.
    const auto [box, list] = snap({107, 50, 127, 90});
    EXPECT_EQ(box, (CXRect{107, 50, 127, 90})) << "above it, apart";
    EXPECT_FALSE(list);
}

TEST_F(GuideManager, OnlyWhatIsLargerThanTwiceTheMarginHasInnerGuides) {
    // Two margins of 6 use up all 12 units, which leaves no inner guides. The next shape, with 13,
    // has its left one at 306. That guide reaches from y 300 to 313, so it cannot answer the first
    // query, at y 104 to 106.
    shape({300, 100, 12, 12});
    shape({300, 300, 13, 13});
    // Inside each, the left edge lies on the middle, where an inner guide would be too.
    EXPECT_FALSE(holds(snap({306, 104, 308, 106}).second, type_guide::kInterieur, kGauche));
    EXPECT_TRUE(holds(snap({306, 304, 308, 306}).second, type_guide::kInterieur, kGauche));
}

TEST_F(GuideManager, OuterMarginsKeepABoxSixUnitsAway) {
    shape({100, 100, 100, 100});
    // The margins lie at 94 and 206. Each takes the box edge that faces the shape: before it, the
    // right edge goes from 92 to 94; after it, the left edge goes from 208 to 206.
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
        // An assertion, since the next check dereferences the list.
        ASSERT_TRUE(holds(list, type_guide::kBord, c.kind)) << c.what;
        // Nothing but margins may be shown: a plain edge or a middle here would mean that another
        // guide tied with the margin and was listed with it.
        EXPECT_TRUE(std::ranges::all_of(list->Guides(), &CGuideAlignement::vbEspacement)) << c.what;
    }
}

TEST_F(GuideManager, ADisabledManagerSnapsToNothing) {
    shape({100, 100, 100, 100});
    for (const double x : {100, 160, 220}) shape({x, 300, 40, 40});
    for (const bool enabled : {false, true}) {
        guides(enabled);
        // The first box is 1 away from the left edge at 100. The second is caught on the x axis by
        // equal spacing: the shapes stand 20 apart and the last ends at 260, so 283 goes to 280.
        // Both ways of snapping must stop when the manager is off.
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
        // Just the guides on the winning side are listed, so this counts those at 100 or those at
        // 104, not both.
        size_t shown;
    } steps[] = {
        {"one on each side", {104, 300, 10, 10}, 104, 1},
        {"a margin forwards", {88, 150, 10, 10}, 104, 2},
        {"a margin backwards: two on each side", {84, 250, 10, 10}, 104, 2},
        {"a middle backwards", {95, 450, 10, 10}, 100, 3},
    };
    // Its left edge is the guide at 100. The steps then add a left edge at 104, a right margin at
    // 98 + 6 = 104, a right margin at 94 + 6 = 100 and a middle at 95 + 5 = 100. The counts at 100
    // and 104 go 1:1, 1:2, 2:2 and 3:2, and only the last sends the box backwards.
    shape({100, 0, 10, 10});
    // Shapes of earlier steps stay, so the order of the steps matters.
    for (const auto& step : steps) {
        shape(step.added);
        guides();
        const auto [box, list] = snap({102, 500, 122, 520});
        EXPECT_EQ(box.gauche, step.left) << step.what;
        ASSERT_TRUE(list) << step.what;
        EXPECT_EQ(list->Guides().size(), step.shown) << step.what;
        // The list keeps the box as it was asked about, before the snap.
        EXPECT_EQ(list->GetRectangleAvant(), (CXRect{102, 500, 122, 520})) << step.what;
    }
}

TEST_F(GuideManager, AResizeSnapsOnlyTheEdgesItDrags) {
    shape({100, 100, 100, 100});
    guides();
    // Both edges lie 2 from the shape's: the left one before its left edge, the right one after its right edge.
    CXRect box{102, 300, 198, 320};
    // The right edge goes from 198 to 200 while the left one stays, which changes the width. The
    // top edge is in the mask too, but no horizontal guide is within reach of y 300.
    EXPECT_TRUE(manager->bAjusteRectangleTypes(box, kDroite | kHaut, nullptr));
    EXPECT_EQ(box, (CXRect{102, 300, 200, 320}));
    // The call before changed the box in place, so it is set anew.
    box = {102, 300, 198, 320};
    EXPECT_TRUE(manager->bAjusteRectangleTypes(box, kGauche, nullptr));
    EXPECT_EQ(box, (CXRect{100, 300, 198, 320}));
}

TEST_F(GuideManager, ANestedGroupGivesItsInnerGuidesOnce) {
    auto& group = add<CDiagGroupe>(root, {100, 100, 100, 100});
    // Placed relative to the group, so on the diagram it spans 160 to 180; the last check pulls a
    // left edge from 158 to 160.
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
    // The boxes start 3 and 1 away from 280 but land on the same place after the last shape, with
    // the same gap of 20.
    EXPECT_TRUE(found->vbMemeGuide(*spacing({281, 100, 321, 140})));
    // This one lands at 40 to 80, before the first shape: the gap is again 20, but it lies on the
    // other side of the row.
    EXPECT_FALSE(found->vbMemeGuide(*spacing({38, 100, 78, 140})));
    EXPECT_EQ(found->vnNbObjets(), 1u);
}

/// A guide as a query shows it.
struct Shown {
    uint32_t type, kind;
    int32_t coordinate;
    bool spacing;
    // Gives the order for sorting and the equality for comparing, so that two lists match whatever
    // order their guides were found in.
    auto operator<=>(const Shown&) const = default;
};

/// The guides of a flat container built and asked as the algorithm tells, one guide after another in the order they
/// are made, to hold the manager's look-ups by coordinate and extent to it. A guide is applied by the distance that
/// chose it, and an equal spacing is the engine's own, which is checked against an exhaustive search elsewhere.
class ReferenceGuides {
public:
    ReferenceGuides(const CXRect& container, const std::vector<CXRect>& children) {
        inner(container);
        for (const CXRect& child : children) {
            // The overlap must be more than a touch. A child without width or height fails too,
            // since its start is not less than its end, and so gives no guides.
            const bool meets = std::max(child.gauche, container.gauche) < std::min(child.droite, container.droite) &&
                               std::max(child.haut, container.haut) < std::min(child.bas, container.bas);
            if (meets) object(child);
        }
    }

    /// The snapped rectangle and what it shows; nothing when nothing is in reach.
    std::optional<std::pair<CXRect, std::vector<Shown>>> snap(CXRect r, uint32_t edges) const {
        std::vector<Shown> shown;
        // The horizontal guides come first and move the box in y before the vertical ones look at
        // it. A box whose bottom goes from 98 to 100 then touches an object that starts at 100,
        // and its inner left guide comes into play.
        if (edges & kHorizontaux) choose(false, r, edges, shown);
        if (edges & kVerticaux) choose(true, r, edges, shown);
        // A guide at distance 0 is shown although the box does not move, so "nothing" means that
        // no guide was in reach, not that the box stayed.
        if (shown.empty()) return std::nullopt;
        std::ranges::sort(shown);
        return std::pair{r, shown};
    }

private:
    struct Guide {
        uint32_t kind, type;
        int32_t c;
        bool spacing, outer;
        // The stretch along the guide in which it acts. Inner guides set it to the extent of their
        // object; the others keep the whole range.
        int32_t from = INT32_MIN, to = INT32_MAX;
    };

    static bool vertical(uint32_t kind) { return kind & kVerticaux; }
    std::vector<Guide>& line(uint32_t kind) { return vertical(kind) ? verticals_ : horizontals_; }

    // Keeps one guide per type, spacing flag and coordinate on each axis, and the first maker's
    // kind stands. This decides which edge a margin catches: if a shape ending at 88 comes before
    // one starting at 100, the margin at 94 is a right one and takes left edges alone. Children
    // must therefore come in the same order as in the manager.
    void shared(uint32_t kind, uint32_t type, bool spacing, int32_t c) {
        std::vector<Guide>& guides = line(kind);
        const bool found = std::ranges::any_of(
            guides, [&](const Guide& g) { return g.type == type && g.spacing == spacing && g.c == c; });
        if (!found) guides.push_back({kind, type, c, spacing, spacing});
    }
    void inner(const CXRect& r) {
        if (r.droite - r.gauche <= 12 || r.bas - r.haut <= 12) return;
        // Inner guides are added without looking for an equal one, because each has its own
        // extent. Two that coincide count twice when a tie is settled.
        line(kHaut).push_back({kHaut, type_guide::kInterieur, r.haut + 6, true, false, r.gauche, r.droite});
        line(kBas).push_back({kBas, type_guide::kInterieur, r.bas - 6, true, false, r.gauche, r.droite});
        line(kGauche).push_back({kGauche, type_guide::kInterieur, r.gauche + 6, true, false, r.haut, r.bas});
        line(kDroite).push_back({kDroite, type_guide::kInterieur, r.droite - 6, true, false, r.haut, r.bas});
        // The container comes through here alone, so it gives a middle of its width but none of
        // its height. For a child, object() asks for the same middle again and shared() drops the
        // repeat.
        shared(kMilieuLargeur, type_guide::kCentre, false, r.gauche + (r.droite - r.gauche) / 2);
    }
    void object(const CXRect& r) {
        inner(r);
        for (const auto& [kind, c] :
             {std::pair{kHaut, r.haut}, {kBas, r.bas}, {kGauche, r.gauche}, {kDroite, r.droite}})
            shared(kind, type_guide::kBord, false, c);
        for (const auto& [kind, c] :
             {std::pair{kHaut, r.haut - 6}, {kBas, r.bas + 6}, {kGauche, r.gauche - 6}, {kDroite, r.droite + 6}})
            shared(kind, type_guide::kBord, true, c);
        shared(kMilieuHauteur, type_guide::kCentre, false, r.haut + (r.bas - r.haut) / 2);
        shared(kMilieuLargeur, type_guide::kCentre, false, r.gauche + (r.droite - r.gauche) / 2);
        records_.push_back(Cree<const CEnregistrementObjetGuide>(nullptr, r, 6, 6));
    }

    // How far the box must move for the guide to hold: positive is right or down, and
    // kSansAccroche means that the guide does not apply to the dragged edges.
    static int32_t distance(const Guide& g, const CXRect& r, uint32_t edges) {
        const bool v = vertical(g.kind);
        const int32_t start = v ? r.gauche : r.haut, end = v ? r.droite : r.bas;
        const uint32_t startBit = v ? kGauche : kHaut, endBit = v ? kDroite : kBas;
        if (g.type == type_guide::kInterieur) {
            const int32_t along = v ? r.haut : r.gauche, alongEnd = v ? r.bas : r.droite;
            // Strict comparisons, so a box that just touches the extent still counts.
            if (alongEnd < g.from || along > g.to) return kSansAccroche;
            const uint32_t m = g.kind & edges;
            return (m & (kHaut | kGauche)) ? g.c - start : (m & (kBas | kDroite)) ? g.c - end : kSansAccroche;
        }
        // A margin keeps the box outside, so a left or top one is measured from the box's far edge
        // and a right or bottom one from its near edge.
        if (g.outer) {
            if ((g.kind & (kHaut | kGauche)) && (edges & endBit)) return g.c - end;
            if ((g.kind & (kBas | kDroite)) && (edges & startBit)) return g.c - start;
            return kSansAccroche;
        }
        int32_t edge = kSansAccroche;
        if (edges & startBit) edge = g.c - start;
        // The nearer dragged edge counts, and the start edge on a tie: a guide at 104 is +2 from a
        // box of 102 to 106, not -2.
        if ((edges & endBit) && (edge == kSansAccroche || std::abs(g.c - end) < std::abs(edge))) edge = g.c - end;
        // The box's own middle counts only when both edges move; in a resize a middle guide is
        // measured from the dragged edge.
        if (g.type != type_guide::kCentre || (edges & (startBit | endBit)) != (startBit | endBit)) return edge;
        const int32_t middle = g.c - (start + (end - start) / 2);
        // The middle wins a tie. For a box of 102 to 106 and a guide at 103, the start edge gives
        // +1 and the middle -1, so the answer is -1.
        return std::abs(edge) >= std::abs(middle) ? middle : edge;
    }

    void choose(bool v, CXRect& r, uint32_t edges, std::vector<Shown>& shown) const {
        // One more than the reach of 3, so that the first candidate in reach starts the lists.
        int32_t best = 4;
        std::vector<Shown> negative, positive;
        const auto consider = [&](int32_t d, const Shown& what) {
            if (d == kSansAccroche || std::abs(d) > 3 || std::abs(d) > best) return;
            // A nearer guide discards what was gathered; one at the same distance joins its side.
            // Distance 0 counts as positive.
            if (std::abs(d) < best) {
                best = std::abs(d);
                negative.clear();
                positive.clear();
            }
            (d < 0 ? negative : positive).push_back(what);
        };
        for (const Guide& g : v ? verticals_ : horizontals_)
            consider(distance(g, r, edges), {g.type, g.kind, g.c, g.spacing});
        if (records_.size() >= 2) {
            CGuideEspacement spacing(v ? kGauche : kHaut, records_, 3);
            // Asked before vpclResultat(), which gives the spacing that this search found. It
            // joins the tie as one more guide on its side.
            const int32_t d = spacing.vnDistance(r, type_guide::kTous, edges);
            if (const auto found = spacing.vpclResultat())
                consider(d, {type_guide::kBord, found->nGetGenre(), found->nGetCoordonnee(), true});
        }
        if (negative.empty() && positive.empty()) return;
        // Backwards needs strictly more guides; an even count goes forwards.
        const bool back = negative.size() > positive.size();
        const int32_t d = back ? -best : best;
        int32_t& start = v ? r.gauche : r.haut;
        int32_t& end = v ? r.droite : r.bas;
        // Moving both edges shifts the box, moving one resizes it.
        if (edges & (v ? kGauche : kHaut)) start += d;
        if (edges & (v ? kDroite : kBas)) end += d;
        std::ranges::copy(back ? negative : positive, std::back_inserter(shown));
    }

    std::vector<Guide> horizontals_, verticals_;
    Enregistrements records_;
};

TEST_F(GuideManager, ShowsWhatTheAlgorithmShowsAmongManyEqualCandidates) {
    // Shapes on a coarse lattice, some of no width or height, some with fractions, so that many guides share a line
    // and many lie at the same distance; boxes dropped and resized near them.
    std::mt19937 random(31);
    const auto near = [&](int32_t step, int32_t count) {
        // A lattice point shifted by -2 to 2, which leaves most neighbours within the reach of 3
        // without all of them coinciding.
        return int32_t(random() % count) * step + int32_t(random() % 5) - 2;
    };
    int snaps = 0, ties = 0;
    for (int layout = 0; layout < 12; ++layout) {
        // A copy of the children without the dragged shape, which stays in the root through all
        // layouts.
        std::vector<Ref<CDiagForme>> others = root.Enfants();
        std::erase(others, &dragged);
        root.RetireEnfants(others);
        std::vector<CXRect> children;
        for (int i = 0; i < 14; ++i) {
            // 12 and 13 lie on either side of the least size for inner guides, and 0 gives shapes
            // that have no guides at all.
            const double sizes[] = {0, 1, 12, 13, 20, 30, 40, 60};
            const double fraction = random() % 3 == 0 ? 0.5 : 0;
            CDiagForme& child =
                shape({near(20, 30) + fraction, near(20, 25) + fraction, sizes[random() % 8], sizes[random() % 8]});
            // The rectangle as the element reports it to the guides, in whole units, so the
            // reference need not repeat the rounding of fractions.
            children.push_back(child.vGetRectangleGuide());
        }
        guides();
        const ReferenceGuides reference(root.vGetRectangleGuide(), children);
        const uint32_t masks[] = {kTous, kDroite | kBas, kGauche | kHaut, kGauche, kBas, kDroite | kHaut};
        for (int query = 0; query < 300; ++query) {
            const int32_t x = near(20, 30), y = near(20, 25);
            const int32_t sides[] = {0, 4, 8, 10, 20, 30, 40};
            const CXRect box{x, y, x + sides[random() % 7], y + sides[random() % 7]};
            const uint32_t mask = masks[random() % 6];
            CXRect snapped = box;
            ListeGuides list;
            manager->SetConteneurRequete(&root);
            const bool found = mask == kTous ? manager->bAjusteRectangle(snapped, &list)
                                             : manager->bAjusteRectangleTypes(snapped, mask, &list);
            // Asked with the untouched box, as the manager has already changed its own copy.
            const auto expected = reference.snap(box, mask);
            const std::string where = testing::PrintToString(box) + " with the edges " + std::to_string(mask) +
                                      ", layout " + std::to_string(layout);
            // An assertion, because the checks below read the expected value, which must be there
            // when the manager has snapped.
            ASSERT_EQ(found, expected.has_value()) << where;
            if (!found) continue;
            ++snaps;
            // Without a tie each axis shows one guide, so more than two means that several were
            // shown on one axis.
            ties += list->Guides().size() > 2;
            std::vector<Shown> shown;
            for (const auto& guide : list->Guides())
                shown.push_back(
                    {guide->nGetType(), guide->nGetGenre(), guide->nGetCoordonnee(), guide->vbEspacement()});
            std::ranges::sort(shown);
            EXPECT_EQ(snapped, expected->first) << where;
            EXPECT_TRUE(shown == expected->second) << where;
        }
    }
    // Out of 3600 queries, enough must snap and enough must tie; otherwise the comparison above
    // would pass while testing little.
    EXPECT_GT(snaps, 1000);
    EXPECT_GT(ties, 100);
}

}  // namespace
}  // namespace zo::test
