// tests/system/diagram/selection_test.cpp: the properties of a whole selection.
#include <cmath>
#include <limits>

#include "tests/system/diagram/fixture.h"

namespace zo::host::diagram_tests {
namespace {

// What a selection reads for a colour that its elements do not share. The literal is too large for
// a signed 32-bit integer, hence the cast.
constexpr int32_t kUnsetColour = static_cast<int32_t>(0xFBADC0DE);

class DiagramSelection : public DiagramInControl {
protected:
    // The members below are initialised before this body runs, so both rectangles are in the
    // diagram when everything is selected.
    DiagramSelection() { call(kSelect, {chart}).check(); }

    // The two differ in place and size, so that a selection of both has no common x, y, width or
    // height from the start.
    const Value first = add(DiagRectangle, {10, 10, 50, 50}), second = add(DiagRectangle, {20, 100, 60, 70});
};

TEST_F(DiagramSelection, ReadsUnsetWhileTheElementsDifferAndSetsThemInOneStep) {
    STDescPolice font;
    font.taille = 30;
    first.get(shape::kText).set(shape_text::kFont, font).check();
    // Only the first element's font has size 30. The selection then reads the size 12 and not the
    // 30 of its first element.
    EXPECT_EQ(selected.get(selection::kText).get(shape_text::kFont).font()->taille, 12);

    // `part` and `whole` lead to a sub-object of the element and of the selection.
    const struct {
        // A 0 for the part or the whole means the object itself, with no sub-object between.
        uint32_t part, own, whole, common;
        Value value, unset;
    } cases[] = {
        {0, shape::kX, 0, selection::kX, 30.0, -1.0},
        {0, shape::kY, 0, selection::kY, 31.0, -1.0},
        {0, shape::kWidth, 0, selection::kWidth, 32.0, -1.0},
        {0, shape::kHeight, 0, selection::kHeight, 33.0, -1.0},
        {0, shape::kOpacity, 0, selection::kOpacity, 40, -1},
        {0, shape::kCorner, 0, selection::kCorner, 8.0, -1.0},
        {0, shape::kShadow, 0, selection::kShadow, 1, -1},
        {0, shape::kRotation, 0, selection::kRotation, 1e-7, -1.0},
        {0, shape::kNote, 0, selection::kNote, "note", ""},
        {shape::kFill, shape_fill::kColour, selection::kFill, shape_fill::kColour, kRed, kUnsetColour},
        {shape::kBorder, shape_border::kColour, selection::kBorder, shape_border::kColour, kRed, kUnsetColour},
        {shape::kBorder, shape_border::kWidth, selection::kBorder, shape_border::kWidth, 3.0, 0.0},
        {shape::kText, shape_text::kColour, selection::kText, shape_text::kColour, kRed, kUnsetColour},
        {shape::kText, shape_text::kVertical, selection::kText, shape_text::kVertical, 2, -1},
        {shape::kText, shape_text::kMargin, selection::kText, shape_text::kMargin, 7.0, -1.0},
    };
    // First the value goes to one element alone, so the two differ and the selection must read the
    // mark of no common value. Even a rotation of 1e-7 against 0 counts as a difference. Then the
    // same value is set through the selection, which must read it back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.own);
        const auto common = [&] { return c.whole ? selected.get(c.whole) : selected; };
        (c.part ? first.get(c.part) : first).set(c.own, c.value).check();
        EXPECT_EQ(common().get(c.common).utf8(), c.unset.utf8());

        const auto before = bytes();
        common().set(c.common, c.value).check();
        EXPECT_EQ(common().get(c.common).utf8(), c.value.utf8());
        // One undo must restore both elements, hence the comparison of the whole stored diagram.
        // It leaves the first element with the value set on it alone, which does not disturb the
        // other cases.
        ASSERT_TRUE(editor.vbAnnule());
        EXPECT_EQ(bytes(), before);
    }
}

TEST_F(DiagramSelection, AnElementAssignedWhatStandsForTheSelectionKeepsWhatIsMixed) {
    // The target is in no diagram and not in the selection, so it changes only through the
    // assignments below.
    const Value other = make(DiagOvale, {200, 200, 40, 40});
    STDescPolice font;
    font.taille = 30;
    // The selected elements share the vertical alignment and the border's width; all the rest differs.
    for (const Value& shape : {first, second}) {
        shape.get(shape::kText).set(shape_text::kVertical, 2).check();
        shape.get(shape::kBorder).set(shape_border::kWidth, 3.0).check();
    }
    const Value text = first.get(shape::kText), border = first.get(shape::kBorder);
    // From here on only the first element is changed, which makes each of these properties mixed.
    text.set(shape_text::kHorizontal, 0).check();
    text.set(shape_text::kColour, kRed).check();
    text.set(shape_text::kBackground, kBlue).check();
    text.set(shape_text::kMargin, 7.0).check();
    text.set(shape_text::kFont, font).check();
    border.set(shape_border::kColour, kRed).check();
    border.set(shape_border::kStyle, 2).check();
    first.get(shape::kFill).set(shape_fill::kColour, kRed).check();

    const struct {
        uint32_t part, member;
        Value taken;  ///< What is shared; null where the element keeps its own.
    } cases[] = {
        {shape::kText, shape_text::kHorizontal, {}}, {shape::kText, shape_text::kVertical, 2},
        {shape::kText, shape_text::kColour, {}},     {shape::kText, shape_text::kBackground, {}},
        {shape::kText, shape_text::kMargin, {}},     {shape::kBorder, shape_border::kColour, {}},
        {shape::kBorder, shape_border::kStyle, {}},  {shape::kBorder, shape_border::kWidth, 3.0},
        {shape::kFill, shape_fill::kColour, {}},
    };
    // The target's own values are read before the assignments, in the order of the cases, as they
    // could not be told afterwards.
    std::vector<std::string> own;
    for (const auto& c : cases) own.push_back(other.get(c.part).get(c.member).utf8());
    for (const auto& [part, common] : {std::pair{shape::kText, selection::kText},
                                       {shape::kBorder, selection::kBorder},
                                       {shape::kFill, selection::kFill}})
        other.get(part).assign(selected.get(common)).check();
    // Where the selection agrees, the target takes its value: the vertical alignment 2 and the
    // border width 3. Elsewhere it must read as before and not take the mark that stands for a
    // mixed value.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(other.get(c.part).get(c.member).utf8(), c.taken.isNull() ? own[i] : c.taken.utf8()) << c.member;
    }
    EXPECT_EQ(other.get(shape::kText).get(shape_text::kFont).font()->taille, 12);
    EXPECT_EQ(std::u16string(other.get(shape::kText).get(shape_text::kFont).font()->nom), u"Tahoma");

    // A part set through what stands for the selection is no longer mixed.
    const Value common = selected.get(selection::kBorder);
    common.set(shape_border::kColour, kBlue).check();
    other.get(shape::kBorder).assign(common).check();
    EXPECT_EQ(other.get(shape::kBorder).get(shape_border::kColour).integer(), kBlue);
    // The border's style is case 6 and the horizontal alignment, read at the end, case 0. Neither
    // was set through the selection, so both are still mixed and the target keeps its own.
    EXPECT_EQ(other.get(shape::kBorder).get(shape_border::kStyle).utf8(), own[6]);
    const Value commonText = selected.get(selection::kText);
    commonText.set(shape_text::kColour, kBlue).check();
    commonText.set(shape_text::kMargin, 5.0).check();
    EXPECT_EQ(commonText.get(shape_text::kColour).integer(), kBlue);
    other.get(shape::kText).assign(commonText).check();
    EXPECT_EQ(other.get(shape::kText).get(shape_text::kColour).integer(), kBlue);
    EXPECT_EQ(other.get(shape::kText).get(shape_text::kMargin).real(), 5.0);
    EXPECT_EQ(other.get(shape::kText).get(shape_text::kHorizontal).utf8(), own[0]);
}

TEST_F(DiagramSelection, RefusesABoxOrATurnThatOneOfItsElementsCannotTake) {
    // The largest double is about 1.797e308. From 0.7e308 a width of 1.1e308 would end at 1.8e308,
    // beyond it, while the first element, at 10, could take that width. The change is made for all
    // of them or for none.
    second.set(shape::kX, 0.7e308).check();
    const auto before = bytes();
    EXPECT_EQ(selected.set(selection::kWidth, 1.1e308).errorCode(), 700001u);
    EXPECT_EQ(bytes(), before) << "the element that could take it keeps its own too";
    EXPECT_EQ(first.get(shape::kWidth).real(), 50);

    // Turned, the corners of a square that wide reach beyond every number.
    second.set(shape::kWidth, 1e308).check();
    // Unturned, the square fits: 0.7e308 + 1e308 is 1.7e308. Turned by 45 degrees about its centre
    // at 1.2e308, its corners reach half a diagonal, about 0.707e308, to each side, and 1.907e308
    // is too large.
    second.set(shape::kHeight, 1e308).check();
    const auto square = bytes();
    EXPECT_EQ(second.set(shape::kRotation, 45.0).errorCode(), 700001u);
    EXPECT_EQ(selected.set(selection::kRotation, 45.0).errorCode(), 700001u);
    EXPECT_EQ(bytes(), square);
}

// An angle ends up from 0 to below 360. 400 loses one turn and becomes 40, -30 gains one and
// becomes 330. 725 and -361 need two: 725 goes by way of 365 to 5, and -361 by way of -1 to 359.
TEST_F(DiagramSelection, AnAngleIsKeptWithinOneTurn) {
    // The selection takes off one turn, 365 here, and the element what is left over.
    for (const auto& [given, kept] : {std::pair{-30.0, 330.0}, {400.0, 40.0}, {725.0, 5.0}, {-361.0, 359.0}})
        EXPECT_EQ(stored(selected, selection::kRotation, given).real(), kept);
}

// As each element's own side takes it, also one that is no number or infinite.
TEST_F(DiagramSelection, ASideNotAbove0Becomes1) {
    for (const double given : {0.0, -3.0, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(stored(selected, selection::kWidth, given).real(), 1) << given;
        EXPECT_EQ(stored(selected, selection::kHeight, given).real(), 1) << given;
        // The element itself is read too, as the selection's answer alone would not show that the
        // value has reached it.
        EXPECT_EQ(second.get(shape::kHeight).real(), 1) << given;
    }
    // Only infinity above 0 is refused; its negative counts as not above 0 and becomes 1.
    EXPECT_EQ(selected.set(selection::kWidth, HUGE_VAL).errorCode(), 700001u);
}

TEST_F(DiagramSelection, SkipsTheElementsThatForbidTheChange) {
    // Each element forbids one of the two changes. Both changes succeed as calls, and each reaches
    // only the element that allows it: x 30 goes to the second, opacity 50 to the first.
    first.get(shape::kPermissions).set(ids::permissions::kMove, false).check();
    second.get(shape::kPermissions).set(ids::permissions::kRestyle, false).check();
    selected.set(selection::kX, 30.0).check();
    selected.set(selection::kOpacity, 50).check();
    EXPECT_EQ(first.get(shape::kX).real(), 10);
    EXPECT_EQ(second.get(shape::kX).real(), 30);
    EXPECT_EQ(first.get(shape::kOpacity).integer(), 50);
    EXPECT_EQ(second.get(shape::kOpacity).integer(), 100);
}

// Each change of the selection asks for its own permission: the element that forbids it keeps its value.
TEST_F(DiagramSelection, EachChangeLeavesTheElementsThatForbidIt) {
    namespace permissions = ids::permissions;
    // The free text of an element, its note, is governed by the bit 0x1000. The table marks that
    // case with the mask itself, and the loop clears the bit by writing the whole mask; in the
    // other cases it sets one permission to false.
    constexpr auto kAllButTheFreeText = static_cast<int32_t>(~0x1000u);
    const Value allowed = first.get(shape::kPermissions);
    // `part` and `whole` lead to a sub-object of the element and of the selection.
    const struct {
        uint32_t whole, common, part, own, forbidding;
        Value value;
    } cases[] = {
        {0, selection::kX, 0, shape::kX, permissions::kMove, 30.0},
        {0, selection::kY, 0, shape::kY, permissions::kMove, 31.0},
        {0, selection::kWidth, 0, shape::kWidth, permissions::kResize, 32.0},
        {0, selection::kHeight, 0, shape::kHeight, permissions::kResize, 33.0},
        {0, selection::kRotation, 0, shape::kRotation, permissions::kRotate, 20.0},
        {0, selection::kOpacity, 0, shape::kOpacity, permissions::kRestyle, 40},
        {0, selection::kCorner, 0, shape::kCorner, permissions::kRestyle, 8.0},
        {0, selection::kShadow, 0, shape::kShadow, permissions::kRestyle, 1},
        {selection::kFill, shape_fill::kColour, shape::kFill, shape_fill::kColour, permissions::kRestyle, kRed},
        {selection::kBorder, shape_border::kColour, shape::kBorder, shape_border::kColour, permissions::kRestyle, kRed},
        {0, selection::kNote, 0, shape::kNote, permissions::kMask, "note"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.common);
        // All permissions are given back first, so that what the case before forbade does not
        // carry over.
        allowed.set(permissions::kMask, -1).check();
        if (c.forbidding == permissions::kMask)
            allowed.set(permissions::kMask, kAllButTheFreeText).check();
        else
            allowed.set(c.forbidding, false).check();
        const auto own = [&](const Value& shape) { return (c.part ? shape.get(c.part) : shape).get(c.own).utf8(); };
        const std::string kept = own(first);
        (c.whole ? selected.get(c.whole) : selected).set(c.common, c.value).check();
        // The call succeeds although the first element forbids the change; that element keeps its
        // value and the second takes the new one.
        EXPECT_EQ(own(first), kept);
        EXPECT_EQ(own(second), c.value.utf8());
    }
}

TEST_F(DiagramSelection, OpacityReachesInsideAGroup) {
    ASSERT_TRUE(call(kGroup, {chart}).boolean());
    call(kSelect, {chart}).check();
    EXPECT_EQ(selected.get(selection::kKind).integer(), 6);
    // Set on a selected group, the opacity is stored in the group's members, so it is read from
    // the second child and not from the group.
    selected.set(selection::kOpacity, 25).check();
    EXPECT_EQ(elements.at(0).get(shape::kChildren).at(1).get(shape::kOpacity).integer(), 25);
    // A percentage is brought into 0 to 100.
    for (const auto& [given, kept] : {std::pair{150, 100}, {101, 100}, {-5, 0}}) {
        selected.set(selection::kOpacity, given).check();
        EXPECT_EQ(selected.get(selection::kOpacity).integer(), kept) << given;
        EXPECT_EQ(elements.at(0).get(shape::kChildren).at(1).get(shape::kOpacity).integer(), kept) << given;
    }
}

// Empty, it reads the marks of no value; its kind and its order read 0.
TEST_F(DiagramSelection, AnEmptySelectionReadsItsMarks) {
    call(kDeselect, {chart}).check();
    const std::pair<uint32_t, Value> cases[] = {
        {selection::kX, -1.0},      {selection::kWidth, -1.0},    {selection::kOpacity, -1},
        {selection::kCorner, -1.0}, {selection::kShadow, -1},     {selection::kOrder, 0},
        {selection::kKind, 0},      {selection::kRotation, -1.0}, {selection::kNote, ""},
    };
    // Values are compared in their text form, which lets one table hold reals, integers and texts.
    for (const auto& [member, read] : cases) EXPECT_EQ(selected.get(member).utf8(), read.utf8()) << member;
}

TEST_F(DiagramSelection, TellsAndChangesItsStackingOrder) {
    call(kSelect, {chart, 1}).check();
    EXPECT_EQ(selected.get(selection::kOrder).integer(), 1);
    // Moving the lowest of two elements to order 2 puts it on top.
    EXPECT_EQ(stored(selected, selection::kOrder, 2).integer(), 2);
    editor.vbAnnule();
    // After the undo there is a step to redo, and recording a new one would drop it. The element
    // is already lowest, so 1 changes nothing, and 0 and -3 are taken as the lowest order too.
    for (const int32_t bottom : {1, 0, -3}) {
        selected.set(selection::kOrder, bottom).check();
        EXPECT_TRUE(editor.vbPeutRefaire()) << "an order that stays records no step: " << bottom;
    }
    call(kSelect, {chart, 2}).check();
    EXPECT_EQ(selected.get(selection::kOrder).integer(), 2);
    // Of several, the lowest tells.
    call(kSelect, {chart}).check();
    EXPECT_EQ(selected.get(selection::kOrder).integer(), 1);
}

TEST_F(DiagramSelection, TheCommonLinkIsUnsetBesideAShape) {
    // The link becomes the third element beside two shapes. With kinds mixed the kind reads -1,
    // and the corner, which the shapes alone would share, reads its mark as well.
    const Value link = add(DiagLien, {0, 0, 100, 100});
    call(kSelect, {chart}).check();
    EXPECT_EQ(selected.get(selection::kKind).integer(), -1);
    EXPECT_EQ(selected.get(selection::kCorner).real(), -1);
    const Value common = selected.get(selection::kLink);
    EXPECT_EQ(common.get(shape_link::kRouting).integer(), -1);
    EXPECT_EQ(common.get(shape_link::kEnd).get(link_end::kStyle).integer(), -1);

    // Setting through the common link passes over the shapes and reaches the link. Selected alone,
    // the link then gives its real values in place of the marks.
    common.set(shape_link::kRouting, 0).check();
    common.get(shape_link::kEnd).set(link_end::kStyle, 3).check();
    call(kSelect, {chart, 3}).check();
    EXPECT_EQ(link.get(shape_link::kRouting).integer(), 0);
    EXPECT_EQ(selected.get(selection::kLink).get(shape_link::kEnd).get(link_end::kStyle).integer(), 3);
}

TEST(EmptyDiagramSelection, ReadsUnset) {
    // This selection belongs to no diagram. What is set on it is not kept, and each read gives the
    // mark of an empty selection.
    const Value empty = library().create(DiagSelection);
    EXPECT_EQ(stored(empty, selection::kX, 4.0).real(), -1);
    EXPECT_EQ(stored(empty, selection::kOrder, 4).integer(), 0);
    EXPECT_EQ(stored(empty, selection::kKind, 4).integer(), 0);
    EXPECT_EQ(empty.get(selection::kText).get(shape_text::kColour).integer(), kUnsetColour);
    EXPECT_EQ(empty.get(selection::kLink).get(shape_link::kRouting).integer(), -1);
}

}  // namespace
}  // namespace zo::host::diagram_tests
