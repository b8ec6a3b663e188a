// tests/memory/group_indexes_test.cpp: a group's indexes of its children's boxes and anchor points, built or followed
// while memory runs out, tell true once memory is back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "diagram/links/anchor_point.h"
#include "diagram/model/group.h"
#include "tests/diagram/sample_diagram.h"
#include "tests/memory/heap.h"

namespace zo::test {
namespace {

/// A group of three shapes, each with an anchor point.
struct Children {
    // The shapes below are plain pointers beside this reference, so the test that takes a shape
    // out of the group wraps it in a `Ref` first.
    const Ref<CDiagGroupe> group = Cree<CDiagGroupe>();
    std::vector<CDiagRectangle*> shapes;
    // Kept in the same order as `shapes`: `seen` pairs the two by position.
    std::vector<int64_t> points;

    Children() {
        // Each value serves as both x and y, so the boxes lie on a diagonal and no two share a
        // corner.
        for (const double x : {10.0, 50.0, 90.5}) {
            CDiagRectangle& shape = add(*group, {x, x, 20, 20});
            shapes.push_back(&shape);
            points.push_back(shape.pclAjoutePointDAttache({0, 50}, false).nGetIdentifiant());
        }
    }
    /// The extent, which corners are taken, and which point each identifier finds.
    std::string seen() const {
        const CRectF r = group->RectangleEnglobantEnfants();
        std::string seen = std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.largeur) + " " +
                           std::to_string(r.hauteur);
        for (const CDiagRectangle* shape : shapes) {
            const CRectF box = shape->vGetRectangle();
            // The corner asked for comes from the shape's present box, so after a move an index
            // still holding the old place reads as free.
            seen += group->bPositionOccupee({box.x, box.y}) ? " taken" : " free";
        }
        for (size_t i = 0; i < points.size(); ++i) {
            const CDiagPointDAttache* point = group->pclTrouvePointDAttache(points[i]);
            // Comparing addresses makes another shape's point count as missed, as well as no point
            // at all.
            seen += point == shapes[i]->PointsDAttache()[0].get() ? " found" : " missed";
        }
        return seen;
    }
};

TEST(ShortageInAGroupsIndexes, AnIndexBuiltWithoutMemoryIsMadeWholeLater) {
    const std::string whole = Children().seen();
    // The far edge is 90.5 + 20 = 110.5, less 10 gives 100.5. Pinning the text here keeps the
    // later comparisons from setting one wrong answer against another.
    ASSERT_EQ(whole, "10.000000 10.000000 100.500000 100.500000 taken taken taken found found found");
    std::unique_ptr<Children> children;
    // Noted while memory is short and judged in the check, once memory is back, since reporting a
    // failure allocates too.
    bool wrongAnswer = false;
    const struct {
        const char* index;
        std::function<void()> lookUp;
    } cases[] = {
        {"extent",
         [&] {
             // It answers without memory too, for the repaints that follow a change ask for it.
             try {
                 wrongAnswer = children->group->RectangleEnglobantEnfants() != CRectF{10, 10, 100.5, 100.5};
             } catch (const std::bad_alloc&) {
                 // Caught here because the runner swallows `std::bad_alloc`, which would let a
                 // throw pass for an answer.
                 wrongAnswer = true;
             }
         }},
        {"corners",
         [&] {
             // The answer given during the shortage is not judged; what counts is what `seen`
             // reads afterwards.
             children->group->bPositionOccupee({50, 50});
         }},
        {"anchor points", [&] { children->group->pclTrouvePointDAttache(children->points[2]); }},
    };
    for (const auto& c : cases) {
        // New children for each run, since the `seen` of the check before has already used the
        // indexes of the old ones.
        const size_t refused = failEachAllocationInTurn([&] { children = std::make_unique<Children>(); }, c.lookUp,
                                                        [&](size_t allowed) {
                                                            // The exchange clears the flag, so one bad run is
                                                            // not reported again by the next.
                                                            EXPECT_FALSE(std::exchange(wrongAnswer, false));
                                                            EXPECT_EQ(children->seen(), whole)
                                                                << c.index << ", " << allowed << " allocations";
                                                        });
        // Zero would mean that the lookup never allocated, and that the case tested nothing.
        EXPECT_GT(refused, 0u) << c.index;
    }
}

TEST(ShortageInAGroupsIndexes, AMovedChildLeavesTheExtentAndTheTakenCornersTrue) {
    Children children;
    CDiagRectangle& moved = *children.shapes[1];
    const std::string before = children.seen();
    // The extent grows to 320.5 - 10 = 310.5 wide and 220.5 - 10 = 210.5 high, and the taken
    // corner moves with the shape.
    moved.SetRectangle({300.5, 200.5, 20, 20});
    const std::string after = children.seen();
    ASSERT_NE(before, after);
    const size_t refused = failEachAllocationInTurn(
        [&] {
            // The run before may have moved the shape, so each run starts by putting it back.
            moved.SetRectangle({50, 50, 20, 20});
            children.seen();  // Every index is built.
        },
        [&] {
            moved.SetRectangle({300.5, 200.5, 20, 20});
        },
        [&](size_t allowed) {
            // A refused move may or may not have taken place. The shape's own box tells which, and
            // the indexes must agree with it.
            EXPECT_EQ(children.seen(), moved.vGetRectangle().x == 50 ? before : after) << allowed << " allocations";
        });
    EXPECT_GT(refused, 0u);
}

// Changes that no editor saw may have put a removed child in another group before its removal is undone.
TEST(ShortageInAGroupsIndexes, AChildPutBackKeepsAGroupWhenMemoryRunsOut) {
    std::unique_ptr<Children> children;
    Ref<CDiagGroupe> elsewhere;
    std::unique_ptr<CRetraitEnfants> removal;
    const size_t refused = failEachAllocationInTurn(
        [&] {
            children = std::make_unique<Children>();
            removal = std::make_unique<CRetraitEnfants>(
                children->group->PrepareRetrait({{Ref<CDiagForme>(children->shapes[1])}}));
            children->group->RetireEnfants(*removal);
            elsewhere = Cree<CDiagGroupe>();
            // The group now holds two children and this one holds the third.
            elsewhere->AjouteEnfant(Ref<CDiagForme>(children->shapes[1]));
        },
        [&] { children->group->ReplaceEnfants(removal->Places()); },
        [&](size_t allowed) {
            const CDiagGroupe* parent = children->shapes[1]->pclGetParent();
            EXPECT_TRUE(parent == children->group.get() || parent == elsewhere.get()) << allowed << " allocations";
            // Either 2 + 1 or 3 + 0. A sum of 4 would mean a child listed in both groups, and 2 a
            // child lost from both.
            EXPECT_EQ(children->group->Enfants().size() + elsewhere->Enfants().size(), 3u) << allowed << " allocations";
        });
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace zo::test
