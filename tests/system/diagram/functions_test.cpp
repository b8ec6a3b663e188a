// tests/system/diagram/functions_test.cpp: the global functions of diagrams.
#include "host/controls/planning_control.h"
#include "runtime/text/encoding.h"
#include "tests/support/bitmap_canvas.h"
#include "tests/system/diagram/fixture.h"

namespace zo::host::diagram_tests {
namespace {

using DiagramFunctions = DiagramInControl;
using testing::ElementsAre;

TEST_F(DiagramFunctions, APictureKeepsTheContentsMarginAllRound) {
    // An empty diagram has no contents to measure, yet its picture is one pixel by one and no
    // error.
    EXPECT_EQ(sizeOf(call(kToImage, {chart})), (CXSize{1, 1}));
    const Value box = add(DiagRectangle, {30, 10, 200, 100});
    box.get(shape::kFill).set(shape_fill::kColour, kRed).check();
    // The box is 200 by 100 and the margin 30 on each side, so the picture is 200 + 60 by 100 +
    // 60. The box's own place (30, 10) plays no part: in the picture it covers 30 to 230 across
    // and 30 to 130 down. The pixels read lie three inside or outside its corners, clear of
    // smoothed edges.
    const Value image = call(kToImage, {chart, kBlue});
    EXPECT_EQ(sizeOf(image), (CXSize{260, 160}));
    const test::BitmapCanvas canvas(*pictureOf(image));
    EXPECT_EQ(canvas.at(27, 27), kBlue);
    EXPECT_EQ(canvas.at(33, 33), kRed);
    EXPECT_EQ(canvas.at(233, 133), kBlue);

    // The diagram itself accepts so wide a box; it is the picture and the drawing that refuse it.
    // The refused picture still comes with a value, whose size is empty.
    box.set(shape::kWidth, 1e9).check();
    const Value refused = call(kToImage, {chart});
    EXPECT_EQ(refused.errorCode(), 700118u);
    EXPECT_EQ(sizeOf(refused.despiteError()), CXSize{});
    EXPECT_EQ(call(kToDrawing, {chart}).errorCode(), 700118u);
}

TEST(DiagramPictures, AnElementIsFittedAndCentred) {
    const Value box = make(DiagRectangle, {500, 500, 100, 50});
    // The box of 100 by 50 is doubled to fill the width of 200, which makes it 100 high. Centred
    // in a height of 200 it runs from 50 to 150; its place at (500, 500) does not matter. The
    // tolerance of 2 allows for the border and the smoothing.
    const test::BitmapCanvas canvas(*pictureOf(call(kShapeToImage, {box, 200.0, 200.0})));
    EXPECT_NEAR(canvas.ink().haut, 50, 2);
    EXPECT_NEAR(canvas.ink().bas, 150, 2);
    // The fourth argument is a margin: with 20 on either side, 160 of the 200 remain for the
    // width, so the ink starts at 20.
    EXPECT_NEAR(test::BitmapCanvas(*pictureOf(call(kShapeToImage, {box, 200.0, 200.0, 20.0}))).ink().gauche, 20, 2);
    // A side of 0 gives a null picture without an error, unlike the side too large below, which
    // gives an error and a picture that is not null but has no size.
    EXPECT_TRUE(call(kShapeToImage, {box, 0.0, 200.0}).check().isNull());

    const Value refused = call(kShapeToImage, {box, 1e9, 1e9});
    EXPECT_EQ(refused.errorCode(), 700118u);
    EXPECT_FALSE(refused.despiteError().isNull());
    EXPECT_EQ(sizeOf(refused.despiteError()), CXSize{});
}

TEST_F(DiagramFunctions, ADrawingComesBackAsShapes) {
    add(DiagOvale, {10, 10, 80, 40});
    const auto drawing = call(kToDrawing, {chart}).bytes();
    test::writeFile(folder / "oval.svg", EnTexte(drawing));
    // The imported file comes back as one element with children, so the shapes are counted inside
    // it. At least two are asked for, not an exact number, as the drawing may hold more than the
    // oval.
    EXPECT_GE(call(kImportShape, {(folder / "oval.svg").string()}).get(shape::kChildren).size(), 2u);
    EXPECT_FALSE(call(kImportShape, {(folder / "missing.svg").string()}).ok());
}

TEST_F(DiagramFunctions, NestedChangesAreOneUndoStep) {
    // This end comes before any begin of the test. It must succeed, and the pairs that follow must
    // nest as if it had not been called.
    call(kEndChange, {chart}).check();
    call(kBeginChange, {chart}).check();
    add(DiagOvale, {0, 0, 10, 10});
    // A change can be named by its diagram or by the control that shows it. The pairs are crossed
    // here: the outer one begins with the diagram and ends with the control, the inner one the
    // other way round, so both must count in the same nesting.
    call(kBeginChange, {control.argument()}).check();
    add(DiagOvale, {20, 0, 10, 10}).set(shape::kRotation, 10.0).check();
    call(kEndChange, {chart}).check();
    // The inner end records nothing: what follows it still belongs to the outer change.
    add(DiagOvale, {40, 0, 10, 10});
    call(kEndChange, {control.argument()}).check();
    // One undo takes back the three ovals and the rotation together, and nothing is left to undo.
    // A step recorded by the inner end would leave an element, or a second undo.
    ASSERT_TRUE(editor.vbAnnule());
    EXPECT_EQ(elements.size(), 0u);
    EXPECT_FALSE(editor.vbPeutAnnuler());

    // A control of another kind is refused by its own error, both where a change begins and where
    // a point is looked up.
    PlanningControl other(*library().proxy());
    EXPECT_EQ(call(kBeginChange, {other.argument()}).errorCode(), 700009u);
    EXPECT_EQ(call(kElementAt, {other.argument(), 1, 1}).errorCode(), 700009u);
}

TEST(DiagramWithoutControl, GetsItsOwnEditorFromTheFirstChange) {
    const Value chart = library().create(Diagramme);
    addTo(chart, DiagOvale, {0, 0, 10, 10});
    addTo(chart, DiagOvale, {20, 0, 10, 10});
    // No change has been begun yet on this diagram, which no control shows: selecting passes
    // without an error but selects nothing that could be grouped, so the grouping answers false.
    call(kSelect, {chart}).check();
    EXPECT_FALSE(call(kGroup, {chart}).boolean());

    call(kBeginChange, {chart}).check();
    addTo(chart, DiagOvale, {40, 0, 10, 10});
    call(kEndChange, {chart}).check();
    // After the first change the same two calls work, and the group takes all three ovals,
    // including the two added before there was an editor.
    call(kSelect, {chart}).check();
    EXPECT_TRUE(call(kGroup, {chart}).boolean());
    EXPECT_EQ(chart.get(diagram::kElements).at(0).get(shape::kChildren).size(), 3u);
}

TEST_F(DiagramFunctions, SelectsGroupsAndUngroups) {
    add(DiagOvale, {20, 30, 10, 10});
    add(DiagRectangle, {5000, 4000, 10, 10});
    const CPointF origin = editor.vGetOrigineDefilement();
    call(kSelect, {chart, 1}).check();
    EXPECT_EQ(editor.vGetOrigineDefilement(), origin) << "a shape in view leaves the view where it is";
    // The rectangle lies out of view, so selecting it scrolls until its top left corner is the
    // view's origin.
    call(kSelect, {chart, 2}).check();
    EXPECT_EQ(editor.vGetOrigineDefilement(), (CPointF{5000, 4000}));
    // Positions count from 1, so with two elements 0 and 3 name none. Both calls succeed and leave
    // the selection as it was: the rectangle alone, for selecting 2 replaced the selection of 1.
    // One element is too few to group, and as it is no group there is nothing to ungroup.
    for (const int32_t missing : {0, 3}) call(kSelect, {chart, missing}).check();
    EXPECT_EQ(selected.get(selection::kKind).integer(), 2);
    EXPECT_FALSE(call(kGroup, {chart}).boolean());
    EXPECT_FALSE(call(kUngroup, {chart}).boolean());

    // Without a position, selecting takes every element and deselecting drops every one; with a
    // position, deselecting takes out just that element.
    call(kSelect, {chart}).check();
    call(kDeselect, {chart, 1}).check();
    EXPECT_EQ(selectedCount(), 1u);
    call(kSelect, {chart}).check();
    ASSERT_TRUE(call(kGroup, {chart}).boolean());
    // Ungrouping without a group argument works on the selection, so with nothing selected it
    // answers false and the group stays.
    call(kDeselect, {chart}).check();
    EXPECT_FALSE(call(kUngroup, {chart}).boolean());
    // A group given as none names no group: the selected one stays a group.
    call(kSelect, {chart}).check();
    EXPECT_FALSE(call(kUngroup, {chart, static_cast<IElementVM*>(nullptr)}).check().boolean());
    EXPECT_EQ(elements.size(), 1u);
    call(kDeselect, {chart}).check();
    // A group named outright need not be selected. Its two members return to the diagram and
    // become the selection.
    EXPECT_TRUE(call(kUngroup, {chart, elements.at(0)}).boolean());
    EXPECT_EQ(elements.size(), 2u);
    EXPECT_EQ(selectedCount(), 2u);
}

// A VM that trusts its caller may hand a function an object of another class than the one that it takes: the function
// refuses it, where it took it for none, and changes nothing.
TEST_F(DiagramFunctions, RefuseAnObjectOfAnotherClass) {
    // The words of a Diagramme, a diagGroupe, a Document, a docFragment, a docElément and a document holder.
    constexpr MotType kChartWord = 0xA006F, kGroupWord = 0xD006F, kDocumentWord = 0x5006F, kFragmentWord = 0x4006F,
                      kElementWord = 0x6006F, kHolderWord = 0x3007C;
    add(DiagOvale, {0, 0, 10, 10});
    add(DiagRectangle, {20, 0, 10, 10});
    // A real group is made and left in the diagram, so that an ungrouping that took the fill for
    // no argument at all would have something to work on, and the count at the end would show it.
    call(kSelect, {chart}).check();
    ASSERT_TRUE(call(kGroup, {chart}).boolean());
    const Value document = library().create(Document);
    library().call(ids::function::kAppend, {document, "text"}).check();
    // The text is read before the refused calls, since appending a diagram to this document must
    // leave it as it is.
    const std::u16string text = library().call(ids::function::kToText, {document}).text();
    const Value fill = library().create(DiagFond);
    const struct {
        const char* what;
        std::string given;  ///< The name of its type.
        uint32_t function;
        // The parameter types that the call claims, in the order of the arguments. They are what
        // the function expects, not what it is given, which is the mismatch under test. In the
        // last case the document fits its word and only the diagram after it does not.
        std::vector<MotType> words;
        Value::List arguments;
    } cases[] = {
        {"a fill for the group to ungroup", "diagFond", kUngroup, {kChartWord, kGroupWord}, {chart, fill}},
        {"a document for the diagram", "Document", kBeginChange, {kChartWord}, {document}},
        {"a diagram for the document", "Diagramme", ids::function::kUndoCount, {kDocumentWord}, {chart}},
        {"a diagram to search", "Diagramme", ids::function::kFind, {kFragmentWord, mot::kChaineUnicode}, {chart, u"t"}},
        {"a diagram to append", "Diagramme", ids::function::kAppend, {kHolderWord, kElementWord}, {document, chart}},
    };
    for (const auto& c : cases) {
        const Value refused = library().callUnfit(c.function, c.words, c.arguments);
        EXPECT_EQ(refused.errorCode(), 700001u) << c.what;
        // The message names the type of what was given.
        EXPECT_THAT(refused.error() ? refused.error()->what() : "", testing::HasSubstr(c.given + " is not")) << c.what;
    }
    EXPECT_EQ(elements.size(), 1u);
    EXPECT_EQ(library().call(ids::function::kToText, {document}).text(), text);
}

TEST_F(DiagramFunctions, UngroupsOnlyTheFirstSelectedGroup) {
    for (const double x : {0, 20, 40, 60}) add(DiagOvale, {x, 0, 10, 10});
    /// From 1; 0 when it is no longer a root element.
    const auto positionOf = [&](const Value& element) {
        // Elements are compared by object and not by value, and the position is looked up each
        // time, because grouping and ungrouping renumber the root elements.
        const Value::List all = elements.items();
        const auto found = std::ranges::find(all, element.object(), &Value::object);
        return found == all.end() ? 0 : int32_t(found - all.begin()) + 1;
    };
    // Taking out 3 and 4 leaves the ovals 1 and 2 for the first group. Then everything but that
    // group is selected, which leaves the other two ovals for the second.
    call(kSelect, {chart}).check();
    for (const int32_t n : {3, 4}) call(kDeselect, {chart, n}).check();
    ASSERT_TRUE(call(kGroup, {chart}).boolean());
    const Value first = selected.get(selection::kElements).at(0);
    call(kSelect, {chart}).check();
    call(kDeselect, {chart, positionOf(first)}).check();
    ASSERT_TRUE(call(kGroup, {chart}).boolean());
    const Value second = selected.get(selection::kElements).at(0);
    ASSERT_EQ(elements.size(), 2u);

    call(kSelect, {chart}).check();
    // With both groups selected, the one lowest in the diagram's order is opened. Its two ovals
    // and the group that is kept make three root elements. Both are held before the call, as the
    // positions change with it.
    const Value ungrouped = elements.at(0), kept = elements.at(1);
    ASSERT_TRUE(call(kUngroup, {chart}).boolean());
    EXPECT_EQ(elements.size(), 3u);
    EXPECT_EQ(positionOf(ungrouped), 0);
    EXPECT_EQ(kept.get(shape::kChildren).size(), 2u);
    EXPECT_TRUE(ungrouped.object() == first.object() || ungrouped.object() == second.object());
}

TEST_F(DiagramFunctions, AShapeUnderThePointWinsOverALink) {
    add(DiagRectangle, {0, 50, 50, 50});
    const Value link = library().create(DiagLien);
    link.set(shape_link::kRouting, 0).check();
    elements.add(link).check();
    // The link runs from (0, 100) to (100, 0), straight across the box that covers 0 to 50 by 50
    // to 100. It is added after the box, so the order of the elements alone would favour the link.
    for (const auto& [end, x, y] : {std::tuple{shape_link::kStart, 0.0, 100.0}, {shape_link::kEnd, 100.0, 0.0}}) {
        link.get(end).set(link_end::kX, x).check();
        link.get(end).set(link_end::kY, y).check();
    }
    // Points are given in the space where the control stands at (1000, 2000). So (1025, 2075) is
    // (25, 75) in the diagram, on the box and on the link, and the box wins; (1075, 2025) is (75,
    // 25), on the link only. The bare (25, 75) lies outside the control and finds 0.
    control.position = {1000, 2000};
    EXPECT_EQ(call(kElementAt, {control.argument(), 1025, 2075}).integer(), 1);
    EXPECT_EQ(call(kElementAt, {control.argument(), 1075, 2025}).integer(), 2);
    EXPECT_EQ(call(kElementAt, {control.argument(), 25, 75}).integer(), 0);
}

TEST_F(DiagramFunctions, FindsTextsFromTopToBottom) {
    double y = 300;
    // Each text stands 50 higher than the one before: "ab" at 250, "xab" at 200 and "ÀB c" at 150.
    // The order from top to bottom is thus the reverse of the positions.
    for (const char* text : {"ab", "xab", "ÀB c"})
        add(DiagRectangle, {0, y -= 50, 10, 10}).get(shape::kText).set(shape_text::kText, text).check();
    const auto found = [&](const Value::List& arguments) {
        std::vector<int32_t> positions;
        for (const Value& position : call(kFind, arguments).check().items()) positions.push_back(position.integer());
        return positions;
    };
    EXPECT_THAT(found({chart, "ab"}), ElementsAre(2, 1));
    // 6 joins the whole word option, which is 2, with another under which "ÀB" matches "ab". "xab"
    // drops out as no whole word, and the third element, the highest, comes first. An empty text
    // finds nothing and is no error.
    EXPECT_THAT(found({chart, "ab", 6}), ElementsAre(3, 1));
    EXPECT_THAT(found({chart, ""}), ElementsAre());

    // A whole word: only the first occurrence is tried, and a percent sign is no boundary.
    for (const char* text : {"ab%", "cab ab", "ab c"})
        add(DiagRectangle, {0, y, 10, 10}).get(shape::kText).set(shape_text::kText, text).check();
    // Of the elements 4 to 6 only "ab c" matches: in "cab ab" the first occurrence is inside a
    // word, and the later whole one does not count. Element 6 at height 150 comes before element 1
    // at 250.
    EXPECT_THAT(found({chart, "ab", 2}), ElementsAre(6, 1));
}

TEST_F(DiagramFunctions, AGroupIsFoundOnceForItselfAndOnceForAMember) {
    for (const double y : {100, 200})
        add(DiagOvale, {0, y, 10, 10}).get(shape::kText).set(shape_text::kText, "hi").check();
    call(kSelect, {chart}).check();
    ASSERT_TRUE(call(kGroup, {chart}).boolean());
    add(DiagOvale, {0, 0, 10, 10}).get(shape::kText).set(shape_text::kText, "hi").check();
    // Now the group carries the text too, beside its two members. It is at position 1, the loose
    // oval at 2 stands above it, and the group is listed twice: once for its own text and once for
    // its members, although two of them match.
    elements.at(0).get(shape::kText).set(shape_text::kText, "hi").check();
    std::vector<int32_t> positions;
    for (const Value& position : call(kFind, {chart, "hi"}).check().items()) positions.push_back(position.integer());
    EXPECT_THAT(positions, ElementsAre(2, 1, 1));
}

TEST_F(DiagramFunctions, SavesAndLoads) {
    const std::string path = folder / "chart.zvdiag";
    add(DiagOvale, {10, 10, 80, 40});
    EXPECT_TRUE(call(kSave, {chart, path}).boolean());
    // Saving clears the mark of a modified diagram.
    EXPECT_FALSE(editor.vbEstModifie());
    const Value copy = library().create(Diagramme);
    EXPECT_TRUE(call(kLoad, {copy, path}).boolean());
    EXPECT_EQ(copy.get(diagram::kContent).bytes(), bytes());

    // A load that fails must leave the diagram with what it held before, here the copy from the
    // first load.
    test::writeFile(path, "no diagram");
    EXPECT_EQ(call(kLoad, {copy, path}).errorCode(), kInvalidDiagram);
    EXPECT_EQ(copy.get(diagram::kContent).bytes(), bytes());
}

}  // namespace
}  // namespace zo::host::diagram_tests
