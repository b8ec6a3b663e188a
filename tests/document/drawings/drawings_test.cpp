// tests/document/drawings/drawings_test.cpp: the properties of pictures and text boxes, and the gestures on them.
#include "document/drawings/drawing_commands.h"
#include "document/drawings/drawing_handle.h"
#include "document/editing/replace_command.h"
#include "document/objects/drawings/text_box_object.h"
#include "host/vm/machine.h"
#include "ooxml/drawingml/fills/shape_description.h"
#include "ooxml/drawingml/objects/image_description.h"
#include "ooxml/drawingml/objects/picture_source.h"
#include "runtime/files/file_utils.h"
#include "runtime/files/path.h"
#include "runtime/geometry/millimetres.h"
#include "tests/document/support/undo_checks.h"
#include "tests/document/visitors/samples.h"
#include "tests/ooxml/drawingml/drawing_fixture.h"
#include "tests/support/replaced_component.h"
#include "tests/support/temporary_folder.h"

namespace zo::test {
namespace {

using enum EProprieteObjet;

const std::string kShape = R"(<wps:wsp><wps:spPr><a:xfrm><a:ext cx="360007" cy="720035"/></a:xfrm>)"
                           R"(<a:prstGeom prst="rect"/></wps:spPr></wps:wsp>)";
const std::string kVml = R"(<w:r><w:pict><v:shape style="width:10pt;mso-position-horizontal:center"/></w:pict></w:r>)";

std::string floating(const std::string& content = kShape, uint32_t order = 5) {
    return R"(<w:r><w:drawing><wp:anchor relativeHeight=")" + std::to_string(order) +
           R"("><wp:positionH relativeFrom="page"><wp:align>center</wp:align></wp:positionH>)"
           R"(<wp:extent cx="360007" cy="720035"/><wp:wrapTight wrapText="left"><wp:wrapPolygon><wp:start x="1" y="2"/>)"
           R"(</wp:wrapPolygon></wp:wrapTight><wp:docPr id="1" name="n"/><a:graphic><a:graphicData uri="u">)" +
           content + "</a:graphicData></a:graphic></wp:anchor></w:drawing></w:r>";
}

/// A document of one paragraph, whose pictures are "old".
struct Drawings {
    /// With the content of a theme's elements, the document has that theme.
    explicit Drawings(const std::string& runs, const std::string& theme = "") {
        const CXBuffer png = pngBytes();
        Docx docx("<w:p>" + runs + "</w:p>");
        if (!theme.empty()) docx.with(ETypeElement::PartieTheme, "<a:themeElements>" + theme + "</a:themeElements>");
        docx.entry("word/media/old.png", {reinterpret_cast<const char*>(png.Vue().data()), png.Vue().size()},
                   "image/png")
            .relate("word/document.xml", "image", "media/old.png", "old");
        CXError error;
        EXPECT_TRUE(document->bChargeSimple(nullptr, CValeurVM::BufferPartage(docx.bytes()), {}, {}, error));
    }

    CProprietesObjetFlottant at(uint32_t position = 0) const {
        return {document.get(), STEtendue{position, position + 1}};
    }
    Ref<CPoigneeObjetFlottant> handle(uint32_t position = 0) const {
        return Cree<CPoigneeObjetFlottant>(pclCreePlageDocument(document.get(), position, 1));
    }
    size_t steps() const { return document->Annulation().nGetNbAnnulations(); }

    Ref<CDocument> document = pclCreeDocumentModele();
};

/// A text box's line that the language changes while a step is under way shows again what the text box keeps.
TEST(DrawingProperties, ALineChangedWhileAStepIsUnderWayShowsWhatTheTextBoxKeeps) {
    Drawings d(floating());
    const auto box = Cree<CDocElementZoneDeTexteVM>();
    box->Attache(d.document.get(), *d.at().piGetObjet());
    CXError error;
    const Ref<ITraitVM> line = piModeleDe<ITraitVM>(box->piGetTrait(&host::machine(), error).get());
    ASSERT_TRUE(line);
    const double before = line->vdGetEpaisseur();
    bool bAsked = false;
    const CAbonnement listening =
        d.document->pclGetCentreNotification()->modifications.Abonne([&](const CTableauModifications&) {
            if (!std::exchange(bAsked, true)) line->vSetEpaisseur(before + 2);
        });
    d.at().SetEntier(Largeur, 500000);
    ASSERT_TRUE(bAsked);
    EXPECT_EQ(d.steps(), 1u);
    EXPECT_EQ(line->vdGetEpaisseur(), before);
    EXPECT_EQ(d.at().nGetEntier(EpaisseurTrait), nMicronsTronques(before));
}

/// An aligned position reads an offset of 0: a write of 0 still makes it absolute, as one step that undo takes back;
/// written again, it is the value that the object has.
TEST(DrawingProperties, PutAnAlignedObjectAtAnOffsetOfZero) {
    const auto absolute = [](const IObjetDessin& object, EProprieteObjet offset) {
        return offset == DecalageH ? object.nGetAlignementH() == EAlignementH::Absolu
                                   : object.nGetAlignementV() == EAlignementV::Absolu;
    };
    const struct {
        const char* what;
        std::string runs;
        EProprieteObjet offset;
    } cases[] = {
        {"centred across", floating(), DecalageH},
        {"at the top, for want of a vertical position", floating(), DecalageV},
        {"a floating VML shape centred across",
         R"(<w:r><w:pict><v:shape style="position:absolute;z-index:1;width:10pt;mso-position-horizontal:center"/></w:pict></w:r>)",
         DecalageH},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Drawings d(c.runs);
        ASSERT_EQ(d.at().nGetEntier(c.offset), 0);
        ASSERT_FALSE(absolute(*d.at().piGetObjet(), c.offset));
        expectOneExactStep(*d.document, [&] { EXPECT_TRUE(d.at().SetEntier(c.offset, 0)); });
        EXPECT_TRUE(absolute(*d.at().piGetObjet(), c.offset));
        EXPECT_FALSE(d.at().SetEntier(c.offset, 0));
    }
}

TEST(DrawingProperties, ReadBackAndAreUndoneExactly) {
    Drawings d(floating());
    for (const auto& [component, alpha] : {std::pair{FondVert, FondAlpha}, {TraitBleu, TraitAlpha}}) {
        d.at().SetEntier(component, 9);
        EXPECT_EQ(d.at().nGetEntier(alpha), 255) << "a colour given to a shape without one is opaque";
        d.document->Annulation().Annule();
    }
    for (int32_t id = 1; id < kNbProprietesObjet; ++id) {
        SCOPED_TRACE(id);
        const auto property = static_cast<EProprieteObjet>(id);
        const CValeurVM value = property == Forme ? CValeurVM::Texte(u"ellipse")
                                : property == Nom ? CValeurVM::Texte(u"Box \u00e9")
                                                  : CValeurVM::Entier(property == Habillage ? 5 : 127 + id % 2 * 127);
        expectOneExactStep(*d.document, [&] { d.at().SetPropriete(property, value); });
        EXPECT_TRUE(d.at().GetPropriete(property).bEstEgale(value)) << d.at().nGetEntier(property);
        EXPECT_FALSE(d.at().SetPropriete(property, value));
    }
    EXPECT_EQ(d.at().piGetObjet()->nGetAlignementH(), EAlignementH::Absolu);
    d.at().SetEntier(FondAlpha, 0);
    EXPECT_EQ(d.at().nGetEntier(FondRouge), 0);
}

// A fill reads as none unless it is a plain colour of the shape's own, and a line unless the shape has one of its own.
// Hiding one that is shown all the same, the style's or a gradient, leaves the shape showing none, as one step; hiding
// one that shows none records nothing.
TEST(DrawingProperties, HideAFillOrALineThatReadsAsNone) {
    const std::string theme = R"(<a:fmtScheme><a:fillStyleLst><a:solidFill><a:schemeClr val="phClr"/></a:solidFill>)"
                              R"(</a:fillStyleLst><a:lnStyleLst><a:ln w="12700"><a:solidFill><a:schemeClr )"
                              R"(val="phClr"/></a:solidFill></a:ln></a:lnStyleLst></a:fmtScheme>)";
    const std::string styleFill = R"(<wps:style><a:lnRef idx="0"/><a:fillRef idx="1"><a:srgbClr val="4472C4"/>)"
                                  "</a:fillRef></wps:style>";
    const std::string styleLine = R"(<wps:style><a:lnRef idx="1"><a:srgbClr val="4472C4"/></a:lnRef>)"
                                  R"(<a:fillRef idx="0"/></wps:style>)";
    const std::string gradient = R"(<a:gradFill><a:gsLst><a:gs pos="0"><a:srgbClr val="FF0000"/></a:gs></a:gsLst>)"
                                 "</a:gradFill>";
    const struct {
        const char* what;
        EProprieteObjet alpha;
        std::string own, style;
        bool bShown;
    } cases[] = {
        {"the style's fill", FondAlpha, "", styleFill, true},
        {"a gradient", FondAlpha, gradient, "", true},
        {"no fill over a style", FondAlpha, "<a:noFill/>", styleFill, false},
        {"no fill", FondAlpha, "", "", false},
        {"the style's line", TraitAlpha, "", styleLine, true},
        {"no line over a style", TraitAlpha, "<a:ln><a:noFill/></a:ln>", styleLine, false},
        {"no line", TraitAlpha, "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Drawings d(floating(R"(<wps:wsp><wps:spPr><a:prstGeom prst="rect"/>)" + c.own + "</wps:spPr>" + c.style +
                            "</wps:wsp>"),
                   theme);
        const auto shown = [&] {
            STDescTrait description;
            CDescriptionImage(*d.at().piGetObjet())
                .piGetFormeSeule()
                ->piGetFormeDessin()
                ->ConstruitDessin(description, {100, 50});
            return (c.alpha == FondAlpha ? description.brosse.opacite : description.stylo.opacite) != 0;
        };
        EXPECT_EQ(d.at().nGetEntier(c.alpha), 0);
        EXPECT_EQ(shown(), c.bShown);
        if (c.bShown) {
            // Writing back what it reads changes nothing, as when only the thickness of a line is changed.
            EXPECT_FALSE(d.at().SetEntier(c.alpha, 0));
            expectOneExactStep(*d.document, [&] { EXPECT_TRUE(d.at().bCache(c.alpha)); });
        } else {
            expectNoChange(*d.document, [&] { EXPECT_FALSE(d.at().bCache(c.alpha)); });
        }
        EXPECT_FALSE(shown());
    }
}

// The written name can hold no NUL, nor what XML cannot hold: it ends at its first NUL when set, and goes without the
// others; another tail there changes nothing.
TEST(DrawingProperties, KeepOfANameWhatAFileHolds) {
    using namespace std::string_view_literals;
    Drawings d(floating());
    EXPECT_TRUE(d.at().SetPropriete(Nom, CValeurVM::Texte(u"B\x1Fox\uFFFF\0 and more"sv)));
    EXPECT_EQ(d.at().GetPropriete(Nom).VueTexte(), u"Box");
    EXPECT_FALSE(d.at().SetPropriete(Nom, CValeurVM::Texte(u"Box\0 and other"sv)));
}

// A file name that goes on past a NUL names no file, and the written relationship would name another: it is refused.
TEST(DrawingProperties, RefuseAPictureFileNameThatHoldsANul) {
    using namespace std::string_view_literals;
    Drawings d(pictureRun("old"));
    const CValeurVM before = d.at().GetPropriete(Image);
    ASSERT_FALSE(before.bEstVide());
    EXPECT_FALSE(d.at().SetPropriete(Image, CValeurVM::Texte(u"old.png\0.gif"sv)));
    EXPECT_TRUE(d.at().GetPropriete(Image).bEstEgale(before));
    EXPECT_EQ(d.steps(), 0u);
}

TEST(DrawingProperties, ReadAnOrderBeyondTheLanguagesIntegerAsItsTop) {
    for (const uint32_t stored : {uint32_t{INT32_MAX} + 1, UINT32_MAX}) {
        Drawings d(floating(kShape, stored));
        EXPECT_EQ(d.at().nGetEntier(OrdrePile), INT32_MAX) << stored;
        // Writing back what was read keeps the file's order and records nothing.
        EXPECT_FALSE(d.at().SetEntier(OrdrePile, INT32_MAX)) << stored;
        EXPECT_EQ(d.at().piGetObjet()->nGetOrdreZ(), stored);
        EXPECT_EQ(d.steps(), 0u);
    }
}

// The file keeps a drawing's size from 0, its offsets and a shape's inner margins in EMU, 36 to the micrometre, in
// signed 32-bit values, its line's thickness from 0 to 20116800 EMU, and each component of a colour in one byte: a
// value beyond changes nothing and records nothing, and the edges are taken.
TEST(DrawingProperties, RefuseASizeAMarginAThicknessOrAColourThatTheFileCannotHold) {
    const struct {
        EProprieteObjet property;
        int32_t refused, taken;
    } cases[] = {
        {Largeur, -1, 0},
        {Hauteur, INT32_MIN, 1},
        {DecalageH, 59'652'324, 59'652'323},
        {DecalageV, -59'652'324, -59'652'323},
        {MargeGauche, 59'652'324, 59'652'323},
        {MargeDroite, -59'652'324, -59'652'323},
        {MargeHaute, INT32_MAX, 0},
        {MargeBasse, INT32_MIN, 1},
        {EpaisseurTrait, 558'801, 558'800},
        {EpaisseurTrait, -1, 1},
        {FondVert, 300, 44},
        {FondAlpha, -1, 1},
        {TraitRouge, 256, 255},
        {TraitAlpha, INT32_MIN, 128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int32_t>(c.property) << " given " << c.refused);
        Drawings d(floating());
        const int32_t before = d.at().nGetEntier(c.property);
        expectNoChange(*d.document, [&] { EXPECT_FALSE(d.at().SetEntier(c.property, c.refused)); });
        EXPECT_EQ(d.at().nGetEntier(c.property), before);
        expectOneExactStep(*d.document, [&] { EXPECT_TRUE(d.at().SetEntier(c.property, c.taken)); });
        EXPECT_EQ(d.at().nGetEntier(c.property), c.taken);
    }
}

/// The extents are no whole number of micrometres, and undo must not write them again from micrometres. A group's own
/// extent, which follows the drawing's, comes back too, as it was, though it was not the drawing's.
TEST(DrawingProperties, GiveAPictureItsOwnSizeBackToTheEmu) {
    const std::string fill = R"(<pic:blipFill><a:blip r:embed="old"/></pic:blipFill>)";
    for (const std::string& picture :
         {"<pic:pic>" + fill + "</pic:pic>",
          "<pic:pic>" + fill + R"(<pic:spPr><a:xfrm><a:ext cx="360007" cy="720035"/></a:xfrm></pic:spPr></pic:pic>)",
          std::string(R"(<wpg:wgp><wpg:grpSpPr><a:xfrm><a:ext cx="200" cy="300"/><a:chOff x="0" y="0"/>)"
                      R"(<a:chExt cx="100" cy="100"/></a:xfrm></wpg:grpSpPr></wpg:wgp>)")}) {
        Drawings d(floating(picture));
        for (const EProprieteObjet property : {Largeur, Hauteur})
            expectOneExactStep(*d.document, [&] { d.at().SetEntier(property, 30000); });
    }
}

TEST(DrawingProperties, OfAVmlShapeAreUndoneExactly) {
    Drawings d(kVml);
    for (const EProprieteObjet property : {Habillage, DecalageH, Hauteur})
        expectOneExactStep(*d.document, [&] { d.at().SetEntier(property, property == Habillage ? 5 : 20000); });
}

TEST(DrawingProperties, AreSkippedByAnObjectThatLacksThem) {
    Drawings d(pictureRun("old") + floating());
    EXPECT_TRUE(d.at(0).GetPropriete(FondRouge).bEstVide());
    EXPECT_FALSE(d.at(0).SetEntier(MargeGauche, 1));
    EXPECT_FALSE(d.at(0).SetEntier(Habillage, 7));
    EXPECT_FALSE(d.at(0).SetEntier(static_cast<EProprieteObjet>(kNbProprietesObjet), 1));
    EXPECT_FALSE(d.at(0).SetPropriete(Image, CValeurVM::Buffer(std::array<uint8_t, 3>{1, 2, 3})));
    EXPECT_EQ(d.at(2).piGetObjet(), nullptr);

    CopieProprietesObjetFlottant(d.at(0), d.at(1));
    EXPECT_TRUE(d.at(1).GetPropriete(Image).bEstVide());
    EXPECT_EQ(d.handle(1)->nGetEtat(), EEtatObjet::EnLigne);

    // The properties are those from the picture to the stacking order: the target keeps its own name.
    Drawings two(floating() + floating());
    two.at(0).SetEntier(Largeur, 30000);
    two.at(1).SetPropriete(Nom, CValeurVM::Texte(u"Other"));
    CopieProprietesObjetFlottant(two.at(0), two.at(1));
    EXPECT_EQ(two.at(1).nGetEntier(Largeur), 30000);
    EXPECT_EQ(two.at(1).GetPropriete(Nom).VueTexte(), u"Other");
    EXPECT_EQ(two.at(1).piGetObjet()->nGetAlignementH(), EAlignementH::Centre) << "a centred source has no offset";
    // A span that holds both stands for the first of them; one that starts after it, for the second.
    EXPECT_EQ(CProprietesObjetFlottant(two.document.get(), STEtendue{0, 2}).piGetObjet(), two.at(0).piGetObjet());
    EXPECT_EQ(CProprietesObjetFlottant(two.document.get(), STEtendue{1, 3}).piGetObjet(), two.at(1).piGetObjet());
    EXPECT_NE(two.at(0).piGetObjet(), two.at(1).piGetObjet());
    // One that ends where an object begins, as the place of a character before it, stands for none.
    Drawings after("<w:r><w:t>a</w:t></w:r>" + floating());
    EXPECT_EQ(after.at(0).piGetObjet(), nullptr);
    EXPECT_NE(after.at(1).piGetObjet(), nullptr);

    // A VML shape has no stacking order: a write of one is no step.
    Drawings vml(kVml);
    EXPECT_FALSE(vml.at().SetEntier(OrdrePile, 5));
    EXPECT_EQ(vml.steps(), 0u);
}

TEST(DrawingHandle, MergesADragUntilItIsFrozen) {
    Drawings d(floating());
    const auto handle = d.handle();
    expectOneExactStep(*d.document, [&] {
        handle->Redimensionne(0, 0, 100, 0);
        handle->Redimensionne(30, 0, 100, 0);
        handle->Redimensionne(0, -40, 0, -19000);
    });
    EXPECT_EQ(CadreDe(*d.at().piGetObjet()), (STCadreObjet{30, -40, 10200, 2500}));
    handle->Redimensionne(1, 0, 0, 0);
    handle->FigeModification();
    handle->Redimensionne(1, 0, 0, 0);
    EXPECT_EQ(d.steps(), 3u);
}

/// A line has no height: a gesture that leaves its height alone keeps it so, which a floor of 2.5 mm would slant.
TEST(DrawingHandle, KeepsASizeThatTheGestureLeavesAlone) {
    const auto line = [](const char* wrap) {
        const std::string extent = R"(<wp:extent cx="360000" cy="0"/>)";
        return std::string(R"(<w:r><w:drawing><wp:anchor relativeHeight="5"><wp:positionH relativeFrom="page">)"
                           R"(<wp:posOffset>0</wp:posOffset></wp:positionH>)") +
               extent + wrap + R"(<wp:docPr id="1" name="n"/><a:graphic><a:graphicData uri="u"><wps:wsp><wps:spPr>)" +
               R"(<a:xfrm><a:ext cx="360000" cy="0"/></a:xfrm><a:prstGeom prst="line"/></wps:spPr></wps:wsp>)" +
               "</a:graphicData></a:graphic></wp:anchor></w:drawing></w:r>";
    };
    const struct {
        const char* wrap;
        STCadreObjet gesture, after;
    } cases[] = {
        {"<wp:wrapNone/>", {1000, 20, 0, 0}, {1000, 20, 10000, 0}},
        {"<wp:wrapNone/>", {0, 0, 500, 0}, {0, 0, 10500, 0}},
        {"<wp:wrapNone/>", {0, 0, 0, 1}, {0, 0, 10000, 2500}},
        {"", {0, 0, 500, 0}, {0, 0, 10500, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        Drawings d(line(c.wrap));
        d.handle()->Redimensionne(c.gesture.decalageH, c.gesture.decalageV, c.gesture.largeur, c.gesture.hauteur);
        EXPECT_EQ(CadreDe(*d.at().piGetObjet()), c.after);
    }
}

/// A drag stops at the farthest offset that the file's signed 32-bit EMU holds, as a size stops at its floor: the step
/// moves the object there, and a drag on from there records nothing.
TEST(DrawingHandle, StopsAnOffsetAtTheFarthestThatTheFileHolds) {
    constexpr int32_t kFarthest = INT32_MAX / 36;
    Drawings d(floating());
    const auto handle = d.handle();
    expectOneExactStep(*d.document, [&] { handle->Redimensionne(INT32_MAX, INT32_MIN, 0, 0); });
    EXPECT_EQ(CadreDe(*d.at().piGetObjet()), (STCadreObjet{kFarthest, -kFarthest, 10000, 20000}));
    handle->FigeModification();
    expectNoChange(*d.document, [&] { handle->Redimensionne(1, -1, 0, 0); });
    expectOneExactStep(*d.document, [&] { handle->Redimensionne(-1, 1, 0, 0); });
    EXPECT_EQ(CadreDe(*d.at().piGetObjet()), (STCadreObjet{kFarthest - 1, 1 - kFarthest, 10000, 20000}));
}

TEST(DrawingHandle, OnlyResizesAnObjectInLine) {
    Drawings d(floating());
    const auto handle = d.handle();
    handle->SetHabillage(0);
    handle->Redimensionne(10, 10, 10, 10);
    EXPECT_EQ(d.steps(), 1u);
    handle->Redimensionne(-5, 0, 10, 0);
    EXPECT_EQ(CadreDe(*d.at().piGetObjet()), (STCadreObjet{0, 0, 10015, 20000}));
    EXPECT_EQ(d.handle(1)->nGetHabillage(), IPoigneeObjetFlottant::kSansHabillage);
}

TEST(DrawingHandle, MovesTheAnchorAndFollowsIt) {
    const struct {
        uint32_t target;
        const char* text;
        uint32_t end;  ///< Where the end of "cd" is afterwards.
    } cases[] = {{0, "*abcd*\nef\n", 5}, {1, "a*bcd*\nef\n", 5}, {4, "abc*d*\nef\n", 5},
                 {6, "abcd**\nef\n", 4}, {7, "abcd*\n*ef\n", 4}, {9, "abcd*\nef*\n", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        Drawings d(fromShort("{ab}") + floating() + fromShort(R"(<hyperlink anchor="x">{cd}</hyperlink>)") +
                   "</w:p><w:p>" + fromShort("{ef}"));
        const auto handle = d.handle(2);
        const auto end = pclCreePlageDocument(d.document.get(), 5, 0);
        expectOneExactStep(*d.document, [&] {
            handle->DeplaceAncre(c.target);
            EXPECT_EQ(handle->nGetEtat(), EEtatObjet::Flottant);
        });
        EXPECT_EQ(textOf(*d.document), c.text);
        EXPECT_EQ(end->nGetDebut(), c.end);
        EXPECT_NE(d.at(c.target - (c.target > 2)).piGetObjet(), nullptr);
        // The handle goes back with the object, and comes again with it.
        d.document->Annulation().Annule();
        EXPECT_EQ(handle->nGetEtat(), EEtatObjet::Flottant);
        d.document->Annulation().Refait();
        EXPECT_EQ(handle->nGetEtat(), EEtatObjet::Flottant);
        EXPECT_EQ(textOf(*d.document), c.text);
    }
}

/// An anchor moved out of a content control that held nothing else takes the control, which no position could reach
/// again; its undo puts both back.
TEST(DrawingHandle, MovesTheAnchorOutOfTheControlThatItWasAllOf) {
    const std::string runs = fromShort("{ab}") + "<w:sdt><w:sdtPr/><w:sdtContent>" + floating() +
                             "</w:sdtContent></w:sdt>" + fromShort("{cd}");
    Drawings d(runs);
    const std::string before = test::xmlOf(d.document->piGetRacineHistoire()->Blocs());
    d.handle(2)->DeplaceAncre(4);
    EXPECT_EQ(textOf(*d.document), "abc*d\n");
    EXPECT_EQ(test::xmlOf(d.document->piGetRacineHistoire()->Blocs()).find("sdt"), std::string::npos);
    d.document->Annulation().Annule();
    EXPECT_EQ(test::xmlOf(d.document->piGetRacineHistoire()->Blocs()), before);
}

/// An anchor moved between the halves of a surrogate pair goes after it, as typed text would.
TEST(DrawingHandle, MovesTheAnchorPastASurrogatePair) {
    Drawings d(fromShort("{a\U0001F600b}") + floating());
    d.handle(4)->DeplaceAncre(2);
    EXPECT_EQ(textOf(*d.document), "a\U0001F600*b\n");
    CXBuffer bytes;
    CXError error;
    ASSERT_TRUE(d.document->bEnregistreTampon(bytes, error));
    EXPECT_EQ(textOf(Document(bytes)), "a\U0001F600*b\n");
}

/// A file may hold orders above the greatest that a change writes: a change still puts the object where it asks, and
/// keeps the others in their places, rather than lowering one of them to that greatest.
TEST(DrawingHandle, ChangesTheStackingOrderAboveTheGreatestItWrites) {
    using enum EChangementOrdre;
    constexpr uint32_t kHigh = 3'000'000'000u;
    const struct {
        const char* what;
        std::vector<uint32_t> orders;
        uint32_t object;
        EChangementOrdre change;
        std::vector<uint32_t> backToFront;
    } cases[] = {
        {"to the front", {kHigh, kHigh + 1, 5}, 2, PremierPlan, {0, 1, 2}},
        {"to the back", {2, kHigh, kHigh + 1, 5}, 3, ArrierePlan, {3, 0, 1, 2}},
        {"to the back, others near the top", {INT32_MAX, INT32_MAX - 1, 2, 5}, 3, ArrierePlan, {3, 2, 1, 0}},
        {"forward", {kHigh, kHigh}, 0, Avance, {1, 0}},
        {"backward", {kHigh, kHigh}, 1, Recule, {1, 0}},
        {"forward, behind a higher one", {kHigh, kHigh + 1, kHigh + 2}, 1, Avance, {0, 2, 1}},
        {"backward, behind a higher one", {kHigh, kHigh + 1, kHigh + 2}, 1, Recule, {1, 0, 2}},
        {"forward among equals", {5, 5, 5}, 0, Avance, {1, 0, 2}},
        {"backward among equals", {5, 5, 5}, 1, Recule, {1, 0, 2}},
        {"forward past one that the text puts earlier", {6, 5, 5}, 2, Avance, {1, 0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string runs;
        for (const uint32_t order : c.orders) runs += floating(kShape, order);
        Drawings d(runs);
        const auto orders = [&] {
            std::vector<uint32_t> found;
            for (uint32_t i = 0; i < c.orders.size(); ++i) found.push_back(d.at(i).piGetObjet()->nGetOrdreZ());
            return found;
        };
        d.handle(c.object)->ChangeOrdre(c.change);
        const std::vector<uint32_t> after = orders();
        for (size_t i = 1; i < c.backToFront.size(); ++i)
            EXPECT_LT(after[c.backToFront[i - 1]], after[c.backToFront[i]]) << i;
        EXPECT_EQ(d.steps(), 1u);
        d.document->Annulation().Annule();
        EXPECT_EQ(orders(), c.orders);
    }
}

TEST(DrawingHandle, DeletesItsObjectAsOneStep) {
    Drawings d(fromShort("{ab}") + floating() + fromShort("{cd}"));
    const auto handle = d.handle(2);
    const auto letterD = pclCreePlageDocument(d.document.get(), 4, 0);
    expectOneExactStep(*d.document, [&] { handle->Supprime(); });
    EXPECT_EQ(textOf(*d.document), "abcd\n");
    EXPECT_EQ(letterD->nGetDebut(), 3u);
    EXPECT_EQ(handle->nGetEtat(), EEtatObjet::Aucun);
    handle->Supprime();
    EXPECT_EQ(d.steps(), 1u);
}

TEST(DrawingHandle, ChangesTheStackingOrder) {
    using enum EChangementOrdre;
    const struct {
        uint32_t object;
        EChangementOrdre change;
        std::array<int32_t, 3> orders;
    } cases[] = {{1, Avance, {9, 6, 5}},      {2, Recule, {9, 6, 5}},      {2, Avance, {6, 5, 9}},
                 {0, Avance, {9, 5, 5}},      {1, Recule, {9, 5, 5}},      {1, PremierPlan, {9, 10, 5}},
                 {1, ArrierePlan, {9, 5, 5}}, {2, ArrierePlan, {9, 5, 4}}, {0, PremierPlan, {9, 5, 5}}};
    constexpr std::array<int32_t, 3> kAsTheyWere{9, 5, 5};
    for (const auto& c : cases) {
        Drawings d(floating(kShape, 9) + floating(kShape, 5) + floating(kShape, 5) + pictureRun("old"));
        d.handle(c.object)->ChangeOrdre(c.change);
        for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(d.at(i).nGetEntier(OrdrePile), c.orders[i]) << &c - cases;
        // Only a change is a step to undo.
        EXPECT_EQ(d.steps(), c.orders == kAsTheyWere ? 0u : 1u) << &c - cases;
    }
    // Behind one with the file's lowest order: the others go up, keeping their own order. A VML shape has none: it
    // stays behind them, and a change of its own is no step.
    Drawings d(R"(<w:r><w:pict><v:shape style="position:absolute;z-index:1;width:10pt"/></w:pict></w:r>)" +
               floating(kShape, 2) + floating(kShape, 3) + floating(kShape, 2));
    ASSERT_EQ(d.at().nGetEntier(Habillage), static_cast<int32_t>(EModeHabillage::DevantTexte));
    const auto orders = [&] {
        return std::array{d.at(1).nGetEntier(OrdrePile), d.at(2).nGetEntier(OrdrePile), d.at(3).nGetEntier(OrdrePile)};
    };
    d.handle(3)->ChangeOrdre(ArrierePlan);
    EXPECT_EQ(orders(), (std::array{3, 4, 2}));
    d.handle(3)->ChangeOrdre(ArrierePlan);
    EXPECT_EQ(orders(), (std::array{3, 4, 2}));
    for (const EChangementOrdre change : {Avance, PremierPlan}) d.handle(0)->ChangeOrdre(change);
    EXPECT_EQ(orders(), (std::array{3, 4, 2}));
    EXPECT_EQ(d.steps(), 1u);
    d.document->Annulation().Annule();
    EXPECT_EQ(orders(), (std::array{2, 3, 2}));
    // An unknown change is refused even where nothing would move: for an object alone, or in line with the text.
    for (const std::string& content : {floating(), pictureRun("old")}) {
        Drawings d(content);
        CXError error;
        ChangeOrdre(d.at(), static_cast<EChangementOrdre>(5), &error);
        EXPECT_EQ(error.eGetCode(), EErreur::ValeurInvalide) << content;
    }
}

struct ScriptedEditor final : CObjetRefCompte<IEditeurImage> {
    EStatutEditionImage status = EStatutEditionImage::Succes;
    std::u16string file;
    int32_t widthSeen = 0;

    EStatutEditionImage veEdite(IImagePNT& image, void*, const CXRect&, EGenreImageEditee& kind, CXString& saved,
                                CXError*) override {
        widthSeen = image.vnGetLargeur();
        kind = EGenreImageEditee::Photo;
        saved = CXString(file);
        return status;
    }
};

TEST(DrawingHandle, EmbedsWhatThePictureEditorMade) {
    Drawings d(pictureRun("old"));
    EXPECT_EQ(d.handle()->EditeImage(nullptr, {}, nullptr), EStatutEditionImage::Abandon);

    const auto editor = Cree<ScriptedEditor>();
    const ReplacedComponent<IEditeurImage> replaced(editor);
    const auto media = [&] { return Saved(*d.document->pclGetPaquet()).names; };
    const auto before = media();
    expectOneExactStep(*d.document, [&] { d.handle()->EditeImage(nullptr, {}, nullptr); });
    EXPECT_EQ(editor->widthSeen, 96);
    EXPECT_THAT(media(), testing::Contains(testing::EndsWith(".jpeg")));
    d.document->Annulation().Annule();
    EXPECT_EQ(media(), before);

    editor->status = EStatutEditionImage::Abandon;
    EXPECT_EQ(d.handle()->EditeImage(nullptr, {}, nullptr), EStatutEditionImage::Abandon);
    EXPECT_EQ(d.steps(), 0u);

    // An edit that a listener asks for while a step is under way is refused, and says so rather than succeed.
    editor->status = EStatutEditionImage::Succes;
    std::optional<std::pair<EStatutEditionImage, EErreur>> answer;
    const auto asking = d.document->Centre().modifications.Abonne([&](const auto&) {
        if (answer) return;
        CXError error;
        const EStatutEditionImage status = d.handle()->EditeImage(nullptr, {}, &error);
        answer.emplace(status, error.eGetCode());
    });
    d.handle()->SetHabillage(static_cast<uint32_t>(EModeHabillage::Carre));
    EXPECT_EQ(answer, std::pair(EStatutEditionImage::Echec, EErreur::OperationImpossible));
    EXPECT_EQ(d.steps(), 1u);
    EXPECT_EQ(media(), before);
}

// The edited picture is encoded as the kind of picture that the editor names asks: a bitmap of 24 bits a pixel, a photo
// of the best quality, or a palette of 256 colours, at 72 dots an inch.
TEST(DrawingHandle, EncodesTheEditedPictureAsTheEditorsKindAsks) {
    struct KindEditor final : CObjetRefCompte<IEditeurImage> {
        EGenreImageEditee kind{};
        STOptionsEncodage asked;
        CXBuffer expected;

        EStatutEditionImage veEdite(IImagePNT& image, void*, const CXRect&, EGenreImageEditee& answered, CXString&,
                                    CXError*) override {
            answered = kind;
            image.vbEncode(asked, expected, nullptr);
            return EStatutEditionImage::Succes;
        }
    };
    const struct {
        EGenreImageEditee kind;
        STOptionsEncodage options;
    } cases[] = {
        {EGenreImageEditee::Bitmap, {.format = EFormatImage::Bmp, .resolution = 72, .parametreFormat = 24}},
        {EGenreImageEditee::Photo, {.format = EFormatImage::Jpeg, .resolution = 72, .parametreFormat = 100}},
        {EGenreImageEditee::Palette, {.format = EFormatImage::Png, .resolution = 72, .parametreFormat = 256}},
        {static_cast<EGenreImageEditee>(1), {.format = EFormatImage::Png, .resolution = 72}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<uint32_t>(c.kind));
        Drawings d(pictureRun("old"));
        const auto editor = Cree<KindEditor>();
        editor->kind = c.kind;
        editor->asked = c.options;
        const ReplacedComponent<IEditeurImage> replaced(editor);
        const auto before = Saved(*d.document->pclGetPaquet()).names;
        ASSERT_EQ(d.handle()->EditeImage(nullptr, {}, nullptr), EStatutEditionImage::Succes);
        ASSERT_FALSE(editor->expected.Vue().empty());
        const Saved edited(*d.document->pclGetPaquet());
        std::vector<std::string> added;
        for (const std::string& name : edited.names)
            if (std::ranges::find(before, name) == before.end() && name.starts_with("word/media/"))
                added.push_back(name);
        ASSERT_EQ(added.size(), 1u);
        EXPECT_EQ(edited.entries.at(added[0]), std::string(reinterpret_cast<const char*>(editor->expected.Vue().data()),
                                                           editor->expected.Vue().size()));
    }
}

TEST(DrawingHandle, TakesInAPictureThatTheEditorSavedInAFile) {
    Drawings d(pictureRun("old"));
    const TemporaryFolder folder;
    const auto editor = Cree<ScriptedEditor>();
    const ReplacedComponent<IEditeurImage> replaced(editor);
    CTableauModifications changes;
    const auto listening = d.document->Centre().modifications.Abonne([&](const auto& list) { changes = list; });
    const auto media = [&] { return Saved(*d.document->pclGetPaquet()).names; };
    const auto before = media();

    editor->file = (folder.path() / "edited.png").u16string();
    EXPECT_EQ(d.handle()->EditeImage(nullptr, {}, nullptr), EStatutEditionImage::Echec);
    EXPECT_EQ(d.steps(), 0u);
    // What the editor saved: a picture of another size.
    CXBuffer png;
    piGetImagePeripherique(*piCreePeripheriqueDessin({48, 24}, EGenrePeripherique::Image))
        ->vbEncode({.resolution = 96}, png, nullptr);
    ASSERT_TRUE(bEcritFichierEntier(png.Vue(), editor->file));
    // An embedded picture would keep what it was: the edit is taken into the document, as one step, in the file's own
    // bytes, not encoded again as the photo that the editor calls it.
    expectOneExactStep(*d.document,
                       [&] { EXPECT_EQ(d.handle()->EditeImage(nullptr, {}, nullptr), EStatutEditionImage::Succes); });
    const Saved edited(*d.document->pclGetPaquet());
    ASSERT_THAT(edited.names, testing::Contains("word/media/image1.png"));
    EXPECT_EQ(edited.entries.at("word/media/image1.png"),
              std::string(reinterpret_cast<const char*>(png.Vue().data()), png.Vue().size()));
    d.document->Annulation().Annule();
    EXPECT_EQ(media(), before);

    // One linked to another file is embedded too, rather than linked to what may be the editor's own copy; undo links
    // it again.
    const std::u16string other = (folder.path() / "other.png").u16string();
    ASSERT_TRUE(bEcritFichierEntier(pngBytes().Vue(), other));
    ASSERT_TRUE(d.at().SetPropriete(Image, CValeurVM::Texte(other)));
    expectOneExactStep(*d.document,
                       [&] { EXPECT_EQ(d.handle()->EditeImage(nullptr, {}, nullptr), EStatutEditionImage::Succes); });
    EXPECT_TRUE(bEstImageEnMemoire(d.at().GetPropriete(Image)));
    d.document->Annulation().Annule();
    EXPECT_TRUE(bCheminsEgaux(d.at().GetPropriete(Image).sEnChaine().Vue(), other));

    // One that stands for the file itself shows the edit once it is read again. An edit that a listener asks for while
    // that is posted is refused, as while a step's changes are.
    ASSERT_TRUE(d.at().SetPropriete(Image, CValeurVM::Texte(editor->file)));
    const size_t steps = d.steps();
    changes.clear();
    bool armed = true;
    bool recorded = false;
    const auto asking = d.document->Centre().modifications.Abonne([&](const auto&) {
        if (std::exchange(armed, false)) recorded = bEnregistre<CCommandeRemplacePlage>(*d.document, u"X", 0, 0, 0);
    });
    EXPECT_EQ(d.handle()->EditeImage(nullptr, {}, nullptr), EStatutEditionImage::Succes);
    EXPECT_FALSE(armed);
    EXPECT_FALSE(recorded);
    EXPECT_EQ(d.steps(), steps);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].nature, ENatureModification::Image);
}

}  // namespace
}  // namespace zo::test
