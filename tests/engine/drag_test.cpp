// tests/engine/drag_test.cpp: a floating object that is dragged moves from where its page shows it.
#include "document/drawings/drawing_handle.h"
#include "document/drawings/drawing_holder.h"

#include "document/layout/flow/lengths.h"
#include "ooxml/drawingml/objects/overlapping_objects.h"
#include "tests/engine/editor.h"

namespace zo::test {
namespace {

/// A square of 40 px, placed by the content of its two position elements.
std::string square(std::string_view horizontal, std::string_view vertical) {
    // At 9525 units to a pixel, 381000 gives the 40 px. The drawing is the paragraph's whole
    // content before its end, so it stands at position 0, where the helpers below look for it with
    // range(0, 1).
    return "<p><r><drawing><wp:anchor relativeHeight='2'><wp:extent cx='381000' cy='381000'/>" +
           std::string(horizontal) + std::string(vertical) +
           "<wp:wrapNone/><a:graphic><a:graphicData><wps:wsp><wps:spPr/><wps:bodyPr/></wps:wsp></a:graphicData>"
           "</a:graphic></wp:anchor></drawing></r></p>";
}

// The arguments of one Redimensionne call, in micrometres. Width and height stay 0 in the cases
// below, so that a gesture moves the square and leaves its size alone.
struct Gesture {
    int32_t x, y, width, height;
};

// How the object is placed on each axis. An alignment such as Centre turns into Absolu once a drag
// has given that axis an offset.
struct Placement {
    EAlignementH alignH;
    EAlignementV alignV;
    bool operator==(const Placement&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Placement& p) {
    return out << "H " << static_cast<int>(p.alignH) << ", V " << static_cast<int>(p.alignV);
}

// Takes no lock itself: a caller holds a read lock for as long as it reads through the reference.
const IObjetDessin& objectOf(const Editor& editor) {
    return *CProprietesObjetFlottant(*editor.document.range(0, 1)).piGetObjet();
}

// Both axes are read under one lock, so that the pair comes from a single state of the document.
Placement placementOf(const Editor& editor) {
    const CVerrouLectureDocument lock(editor.document.get());
    return {objectOf(editor).nGetAlignementH(), objectOf(editor).nGetAlignementV()};
}

/// Where the page shows the object, once the layout has caught up.
CRectF shownAt(const Editor& editor) {
    // Without this wait, the rectangle could still be that of the layout before the drag.
    editor.pages();
    CCollecteurObjetsSuperposes collector(0);
    editor.engine().CollecteObjetsFlottants(*editor.document.get(), collector);
    EXPECT_TRUE(collector.nGetIndiceCible());
    // An object that was not collected fails the expectation above and gives an empty rectangle,
    // rather than an empty optional being dereferenced.
    return collector.nGetIndiceCible() ? collector.Objets()[*collector.nGetIndiceCible()].rectangle : CRectF{};
}

/// The offsets at which an absolute position shows the object where the page shows it, once the layout has caught up.
CXPoint shownOffsetOf(const Editor& editor) {
    editor.pages();
    const CVerrouLectureDocument lock(editor.document.get());
    const std::optional<CXPoint> shown = editor.engine().DecalageAffiche(*editor.document.get(), 0);
    EXPECT_TRUE(shown);
    return shown.value_or(CXPoint{});
}

// The text area is 240 - 2 * 20 = 200 px wide, so the square's offset from the margin is (200 -
// 40) / 2 = 80 px.
const std::string kCentredOnMargin = "<wp:positionH relativeFrom='margin'><wp:align>center</wp:align></wp:positionH>";
const std::string kAtTop = "<wp:positionV relativeFrom='margin'><wp:posOffset>0</wp:posOffset></wp:positionV>";
// The text area is 160 - 2 * 20 = 120 px high, which puts the square (120 - 40) / 2 = 40 px below
// the margin.
const std::string middleOfMargin = "<wp:positionV relativeFrom='margin'><wp:align>center</wp:align></wp:positionV>";

// An axis that the gesture moves becomes absolute, and one that it leaves at 0 keeps its
// alignment: a centred square dragged straight down is still centred across.
TEST(Drag, MovesAnAlignedObjectFromWhereItIsShown) {
    using enum EAlignementH;
    // Both enumerations have a Centre and an Absolu, so the names of the vertical one cannot be
    // brought in beside those of the horizontal one.
    constexpr auto kMiddle = EAlignementV::Centre, kOffsetV = EAlignementV::Absolu;
    const std::string rightOfPage = "<wp:positionH relativeFrom='page'><wp:align>right</wp:align></wp:positionH>";
    const std::string atLeftOfMargin =
        "<wp:positionH relativeFrom='margin'><wp:posOffset>0</wp:posOffset></wp:positionH>";
    const struct {
        const char* what;
        std::string body;
        Gesture gesture;
        Placement before, after;
    } cases[] = {
        {"centred, dragged right",
         square(kCentredOnMargin, kAtTop),
         {1000, 0, 0, 0},
         {Centre, kOffsetV},
         {Absolu, kOffsetV}},
        {"on the right of the page, dragged left",
         square(rightOfPage, kAtTop),
         {-1000, 0, 0, 0},
         {Droite, kOffsetV},
         {Absolu, kOffsetV}},
        {"in the middle, dragged down",
         square(atLeftOfMargin, middleOfMargin),
         {0, 500, 0, 0},
         {Absolu, kMiddle},
         {Absolu, kOffsetV}},
        {"centred and in the middle, dragged down",
         square(kCentredOnMargin, middleOfMargin),
         {0, 500, 0, 0},
         {Centre, kMiddle},
         {Centre, kOffsetV}},
        {"centred and in the middle, dragged both ways",
         square(kCentredOnMargin, middleOfMargin),
         {-2000, -500, 0, 0},
         {Centre, kMiddle},
         {Absolu, kOffsetV}},
    };
    // Within what micrometres and pixels round off.
    constexpr double kTolerance = 0.05;
    for (const auto& c : cases) {
        // A new editor for each case, so that no undo step or offset carries over to the next.
        const Editor editor(c.body);
        // A square that does not start as the case says would make the rest of the checks
        // meaningless, so this one ends the test.
        ASSERT_EQ(placementOf(editor), c.before) << c.what;
        const CRectF before = shownAt(editor);
        const auto handle = Cree<CPoigneeObjetFlottant>(editor.document.range(0, 1));
        handle->Redimensionne(c.gesture.x, c.gesture.y, c.gesture.width, c.gesture.height);
        EXPECT_EQ(placementOf(editor), c.after) << c.what;
        const CRectF after = shownAt(editor);
        // Compares the distance moved, not the final place: 1000 micrometres are 1000 / 25400 * 96
        // = 3.78 px. A drag that started from a stored offset of 0 instead of the centre would
        // miss by the 80 px between the two.
        EXPECT_NEAR(after.x - before.x, dEnPixels(c.gesture.x), kTolerance) << c.what;
        EXPECT_NEAR(after.y - before.y, dEnPixels(c.gesture.y), kTolerance) << c.what;
        editor.document.undo();
        EXPECT_EQ(placementOf(editor), c.before) << c.what << ", undone";
        // Compared exactly, without the tolerance: undo brings back the alignment, and the layout
        // then works out the same rectangle again.
        EXPECT_EQ(shownAt(editor), before) << c.what << ", undone";
    }
}

/// The drag's end reads as the offset that an aligned object reads: it still has to stand.
TEST(Drag, PutsAnAlignedObjectAtAnOffsetOfZero) {
    const Editor editor(square(kCentredOnMargin, kAtTop));
    const CXPoint shown = shownOffsetOf(editor);
    const auto handle = Cree<CPoigneeObjetFlottant>(editor.document.range(0, 1));
    // Moves the square left by just the offset it is shown at, so that it ends at 0. A change
    // skipped because the offset already reads 0 would leave the square centred.
    handle->Redimensionne(-shown.x, 0, 0, 0);
    EXPECT_EQ(placementOf(editor), (Placement{EAlignementH::Absolu, EAlignementV::Absolu}));
    const CVerrouLectureDocument lock(editor.document.get());
    EXPECT_EQ(objectOf(editor).nGetDecalageH(), 0);
    // The new alignment and the new offset have to be undone together, as one step.
    EXPECT_EQ(editor.document->Annulation().nGetNbAnnulations(), 1u);
}

/// A drag that first moves an object on one axis and then takes the other to an offset of 0 is one step, which redo
/// replays whole, whichever axis comes first.
TEST(Drag, RedoesBothAxesOfAMergedDrag) {
    for (const bool verticalFirst : {true, false}) {
        SCOPED_TRACE(verticalFirst ? "down, then across to 0" : "across, then down to 0");
        const Editor editor(square(kCentredOnMargin, middleOfMargin));
        // Measured once, before either gesture. It still holds for the second one, since the first
        // moves the square on the other axis.
        const CXPoint shown = shownOffsetOf(editor);
        const auto handle = Cree<CPoigneeObjetFlottant>(editor.document.range(0, 1));
        if (verticalFirst) {
            handle->Redimensionne(0, 500, 0, 0);
            handle->Redimensionne(-shown.x, 0, 0, 0);
        } else {
            handle->Redimensionne(500, 0, 0, 0);
            handle->Redimensionne(0, -shown.y, 0, 0);
        }
        const Placement placed{EAlignementH::Absolu, EAlignementV::Absolu};
        ASSERT_EQ(placementOf(editor), placed);
        // Two calls on the same handle have to merge, or the single undo below would bring back
        // one axis alone.
        ASSERT_EQ(editor.document->Annulation().nGetNbAnnulations(), 1u);
        editor.document.undo();
        EXPECT_EQ(placementOf(editor), (Placement{EAlignementH::Centre, EAlignementV::Centre}));
        editor.document.redo();
        EXPECT_EQ(placementOf(editor), placed);
        const CVerrouLectureDocument lock(editor.document.get());
        // Checks the axis that was moved second, the one taken to 0: that is the offset a redo
        // could lose, as it reads the same before and after the drag.
        EXPECT_EQ(verticalFirst ? objectOf(editor).nGetDecalageH() : objectOf(editor).nGetDecalageV(), 0);
    }
}

}  // namespace
}  // namespace zo::test
