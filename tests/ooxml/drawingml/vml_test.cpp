// tests/ooxml/drawingml/vml_test.cpp: VML shapes, their pictures and their text boxes.
#include <functional>

#include "ooxml/drawingml/colours/rgba.h"
#include "ooxml/drawingml/fills/shape_description.h"
#include "ooxml/drawingml/objects/image_description.h"
#include "ooxml/drawingml/vml/vml_shape.h"
#include "tests/ooxml/drawingml/drawing_fixture.h"

namespace zo::test {
namespace {

using testing::HasSubstr;
using Shape = Parsed<CElementV_shape>;
using enum EModeHabillage;

// Wraps the given style and child markup in a v:shape and parses it. The style goes into the
// attribute unescaped, so it may not contain a double quote. The attribute is written even for an
// empty style, which makes styled("") a shape with style="".
Shape styled(const std::string& style, const std::string& content = "") {
    return Shape(R"(<v:shape style=")" + style + R"(">)" + content + "</v:shape>");
}

TEST(Vml, IsWrittenAndClonedWhole) {
    // The comparison is on the exact text, so attribute order, the empty o:title and the fill
    // colour of an unfilled shape must all survive reading and writing.
    const std::string object =
        R"(<w:object w:dxaOrig="1"><v:shapetype id="t"/><v:shape id="s" style="width:1pt;height:2pt" stroked="f" )"
        R"(filled="f" fillcolor="red" strokecolor="blue" strokeweight="2pt" type="#t"><v:fill/>)"
        R"(<v:imagedata r:id="rId1" id="own" o:title=""/><v:textbox inset="0,0" id="b" style="a:b">)"
        R"(<w:txbxContent><w:p/></w:txbxContent></v:textbox><w10:wrap type="tight" side="left" anchorx="page" )"
        R"(anchory="line"/></v:shape><o:OLEObject ShapeID="s"/></w:object>)";
    EXPECT_EQ(rewritten<CElementW_object>(object), object);
    // A picture keeps the attributes that later versions put on it, such as the id of its anchor.
    const std::string picture = R"(<w:pict w14:anchorId="0F39356C"><v:shapetype id="t"/><v:rect style=""/></w:pict>)";
    EXPECT_EQ(rewritten<CElementW_pict>(picture), picture);
}

// The picture's relationship is named by the id's local name, whatever prefix the file gives it, and is written back
// as r:id. An id without a namespace is the element's own, and stays beside it, as does one in another namespace beside
// an r:id.
TEST(Vml, FindsItsPictureByAnIdWithAnyPrefix) {
    const std::string rels = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // Each pair holds the id attributes as read and the element as written. In the last two cases
    // r:id wins in either order and w:id is kept after it, so the choice does not depend on which
    // attribute comes first.
    const std::pair<std::string, std::string> cases[] = {
        {R"(r:id="p")", R"(<v:imagedata r:id="p" o:title=""/>)"},
        {R"(xmlns:rel=")" + rels + R"(" rel:id="p")", R"(<v:imagedata r:id="p" o:title=""/>)"},
        {R"(w:id="p")", R"(<v:imagedata r:id="p" o:title=""/>)"},
        {R"(id="own" w:id="p")", R"(<v:imagedata r:id="p" id="own" o:title=""/>)"},
        {R"(r:id="p" w:id="q")", R"(<v:imagedata r:id="p" w:id="q" o:title=""/>)"},
        {R"(w:id="q" r:id="p")", R"(<v:imagedata r:id="p" w:id="q" o:title=""/>)"},
    };
    // Built with an explicit length, because the PNG bytes may include zeros that would end a C
    // string.
    const std::string png(reinterpret_cast<const char*>(pngBytes().data()), pngBytes().size());
    for (const auto& [id, written] : cases) {
        // The package relates "p" alone to the picture. Taking "q" or "own" for the relationship
        // would find no image, so the byte comparison below also proves which id was chosen.
        const Ref<CPaquetDocx> package =
            Docx("<w:p><w:r><w:pict><v:shape><v:imagedata " + id + R"( o:title=""/></v:shape></w:pict></w:r></w:p>)")
                .entry("word/media/p.png", png)
                .relate("word/document.xml", "image", "media/p.png", "p")
                .open();
        DrawingEvents seen;
        package->nAccepteVisiteurDocument(&seen);
        // An assertion rather than an expectation, since the next line indexes the first object
        // and must not run on an empty list.
        ASSERT_EQ(seen.objects.size(), 1u) << id;
        EXPECT_EQ(CDescriptionImage(*seen.objects[0]).image.EnBuffer(), pngBytes()) << id;
        EXPECT_THAT(Saved(*package)["word/document.xml"], HasSubstr(written)) << id;
    }
}

TEST(Vml, TruthValuesAreWrittenInVMLsOwnSpelling) {
    // Case is ignored, and a word that is not recognised counts as false: "on" is written back as
    // "f".
    const std::pair<const char*, const char*> cases[] = {{"f", "f"}, {"false", "f"}, {"0", "f"}, {"on", "f"},
                                                         {"T", "t"}, {"TRUE", "t"},  {"1", "t"}};
    for (const auto& [read, written] : cases) {
        EXPECT_EQ(rewritten<CElementV_shape>(std::string(R"(<v:shape stroked=")") + read + R"("/>)"),
                  std::string(R"(<v:shape stroked=")") + written + R"("/>)")
            << read;
    }
}

TEST(Vml, WritesBackOnlyTheAttributesItRead) {
    // An absent attribute and one that is present but empty or at its default are different things
    // here: each must come back as it was, so the reader has to remember presence as well as
    // value.
    const char* cases[] = {
        "<v:shape/>",
        R"(<v:shape style=""/>)",
        // A shape's own value prevails over its type's, the default too.
        R"(<v:shape stroked="t" filled="t" type="#t"/>)",
        "<v:shape><v:textbox/></v:shape>",
        R"(<v:shape><v:textbox style=""/></v:shape>)",
        R"(<v:shape><w10:wrap anchorx="page" anchory="margin"/></v:shape>)",
        R"(<v:shape><w10:wrap side="left"/></v:shape>)",
    };
    for (const char* xml : cases) EXPECT_EQ(rewritten<CElementV_shape>(xml), xml);
    EXPECT_EQ(rewritten<CElementV_rect>("<v:rect/>"), "<v:rect/>");

    // A wrap element without a type leaves the decision to the z-index, here negative and so
    // behind the text. A missing side reads as both sides.
    const Shape anchored(R"(<v:shape style="z-index:-3"><w10:wrap anchorx="page"/></v:shape>)");
    EXPECT_EQ(std::pair(anchored->nGetModeHabillage(), anchored->nGetCoteHabillage()),
              std::pair(DerriereTexte, ECoteHabillage::LesDeux));
    // Changing the mode reuses the wrap element already there: it gains a type, keeps anchorx, and
    // gets no side attribute since it had none.
    anchored->SetModeHabillage(Carre);
    EXPECT_THAT(anchored.xml(), HasSubstr(R"(<w10:wrap type="square" anchorx="page"/>)"));
}

TEST(Vml, TheStyleGivesThePlace) {
    const Shape shape = styled(
        "WIDTH:2.54cm; height:2;margin-left:-1cm;mso-wrap-distance-top:3mm;"
        "mso-position-vertical-relative:top-margin-area;mso-position-horizontal:center");
    // Lengths are in thousandths of a millimetre: 2.54cm is 25400, and a style length without a
    // unit counts as millimetres, so height:2 is 2000. Size replaces the right and bottom edges,
    // giving 1 + 25400 and 2 + 2000. The corner stays at 1, 2 because the -1cm margin is reported
    // as an offset instead.
    EXPECT_EQ(shape->GetRectangleForme({1, 2, 3, 4}), (CXRect{1, 2, 25401, 2002}));
    EXPECT_EQ(std::tuple(shape->nGetDecalageH(), shape->nGetDecalageV(), shape->nGetDistanceHaut()),
              std::tuple(-10000, 0, 3000));
    // No horizontal reference is given, so the column is assumed; likewise the vertical alignment,
    // which is not given, is absolute.
    EXPECT_EQ(std::pair(shape->nGetReferenceH(), shape->nGetAlignementH()),
              std::pair(EReferenceH::Colonne, EAlignementH::Centre));
    EXPECT_EQ(std::pair(shape->nGetReferenceV(), shape->nGetAlignementV()),
              std::pair(EReferenceV::MargeHaute, EAlignementV::Absolu));
    // Without a width or height the rectangle passed in comes back unchanged, so the caller's
    // values serve as the defaults.
    EXPECT_EQ(styled("")->GetRectangleForme({1, 2, 3, 4}), (CXRect{1, 2, 3, 4}));
    EXPECT_EQ(std::pair(styled("")->nGetReferenceH(), styled("")->nGetReferenceV()),
              std::pair(EReferenceH::Colonne, EReferenceV::Paragraphe))
        << "to the text";
    // CSS pixels, at 96 to the inch.
    EXPECT_EQ(styled("width:96px;height:48px")->GetRectangleForme({0, 0, 0, 0}), (CXRect{0, 0, 25400, 12700}));
    // Its words are CSS keywords, which ignore case as its names do.
    const Shape spelled = styled(
        "mso-position-horizontal-relative:Page;MSO-POSITION-HORIZONTAL:RIGHT;"
        "mso-position-vertical-relative:Line;mso-position-vertical:Bottom");
    EXPECT_EQ(std::tuple(spelled->nGetReferenceH(), spelled->nGetAlignementH(), spelled->nGetReferenceV(),
                         spelled->nGetAlignementV()),
              std::tuple(EReferenceH::Page, EAlignementH::Droite, EReferenceV::Ligne, EAlignementV::Bas));
}

// Checks one getter and setter pair through the IObjetDessin interface: the set value must show in
// the XML, and setting the former value must undo it. The written text is matched as a fragment,
// so callers may leave out the start of a property name.
template <class Value>
void expectSetAndUndone(Value (IObjetDessin::*get)() const, void (IObjetDessin::*set)(Value), Value value,
                        const std::string& written) {
    const Shape shape = styled("");
    IObjetDessin& object = *shape;
    const Value before = (object.*get)();
    (object.*set)(value);
    EXPECT_THAT(shape.xml(), HasSubstr(written));
    // Guards the test itself: if the value equalled the default, the undo check below would pass
    // without proving anything.
    EXPECT_NE((object.*get)(), before) << written;
    (object.*set)(before);
    // Reads from a freshly parsed copy, so the undo must hold in the saved XML and not just in the
    // object's memory.
    EXPECT_EQ((*Shape(shape.xml()).*get)(), before) << written;
}

TEST(Vml, EverySetterIsUndoneByTheFormerValue) {
    using O = IObjetDessin;
    // 1000 thousandths of a millimetre times 0.002835 is about 2.835 points, written with two
    // decimals as 2.83.
    expectSetAndUndone(&O::nGetLargeur, &O::SetLargeur, 1000, "width:2.83pt");
    // By the factor in single precision, which is a little under 0.002835.
    expectSetAndUndone(&O::nGetLargeur, &O::SetLargeur, 25000, "width:70.87pt");
    expectSetAndUndone(&O::nGetHauteur, &O::SetHauteur, 2000, "height:5.67pt");
    expectSetAndUndone(&O::nGetDecalageH, &O::SetDecalageH, -2000, "margin-left:-5.67pt");
    expectSetAndUndone(&O::nGetDecalageV, &O::SetDecalageV, 2000, "margin-top:5.67pt");
    expectSetAndUndone(&O::nGetAlignementH, &O::SetAlignementH, EAlignementH::Gauche, "horizontal:left");
    expectSetAndUndone(&O::nGetAlignementV, &O::SetAlignementV, EAlignementV::Bas, "vertical:bottom");
    expectSetAndUndone(&O::nGetReferenceH, &O::SetReferenceH, EReferenceH::Caractere, "horizontal-relative:char");
    expectSetAndUndone(&O::nGetReferenceV, &O::SetReferenceV, EReferenceV::Ligne, "vertical-relative:line");
    // This one setter writes in two places, the style and a w10:wrap child. The former value is
    // EnLigne, so undoing it must leave markup that reads as in line again.
    expectSetAndUndone(&O::nGetModeHabillage, &O::SetModeHabillage, DerriereTexte,
                       R"("position:absolute;z-index:-251658752"><w10:wrap type="none" side="both"/>)");
}

TEST(Vml, IsBehindTheTextOnlyWhenItsWrapModeSaysSo) {
    // Without a wrap type, only a negative z-index puts it behind: 0 is in front, as any other order.
    const std::pair<const char*, EModeHabillage> cases[] = {
        {"", EnLigne}, {"z-index:-5", DerriereTexte}, {"z-index:0", DevantTexte}, {"z-index:5", DevantTexte}};
    for (const auto& [style, mode] : cases) {
        EXPECT_EQ(styled(style)->nGetModeHabillage(), mode) << style;
        EXPECT_EQ(styled(style)->bDerriereTexte(), mode == DerriereTexte) << style;
    }
    // An explicit wrap type prevails over the z-index, even a negative one.
    EXPECT_FALSE(styled("z-index:-5", R"(<w10:wrap type="square"/>)")->bDerriereTexte());
}

TEST(Vml, TheWrapTellsTheSideOfTheText) {
    // An unknown side such as "middle" falls back to both sides.
    const std::pair<const char*, ECoteHabillage> cases[] = {{"both", ECoteHabillage::LesDeux},
                                                            {"left", ECoteHabillage::Gauche},
                                                            {"right", ECoteHabillage::Droite},
                                                            {"largest", ECoteHabillage::PlusLarge},
                                                            {"middle", ECoteHabillage::LesDeux}};
    for (const auto& [side, expected] : cases) {
        const Shape shape = styled("", std::string(R"(<w10:wrap type="square" side=")") + side + R"("/>)");
        EXPECT_EQ(shape->nGetCoteHabillage(), expected) << side;
    }
}

TEST(Vml, AnyWrapModeFollowsAnyOtherThroughASave) {
    // Covers each ordered pair, a mode followed by itself included.
    const EModeHabillage modes[] = {EnLigne, Carre, Rapproche, AuTravers, HautEtBas, DerriereTexte, DevantTexte};
    for (const EModeHabillage first : modes) {
        for (const EModeHabillage second : modes) {
            const Shape shape = styled("");
            shape->SetModeHabillage(first);
            shape->SetModeHabillage(second);
            // The mode is read from a new parse, so anything the first mode left behind, such as
            // the negative z-index of DerriereTexte, would show here if it swayed the second.
            EXPECT_EQ(Shape(shape.xml())->nGetModeHabillage(), second) << shape.xml();
        }
    }
}

// Other readers lay a shape out in the line unless its style places it: a wrap or a z-index alone does not.
TEST(Vml, IsPlacedByItsStyleWhileItIsNotInLine) {
    const EModeHabillage modes[] = {EnLigne, Carre, Rapproche, AuTravers, HautEtBas, DerriereTexte, DevantTexte};
    // The first start has no position, so a placed mode must add one. The second is already
    // absolute, so going back in line must take it away.
    for (const std::string start : {"width:10pt", "position:absolute;width:10pt;z-index:5"}) {
        for (const EModeHabillage mode : modes) {
            const Shape shape = styled(start);
            shape->SetModeHabillage(mode);
            const bool placed = shape.xml().find("position:absolute") != std::string::npos;
            EXPECT_EQ(placed, mode != EnLigne) << start << " " << shape.xml();
        }
    }
    // In-line mode takes away absolute positioning but must leave another position value as it
    // found it.
    const Shape relative = styled("position:relative");
    relative->SetModeHabillage(EnLigne);
    EXPECT_THAT(relative.xml(), HasSubstr("position:relative"));
}

TEST(Vml, InsetsAreReadSetAndUndone) {
    // Sides run left, top, right, bottom. With no text box each is 2540, while an empty text box
    // gives 1270 above and below. Once an inset is given, the sides it omits are 0 rather than the
    // default. Numbers without a unit are millimetres, and 5pt, about 1763.9, is cut to 1763.
    const std::pair<std::string, std::array<int32_t, 4>> cases[] = {
        {"", {2540, 2540, 2540, 2540}},
        {"<v:textbox/>", {2540, 1270, 2540, 1270}},
        {R"(<v:textbox inset="1,2,3mm,2.54cm"/>)", {1000, 2000, 3000, 25400}},
        {R"(<v:textbox inset="5pt"/>)", {1763, 0, 0, 0}},
    };
    // The array order must match the numeric values of EMargeTexte, because the loop below uses
    // one index both as the enumerator and as the position in the array.
    const auto insets = [](const Shape& shape) {
        using enum EMargeTexte;
        return std::array{shape->nGetMarge(Gauche), shape->nGetMarge(Haut), shape->nGetMarge(Droite),
                          shape->nGetMarge(Bas)};
    };
    for (const auto& [box, expected] : cases) {
        for (uint32_t side = 0; side < 4; ++side) {
            const Shape shape = styled("", box);
            const std::string before = shape.xml();
            EXPECT_EQ(insets(shape), expected) << box;
            // The returned record holds what is needed to put the former state back. Restoring
            // must give the identical XML, which includes removing a text box or an inset that the
            // change had to create.
            const Ref<IRestauration> record = shape->SetMarge(EMargeTexte{side}, 1001);
            // Just the changed side is compared, since the others can move too: creating a text
            // box takes the bottom margin from 2540 to 1270, as the inset below shows.
            EXPECT_EQ(insets(shape)[side], 1001) << box;
            record->Restaure();
            EXPECT_EQ(shape.xml(), before);
        }
    }
    const Shape shape = styled("");
    shape->SetMarge(EMargeTexte::Haut, 2000);
    // Setting one side writes all four, the untouched ones at the defaults of a text box. Each is
    // given in millimetres with its unit spelled out.
    EXPECT_THAT(shape.xml(), HasSubstr(R"(inset="2.540000mm,2.000000mm,2.540000mm,1.270000mm")"));

    // A v:rect does not take its margins from the inset: it reports 1270 despite the 0 and
    // declines the change by returning an empty record. It does read the fit from its text box's
    // style.
    const Parsed<CElementV_rect> rect(
        R"(<v:rect><v:textbox inset="0,0,0,0" style="mso-fit-shape-to-text:t"/></v:rect>)");
    EXPECT_FALSE(rect->SetMarge(EMargeTexte::Haut, 1));
    EXPECT_EQ(rect->nGetMarge(EMargeTexte::Haut), 1270);
    EXPECT_TRUE(rect->bAjusteFormeAuTexte());
    for (const auto& [fit, expected] : {std::pair("True", true), {"1", true}, {"f", false}, {"", false}}) {
        const Shape fitted = styled("", std::string(R"(<v:textbox style="mso-fit-shape-to-text:)") + fit + R"("/>)");
        EXPECT_EQ(fitted->bAjusteFormeAuTexte(), expected) << fit;
    }
}

TEST(Vml, Colours) {
    // Colours are stored with blue in the high byte, so #4f81bd becomes 0xBD814F. The three-digit
    // form doubles each digit, making #fc0 the same as #ffcc00. A bracketed index after the colour
    // is ignored. Names are matched with their case, so "Red" is unknown and gives 0, as does
    // empty text.
    const std::pair<std::string_view, CCouleur> cases[] = {
        {"#FF0000", 0x0000FF},
        {"red", 0x0000FF},
        {"green", 0x008000},
        {"white [3201]", 0xFFFFFF},
        {"#4f81bd [3204]", 0xBD814F},
        {"#fc0", 0x00CCFF},
        {"window", 0xFFFFFF},
        {"Red", 0},
        {"", 0},
    };
    for (const auto& [text, colour] : cases) EXPECT_EQ(LitCouleurVML(text), STCouleurRVBA::De(colour)) << text;
}

TEST(Vml, LineWidthsAreInEmuWithoutAUnit) {
    // There are 36 EMU to a thousandth of a millimetre, so 36000 reads as 1000. An empty weight
    // takes the default of 353, which differs from an explicit 1pt: that is 352.78 cut to 352.
    const std::pair<const char*, int32_t> cases[] = {{"", 353}, {"36000", 1000}, {"1pt", 352}, {"2mm", 2000}};
    for (const auto& [weight, microns] : cases) {
        const Shape shape(std::string(R"(<v:shape strokeweight=")") + weight + R"("/>)");
        EXPECT_EQ(shape->nGetEpaisseurTrait(), microns) << weight;
    }
}

TEST(Vml, IsDrawnAsATurnedRectangle) {
    const Shape shape(R"(<v:shape style="rotation:90" strokecolor="blue" strokeweight="1.5pt" filled="f"/>)");
    STDescTrait description;
    // The size passed in is that of the unturned shape; a quarter turn makes 100 by 50 into 50 by
    // 100.
    shape->piGetFormeDessin()->ConstruitDessin(description, {100, 50});
    ASSERT_EQ(description.sousChemins.size(), 1u);
    EXPECT_EQ(description.sousChemins[0].remplissage, EModeRemplissageChemin::Aucun);
    EXPECT_EQ(ArrondiRectangle(description.sousChemins[0].chemin.GetRectangleEnglobant()),
              (CRectangle2D{0, 0, 50, 100}));
    // Blue, with the blue component in the high byte.
    EXPECT_EQ(description.stylo.couleur, 0xFF0000u);
    // At 96 pixels to the inch, 1.5 points make 2 pixels. The tolerance allows for the rounding of
    // the stored width.
    EXPECT_NEAR(description.stylo.dGetEpaisseur(), 2, 0.01);
    EXPECT_EQ(description.brosse.couleur, kCouleurBlanche);
    // Whichever way it turns, it is moved back to touch both axes.
    for (const auto& [rotation, box] :
         {std::pair{"180", CRectangle2D{0, 0, 100, 50}}, std::pair{"-90", CRectangle2D{0, 0, 50, 100}}}) {
        STDescTrait turned;
        Shape(std::string(R"(<v:shape style="rotation:)") + rotation + R"("/>)")->ConstruitDessin(turned, {100, 50});
        EXPECT_EQ(ArrondiRectangle(turned.sousChemins.at(0).chemin.GetRectangleEnglobant()), box) << rotation;
    }
    // These numbers overflow a double. The rotation must then be dropped, because an infinite
    // angle would turn the corners into values that are not numbers.
    for (const char* rotation : {"1e400", "-1e400deg", "1e400turn"}) {
        STDescTrait unturned;
        Shape(std::string(R"(<v:shape style="rotation:)") + rotation + R"("/>)")->ConstruitDessin(unturned, {100, 50});
        EXPECT_EQ(ArrondiRectangle(unturned.sousChemins.at(0).chemin.GetRectangleEnglobant()),
                  (CRectangle2D{0, 0, 100, 50}))
            << rotation << " is too large to be an angle";
    }
    // With neither a line nor a fill there is nothing to draw, so the shape offers no drawing form
    // and callers must test the pointer.
    EXPECT_FALSE(Shape(R"(<v:shape stroked="f" filled="f"/>)")->piGetFormeDessin());
    EXPECT_FALSE(Shape(R"(<v:shape fillcolor="silver"><v:textpath string="DRAFT"/></v:shape>)")->piGetFormeDessin())
        << "a watermark's word is not a box";
    EXPECT_TRUE(Shape(R"(<v:shape><x:textpath xmlns:x="urn:x"/></v:shape>)")->piGetFormeDessin())
        << "only VML's own text path";
}

TEST(Vml, IsOneElementSeenAsADrawingObjectAndAsATextShape) {
    const RunWith run("<w:pict><v:shape/></w:pict>");
    // The two references are views of the same XML element. The drawing object leads to the text
    // shape, but the text shape does not lead back: its pclEnObjetDessin is null. The element
    // names the drawing object as its model interface.
    IObjetDessin& object = run.object();
    IFormeTexte& shape = *object.pclEnFormeTexte();
    EXPECT_EQ(object.pclEnObjetDessin(), &object);
    EXPECT_EQ(shape.pclEnFormeTexte(), &shape);
    EXPECT_EQ(shape.pclEnObjetDessin(), nullptr);
    EXPECT_EQ(shape.pclGetElement(), object.pclGetElement());
    EXPECT_EQ(object.pclGetElement()->pclGetInterfaceModele(), &object);
    // The casts give both entries one type, as the list needs, and select the node base of each
    // interface, so both views are checked for not posing as text, hyperlink or bookmark.
    for (INoeudDocument* node : {static_cast<INoeudDocument*>(&object), static_cast<INoeudDocument*>(&shape)}) {
        EXPECT_EQ(node->pclEnTexte(), nullptr);
        EXPECT_EQ(node->pclEnHyperlien(), nullptr);
        EXPECT_EQ(node->pclEnSignet(), nullptr);
    }
}

TEST(Vml, IsADrawingObjectAndAShapeWithAPicture) {
    const RunWith run(
        "<w:pict><v:shape><v:textbox><w:txbxContent><w:p/></w:txbxContent></v:textbox></v:shape></w:pict>");
    // There is one p, for the paragraph that holds the run. The paragraph inside the text box is
    // not part of this walk and is reached through VisiteContenuTexte below.
    EXPECT_EQ(run.seen.events, "pDS");
    DrawingEvents text;
    run.object().pclEnFormeTexte()->VisiteContenuTexte(text);
    EXPECT_EQ(text.events, "p");
    // A visitor that stops in the text stops the walk of the shape, which says so.
    DrawingEvents stopping;
    // The visitor gives its answer when it meets the event with this letter, here the paragraph in
    // the text box.
    stopping.letter = 'p';
    stopping.answer = EVisite::Arrete;
    EXPECT_EQ(run.object().pclEnFormeTexte()->VisiteContenuTexte(stopping), EVisite::Arrete);

    // The shape has no picture at first, so this also covers adding one. The description must then
    // give both the text shape and the same bytes.
    run.object().bSetImage(CValeurVM::BufferPartage(pngBytes()));
    const CDescriptionImage description(run.object());
    EXPECT_EQ(description.piGetFormeSeule(), run.object().pclEnFormeTexte());
    EXPECT_EQ(description.image.EnBuffer(), pngBytes());

    // A picture can also be given as a path. It replaces the bytes set before and is reported as
    // text, so the description has not turned it into image data.
    run.object().bSetImage(CValeurVM::Texte(u"/pictures/a.png"));
    EXPECT_TRUE(CDescriptionImage(run.object()).image.bEstTexte());
}

}  // namespace
}  // namespace zo::test
