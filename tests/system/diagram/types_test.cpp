// tests/system/diagram/types_test.cpp: the members of diagrams, shapes and links, through the loaded library's records.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "graphics/images/image_holder.h"
#include "runtime/errors/error.h"
#include "runtime/text/encoding.h"
#include "tests/system/diagram/fixture.h"

namespace zo::host::diagram_tests {
namespace {

using DiagramTypes = DiagramInControl;

TEST(DiagramRecords, AreAllThere) {
    size_t types = 0, properties = 0, functions = 0, overloads = 0, methods = 0;
    for (const STDescripteurType* type : library().types()) {
        // The types of diagrams are those with an id from 749 on; the earlier ones belong to the
        // rest of the library.
        if (type->id < 749) continue;
        ++types;
        properties += type->nbProprietes;
    }
    std::vector<uint32_t> plain;
    for (const STFonctionGlobale& function : library().functions()) {
        // The functions of diagrams have consecutive ids from kSave to kFind, so the two ends
        // choose them.
        if (function.id < kSave || function.id > kFind) continue;
        ++functions;
        overloads += function.nbSurcharges;
        for (const STSurchargeFonction& overload : std::span(function.surcharges, function.nbSurcharges)) {
            // A bit in the overload's word tells a method from a plain function. A function is
            // listed once for each plain overload, so kBeginChange and kEndChange stand twice
            // below. The 19 methods and the 6 plain ones make up the 25 overloads.
            if (overload.mot & kSurchargeMethode)
                ++methods;
            else
                plain.push_back(static_cast<uint32_t>(function.id));
        }
    }
    EXPECT_THAT((std::array{types, properties, functions, overloads, methods}),
                testing::ElementsAre(23, 86, 15, 25, 19));
    // The host calls these in the frame of global functions, and every other one as it calls a setter.
    EXPECT_THAT(plain,
                testing::ElementsAre(kBeginChange, kBeginChange, kEndChange, kEndChange, kImportShape, kElementAt));
}

TEST(DiagramObjects, NewResetAndCopiedHoldWhatTheirTypeSays) {
    const Value text = library().create(DiagTexte), end = library().create(DiagLien).get(shape_link::kEnd);
    text.set(shape_text::kText, "x").check();
    text.set(shape_text::kColour, kRed).check();
    text.set(shape_text::kMargin, 9.0).check();
    // The text and the end are first given values other than the defaults, so that the cases below
    // show the reset putting them back, and not merely a new object's state.
    text.reset().check();
    end.set(link_end::kStyle, 3).check();
    end.reset().check();
    const Value vertex = library().create(DiagPoint), copied = library().create(DiagPoint);
    // A vertex that belongs to no polygon stands at its percentage, so a percentage of 30 also
    // reads as x 30 in the table.
    vertex.set(ids::vertex::kPercentX, 30.0).check();
    copied.assign(vertex).check();
    const struct {
        Value object;
        uint32_t member;
        Value read;
    } cases[] = {
        {library().create(DiagBordure), shape_border::kWidth, 1.0},
        {library().create(DiagBordure), shape_border::kStyle, 1},
        {library().create(DiagFond), shape_fill::kColour, 0xFFFFFF},
        {library().create(DiagMiseEnPage), ids::page_format::kWidth, 210.0},
        {library().create(DiagMiseEnPage), ids::page_format::kHeight, 297.0},
        {library().create(DiagLien), shape_link::kRouting, 1},
        {library().create(Diagramme), diagram::kGrid, 10.0},
        {end, link_end::kStyle, 1},
        {text, shape_text::kText, ""},
        {text, shape_text::kColour, 0},
        {text, shape_text::kBackground, -1},
        {text, shape_text::kHorizontal, 1},
        {text, shape_text::kVertical, 1},
        {text, shape_text::kMargin, 4.0},
        {vertex, ids::vertex::kX, 30.0},
        {copied, ids::vertex::kPercentX, 30.0},
    };
    // Comparing the text forms lets one table cover numbers, colours and texts of different value
    // types.
    for (const auto& c : cases) EXPECT_EQ(c.object.get(c.member).utf8(), c.read.utf8()) << c.member;
    EXPECT_EQ(std::u16string(text.get(shape_text::kFont).font()->nom), u"Tahoma");
    EXPECT_EQ(text.get(shape_text::kFont).font()->taille, 12);

    const Value mine = library().create(DiagBibliotheque), copy = library().create(DiagBibliotheque);
    mine.set(shape_library::kName, "mine").check();
    mine.get(shape_library::kShapes).add(make(DiagOvale, {0, 0, 5, 5})).check();
    // The copy takes the name and the shapes. Resetting it then empties both.
    copy.assign(mine).check();
    EXPECT_EQ(copy.get(shape_library::kName).utf8(), "mine");
    EXPECT_EQ(copy.get(shape_library::kShapes).size(), 1u);
    copy.reset().check();
    EXPECT_EQ(copy.get(shape_library::kName).utf8(), "");
    EXPECT_EQ(copy.get(shape_library::kShapes).size(), 0u);

    const Value polygon = make(DiagPolygone, {10, 20, 50, 50}), other = library().create(DiagPolygone);
    polygon.get(shape::kVertices).add(library().create(DiagPoint)).check();
    polygon.set(shape::kOpen, true).check();
    // The assignment must carry the base properties, such as y, as well as what only a polygon
    // has: its vertices and whether it is open.
    other.assign(polygon).check();
    EXPECT_EQ(other.get(shape::kVertices).size(), 1u);
    EXPECT_TRUE(other.get(shape::kOpen).boolean());
    EXPECT_EQ(other.get(shape::kY).real(), 20);
}

TEST_F(DiagramTypes, EachSetterStoresItsValueAsOneUndoStep) {
    const Value box = add(DiagRectangle, {10, 20, 30, 40}), link = add(DiagLien, {0, 0, 100, 100});
    const Value text = box.get(shape::kText), border = box.get(shape::kBorder), end = link.get(shape_link::kEnd);
    const Value page = chart.get(diagram::kPageFormat);
    const struct {
        Value object;
        uint32_t member;
        // What is given and what is then read differ where the setter adjusts: a width of -3 and a
        // height that is no number become 1, an opacity of -5 becomes 0, and a page width of
        // 100.0004 is stored as 100.
        Value given, read;
    } cases[] = {
        {box, shape::kX, 7.5, 7.5},
        {box, shape::kY, -2.0, -2.0},
        {box, shape::kWidth, -3.0, 1.0},
        {box, shape::kHeight, 55.0, 55.0},
        {box, shape::kHeight, std::numeric_limits<double>::quiet_NaN(), 1.0},
        {box, shape::kOpacity, -5, 0},
        {box, shape::kShadow, true, true},
        {box, shape::kName, "start", "start"},
        {box, shape::kRotation, 45.0, 45.0},
        {box, shape::kCorner, 5.0, 5.0},
        {box.get(shape::kFill), shape_fill::kColour, kRed, kRed},
        {border, shape_border::kColour, kBlue, kBlue},
        {border, shape_border::kWidth, 2.5, 2.5},
        {border, shape_border::kStyle, 2, 2},
        {text, shape_text::kText, "été", "été"},
        {text, shape_text::kColour, kRed, kRed},
        {text, shape_text::kBackground, kBlue, kBlue},
        {text, shape_text::kHorizontal, 0, 0},
        {text, shape_text::kVertical, 2, 2},
        {text, shape_text::kMargin, 9.0, 9.0},
        {text, shape_text::kHtml, "<b>x</b>", "<b>x</b>"},
        {link, shape_link::kRouting, 0, 0},
        {end, link_end::kX, 300.0, 300.0},
        {end, link_end::kY, 200.0, 200.0},
        {end, link_end::kStyle, 4, 4},
        {end, link_end::kAttachment, 3, 3},
        {chart, diagram::kGrid, 25.0, 25.0},
        {chart, diagram::kBackground, kBlue, kBlue},
        {page, ids::page_format::kWidth, 100.0004, 100.0},
        {page, ids::page_format::kHeight, 50.0, 50.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        const auto before = bytes();
        EXPECT_EQ(stored(c.object, c.member, c.given).utf8(), c.read.utf8());
        const auto after = bytes();
        // The stored form must change, so each case has to give a value other than the one held at
        // that point. A case that repeats the current value would fail here and make the undo
        // below take back the step before it.
        EXPECT_NE(after, before);
        ASSERT_TRUE(editor.vbAnnule());
        EXPECT_EQ(bytes(), before);
        // The redo is also what carries the value into the next case: the height that is no number
        // finds 55 in place.
        ASSERT_TRUE(editor.vbRefait());
        EXPECT_EQ(bytes(), after);
    }
    // An end's reset is one step of its link, and what stands for a selection's end leaves the selected links alone.
    end.set(link_end::kStyle, 3).check();
    // The link is selected beside the box, and the end taken from the selection stands for the
    // ends of all selected links. Its reset succeeds and changes no link, while the reset of the
    // link's own end restores style 1 and can be undone.
    call(kSelect, {chart}).check();
    const Value common = selected.get(selection::kLink).get(shape_link::kEnd);
    const auto styled = bytes();
    common.reset().check();
    EXPECT_EQ(bytes(), styled);
    end.reset().check();
    EXPECT_EQ(end.get(link_end::kStyle).integer(), 1);
    ASSERT_TRUE(editor.vbAnnule());
    EXPECT_EQ(bytes(), styled);
    // A reset is no step, and takes a rectangle back to a new one's box and corners.
    box.reset().check();
    EXPECT_EQ(std::tuple(box.get(shape::kX).real(), box.get(shape::kWidth).real(), box.get(shape::kCorner).real()),
              std::tuple(0, 100, 0));
}

TEST_F(DiagramTypes, AGroupsOpacityReachesEveryChildInOneStep) {
    add(DiagOvale, {0, 0, 10, 10});
    add(DiagOvale, {20, 0, 10, 10});
    call(kSelect, {chart}).check();
    ASSERT_TRUE(call(kGroup, {chart}).boolean());
    const Value group = elements.at(0), children = group.get(shape::kChildren);
    const auto before = bytes();
    // 150 is brought down to 100, which the children already have, so nothing in the stored form
    // changes.
    EXPECT_EQ(stored(group, shape::kOpacity, 150).integer(), 100);
    EXPECT_EQ(bytes(), before);
    group.set(shape::kOpacity, 30).check();
    for (const Value& child : children.items()) EXPECT_EQ(child.get(shape::kOpacity).integer(), 30);
    // The change of both children comes back with one undo; a step for each child would leave one
    // of them at 30.
    ASSERT_TRUE(editor.vbAnnule());
    EXPECT_EQ(bytes(), before);
}

TEST_F(DiagramTypes, APageFormatGivenTheSizeThatItHoldsMakesNoStep) {
    const Value page = chart.get(diagram::kPageFormat);
    add(DiagOvale, {0, 0, 10, 10});
    // The page still has its first size of 210 by 297. The reset, the assigned new format and the
    // width of 210 all give it what it has, so none of them may record a step. The oval, added
    // before them, is then what the undo takes back.
    page.reset().check();
    page.assign(library().create(DiagMiseEnPage)).check();
    page.set(ids::page_format::kWidth, 210.0).check();
    ASSERT_TRUE(editor.vbAnnule());
    EXPECT_EQ(elements.size(), 0u) << "the undo takes back the addition";
}

TEST_F(DiagramTypes, ValuesOutOfRangeAreIgnored) {
    const Value link = add(DiagLien, {0, 0, 100, 100});
    const auto before = bytes();
    // Each of these calls succeeds and does nothing, in contrast to the values that are refused
    // with an error. The numbers lie just outside what is taken: a link's end accepts attachment 3
    // elsewhere in these tests, but not 4. A diagram's content given as a number is ignored
    // likewise.
    chart.set(diagram::kGrid, 1.9).check();
    link.get(shape::kBorder).set(shape_border::kStyle, 4).check();
    link.set(shape_link::kRouting, 2).check();
    link.get(shape_link::kEnd).set(link_end::kStyle, 6).check();
    link.get(shape_link::kEnd).set(link_end::kAttachment, 4).check();
    chart.set(diagram::kContent, 12).check();
    EXPECT_EQ(bytes(), before);
}

TEST_F(DiagramTypes, FontsAndPicturesCrossBothWays) {
    STDescPolice font;
    font.taille = 18;
    font.style |= STDescPolice::kGras;
    // The descriptor's own face name is Arial, while a new text has Tahoma. Reading Arial back
    // shows that the name was stored along with the size and the style.
    const Value read = stored(add(DiagOvale, {0, 0, 9, 9}).get(shape::kText), shape_text::kFont, font);
    EXPECT_EQ(read.font()->taille, 18);
    EXPECT_TRUE(read.font()->style & STDescPolice::kGras);
    EXPECT_EQ(std::u16string(read.font()->nom), u"Arial");

    const Value first = library().create(DiagImage), second = library().create(DiagImage);
    const Value thumbnail = call(kShapeToImage, {make(DiagOvale, {0, 0, 9, 9}), 24.0, 16.0});
    const auto image = Cree<CImage>();
    // The shape's picture is set as an image object, so the picture from the thumbnail is first
    // put into a holder. The pointer handed over is borrowed from the local owner.
    image->SetSource(pictureOf(thumbnail));
    first.set(shape::kImage, CValeurVM::Objet(image.get(), ETypeVM::Image)).check();
    // What one shape gives must be accepted by another as it is. The second takes its size from
    // the picture, so the thumbnail's width of 24 shows that it has arrived.
    second.set(shape::kImage, first.get(shape::kImage)).check();
    EXPECT_EQ(second.get(shape::kWidth).real(), 24);
}

// A size that no number holds would be saved, drawn and written as CSS, and read back as the font's former one; a face
// name with a lone surrogate would be saved, and read back, as another name.
TEST_F(DiagramTypes, AFontThatItsBytesWouldNotHoldIsRefused) {
    const Value shape = add(DiagOvale, {0, 0, 9, 9});
    call(kSelect, {chart}).check();
    const auto before = bytes();
    const auto sized = [](double size) {
        STDescPolice font;
        font.taille = size;
        return font;
    };
    const auto named = [](std::u16string_view name) {
        STDescPolice font;
        font.SetNom(name);
        return font;
    };
    // The sizes are both infinities and one that is no number. The names hold half of a surrogate
    // pair: the high half inside the word, then the low half at its end.
    const STDescPolice refused[] = {sized(HUGE_VAL), sized(-HUGE_VAL), sized(std::numeric_limits<double>::quiet_NaN()),
                                    named(u"Ari\xD800l"), named(u"Arial\xDC00")};
    // The shape's own text and the one that stands for the selection must both refuse, and both
    // must still read the font that they had.
    for (const Value& text : {shape.get(shape::kText), selected.get(selection::kText)}) {
        for (const STDescPolice& font : refused) {
            SCOPED_TRACE(sVersUTF8(font.nom));
            EXPECT_EQ(text.set(shape_text::kFont, font).errorCode(), 700001u) << font.taille;
            EXPECT_EQ(std::tuple(std::u16string(text.get(shape_text::kFont).font()->nom),
                                 text.get(shape_text::kFont).font()->taille),
                      std::tuple(u"Tahoma", 12.0));
        }
    }
    EXPECT_EQ(bytes(), before);

    // A character beyond the first plane is a pair, which the bytes spell.
    const std::u16string_view paired = u"Emoji \U0001F600";
    shape.get(shape::kText).set(shape_text::kFont, named(paired)).check();
    const Value copy = library().create(Diagramme);
    // The stored form is read into another diagram, since only that shows that the name survives
    // being written and read.
    copy.set(diagram::kContent, chart.get(diagram::kContent)).check();
    EXPECT_EQ(std::u16string(copy.get(diagram::kElements).at(0).get(shape::kText).get(shape_text::kFont).font()->nom),
              paired);
}

// An alignment is the start, the centre or the end: another word would be saved as given, placed as the start, left
// out of the CSS, and read by a selection as its mark of alignments that differ.
TEST_F(DiagramTypes, AnAlignmentOtherThanItsThreeIsRefused) {
    const Value shape = add(DiagOvale, {0, 0, 9, 9});
    call(kSelect, {chart}).check();
    const auto before = bytes();
    for (const Value& text : {shape.get(shape::kText), selected.get(selection::kText)}) {
        for (const uint32_t axis : {shape_text::kHorizontal, shape_text::kVertical}) {
            // The three alignments are 0, 1 and 2, so the values tried lie on either side of them.
            for (const int32_t alignment : {-1, 3, 7}) {
                EXPECT_EQ(text.set(axis, alignment).errorCode(), 700001u) << axis << " given " << alignment;
                // The shape is read even when the selection was set, because the refusal must stop
                // the value before it reaches an element. 1 is what a new text has on both axes.
                EXPECT_EQ(shape.get(shape::kText).get(axis).integer(), 1) << axis << " given " << alignment;
            }
        }
    }
    EXPECT_EQ(bytes(), before);
    selected.get(selection::kText).set(shape_text::kVertical, 2).check();
    EXPECT_EQ(shape.get(shape::kText).get(shape_text::kVertical).integer(), 2);
}

TEST_F(DiagramTypes, TheStoredFormIsAPropertyAndBadBytesChangeNothing) {
    add(DiagOvale, {10, 10, 50, 50});
    const Value copy = library().create(Diagramme);
    EXPECT_EQ(stored(copy, diagram::kContent, chart.get(diagram::kContent)).bytes(), bytes());
    const std::string path = folder / "chart.zvdiag";
    ASSERT_TRUE(call(kSave, {chart, path}).boolean());
    const Value named = library().create(Diagramme);
    // A text given as the content is taken for a file's path, and bytes for the content itself.
    EXPECT_EQ(stored(named, diagram::kContent, path).bytes(), bytes());
    // A name that goes on beyond a NUL is no file's, though the file named by what comes before it is there.
    const Value unnamed = library().create(Diagramme);
    // The length of 5 is needed: without it the literal would end at its first character, the NUL,
    // and the path would be the plain one of a file that exists.
    const std::u16string beyond = sDepuisUTF8(path) + std::u16string(u"\0.old", 5);
    EXPECT_EQ(unnamed.set(diagram::kContent, beyond).errorCode(), 700001u);
    EXPECT_EQ(unnamed.get(diagram::kElements).size(), 0u);

    auto damaged = bytes();
    // Half of the bytes are cut off, so the content starts well and ends too early. The diagram
    // must keep its one element, which means that nothing of the broken content is taken over.
    damaged.resize(damaged.size() / 2);
    EXPECT_EQ(copy.set(diagram::kContent, Value::buffer(damaged)).errorCode(), kInvalidDiagram);
    EXPECT_EQ(copy.get(diagram::kElements).size(), 1u);
    copy.reset().check();
    EXPECT_EQ(copy.get(diagram::kElements).size(), 0u);
}

// A diagram assigned another takes its elements, grid and background, as clones, and keeps its own page format.
TEST(DiagramCopies, TakeTheContentAsClonesAndKeepTheirPageFormat) {
    const Value source = library().create(Diagramme), copy = library().create(Diagramme);
    const Value shape = addTo(source, DiagOvale, {10, 10, 50, 50});
    source.set(diagram::kGrid, 25.0).check();
    source.set(diagram::kBackground, kBlue).check();
    source.get(diagram::kPageFormat).set(ids::page_format::kWidth, 100.0).check();
    copy.assign(source).check();
    // The page's width stays at a new diagram's 210 although the source has 100.
    EXPECT_EQ(std::tuple(copy.get(diagram::kGrid).real(), copy.get(diagram::kBackground).integer(),
                         copy.get(diagram::kPageFormat).get(ids::page_format::kWidth).real()),
              std::tuple(25.0, kBlue, 210.0));
    // With the page width made equal by hand the stored forms are identical, which proves that the
    // page was the only thing left behind.
    copy.get(diagram::kPageFormat).set(ids::page_format::kWidth, 100.0).check();
    EXPECT_EQ(copy.get(diagram::kContent).bytes(), source.get(diagram::kContent).bytes());

    // The elements are clones, so moving the copy's must leave the source's at 10.
    copy.get(diagram::kElements).at(0).set(shape::kX, 70.0).check();
    EXPECT_EQ(shape.get(shape::kX).real(), 10.0);
}

TEST_F(DiagramTypes, AnEndIsAttachedByAssigningItsAnchorPoint) {
    // An end exists only as a part of its link: it cannot be created alone, nor be assigned
    // another end. It is attached by way of its anchor point.
    EXPECT_EQ(library().create(DiagExtremite).errorCode(), kInvalidDiagram);
    const Value box = add(DiagRectangle, {200, 100, 80, 40}), link = add(DiagLien, {0, 0, 100, 100});
    const Value end = link.get(shape_link::kEnd), point = library().create(DiagPointDAttache);
    EXPECT_EQ(end.assign(link.get(shape_link::kStart)).errorCode(), kInvalidDiagram);
    // Reading the anchor twice must give the same object, not a new point each time.
    EXPECT_EQ(end.get(link_end::kAnchor).object(), end.get(link_end::kAnchor).object());

    const Value anchors = box.get(shape::kAnchors);
    anchors.get(anchor::kItems).add(point).check();
    // The place is measured from the shape's own corner: 10 of the box's height of 40 is 25
    // percent. The point must be in the list first, as the percentage is taken of the element that
    // holds it.
    EXPECT_EQ(stored(point, anchor::kY, 10.0).real(), 10);
    EXPECT_EQ(point.get(anchor::kPercentY).real(), 25);
    end.set(link_end::kAnchor, point).check();
    EXPECT_EQ(end.get(link_end::kAnchor).get(anchor::kShape).object(), box.object());
    // The attached end follows its box. The point is at 0 percent across and 10 down, so with the
    // box at (300, 100) the end stands at (300, 110). While attached, it refuses a place of its
    // own.
    box.set(shape::kX, 300.0).check();
    EXPECT_EQ(end.get(link_end::kX).real(), 300);
    EXPECT_EQ(end.get(link_end::kY).real(), 110);
    EXPECT_EQ(end.set(link_end::kX, 5.0).errorCode(), 700117u);

    // A reset lets the end go, which then makes itself a new point.
    point.reset().check();
    EXPECT_NE(end.get(link_end::kAnchor).object(), point.object());
    EXPECT_EQ(end.get(link_end::kAnchor).get(anchor::kPercentX).real(), 0);

    // Assigning the empty anchors of a new oval empties the list, so the box lets go of its point.
    anchors.assign(make(DiagOvale, {}).get(shape::kAnchors)).check();
    EXPECT_EQ(anchors.get(anchor::kItems).size(), 0u);
}

TEST_F(DiagramTypes, APointAppendedToAnotherListMovesThereWithItsEnds) {
    const Value first = add(DiagRectangle, {0, 0, 100, 100}), second = add(DiagRectangle, {500, 0, 100, 100});
    const Value mine = first.get(shape::kAnchors).get(anchor::kItems);
    const Value theirs = second.get(shape::kAnchors).get(anchor::kItems);
    const Value point = library().create(DiagPointDAttache), link = add(DiagLien, {0, 300, 100, 100});
    mine.add(point).check();
    // A second point stays behind in the first list. It makes the undo show that the moved point
    // returns to its place before it and not to the end.
    mine.add(library().create(DiagPointDAttache)).check();
    EXPECT_FALSE(mine.add(point).ok()) << "a list does not take its own point twice";
    link.get(shape_link::kEnd).set(link_end::kAnchor, point).check();
    const auto before = bytes();

    // Adding the point to another element's list takes it out of the first, as one step. The point
    // remains the same object, and the link's end stays on it through the move.
    theirs.add(point).check();
    EXPECT_EQ(std::tuple(mine.size(), theirs.size()), std::tuple(1u, 1u));
    EXPECT_EQ(point.get(anchor::kShape).object(), second.object());
    EXPECT_EQ(link.get(shape_link::kEnd).get(link_end::kAnchor).object(), point.object());
    // Read again, the end hangs on the element that holds the point now.
    const Value copy = library().create(Diagramme);
    copy.set(diagram::kContent, chart.get(diagram::kContent)).check();
    // The link is the third element, and the moved point is at the left edge of the second box, at
    // 500.
    EXPECT_EQ(copy.get(diagram::kElements).at(2).get(shape_link::kEnd).get(link_end::kX).real(), 500);
    const auto after = bytes();

    ASSERT_TRUE(editor.vbAnnule());
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(std::tuple(mine.size(), theirs.size()), std::tuple(2u, 0u));
    EXPECT_EQ(mine.at(0).object(), point.object()) << "back in its place";
    // The undo must restore the owner that the point names as well as the two lists.
    EXPECT_EQ(point.get(anchor::kShape).object(), first.object());
    ASSERT_TRUE(editor.vbRefait());
    EXPECT_EQ(bytes(), after);
    EXPECT_EQ(point.get(anchor::kShape).object(), second.object());

    // Another diagram's element does not take it: its history would change this one.
    const Value elsewhere = addTo(copy, DiagRectangle, {0, 0, 10, 10});
    EXPECT_FALSE(elsewhere.get(shape::kAnchors).get(anchor::kItems).add(point).ok());
    EXPECT_EQ(point.get(anchor::kShape).object(), second.object());

    // The points where a link bends follow the same rules: no list takes its own point twice, a
    // point added to another link of the diagram moves there and can be undone, and a link of
    // another diagram does not get it.
    const Value bend = library().create(DiagPointDePassage), other = add(DiagLien, {0, 0, 50, 50});
    const Value bends = link.get(shape_link::kPassages).get(ids::passage::kItems);
    const Value others = other.get(shape_link::kPassages).get(ids::passage::kItems);
    bends.add(bend).check();
    EXPECT_FALSE(bends.add(bend).ok());
    others.add(bend).check();
    EXPECT_EQ(std::tuple(bends.size(), others.size()), std::tuple(0u, 1u));
    EXPECT_EQ(bend.get(ids::passage::kLink).object(), other.object());
    ASSERT_TRUE(editor.vbAnnule());
    EXPECT_EQ(std::tuple(bends.size(), others.size()), std::tuple(1u, 0u));
    EXPECT_EQ(bend.get(ids::passage::kLink).object(), link.object());
    EXPECT_FALSE(
        addTo(copy, DiagLien, {0, 0, 10, 10}).get(shape_link::kPassages).get(ids::passage::kItems).add(bend).ok());
}

TEST_F(DiagramTypes, APointThatAnEndOfTheDiagramHoldsStaysInTheDiagram) {
    const Value box = add(DiagRectangle, {0, 0, 100, 100}), link = add(DiagLien, {0, 300, 100, 100});
    const Value point = library().create(DiagPointDAttache), loose = library().create(DiagPointDAttache);
    const Value mine = box.get(shape::kAnchors).get(anchor::kItems);
    mine.add(point).check();
    mine.add(loose).check();
    link.get(shape_link::kEnd).set(link_end::kAnchor, point).check();
    // The end's place is read while it hangs on the box, to show that the refused move leaves it
    // there.
    const double x = link.get(shape_link::kEnd).get(link_end::kX).real();
    const auto before = bytes();
    const Value free = make(DiagOvale, {700, 0, 100, 100});
    const Value theirs = free.get(shape::kAnchors).get(anchor::kItems);
    // The target is an element in no diagram. It may not take the point that a link's end holds,
    // and the refusal changes neither the stored form nor the point's owner. The loose point,
    // which no end holds, may go.
    EXPECT_FALSE(theirs.add(point).ok()) << "an element in no diagram would take the end out of it";
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(point.get(anchor::kShape).object(), box.object());
    EXPECT_EQ(link.get(shape_link::kEnd).get(link_end::kX).real(), x);
    theirs.add(loose).check();  // No end holds it.
    EXPECT_EQ(std::tuple(mine.size(), theirs.size()), std::tuple(1u, 1u));
}

TEST_F(DiagramTypes, APointThatItsElementLetsGoFreesItsEndsAndTakesNoneAlong) {
    const Value box = add(DiagRectangle, {0, 0, 100, 100}), link = add(DiagLien, {0, 300, 100, 100});
    const Value point = library().create(DiagPointDAttache), anchors = box.get(shape::kAnchors);
    anchors.get(anchor::kItems).add(point).check();
    const Value end = link.get(shape_link::kEnd);
    end.set(link_end::kAnchor, point).check();
    // The place is taken before the list is emptied, because an end that is let go keeps its last
    // position and does not jump back to where it stood before it was attached.
    const double x = end.get(link_end::kX).real();
    // Let go by its element, the point lets go of the end, which stays where it was.
    anchors.assign(make(DiagOvale, {}).get(shape::kAnchors)).check();
    EXPECT_EQ(end.get(link_end::kX).real(), x);
    const Value other = library().create(Diagramme), far = addTo(other, DiagRectangle, {500, 0, 100, 100});
    const Value there = library().create(DiagPointDAttache);
    far.get(shape::kAnchors).get(anchor::kItems).add(there).check();

    // The result of the assignment is left unchecked on purpose of the test's claim: what counts
    // is that the end, which the point no longer holds, does not become attached to the other
    // diagram's rectangle.
    point.assign(there);
    EXPECT_NE(end.get(link_end::kAnchor).get(anchor::kShape).object(), far.object());
    EXPECT_NE(end.get(link_end::kAnchor).object(), point.object());
    // Moving the box shows that the end is really free, as an attached one would follow.
    box.set(shape::kX, 40.0).check();
    EXPECT_EQ(end.get(link_end::kX).real(), x);
}

TEST_F(DiagramTypes, PassagePointsBendTheirLinkAndTheirCollectionIsNoShape) {
    const Value link = add(DiagLien, {0, 0, 100, 100}), passages = link.get(shape_link::kPassages);
    const Value point = library().create(DiagPointDePassage);
    // A new point belongs to no link, and reading its link gives null and no error.
    EXPECT_TRUE(point.get(ids::passage::kLink).isNull());
    passages.get(ids::passage::kItems).add(point).check();
    point.set(ids::passage::kX, 400.0).check();
    EXPECT_EQ(point.get(ids::passage::kLink).object(), link.object());
    // The link began 100 wide, and a bend at 400 widens its box to take it in.
    EXPECT_GE(link.get(shape::kWidth).real(), 400);

    // The collection of bends has the members of a shape but keeps nothing set on them: the width
    // stays 0, the name empty and the fill null. It cannot be created without a link either.
    EXPECT_EQ(stored(passages, shape::kWidth, 50.0).real(), 0);
    EXPECT_EQ(stored(passages, shape::kName, "x").utf8(), "");
    EXPECT_TRUE(passages.get(shape::kFill).check().isNull());
    EXPECT_FALSE(library().create(CollectionDiagPointDePassage).ok());

    // The record's copy changes nothing; the object's own, which the host may also call, empties the list.
    const Value others = make(DiagLien, {}).get(shape_link::kPassages);
    passages.assign(others).check();
    EXPECT_EQ(passages.get(ids::passage::kItems).size(), 1u);
    CXError error;
    // This calls the object's copy directly, past the record. It reports success and leaves the
    // link without bends, even though the bend was still there after the assignment above.
    EXPECT_TRUE(passages.object()->bCopie(*others.object(), {nullptr, error}));
    EXPECT_EQ(passages.get(ids::passage::kItems).size(), 0u);
}

// A point that its owner's list no longer holds is none of the owner's snapshots: its move is undone as a step of its
// own, and the list that an undo gives it back to finds it where it stood.
TEST_F(DiagramTypes, APointTakenOffItsListMovesAsAStep) {
    const Value link = add(DiagLien, {0, 0, 100, 100}), shape = add(DiagRectangle, {200, 0, 50, 50});
    const struct {
        Value items;
        Value point;
        uint32_t x;
    } cases[] = {
        {link.get(shape_link::kPassages).get(ids::passage::kItems), library().create(DiagPointDePassage),
         ids::passage::kX},
        {shape.get(shape::kAnchors).get(anchor::kItems), library().create(DiagPointDAttache), anchor::kPercentX},
    };
    for (const auto& [items, point, x] : cases) {
        items.add(point).check();
        point.set(x, 30.0).check();
        // Clearing takes the point off its list while the test still holds it, so the move to 70
        // happens outside any list.
        items.clear().check();
        point.set(x, 70.0).check();
        // The first undo takes the free point from 70 back to 30, the second gives it back to the
        // list, still at 30. Two steps are needed both ways: if the move made none, the first undo
        // would already refill the list.
        ASSERT_TRUE(editor.vbAnnule());
        EXPECT_EQ(point.get(x).real(), 30) << x;
        ASSERT_TRUE(editor.vbAnnule());
        EXPECT_EQ(items.size(), 1u) << x;
        EXPECT_EQ(point.get(x).real(), 30) << x;
        ASSERT_TRUE(editor.vbRefait());
        ASSERT_TRUE(editor.vbRefait());
        EXPECT_EQ(point.get(x).real(), 70) << x;
    }
    // A polygon holds a copy of the vertex that it is given, and the vertex taken off it is the one that it lends.
    const Value vertices = add(DiagPolygone, {0, 200, 50, 50}).get(shape::kVertices);
    vertices.add(library().create(DiagPoint)).check();
    // The vertex has to be read from the list after the addition, since the one handed in is not
    // the one that the polygon keeps.
    const Value vertex = vertices.at(0);
    vertex.set(ids::vertex::kPercentX, 30.0).check();
    vertices.clear().check();
    vertex.set(ids::vertex::kPercentX, 70.0).check();
    ASSERT_TRUE(editor.vbAnnule());
    EXPECT_EQ(vertex.get(ids::vertex::kPercentX).real(), 30);
    ASSERT_TRUE(editor.vbAnnule());
    EXPECT_EQ(vertices.size(), 1u);
    EXPECT_EQ(vertices.at(0).get(ids::vertex::kPercentX).real(), 30);
    ASSERT_TRUE(editor.vbRefait());
    ASSERT_TRUE(editor.vbRefait());
    EXPECT_EQ(vertex.get(ids::vertex::kPercentX).real(), 70);
}

// No setter gives a side no length, but a stored diagram may hold one.
TEST_F(DiagramTypes, ASideOfNoLengthLeavesPercentagesAsTheyAre) {
    const Value made = add(DiagPolygone, {10, 20, 50, 200});
    made.get(shape::kVertices).add(library().create(DiagPoint)).check();
    made.get(shape::kAnchors).get(anchor::kItems).add(library().create(DiagPointDAttache)).check();
    // A vertex has its x in the diagram: 35 is 25 from the left edge at 10, half of the width of
    // 50. An anchor point counts from the shape itself, so 25 is half there too. Both stand at 50
    // percent before the width is taken away.
    made.get(shape::kVertices).at(0).set(ids::vertex::kX, 35.0).check();
    made.get(shape::kAnchors).get(anchor::kItems).at(0).set(anchor::kX, 25.0).check();
    std::vector<uint8_t> content = bytes();
    const double box[] = {10, 20, 50, 200}, flat[] = {10, 20, 0, 200};
    const auto* from = reinterpret_cast<const uint8_t*>(box);
    // The box is found by its bytes: its four numbers stand one after the other in the content, in
    // the same form as in memory. Copying the second array over them changes only the width, from
    // 50 to 0, and keeps the length of the content.
    const auto at = std::search(content.begin(), content.end(), from, from + sizeof box);
    ASSERT_NE(at, content.end());
    std::memcpy(&*at, flat, sizeof flat);
    chart.set(diagram::kContent, Value::buffer(content)).check();

    const Value polygon = elements.at(0), vertex = polygon.get(shape::kVertices).at(0);
    const Value point = polygon.get(shape::kAnchors).get(anchor::kItems).at(0);
    ASSERT_EQ(polygon.get(shape::kWidth).real(), 0);
    // With no width there is nothing to take a percentage of, so a new x must leave the 50 percent
    // as they are.
    vertex.set(ids::vertex::kX, 99.0).check();
    point.set(anchor::kX, 99.0).check();
    EXPECT_EQ(vertex.get(ids::vertex::kPercentX).real(), 50);
    EXPECT_EQ(point.get(anchor::kPercentX).real(), 50);
    // The other side still has its length: half of 200 from the top at 20 gives 120.
    EXPECT_EQ(stored(vertex, ids::vertex::kPercentY, 50.0).real(), 50);
    EXPECT_EQ(vertex.get(ids::vertex::kY).real(), 120);
    // Fitting a shape without width must not fail either; the picture has the size asked for.
    EXPECT_EQ(sizeOf(call(kShapeToImage, {polygon, 40.0, 40.0})), (CXSize{40, 40}));
}

TEST_F(DiagramTypes, AVertexRefusesAPercentageThatPutsItNowhere) {
    const Value polygon = add(DiagPolygone, {10, 20, 200, 100});
    polygon.get(shape::kVertices).add(library().create(DiagPoint)).check();
    const Value vertex = polygon.get(shape::kVertices).at(0), free = library().create(DiagPoint);
    free.set(ids::vertex::kPercentX, 1e308).check();
    EXPECT_EQ(free.get(ids::vertex::kX).real(), 1e308) << "a free point stands at its percentage";
    const auto before = bytes();
    // In a polygon 200 wide the vertex would stand at 10 + 200 x 1e308 / 100, about 2e308, beyond
    // the largest double. An assignment from the free point would bring in the same percentage and
    // is refused too, so the vertex stays at the left edge, x 10.
    EXPECT_EQ(vertex.set(ids::vertex::kPercentX, 1e308).errorCode(), 700001u) << "twice that lies beyond any number";
    EXPECT_EQ(vertex.assign(free).errorCode(), 700001u);
    EXPECT_EQ(vertex.get(ids::vertex::kX).real(), 10);
    EXPECT_EQ(bytes(), before);
}

TEST_F(DiagramTypes, RefusesABoxOrATextThatItsBytesWouldNotHold) {
    const Value polygon = add(DiagPolygone, {0, 0, 100, 100});
    polygon.get(shape::kVertices).add(library().create(DiagPoint)).check();
    // At a width of 100 the vertex stands at 1e306, far outside its polygon but still a number
    // that can be held.
    polygon.get(shape::kVertices).at(0).set(ids::vertex::kPercentX, 1e306).check();
    const auto before = bytes();
    // A width of 1e5 would put the vertex at 1e309. The x of 1.79e308 is a valid number by itself,
    // but with the vertex 1e306 further on it passes the limit of about 1.797e308.
    EXPECT_EQ(polygon.set(shape::kWidth, 1e5).errorCode(), 700001u) << "its vertex would lie beyond any number";
    EXPECT_EQ(polygon.set(shape::kX, 1.79e308).errorCode(), 700001u);
    // A NUL would end the text in a save, a copy and an undo's snapshot; a lone surrogate would come back as another
    // character.
    for (const std::u16string& cut : {std::u16string(u"a\0b", 3), std::u16string(u"a\xD800")}) {
        for (const uint32_t text : {shape::kName, shape::kTag, shape::kNote})
            EXPECT_EQ(polygon.set(text, cut).errorCode(), 700001u) << text;
        EXPECT_EQ(selected.set(selection::kNote, cut).errorCode(), 700001u);
        EXPECT_EQ(library().create(DiagBibliotheque).set(shape_library::kName, cut).errorCode(), 700001u);
    }
    // A text block's text is a text up to its first NUL, like those that the host gives as such.
    EXPECT_EQ(polygon.get(shape::kText).set(shape_text::kText, u"a\xD800").errorCode(), 700001u);
    EXPECT_EQ(bytes(), before);
    // A whole pair is a character like any other.
    polygon.set(shape::kName, u"a\xD83D\xDE00").check();
    EXPECT_EQ(polygon.get(shape::kName).utf8(), "a\xF0\x9F\x98\x80");
    // Ten times the width moves the vertex to ten times its distance, 1e307, which can still be
    // held, so this width is accepted.
    polygon.set(shape::kWidth, 1000).check();
    EXPECT_DOUBLE_EQ(polygon.get(shape::kVertices).at(0).get(ids::vertex::kX).real(), 1e307);
    // Any element's box that would end beyond every number, each side and place finite as it is.
    const Value oval = add(DiagOvale, {1e308, 0, 100, 1e308});
    const auto kept = bytes();
    EXPECT_EQ(oval.set(shape::kWidth, 1e308).errorCode(), 700001u);
    EXPECT_EQ(oval.set(shape::kY, 1e308).errorCode(), 700001u);
    EXPECT_EQ(bytes(), kept);
    oval.set(shape::kWidth, 7e307).check();
}

TEST_F(DiagramTypes, ALinkRefusesEndsAndBendsThatStretchItBeyondEveryNumber) {
    const Value link = add(DiagLien, {0, 0, 100, 100});
    const Value start = link.get(shape_link::kStart), end = link.get(shape_link::kEnd);
    const Value point = library().create(DiagPointDePassage);
    link.get(shape_link::kPassages).get(ids::passage::kItems).add(point).check();
    // With the start at -1e308, an end or a bend at 1e308 would make the link 2e308 wide, which no
    // double holds although both places are finite. Both are refused, and the width that the link
    // had stays finite.
    start.set(link_end::kX, -1e308).check();
    const auto before = bytes();
    EXPECT_EQ(end.set(link_end::kX, 1e308).errorCode(), 700001u);
    EXPECT_EQ(point.set(ids::passage::kX, 1e308).errorCode(), 700001u);
    EXPECT_EQ(bytes(), before);
    EXPECT_TRUE(std::isfinite(link.get(shape::kWidth).real()));
}

TEST(DiagramPermissions, EachPropertyIsOneBitOfTheMask) {
    const Value permissions = library().create(DiagActionAutorisee);
    // The twelve permissions have consecutive member ids from kMove on, in the order of their
    // bits. With a single bit set, exactly the property at the same offset reads true; bit 0
    // alone, for instance, allows only the move.
    for (uint32_t bit = 0; bit < 12; ++bit) {
        permissions.set(ids::permissions::kMask, 1u << bit).check();
        for (uint32_t other = 0; other < 12; ++other)
            EXPECT_EQ(permissions.get(ids::permissions::kMove + other).boolean(), other == bit);
        // Writing false through the property must clear the bit that the mask had just set.
        EXPECT_FALSE(stored(permissions, ids::permissions::kMove + bit, false).boolean());
    }
}

}  // namespace
}  // namespace zo::host::diagram_tests
