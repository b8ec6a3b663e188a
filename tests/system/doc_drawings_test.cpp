// tests/system/doc_drawings_test.cpp: pictures and text boxes, through the loaded library.
#include "abi/drawing_values.h"
#include "graphics/images/image_holder.h"
#include "host/vm/call.h"
#include "tests/ooxml/drawingml/drawing_fixture.h"
#include "tests/ooxml/support/docx_fixture.h"
#include "tests/support/temporary_folder.h"
#include "tests/system/opened_document.h"

namespace zo::host {
namespace {

// Reads and changes the pictures and text boxes of word-processing documents by numeric member
// identifiers, and checks what comes of it in three places. A value read again shows what the
// model took, the document's count of undo steps shows whether a change was recorded, and the XML
// unpacked from the document's bytes shows what a file would hold. Refused values are recognised
// by their error code, and must leave both the old value and the step count as they were. Objects
// are mostly fetched anew before a check, so that it reads the document and not an older handle.
constexpr uint32_t kImage = 552, kHeight = 555, kX = 556, kY = 557, kOrder = 558, kFile = 559;
constexpr uint32_t kName = 646, kBoxWrapping = 647, kBackground = 653, kLine = 654, kBoxOrder = 659;

// The document has one paragraph with two drawings: element (1, 0) is a picture that embeds
// nothing, and element (1, 1) is a rectangular text box holding the word "in".
struct DocDrawings : testing::Test {
    OpenedDocument document{test::Docx(
        "<w:p>" + test::pictureRun("none") +
        test::drawingRun(R"(<wps:wsp><wps:spPr><a:prstGeom prst="rect"/></wps:spPr><wps:txbx><w:txbxContent>)" +
                         test::fromShort("<p>{in}</p>") + "</w:txbxContent></wps:txbx></wps:wsp>") +
        "</w:p>")};
    // Initialised from the document, so it has to stay declared after it: members are built in the
    // order of their declaration.
    Value picture = document.element(1, 0).get(ids::element::kImage).check();

    // Goes through the document at each call, so a test that writes through one result and reads
    // through the next proves that the value reached the document.
    Value box() const { return document.element(1, 1).get(ids::element::kTextBox).check(); }
};

/// A picture has no text box to give; a text box, like any drawing, has the size and the place of an image.
TEST_F(DocDrawings, APictureIsNoTextBox) {
    const Value element = document.element(1, 0);
    EXPECT_EQ(element.get(ids::element::kKind).integer(), 2);
    EXPECT_EQ(element.get(ids::element::kTextBox).errorCode(), 700074u);
    EXPECT_EQ(document.element(1, 1).get(ids::element::kKind).integer(), 6);
    EXPECT_TRUE(document.element(1, 1).get(ids::element::kImage).ok());
}

/// A group is no picture, though it holds one: it is of no kind that the language knows.
TEST(DocDrawingsGrouped, AreOfNoKnownKind) {
    const OpenedDocument document(test::Docx(
        "<w:p>" +
        test::drawingRun(R"(<wpg:wgp><wpg:grpSpPr/><pic:pic><pic:blipFill><a:blip r:embed="none"/></pic:blipFill>)"
                         R"(</pic:pic><wps:wsp><wps:spPr/></wps:wsp></wpg:wgp>)") +
        "</w:p>"));
    // The group reads as -1, where a picture on its own reads as 2 and a text box as 6, although
    // it contains one of each.
    EXPECT_EQ(document.element(1, 0).get(ids::element::kKind).integer(), -1);
    EXPECT_EQ(document.element(1, 0).get(ids::element::kTextBox).errorCode(), 700074u);
}

// The two sources of a picture exclude each other: setting the bytes leaves the file name empty,
// and setting a file name leaves no embedded bytes. A single undo of the link brings the bytes
// back.
TEST_F(DocDrawings, APictureIsEmbeddedOrLinked) {
    // Fetches the image again at each call, so the size is that of the bytes the drawing has now;
    // it is 0 for a linked picture.
    const auto embedded = [&] { return picture.get(kImage).scalar().pObjet<CImage>()->GetOctets().Vue().size(); };
    const auto image = Cree<CImage>();
    image->SetOctets(test::pngBytes());
    picture.set(kImage, CValeurVM::Objet(image.get(), ETypeVM::Image)).check();
    EXPECT_EQ(embedded(), image->GetOctets().Vue().size());
    EXPECT_EQ(picture.get(kFile).utf8(), "");

    picture.set(kFile, "/pictures/a.png").check();
    EXPECT_THAT(picture.get(kFile).utf8(), testing::EndsWith("a.png"));
    EXPECT_EQ(embedded(), 0u);
    document.undo();
    EXPECT_GT(embedded(), 0u);
}

/// Bytes that are no picture leave the drawing as it was, and say so; no bytes at all, which a drawing without an
/// embedded picture reads, change nothing either, and are no error to give back.
TEST_F(DocDrawings, APictureRefusesBytesThatAreNoPicture) {
    const auto imageOf = [](std::string_view bytes) {
        const auto image = Cree<CImage>();
        image->SetOctets(CXBuffer(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())));
        return image;
    };
    const auto size = [&] { return picture.get(kImage).scalar().pObjet<CImage>()->GetOctets().Vue().size(); };
    const auto image = Cree<CImage>();
    image->SetOctets(test::pngBytes());
    picture.set(kImage, CValeurVM::Objet(image.get(), ETypeVM::Image)).check();
    // Counted after the valid picture is in place, so that both cases below are measured against a
    // drawing that has bytes to lose.
    const int32_t steps = document.steps();
    const struct {
        std::string_view bytes;
        uint32_t code;
    } cases[] = {{"not a picture", 700001u}, {"", 0u}};
    for (const auto& c : cases) {
        const Ref<CImage> given = imageOf(c.bytes);
        EXPECT_EQ(picture.set(kImage, CValeurVM::Objet(given.get(), ETypeVM::Image)).errorCode(), c.code) << c.bytes;
        EXPECT_EQ(size(), image->GetOctets().Vue().size()) << c.bytes;
        EXPECT_EQ(document.steps(), steps) << c.bytes;
    }
    // An object with no drawing does nothing, and says nothing.
    const Ref<CImage> refused = imageOf("x");
    library().create(ETypeModele::DocElementImage).set(kImage, CValeurVM::Objet(refused.get(), ETypeVM::Image)).check();
}

TEST(DocDrawingsLinked, KeepsALinkRelativeToTheFileWhenItsNameIsGivenBack) {
    const test::TemporaryFolder folder;
    const std::string path = folder / "linked.docx";
    test::Docx file("<w:p>" +
                    test::drawingRun(R"(<pic:pic><pic:blipFill><a:blip r:link="rL"/></pic:blipFill></pic:pic>)") +
                    "</w:p>");
    // The identifier "rL" ties this target to the r:link of the markup above. The target is
    // percent-encoded, so that "a%20b.png" has to read as "a b.png".
    file.relate("word/document.xml", "image", "pictures/a%20b.png", "rL", true);
    const OpenedDocument document(file);
    // Saving to a path comes first, because the name read below is expected to start with the
    // folder of that path.
    library().call(ids::function::kSave, {document, path}).check();

    // The name reads from the document's folder; given back, it is the same link.
    const Value picture = document.element(1, 0).get(ids::element::kImage).check();
    const std::string name = picture.get(kFile).utf8();
    // Only this copy has its separators made uniform for the comparison; the name is given back
    // exactly as it was read, since that is the round trip under test.
    std::string separated = name;
    std::ranges::replace(separated, '\\', '/');
    EXPECT_EQ(separated, (folder / "pictures" / "a b.png").string());
    picture.set(kFile, name).check();
    // Giving back the same name is no change, so there is nothing to undo.
    EXPECT_EQ(document.steps(), 0);
    library().call(ids::function::kSave, {document}).check();
    const std::string saved = test::readFile(path);
    const test::Saved entries(CXBuffer(std::span(reinterpret_cast<const uint8_t*>(saved.data()), saved.size())));
    // The saved relationship must still be the short encoded target. A "file:" in it would mean
    // that the full path had replaced the relative link, which would then break when the folder is
    // moved.
    EXPECT_THAT(entries["word/_rels/document.xml.rels"],
                testing::AllOf(testing::HasSubstr(R"(Target="pictures/a%20b.png")"),
                               testing::Not(testing::HasSubstr("file:"))));
}

TEST_F(DocDrawings, APictureThatStartsToFloatDropsByHalfItsHeight) {
    picture.set(kHeight, 12.3456).check();
    // Sizes are kept to three decimals, so 12.3456 reads as 12.346, and the offset expected below
    // is half of that rounded height: 6.173.
    EXPECT_EQ(picture.get(kHeight).real(), 12.346);
    picture.set(ids::image::kWrapping, 3).check();
    EXPECT_EQ(picture.get(kY).real(), 6.173);
    // One undo takes back both the wrapping and the vertical offset, so the two must be recorded
    // as a single step.
    document.undo();
    EXPECT_EQ(picture.get(ids::image::kWrapping).integer(), 0);
    EXPECT_EQ(picture.get(kY).real(), 0);

    picture.set(ids::image::kWrapping, 3).check();
    // Each member receives its own identifier as its value, for instance 556 for kX, so two
    // members that shared storage would show up when read back.
    for (const uint32_t member : std::vector<uint32_t>{ids::image::kWidth, kX, kY, kOrder})
        picture.set(member, member).check();
    // Going from wrapping 3 to 4 must not move the drawing again: kY still reads 557, with no half
    // height added.
    picture.set(ids::image::kWrapping, 4).check();
    for (const uint32_t member : std::vector<uint32_t>{ids::image::kWidth, kX, kY, kOrder})
        EXPECT_EQ(picture.get(member).real(), member);
}

TEST_F(DocDrawings, ATextBoxKeepsEachValueApart) {
    const uint32_t numbers[] = {648, 649, 650, 651, 655, 656, 657, 658, kBoxOrder};
    box().set(kBoxWrapping, 1).check();
    box().set(kName, "Note").check();
    for (const uint32_t member : numbers) box().set(member, member).check();
    // Read back only after all of them are written, so that a later write that spilled into an
    // earlier member is caught.
    for (const uint32_t member : numbers) EXPECT_EQ(box().get(member).real(), member);
    EXPECT_EQ(box().get(kBoxWrapping).integer(), 1);
    EXPECT_EQ(box().get(kName).utf8(), "Note");
    EXPECT_EQ(box().get(ids::text_box::kText).get(ids::fragment::kText).utf8(), "in");
}

TEST_F(DocDrawings, ATextBoxsNameIsTheDrawingsAndLeavesItsShape) {
    EXPECT_EQ(box().get(kName).utf8(), "Box");
    box().set(kName, "Rectangle 2 \u00e9").check();
    EXPECT_EQ(box().get(kName).utf8(), "Rectangle 2 \u00e9");
    // The document's value is its file as bytes, unpacked here to look at the XML. A name that
    // sounds like a shape must end up in the name attribute and leave the preset geometry "rect"
    // alone.
    const test::Saved saved(document.get(ids::document::kValue).scalar().EnBuffer());
    EXPECT_THAT(saved["word/document.xml"], testing::AllOf(testing::HasSubstr("name=\"Rectangle 2 \u00e9\""),
                                                           testing::HasSubstr(R"(prst="rect")")));
    document.undo();
    EXPECT_EQ(box().get(kName).utf8(), "Box");
    box().set(kName, "A & <B>").check();
    // Loads the document from its own bytes, so the ampersand and the angle brackets have to be
    // escaped when written and restored when read.
    document.set(ids::document::kValue, document.get(ids::document::kValue)).check();
    EXPECT_EQ(box().get(kName).utf8(), "A & <B>") << "read back from the file";
}

TEST_F(DocDrawings, ANameAndALinkedFileRefuseWhatTheFileCannotHold) {
    const std::pair<Value, uint32_t> members[] = {{box(), kName}, {picture, kFile}};
    for (const auto& [object, member] : members) {
        const std::string before = object.get(member).utf8();
        // U+0001 is a character that XML 1.0 cannot represent, even escaped, so it has to be
        // refused when it is set and not when the file is written.
        EXPECT_EQ(object.set(member, Value(std::u16string(u"a\x01z"))).errorCode(), 700001u) << member;
        EXPECT_EQ(object.get(member).utf8(), before) << member;
    }
    EXPECT_EQ(document.steps(), 0);
}

TEST_F(DocDrawings, ATextBoxRefusesASizeThatTheFileCannotHold) {
    const double width = box().get(648).real();
    EXPECT_EQ(box().set(648, -5.0).errorCode(), 700001u);
    EXPECT_EQ(box().get(648).real(), width);
    EXPECT_EQ(document.steps(), 0);
    const test::Saved saved(document.get(ids::document::kValue).scalar().EnBuffer());
    // A negative extent must not reach the file either, whatever the model answers when read.
    EXPECT_THAT(saved["word/document.xml"], testing::Not(testing::HasSubstr("cx=\"-")));
}

// The model rounds an offset to a micrometre and the file keeps 36 EMU to the micrometre in 32 bits, so the farthest
// offset taken is a whole micrometre whose EMU fit, and the next one that rounds further is refused.
TEST_F(DocDrawings, ATextBoxsFarthestMarginIsOneThatTheFileHolds) {
    constexpr uint32_t kLeftMargin = 655, kRightMargin = 656;
    // In millimetres: 59652323 micrometres times 36 is 2147483628, just under the 32-bit limit of
    // 2147483647. The refused 59652.3235 rounds to 59652324 micrometres, which gives 2147483664
    // and no longer fits.
    box().set(kLeftMargin, 59652.323).check();
    box().set(kRightMargin, -59652.323).check();
    EXPECT_EQ(box().set(kLeftMargin, 59652.3235).errorCode(), 700001u);
    const test::Saved saved(document.get(ids::document::kValue).scalar().EnBuffer());
    EXPECT_THAT(saved["word/document.xml"], testing::HasSubstr(R"(lIns="2147483628" rIns="-2147483628")"));
}

TEST_F(DocDrawings, ABackgroundAndALineOutliveTheirTextBoxObject) {
    const auto background = [&] { return box().get(kBackground).model<IFondVM>(); };
    const auto line = [&] { return box().get(kLine).model<ITraitVM>(); };
    // Held across the changes that follow, while background() asks the document again: what is set
    // through the one must be seen through the other. Merely asking for it records no step.
    const Ref<IFondVM> kept = background();
    EXPECT_EQ(document.steps(), 0);
    kept->vSetCouleur(0x123456, 255);
    EXPECT_EQ(document.steps(), 1);
    EXPECT_EQ(background()->vpiGetCouleur()->vnGetCouleur(), 0x123456u);
    kept->vSetCouleur(0x123456, 128);
    EXPECT_EQ(background()->vpiGetCouleur()->vnGetOpacite(), 128) << "a translucent fill";
    kept->vEffaceCouleur();
    EXPECT_EQ(background()->vpiGetCouleur()->vnGetOpacite(), 0);

    line()->vSetCouleur(0x654321, 64);
    line()->vSetEpaisseur(2.54);
    EXPECT_EQ(line()->vpiGetCouleur()->vnGetCouleur(), 0x654321u);
    EXPECT_EQ(line()->vpiGetCouleur()->vnGetOpacite(), 64);
    EXPECT_EQ(line()->vdGetEpaisseur(), 2.54);

    // Taken before the reload, so that it refers to a drawing of the content that is about to be
    // replaced.
    const Value stale = box();
    document.reload();
    // The kept background can still be called after the reload, but the change must not count as a
    // step of the reloaded document. The old text box answers with errors instead.
    kept->vSetCouleur(0xFF, 255);
    EXPECT_EQ(document.steps(), 0);
    EXPECT_EQ(stale.get(kBackground).errorCode(), 700074u);
    EXPECT_EQ(stale.get(kLine).errorCode(), 700074u);
    EXPECT_EQ(stale.get(ids::text_box::kText).errorCode(), 700092u);
}

TEST(DocDrawingsNew, ACopyOfANewDrawingChangesApartFromItsSource) {
    // One row for each kind of drawing, as the width has a different identifier in a picture than
    // in a text box.
    const struct {
        int32_t kind;
        uint32_t object;
        ETypeModele type;
        uint32_t width;
    } kinds[] = {{2, ids::element::kImage, ETypeModele::DocElementImage, ids::image::kWidth},
                 {6, ids::element::kTextBox, ETypeModele::DocElementZoneDeTexte, 648}};
    for (const auto& kind : kinds) {
        const Value piece = library().create(ETypeModele::DocElement), copy = library().create(kind.type);
        piece.set(ids::element::kKind, kind.kind).check();
        const Value source = piece.get(kind.object).check();
        source.set(kind.width, 30.0).check();
        // Asked for before the copy, so that a background made on first request is there to be shared.
        if (kind.kind == 6) source.get(kBackground).check();
        copy.assign(source).check();
        EXPECT_EQ(copy.get(kind.width).real(), 30.0) << kind.kind;
        copy.set(kind.width, 50.0).check();
        EXPECT_EQ(source.get(kind.width).real(), 30.0) << kind.kind;
        // Read through the element as well, since the source is the drawing inside it and a copy
        // that shared its data would change both.
        EXPECT_EQ(piece.get(kind.object).get(kind.width).real(), 30.0) << kind.kind;
        if (kind.kind == 6) {
            copy.get(kBackground).model<IFondVM>()->vSetCouleur(0x123456, 255);
            EXPECT_EQ(copy.get(kBackground).model<IFondVM>()->vpiGetCouleur()->vnGetCouleur(), 0x123456u);
            EXPECT_NE(source.get(kBackground).model<IFondVM>()->vpiGetCouleur()->vnGetCouleur(), 0x123456u);
        }
        // Assigning an object to itself must keep its values; an assignment that emptied its
        // target before reading the source would lose the 50.0.
        copy.assign(copy).check();
        EXPECT_EQ(copy.get(kind.width).real(), 50.0) << kind.kind;
    }
}

TEST_F(DocDrawings, ALineKeepsOnlyAThicknessThatTheFileHolds) {
    const auto line = [&] { return box().get(kLine).model<ITraitVM>(); };
    line()->vSetEpaisseur(1.0);
    const int32_t steps = document.steps();
    // Below zero, above the widest line, and not a number. The last compares false with any bound,
    // so a check that merely rejects what is too small or too large would let it through.
    for (const double thickness : {-0.5, 600.0, std::numeric_limits<double>::quiet_NaN()}) {
        const Ref<ITraitVM> refused = line();
        // The setter returns nothing, so its error is read from this call, which has to exist
        // before the setter runs. A new one for each thickness keeps an earlier error out of the
        // result.
        Call call;
        refused->vSetEpaisseur(thickness);
        EXPECT_EQ(static_cast<uint32_t>(call.error().eGetCode()), 700001u) << thickness;
        EXPECT_EQ(refused->vdGetEpaisseur(), 1.0) << thickness << ": it shows what the text box holds";
        EXPECT_EQ(line()->vdGetEpaisseur(), 1.0) << thickness;
        EXPECT_EQ(document.steps(), steps) << thickness;
    }
    const test::Saved saved(document.get(ids::document::kValue).scalar().EnBuffer());
    // One millimetre is 36000 EMU, so the file still holds the 1.0 set before the refusals.
    EXPECT_THAT(saved["word/document.xml"], testing::HasSubstr("<a:ln w=\"36000\""));
    line()->vSetEpaisseur(558.8);
    // The tolerance is one micrometre, as much as cutting toward zero can lose when 558.8 has no
    // exact binary form.
    EXPECT_NEAR(line()->vdGetEpaisseur(), 558.8, 0.001) << "the widest line of the file";
    // Kept in whole micrometres, cut toward zero.
    line()->vSetEpaisseur(2.5409);
    EXPECT_EQ(line()->vdGetEpaisseur(), 2.54);
}

/// A line that a file holds wider than the file allows keeps that width through a change of its colour, and takes it
/// back as no change; a width past it is still refused.
TEST(DocDrawingsWide, ALineKeepsTheWidthThatItsFileGaveIt) {
    // The line is 30000000 EMU wide, about 833.33 mm, well over the 558.8 mm that is the widest a
    // new thickness may be.
    const OpenedDocument document{test::Docx(
        "<w:p>" +
        test::drawingRun(R"(<wps:wsp><wps:spPr><a:prstGeom prst="rect"/><a:ln w="30000000"><a:solidFill>)"
                         R"(<a:srgbClr val="FF0000"/></a:solidFill></a:ln></wps:spPr><wps:txbx><w:txbxContent>)" +
                         test::fromShort("<p>{in}</p>") + "</w:txbxContent></wps:txbx></wps:wsp>") +
        "</w:p>")};
    const auto line = [&] { return document.element(1, 0).get(ids::element::kTextBox).get(kLine).model<ITraitVM>(); };
    const double held = line()->vdGetEpaisseur();
    const struct {
        const char* what;
        std::function<void(ITraitVM&)> change;
        uint32_t code;
        int32_t steps;
    } cases[] = {
        {"a new colour", [](ITraitVM& l) { l.vSetCouleur(0x00FF00, 255); }, 0, 1},
        {"the width that it holds", [&](ITraitVM& l) { l.vSetEpaisseur(held); }, 0, 0},
        {"a wider one", [&](ITraitVM& l) { l.vSetEpaisseur(held + 1); }, 700001, 0},
    };
    // The cases share one document and run in order, so the step count is taken again each time:
    // the new colour adds one step, and the other two must add none.
    for (const auto& c : cases) {
        const int32_t steps = document.steps();
        Call call;
        c.change(*line());
        EXPECT_EQ(static_cast<uint32_t>(call.error().eGetCode()), c.code) << c.what;
        EXPECT_EQ(document.steps(), steps + c.steps) << c.what;
        EXPECT_EQ(line()->vdGetEpaisseur(), held) << c.what;
    }
    EXPECT_EQ(line()->vpiGetCouleur()->vnGetCouleur(), 0x00FF00u);
    const test::Saved saved(document.get(ids::document::kValue).scalar().EnBuffer());
    // The width is kept to the last digit. It is no whole number of micrometres, so rebuilding it
    // from 833333 of them would have written 29999988.
    EXPECT_THAT(saved["word/document.xml"], testing::HasSubstr(R"(<a:ln w="30000000")"));
}

// A text box drawn in its style's fill and line: a new thickness alone keeps the style's colour, and clearing the
// colour of its background or of its line hides that one.
TEST(DocDrawingsStyled, HideTheirStylesFillAndLine) {
    // The styles paint in the placeholder colour phClr, which takes the colour given by whatever
    // refers to them. Index 1 in the text box's references picks the first entry of each list,
    // here with 4472C4.
    const std::string theme =
        R"(<a:fmtScheme><a:fillStyleLst><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:fillStyleLst>)"
        R"(<a:lnStyleLst><a:ln w="12700"><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:ln></a:lnStyleLst>)"
        "</a:fmtScheme>";
    const OpenedDocument document{
        test::Docx("<w:p>" +
                   test::drawingRun(
                       R"(<wps:wsp><wps:spPr><a:prstGeom prst="rect"/></wps:spPr><wps:style><a:lnRef idx="1">)"
                       R"(<a:srgbClr val="4472C4"/></a:lnRef><a:fillRef idx="1"><a:srgbClr val="4472C4"/></a:fillRef>)"
                       "</wps:style><wps:txbx><w:txbxContent><w:p/></w:txbxContent></wps:txbx></wps:wsp>") +
                   "</w:p>")
            .with(ETypeElement::PartieTheme, "<a:themeElements>" + theme + "</a:themeElements>")};
    const auto box = [&] { return document.element(1, 0).get(ids::element::kTextBox).check(); };
    const auto saved = [&] {
        return test::Saved(document.get(ids::document::kValue).scalar().EnBuffer())["word/document.xml"];
    };
    box().get(kLine).model<ITraitVM>()->vSetEpaisseur(2.0);
    // The thickness of 2.0 becomes 72000 EMU, and the line element has no fill of its own, which
    // is what lets the style's colour through.
    EXPECT_THAT(saved(), testing::HasSubstr(R"(<a:prstGeom prst="rect"/><a:ln w="72000"/></wps:spPr>)"));
    box().get(kBackground).model<IFondVM>()->vEffaceCouleur();
    box().get(kLine).model<ITraitVM>()->vEffaceCouleur();
    // Leaving the elements out would bring the style back, so both are written: the background as
    // no fill, the line as a fully transparent colour that keeps its width.
    EXPECT_THAT(saved(), testing::HasSubstr(R"(<a:prstGeom prst="rect"/><a:noFill/><a:ln w="72000"><a:solidFill>)"
                                            R"(<a:srgbClr val="000000"><a:alpha val="0"/></a:srgbClr></a:solidFill>)"));
    EXPECT_EQ(document.steps(), 3);
}

/// A text box that an edit has removed is kept by its undo, out of the document: a bookmark set there would leave the
/// file with it.
TEST_F(DocDrawings, ARemovedTextBoxTakesNoBookmark) {
    // Fetched while the text box is still in the document, as it could not be reached by its
    // position afterwards.
    const Value inBox = box().get(ids::text_box::kText);
    document.get(ids::document::kBookmarks).insert("kept", fragmentOf(document, 1, 1)).check();
    fragmentOf(document, 2, 1).set(ids::fragment::kText, "").check();
    // Makes sure that the removed text is still readable through the older handle; without that,
    // the bookmark check below would prove nothing.
    ASSERT_EQ(inBox.get(ids::fragment::kText).utf8(), "in");
    expectNoBookmarkIn(document, inBox);
}

}  // namespace
}  // namespace zo::host
