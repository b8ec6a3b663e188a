// tests/ooxml/drawingml/anchor_test.cpp: drawing objects, in line and floating.
#include "ooxml/drawingml/objects/anchor.h"

#include <set>

#include "ooxml/drawingml/objects/overlapping_objects.h"
#include "tests/ooxml/drawingml/drawing_fixture.h"

namespace zo::test {
namespace {

using testing::HasSubstr;
using enum EModeHabillage;

// An anchor that fills nearly every slot a floating drawing has, shared by the tests that rewrite
// it, read its measures and change its position. The four distances and the four effect extents
// are 36, 72, 108 and 144 EMU, so each side reads back as a different number and a swapped pair
// would show. The horizontal position holds an offset and the vertical one an alignment, so one
// object covers both forms.
constexpr std::string_view kFloating =
    R"(<wp:anchor distT="36" distB="72" distL="108" distR="144" simplePos="0" relativeHeight="7" behindDoc="1" )"
    R"(locked="1" layoutInCell="1" hidden="0" allowOverlap="0" w14:anchorId="1A"><wp:simplePos x="1" y="2"/>)"
    R"(<wp:positionH relativeFrom="column"><wp:posOffset>-360</wp:posOffset></wp:positionH>)"
    R"(<wp:positionV relativeFrom="line"><wp:align>center</wp:align></wp:positionV>)"
    R"(<wp:extent cx="3600" cy="7235"/><wp:effectExtent l="36" t="72" r="108" b="144"/>)"
    R"(<wp:wrapTight wrapText="largest" distL="5"><wp:wrapPolygon edited="1"><wp:start x="1" y="2"/>)"
    R"(<wp:lineTo x="3" y="4"/><wp:lineTo x="5" y="6"/></wp:wrapPolygon></wp:wrapTight>)"
    R"(<wp:docPr id="4" name="Logo" descr="d"><a:hlinkClick r:id="x"/></wp:docPr>)"
    R"(<wp:cNvGraphicFramePr><a:graphicFrameLocks noChangeAspect="1"/></wp:cNvGraphicFramePr>)"
    R"(<a:graphic><a:graphicData uri="chart"><o:chart r:id="c"/></a:graphicData></a:graphic><w14:sizeRelH/></wp:anchor>)";

TEST(DrawingObjects, AreWrittenAndClonedWhole) {
    // The comparison is exact, so attribute order, the polygon's points, the chart inside the
    // graphic and the w14 attribute and element must all come back as they were read.
    EXPECT_EQ(rewritten<CElementWp_anchor>(kFloating), kFloating);
}

// The file's lengths are in EMU and the getters answer in micrometres, at 36 EMU each: 36, 72, 108
// and 144 become 1, 2, 3 and 4.
TEST(DrawingObjects, SpeakMicrometres) {
    const Parsed<CElementWp_anchor> parsed(kFloating);
    const IObjetDessin& o = *parsed;
    // The height of 7235 EMU is 200.97 micrometres and must read as 200: the conversion drops the
    // fraction instead of rounding.
    EXPECT_EQ(std::pair(o.nGetLargeur(), o.nGetHauteur()), std::pair(100, 200));
    EXPECT_EQ(std::tuple(o.nGetDistanceHaut(), o.nGetDistanceBas(), o.nGetDistanceGauche(), o.nGetDistanceDroite()),
              std::tuple(1, 2, 3, 4));
    EXPECT_EQ(
        std::tuple(o.nGetMargeEffetGauche(), o.nGetMargeEffetHaut(), o.nGetMargeEffetDroite(), o.nGetMargeEffetBas()),
        std::tuple(1, 2, 3, 4));
    // The offset of -360 EMU divided by 36 gives -10, and a position that holds an offset reports
    // its alignment as Absolu.
    EXPECT_EQ(std::tuple(o.nGetReferenceH(), o.nGetAlignementH(), o.nGetDecalageH()),
              std::tuple(EReferenceH::Colonne, EAlignementH::Absolu, -10));
    EXPECT_EQ(std::pair(o.nGetReferenceV(), o.nGetAlignementV()), std::pair(EReferenceV::Ligne, EAlignementV::Centre));
    EXPECT_EQ(std::pair(o.nGetModeHabillage(), o.nGetCoteHabillage()), std::pair(Rapproche, ECoteHabillage::PlusLarge));
    // A length may also carry a unit. The field itself stays in EMU, not micrometres: 0.5 cm at
    // 360000 EMU per cm is 180000.
    EXPECT_EQ(Parsed<CElementWp_effectExtent>(R"(<wp:effectExtent l="0.5cm"/>)")->gauche, 180000);
}

// Each mode is set on an in-line drawing, looked for in the written XML, read back from that XML,
// and then undone. The expected text is only a fragment, so the AuTravers case checks just the end
// of the same box polygon that Rapproche spells out whole.
TEST(DrawingObjects, KeepTheirWrapModeThroughASave) {
    const std::pair<EModeHabillage, std::string> cases[] = {
        {Carre, R"(<wp:wrapSquare wrapText="bothSides"/>)"},
        // The drawing's whole box, corner after corner.
        {Rapproche, R"(<wp:wrapTight wrapText="bothSides"><wp:wrapPolygon edited="0"><wp:start x="0" y="0"/>)"
                    R"(<wp:lineTo x="0" y="21600"/><wp:lineTo x="21600" y="21600"/><wp:lineTo x="21600" y="0"/>)"
                    R"(<wp:lineTo x="0" y="0"/></wp:wrapPolygon></wp:wrapTight>)"},
        {AuTravers, R"(<wp:lineTo x="21600" y="0"/><wp:lineTo x="0" y="0"/></wp:wrapPolygon></wp:wrapThrough>)"},
        {HautEtBas, "<wp:wrapTopAndBottom/>"},
        {DerriereTexte, R"(behindDoc="1")"},
        {DevantTexte, R"(behindDoc="0")"},
    };
    for (const auto& [mode, expected] : cases) {
        Parsed<CElementWp_anchor> object("<wp:inline/>");
        // The reference is set while the drawing is still in line and must survive the switch to
        // floating. Only the vertical one is given, so the XML below shows "page" there beside the
        // default "margin" for the horizontal one, which still comes first.
        object->SetReferenceV(EReferenceV::Page);
        object->SetModeHabillage(mode);
        EXPECT_THAT(object.xml(), HasSubstr(expected));
        EXPECT_THAT(
            object.xml(),
            HasSubstr(R"(<wp:simplePos x="0" y="0"/><wp:positionH relativeFrom="margin"><wp:align>left</wp:align>)"
                      R"(</wp:positionH><wp:positionV relativeFrom="page"><wp:align>top</wp:align>)"));
        // Reading the written text in a fresh object proves that the mode can be told from the XML
        // alone, not just from what the setter left in memory.
        EXPECT_EQ(Parsed<CElementWp_anchor>(object.xml())->nGetModeHabillage(), mode);
        // Going back in line must drop everything that floating added: the positions, the wrap
        // element and the anchor's attributes. Anything left behind would make the text differ
        // from the bare inline.
        object->SetModeHabillage(EnLigne);
        EXPECT_EQ(object.xml(), "<wp:inline/>");
    }
}

// One that a file gives as floating without the wrap element that it must have stays floating, where it was.
TEST(DrawingObjects, StayFloatingOrInLineAsTheyWereRead) {
    // Without a wrap element, behindDoc alone decides the mode: "1" reads as DerriereTexte and "0"
    // as DevantTexte.
    for (const auto& [behind, mode] : {std::pair{"1", DerriereTexte}, std::pair{"0", DevantTexte}}) {
        const std::string placed =
            R"(<wp:positionH relativeFrom="page"><wp:posOffset>36</wp:posOffset></wp:positionH>)"
            R"(<wp:positionV relativeFrom="page"><wp:posOffset>72</wp:posOffset></wp:positionV>)";
        const RunWith run(std::string(R"(<w:drawing><wp:anchor relativeHeight="9" behindDoc=")") + behind + R"(">)" +
                          placed + R"(<wp:extent cx="1" cy="2"/><wp:docPr id="3" name="x"/></wp:anchor></w:drawing>)");
        EXPECT_EQ(run.object().nGetModeHabillage(), mode) << behind;
        EXPECT_THAT(run.xml(), HasSubstr(std::string(R"(relativeHeight="9" behindDoc=")") + behind + '"'));
        // The save supplies the missing wrapNone after the extent and leaves both positions as
        // they were read.
        EXPECT_THAT(run.xml(), HasSubstr(placed + R"(<wp:extent cx="1" cy="2"/><wp:wrapNone/>)"));
    }
    // One in line stays so, and one that a file gives a wrap element, which an inline has no room for, too: it is not
    // written as an anchor without the place that one must have.
    const RunWith inLine(inlineDrawing(""));
    EXPECT_EQ(inLine.object().nGetModeHabillage(), EnLigne);
    // The element's own name decides here, not the wrap element: the mode reads as EnLigne, and
    // the save leaves wrapSquare out while keeping the extent and docPr around it.
    const RunWith wrapped(R"(<w:drawing><wp:inline><wp:extent cx="1" cy="2"/><wp:wrapSquare wrapText="bothSides"/>)"
                          R"(<wp:docPr id="3" name="x"/></wp:inline></w:drawing>)");
    EXPECT_EQ(wrapped.object().nGetModeHabillage(), EnLigne);
    EXPECT_THAT(wrapped.xml(), HasSubstr(R"(<wp:inline><wp:extent cx="1" cy="2"/><wp:docPr id="3" name="x"/>)"));
}

// An alignment and an offset exclude each other in the XML, so the setter called last does not
// simply win: an offset given to an aligned position stays unwritten until the alignment becomes
// Absolu.
TEST(DrawingObjects, WriteAnOffsetOnlyWhileTheyAreNotAligned) {
    Parsed<CElementWp_anchor> object(kFloating);
    // The position is centred, so the XML still says "center" after this call. The -5 is
    // remembered all the same: once the alignment is Absolu it is written as -5 * 36 = -180.
    object->SetDecalageV(-5);
    EXPECT_THAT(object.xml(), HasSubstr("<wp:align>center</wp:align>"));
    object->SetAlignementV(EAlignementV::Absolu);
    // The reverse change: the offset of -360 that was read gives way to the alignment's word.
    object->SetAlignementH(EAlignementH::Exterieur);
    object->SetOrdreZ(1);
    EXPECT_THAT(object.xml(), HasSubstr("<wp:posOffset>-180</wp:posOffset></wp:positionV>"));
    EXPECT_THAT(object.xml(), HasSubstr("<wp:align>outside</wp:align></wp:positionH>"));
    // An order of 1 reads back as 2, so callers cannot count on getting this value back as they
    // gave it.
    EXPECT_EQ(object->nGetOrdreZ(), 2u);
}

TEST(DrawingObjects, WrapsKeepTheirDistancesAndAnIdIsWrittenOnlyWhenThereIsOne) {
    // Each wrap element carries just the distances listed for it, and they must come back on the
    // wrap itself, with no others added.
    for (const std::string wrap : {R"(<wp:wrapSquare wrapText="right" distT="1" distB="2" distL="3" distR="4"/>)",
                                   R"(<wp:wrapTopAndBottom distT="1" distB="2"/>)",
                                   R"(<wp:wrapThrough wrapText="left" distL="3" distR="4"/>)"}) {
        EXPECT_THAT(rewritten<CElementWp_anchor>("<wp:anchor>" + wrap + "</wp:anchor>"), HasSubstr(wrap));
    }
    // A missing id stays missing when the element is rewritten alone; a made-up "0" would change
    // the file.
    EXPECT_EQ(rewritten<CElementWp_docPr>(R"(<wp:docPr name="n"/>)"), R"(<wp:docPr name="n"/>)");
    Parsed<CElementWp_anchor> object("<wp:anchor><wp:wrapNone/></wp:anchor>");
    // The value 9 stands for a reference that has no word in the format. Writing falls back to
    // "margin", so the attribute still holds a word that readers know.
    object->SetReferenceH(EReferenceH{9});
    EXPECT_THAT(object.xml(), HasSubstr(R"(<wp:positionH relativeFrom="margin">)")) << "no other word";
}

// Both modes go without text wrapping and differ in behindDoc, so a change between them must
// update that flag even when the drawing already floats. The third step returns to the first mode
// to catch a flag that is set but not cleared, or the other way round.
TEST(DrawingObjects, GoFromBehindTheTextToInFrontAndBack) {
    Parsed<CElementWp_anchor> object("<wp:inline/>");
    for (const EModeHabillage mode : {DerriereTexte, DevantTexte, DerriereTexte}) {
        object->SetModeHabillage(mode);
        EXPECT_EQ(object->bDerriereTexte(), mode == DerriereTexte);
        EXPECT_EQ(Parsed<CElementWp_anchor>(object.xml())->nGetModeHabillage(), mode) << object.xml();
    }
}

// The anchor has no position elements, so the setters must create them. Unlike a position that
// already has an alignment, which hides a new offset, one created this way holds the offset at
// once: 10 * 36 = 360 and -20 * 36 = -720, both measured from the margin.
TEST(DrawingObjects, ANewPositionGivenAnOffsetHoldsIt) {
    Parsed<CElementWp_anchor> object("<wp:anchor><wp:wrapNone/></wp:anchor>");
    object->SetDecalageH(10);
    object->SetDecalageV(-20);
    EXPECT_THAT(object.xml(), HasSubstr(R"(<wp:positionH relativeFrom="margin"><wp:posOffset>360</wp:posOffset>)"));
    EXPECT_THAT(object.xml(), HasSubstr(R"(<wp:positionV relativeFrom="margin"><wp:posOffset>-720</wp:posOffset>)"));
    EXPECT_EQ(std::pair(object->nGetDecalageH(), object->nGetDecalageV()), std::pair(10, -20));
}

/// An indented file may give blanks around an alignment's word, as around an offset's number: both are kept.
TEST(DrawingObjects, ReadAnAlignmentOrAnOffsetBetweenBlanks) {
    // Blanks are dropped on writing, be they spaces, tabs or line ends. The word itself is matched
    // by case: "Center" is not "center", so it reads as Gauche and is written as "left". An
    // aligned position reports an offset of 0.
    const std::tuple<std::string, EAlignementH, int32_t, std::string> cases[] = {
        {"<wp:align> center </wp:align>", EAlignementH::Centre, 0, "<wp:align>center</wp:align>"},
        {"<wp:align>\n\t\tright\r\n</wp:align>", EAlignementH::Droite, 0, "<wp:align>right</wp:align>"},
        {"<wp:align>Center</wp:align>", EAlignementH::Gauche, 0, "<wp:align>left</wp:align>"},
        {"<wp:posOffset>\n 360\n</wp:posOffset>", EAlignementH::Absolu, 10, "<wp:posOffset>360</wp:posOffset>"},
    };
    for (const auto& [read, alignment, offset, written] : cases) {
        const Parsed<CElementWp_anchor> object(R"(<wp:anchor><wp:positionH relativeFrom="page">)" + read +
                                               "</wp:positionH><wp:wrapNone/></wp:anchor>");
        EXPECT_EQ(std::pair(object->nGetAlignementH(), object->nGetDecalageH()), std::pair(alignment, offset)) << read;
        EXPECT_THAT(object.xml(), HasSubstr(written)) << read;
    }
}

/// An offset beyond 32 bits, which files hold though the schema says int, lies as far off the page as 32 bits go, and
/// is written back as it was read until it is given anew.
TEST(DrawingObjects, KeepAnOffsetBeyond32BitsUntilItIsGivenAnew) {
    // Reading clamps before it converts: 5000000000 counts as INT32_MAX, 2147483647, which is
    // 59652323 micrometres. The last case is one past that maximum, the smallest value that needs
    // the clamp. The written column keeps all the digits and loses only the blanks.
    const std::tuple<std::string, std::string, int32_t> cases[] = {
        {"5000000000", "5000000000", nEmuVersMicrons(INT32_MAX)},
        {"\n -5000000000 ", "-5000000000", nEmuVersMicrons(INT32_MIN)},
        {"2147483648", "2147483648", nEmuVersMicrons(INT32_MAX)},
    };
    const auto positionV = [](const std::string& offset) {
        return R"(<wp:positionV relativeFrom="page"><wp:posOffset>)" + offset + "</wp:posOffset></wp:positionV>";
    };
    for (const auto& [read, written, micrometres] : cases) {
        Parsed<CElementWp_anchor> object("<wp:anchor>" + positionV(read) + "<wp:wrapNone/></wp:anchor>");
        EXPECT_EQ(object->nGetDecalageV(), micrometres) << read;
        EXPECT_THAT(rewritten<CElementWp_anchor>("<wp:anchor>" + positionV(read) + "<wp:wrapNone/></wp:anchor>"),
                    HasSubstr(positionV(written)));
        // A new offset must replace the wide value that was kept for writing, or the save would go
        // on giving the old place: 10 micrometres become 360.
        object->SetDecalageV(10);
        EXPECT_THAT(object.xml(), HasSubstr(positionV("360"))) << read;
    }
}

// So are effect extents, which the schema gives 64 bits too, the drawing's own and its wrap's.
TEST(DrawingObjects, KeepEffectExtentsBeyond32Bits) {
    // Two values lie beyond 32 bits on the positive side and one on the negative. The -2 is less
    // than one micrometre and must read as 0, so the conversion cuts towards zero below zero too.
    const std::string extents = R"(<wp:effectExtent l="5000000000" t="-5000000000" r="2147483648" b="-2"/>)";
    const std::string square = R"(<wp:wrapSquare wrapText="bothSides">)" + extents + "</wp:wrapSquare>";
    // The drawing and its wrap each have an effectExtent of their own, and both must come back in
    // full.
    EXPECT_THAT(rewritten<CElementWp_anchor>("<wp:anchor>" + extents + square + "</wp:anchor>"),
                HasSubstr(extents + square));
    const Parsed<CElementWp_anchor> object("<wp:anchor>" + extents + "<wp:wrapNone/></wp:anchor>");
    // Unlike offsets, extents are not clamped to 32 bits of EMU first: 5000000000 / 36 gives
    // 138888888 micrometres, which fits the result.
    EXPECT_EQ(std::tuple(object->nGetMargeEffetGauche(), object->nGetMargeEffetHaut(), object->nGetMargeEffetDroite(),
                         object->nGetMargeEffetBas()),
              std::tuple(nEmuVersMicrons(5000000000), nEmuVersMicrons(-5000000000), nEmuVersMicrons(2147483648), 0));
}

// A position created by naming its reference gets the alignment "left" or "top", whereas one
// created by an offset gets that offset. Either way the new element has the content it needs to
// place the drawing.
TEST(DrawingObjects, ANewReferenceComesWithAnAlignment) {
    Parsed<CElementWp_anchor> object("<wp:anchor><wp:wrapNone/></wp:anchor>");
    object->SetReferenceH(EReferenceH::Page);
    object->SetReferenceV(EReferenceV::Paragraphe);
    EXPECT_THAT(object.xml(), HasSubstr(R"(<wp:positionH relativeFrom="page"><wp:align>left</wp:align></wp:positionH>)"
                                        R"(<wp:positionV relativeFrom="paragraph"><wp:align>top</wp:align>)"));
}

TEST(DrawingObjects, GetDistinctIds) {
    std::string content;
    // 2^32 + 100 is no 100: it is beyond what an id can be, as is 4000000000.
    for (const char* id : {"2", "2", "0", "4000000000", "1", "4294967396"}) content += inlineDrawing("", id);
    const RunWith run(content);
    // The set starts with the three ids that must not survive. Had a drawing kept one of them, or
    // had two drawings shared an id, the final count would fall short.
    std::set<std::string> ids{"0", "4000000000", "4294967396"};
    for (const IObjetDessin* object : run.seen.objects) ids.emplace(object->sGetIdentifiant());
    // The first drawing to hold an id keeps it; the second "2" is the one that is replaced.
    EXPECT_EQ(run.object().sGetIdentifiant(), "2");
    run.object().RenouvelleIdentifiant();
    ids.emplace(run.object().sGetIdentifiant());
    // Ten is the 3 refused ids, the 6 distinct ids of the drawings, and the new id of the first,
    // whose old "2" is already in the set.
    EXPECT_EQ(ids.size(), 10u);
}

// An id that only begins with a number is no number: "7a", "7.5" or "7e0" do not take the 7 of the drawing that
// holds it, which keeps its id, and are replaced as any other id that is no number is.
TEST(DrawingObjects, WhoseIdsOnlyBeginWithANumberTakeNoneOfItsNumbers) {
    for (const std::string_view text : {"7a", "7.5", "7e0"}) {
        // The malformed id comes first on purpose. Read as 7, it would claim that number and the
        // real "7" after it would be replaced as a duplicate. Its new id must not be "7" either,
        // although the drawing that holds it comes later.
        const RunWith run(inlineDrawing("", std::string(text)) + inlineDrawing("", "7"));
        const std::string_view renewed = run.object(0).sGetIdentifiant();
        EXPECT_NE(renewed, text);
        EXPECT_NE(renewed, "7") << text;
        EXPECT_EQ(run.object(1).sGetIdentifiant(), "7") << text;
    }
}

TEST(DrawingObjects, AChoiceWithItsFallbackIsWalkedOnceAndSavedWhole) {
    // The same text stands in both branches, so a walk that entered the Fallback as well would
    // meet it twice and record more events than expected.
    const std::string text = "<w:txbxContent><w:p><w:r><w:t>box</w:t></w:r></w:p></w:txbxContent>";
    const std::string both = R"(<mc:AlternateContent><mc:Choice Requires="wps">)" +
                             inlineDrawing("<wps:wsp><wps:txbx>" + text + "</wps:txbx></wps:wsp>") +
                             R"(</mc:Choice><mc:Fallback><w:pict><v:shape style="width:1pt"><v:textbox style="">)" +
                             text + "</v:textbox></v:shape></w:pict></mc:Fallback></mc:AlternateContent>";
    const RunWith run(both);
    EXPECT_EQ(run.seen.events, "pDSp");
    EXPECT_EQ(run.object().pclGetElement()->pclGetCorpsEnglobant()->nGetLongueur(), 2u);
    // The Fallback is skipped in the walk but must still be in the saved part, unchanged beside
    // its Choice.
    EXPECT_THAT(Saved(*run.package)["word/document.xml"], HasSubstr(both));
}

// A position relative to the page's size stands in a Choice, with an absolute one in its Fallback for readers that know
// none: both are kept, the Fallback gives the place, a move writes the new place in both, and neither stays once the
// drawing is in line. Files write it in a namespace that the model does not know, which the part declares once read.
TEST(DrawingObjects, KeepARelativePositionBesideItsFallback) {
    const struct {
        const char* required;
        std::string offset;
    } forms[] = {
        {"w14", "<w14:pctPosHOffset>40000</w14:pctPosHOffset>"},
        {"wp14", R"(<wp14:pctPosHOffset xmlns:wp14="http://schemas.microsoft.com/office/word/2010/)"
                 R"(wordprocessingDrawing">40000</wp14:pctPosHOffset>)"},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.required);
        // Builds the whole anchor around the two branches with every attribute written out, so the
        // tests below can compare complete texts and notice anything added or lost outside the
        // positions.
        const auto floating = [&](const std::string& choice, const std::string& fallback) {
            return R"(<wp:anchor simplePos="0" relativeHeight="2" behindDoc="0" locked="0" layoutInCell="0" hidden="0" )"
                   R"(allowOverlap="1"><wp:simplePos x="0" y="0"/><mc:AlternateContent><mc:Choice Requires=")" +
                   std::string(form.required) + R"(">)" + choice + "</mc:Choice><mc:Fallback>" + fallback +
                   R"(</mc:Fallback></mc:AlternateContent><wp:extent cx="36" cy="36"/><wp:wrapNone/></wp:anchor>)";
        };
        const std::string relative = R"(<wp:positionH relativeFrom="margin">)" + form.offset + "</wp:positionH>";
        const std::string absolute =
            R"(<wp:positionH relativeFrom="page"><wp:posOffset>360</wp:posOffset></wp:positionH>)";
        const std::string read = floating(relative, absolute);
        EXPECT_EQ(rewritten<CElementWp_anchor>(read), read);

        Parsed<CElementWp_anchor> object(read);
        // The values come from the Fallback: its reference is the page and 360 EMU are 10
        // micrometres. The Choice would have given the margin.
        EXPECT_EQ(std::pair(object->nGetReferenceH(), object->nGetDecalageH()), std::pair(EReferenceH::Page, 10));
        object->SetDecalageH(20);
        const std::string moved =
            R"(<wp:positionH relativeFrom="page"><wp:posOffset>720</wp:posOffset></wp:positionH>)";
        // The move puts 20 * 36 = 720 in both branches. Were the percentage left in the Choice, a
        // reader that understands it would still show the drawing in its old place.
        EXPECT_EQ(object.xml(), floating(moved, moved));
        object->SetModeHabillage(EnLigne);
        EXPECT_EQ(object.xml(), R"(<wp:inline><wp:extent cx="36" cy="36"/></wp:inline>)") << "in line, it has no place";
    }
}

// Rectangles are given as left, top, width and height. The target, 9, covers 10 to 20 both ways,
// and the objects around it are placed to test each edge of the overlap rule.
TEST(OverlappingObjects, AreThoseOfTheTargetsPageThatOverlapIt) {
    CCollecteurObjetsSuperposes collector(9);
    collector.Ajoute(1, {0, 0, 50, 50});
    // The target has not been added yet, so the call answers true, and object 1, added before it,
    // is absent from the result although its rectangle covers the target. Once the target is in,
    // the same call answers false.
    ASSERT_TRUE(collector.bDebutPasse());
    collector.Ajoute(2, {0, 0, 10, 10});  // It only touches.
    // It ends at 11 and so reaches one unit into the target. It also comes before the target, so
    // it must be held until the target's rectangle is known.
    collector.Ajoute(3, {0, 0, 11, 11});
    collector.Ajoute(9, {10, 10, 10, 10});
    collector.Ajoute(6, {15, 15, 20, 20});
    collector.Ajoute(7, {30, 30, 5, 5});  // It overlaps the one before, not the target.
    collector.Ajoute(4, {30, 10, 10, 10});
    // An object without height still counts when it lies inside the target.
    collector.Ajoute(5, {15, 15, 1, 0});
    EXPECT_FALSE(collector.bDebutPasse());

    std::vector<uint32_t> ids;
    for (const STObjetSuperpose& object : collector.Objets()) ids.push_back(object.identifiant);
    // The order is that of adding, with the target itself in the list, which puts it at index 1,
    // after object 3.
    EXPECT_THAT(ids, testing::ElementsAre(3, 9, 6, 5));
    EXPECT_EQ(collector.nGetIndiceCible(), 1u);
}

}  // namespace
}  // namespace zo::test
