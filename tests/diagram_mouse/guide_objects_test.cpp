// tests/diagram_mouse/guide_objects_test.cpp: the answers of an object to the guides that no diagram element gives:
// descendants left out, an object kept out of the dragged ones, and a reference rectangle for the container.
#include <gmock/gmock.h>

#include "diagram/editor/guides/guide_manager.h"
#include "diagram/model/guide_object.h"

namespace zo::test {
namespace {

/// An element, or a container when it has children; every answer is a field.
struct Object final : IObjetGuides {
    CXRect box;
    std::vector<const Object*> children;
    uint32_t id = 0xFFFFFFFF;
    bool excludesDescendants = false;
    uint32_t noWalk = 0;
    mutable int notRegistered = 0;

    explicit Object(CXRect box, std::vector<const Object*> children = {}) : box(box), children(std::move(children)) {}

    uint32_t vnGetIdentifiantGuide() const override { return id; }
    bool vbContientObjets() const override { return !children.empty(); }
    CXRect vGetRectangleGuide() const override { return box; }
    void vObjetNonInscrit() const override { ++notRegistered; }
    void vPourChaqueObjetGuide(const std::function<void(const IObjetGuides&)>& action) const override {
        for (const Object* child : children) action(*child);
    }
    bool vbSansGuides() const override { return false; }
    bool vbSansGuidesInterieurs() const override { return false; }
    bool vbGetRectangleAccroche(CXRect& rectangle) const override {
        rectangle = box;
        return true;
    }
    bool vbExclutDescendants() const override { return excludesDescendants; }
    uint32_t vnSansParcours(uint32_t raison) const override { return raison == 30 ? noWalk : 0; }
    CXPoint vGetOrigineObjetsGuides() const override { return {}; }
};

struct GuideObjects : testing::Test {
    /// Where `box` snaps to in `container` while `dragged` is dragged; as it was when nothing snaps.
    CXRect snap(const Object& container, const Object& dragged, CXRect box,
                const std::optional<CXRect>& reference = std::nullopt) {
        CGestionnaireGuides manager(container);
        if (reference) manager.SetRectangleReference(*reference);
        const IObjetGuides* const moved[] = {&dragged};
        manager.AjouteObjetsGuides(moved);
        manager.SetActif(true);
        manager.SetConteneurRequete(&container);
        ListeGuides list;
        const bool snapped = manager.bAjusteRectangle(box, &list);
        EXPECT_EQ(snapped, list.has_value());
        return box;
    }

    Object dragged{{600, 600, 620, 620}};
    // Only the left edge of `inner`, at x 310, lies within reach of a box whose left edge is at 312, far below.
    Object inner{{310, 310, 350, 350}};
    Object group{{300, 300, 500, 500}, {&inner}};
    const CXRect nearInner{312, 700, 332, 720};
};

TEST_F(GuideObjects, WhatLiesBelowAnObjectThatExcludesItsDescendantsGivesNoGuides) {
    const Object container({0, 0, 1000, 1000}, {&group, &dragged});
    EXPECT_EQ(snap(container, dragged, nearInner).gauche, 310);

    group.excludesDescendants = true;
    EXPECT_EQ(snap(container, dragged, nearInner), nearInner);

    // A container that is not to be walked for them excludes nothing.
    Object unwalked({0, 0, 1000, 1000}, {&group, &dragged});
    unwalked.noWalk = 1;
    EXPECT_EQ(snap(unwalked, dragged, nearInner).gauche, 310);
}

TEST_F(GuideObjects, AnObjectThatIsNotRegisteredIsToldSoAndStillGivesGuides) {
    const Object container({0, 0, 1000, 1000}, {&group, &dragged});
    const CXRect nearDragged{602, 800, 612, 810};
    EXPECT_EQ(snap(container, dragged, nearDragged), nearDragged) << "a dragged object gives none";

    dragged.id = kIdentifiantGuideNonInscrit;
    EXPECT_EQ(snap(container, dragged, nearDragged).gauche, 600);
    EXPECT_EQ(dragged.notRegistered, 1);
}

TEST_F(GuideObjects, AReferenceRectangleMovesTheContainersInnerGuidesToItsEdges) {
    const Object container({0, 0, 1000, 1000}, {&dragged});
    const CXRect box{52, 900, 72, 920};
    EXPECT_EQ(snap(container, dragged, box), box);
    EXPECT_EQ(snap(container, dragged, box, CXRect{50, 40, 950, 960}).gauche, 50);
    EXPECT_EQ(snap(container, dragged, {7, 900, 27, 920}).gauche, 6) << "without one, a margin inside";
}

}  // namespace
}  // namespace zo::test
