// tests/diagram/drawing/rendering_test.cpp: diagrams and elements as pages, pictures and vector drawings.
#include "diagram/drawing/rendering.h"

#include "abi/painting/image_object.h"
#include "diagram/drawing/diagram_drawing.h"
#include "diagram/model/library.h"
#include "diagram/shapes/rectangle.h"
#include "graphics/painting/framed_rectangle.h"
#include "host/vm/machine.h"
#include "runtime/text/encoding.h"
#include "tests/diagram/drawing/drawing_support.h"
#include "tests/diagram/recording_editor.h"
#include "tests/support/replaced_component.h"

namespace zo::test {
namespace {

class Rendering : public testing::Test {
protected:
    static Ref<IImagePNT> pictureOf(const Ref<IElementVM>& object) {
        return object->vpiGetBase()->vpiImage()->vpiGetImage();
    }
    CDiagRectangle& putBlock(const CRectF& box, CCouleur colour) {
        auto& block = put<CDiagRectangle>(diagram, box, colour);
        block.Bordure().trait.couleur = colour;
        return block;
    }
    /// The shapes that a page shows, without its background.
    std::vector<CRectF> shapesOnPage(int32_t page) {
        RecordingPainter painter;
        diagram.ImprimePage(painter, page);
        std::vector<CRectF> boxes;
        for (const PaintCall& call : painter.all("rectangle"))
            if (call.pen) boxes.push_back(call.box);
        return boxes;
    }

    CDiagramme diagram;
    CXError error;
    const STAppel call{&host::machine(), error};
};

TEST_F(Rendering, GivesTheContentAnEvenMargin) {
    putBlock({20, 50, 100, 100}, kRed);
    const Ref<IImagePNT> picture = pictureOf(piRendImage(diagram, call));
    EXPECT_EQ((CXSize{picture->vnGetLargeur(), picture->vnGetHauteur()}), (CXSize{200, 200}));
    const BitmapCanvas canvas(*picture);
    for (const int32_t inside : {50, 149}) EXPECT_EQ(canvas.at(inside, inside), kRed) << inside;
    for (const int32_t outside : {0, 49, 150, 199}) EXPECT_EQ(canvas.at(outside, outside), kCouleurBlanche) << outside;

    EXPECT_EQ(BitmapCanvas(*pictureOf(piRendImageSurFond(diagram, call, kBlue))).at(0, 0), kBlue);
    diagram.SetCouleurFondDiagramme(kCouleurTransparente);
    EXPECT_EQ(BitmapCanvas(*piRendBitmap(diagram, error)).ink(), (CXRect{50, 50, 150, 150}));
    EXPECT_NE(EnTexte(sRendDessin(diagram, error)).find("<svg"), std::string::npos);
}

// The margin is the larger of the content's two coordinates, and none when both are negative.
TEST_F(Rendering, AMarginIsTheContentsLargerCoordinate) {
    const struct {
        CRectF content;
        CXSize picture;
    } cases[] = {
        {{20, 50, 100, 100}, {200, 200}},
        {{-5, 10, 100, 100}, {120, 120}},
        {{-30, -10, 200, 100}, {200, 100}},
    };
    for (const auto& c : cases) {
        CDiagramme chart;
        put<CDiagRectangle>(chart, c.content, kRed);
        const Ref<IImagePNT> picture = piRendBitmap(chart, error);
        ASSERT_TRUE(picture);
        EXPECT_EQ((CXSize{picture->vnGetLargeur(), picture->vnGetHauteur()}), c.picture) << c.content.x;
    }
}

TEST_F(Rendering, ShowsFormattedTextAtOnce) {
    diagram.SetCouleurFondDiagramme(kCouleurTransparente);
    put<CDiagForme>(diagram, {0, 0, 200, 100}).Texte().ModifieTexteFormate("<b>HH</b>");
    const CXRect ink = BitmapCanvas(*piRendBitmap(diagram, error)).ink();
    EXPECT_NEAR((ink.gauche + ink.droite) / 2, 100, 2);
    EXPECT_NEAR((ink.haut + ink.bas) / 2, 50, 3);
}

TEST_F(Rendering, ReportsOnlyARefusedSize) {
    EXPECT_EQ(piRendBitmap(diagram, error)->vnGetLargeur(), 1);
    auto& huge = putBlock({0, 0, 1e12, 1e12}, kRed);
    {
        const ReplacedComponent<IMainPnt> absent(nullptr);
        EXPECT_FALSE(piRendImage(diagram, call));
        EXPECT_TRUE(sRendDessin(diagram, error).Vue().empty());
        EXPECT_FALSE(error.bEnErreur());
    }
    EXPECT_FALSE(piRendImage(diagram, call));
    EXPECT_EQ(error.eGetCode(), EErreur::ImageNonCreee);
    error.Reinitialise();
    EXPECT_TRUE(sRendDessin(diagram, error).Vue().empty());
    EXPECT_EQ(error.eGetCode(), EErreur::ImageNonCreee) << "a drawing too large to be made is no empty one";
    EXPECT_FALSE(pictureOf(pclDessineEnImage(huge, call, {1e12, 1e12})));
    EXPECT_FALSE(pclDessineEnImage(huge, call, {0, 10}));
}

TEST_F(Rendering, PrintsEachShapeOnThePagesThatItTouches) {
    putBlock({10, 10, 101, 101}, kRed);
    putBlock({1399, 899, 101, 101}, kRed);
    ASSERT_EQ(diagram.nGetNombrePagesImpression(), 2u);
    EXPECT_EQ(shapesOnPage(0), (std::vector<CRectF>{{10, 10, 100, 100}}));
    EXPECT_EQ(shapesOnPage(1), (std::vector<CRectF>{{605, 899, 100, 100}}));

    putBlock({-100, -50, 11, 11}, kRed);
    EXPECT_EQ(shapesOnPage(0).size(), 1u);
    diagram.MiseEnPage().taille = {};
    EXPECT_EQ(shapesOnPage(0), (std::vector<CRectF>{{110, 60, 100, 100}, {0, 0, 10, 10}}));
}

// A background covers its page up to the last pixel that the page touches; one of no colour is not drawn at all, on
// paper or on screen, and a child that its file leaves out of the drawing is not drawn either.
TEST_F(Rendering, DrawOnlyTheBackgroundAndChildrenThatAreShown) {
    diagram.MiseEnPage().taille = {1376, 1376};  // 5.2 units a side
    putBlock({1, 1, 3, 3}, kRed);
    auto& group = put<CDiagGroupe>(diagram, {0, 0, 4, 4});
    add(group, {3, 0, 1, 1}).motReserve = 0;
    const auto backgrounds = [](const RecordingPainter& painter) {
        std::vector<CRectF> boxes;
        for (const PaintCall& call : painter.all("rectangle"))
            if (!call.pen) boxes.push_back(call.box);
        return boxes;
    };
    RecordingPainter page;
    diagram.ImprimePage(page, 0);
    EXPECT_EQ(backgrounds(page), (std::vector<CRectF>{{0, 0, 6, 6}}));
    EXPECT_EQ(shapesOnPage(0), (std::vector<CRectF>{{1, 1, 2, 2}}));

    diagram.SetCouleurFondDiagramme(kCouleurTransparente);
    RecordingPainter paper, screen;
    diagram.ImprimePage(paper, 0);
    DessineDiagramme(diagram, {.peintre = screen, .rectangle = CRectF{0, 0, 50, 50}});
    EXPECT_TRUE(backgrounds(paper).empty());
    EXPECT_TRUE(backgrounds(screen).empty());
    EXPECT_EQ(screen.all("rectangle").size(), 1u);
}

TEST_F(Rendering, FitsAnElementIntoAThumbnail) {
    const struct {
        CRectF box;
        double margin;
        CXRect ink;
    } cases[] = {{{300, 70, 200, 100}, 10, {10, 30, 90, 70}},
                 {{-5, 0, 100, 200}, 0, {25, 0, 75, 100}},
                 {{0, 0, 200, 0}, 10, {10, 49, 90, 51}}};  // A straight line, as a level link, across the middle.
    for (const auto& c : cases) {
        const Ref<IElementVM> image = pclDessineEnImage(putBlock(c.box, kRed), call, {100, 100}, c.margin);
        ASSERT_TRUE(image) << c.box.hauteur;
        EXPECT_EQ(BitmapCanvas(*pictureOf(image)).ink(), c.ink);
    }
}

TEST_F(Rendering, RefusesAThumbnailMarginThatLeavesNoRoom) {
    auto& block = putBlock({0, 0, 200, 100}, kRed);
    const struct {
        CSizeF size;
        double margin;
    } cases[] = {{{100, 100}, 50},  {{100, 100}, 60},        {{200, 100}, 50},
                 {{100, 100}, NAN}, {{100, 100}, -INFINITY}, {{100, 100}, std::numeric_limits<double>::lowest()}};
    for (const auto& c : cases) {
        error.Reinitialise();
        EXPECT_FALSE(pclDessineEnImage(block, call, c.size, c.margin)) << c.margin;
        EXPECT_EQ(error.eGetCode(), EErreur::ValeurInvalide) << c.margin;
    }
    // Larger than the picture, the element is cut at its edges.
    error.Reinitialise();
    const auto picture = pictureOf(pclDessineEnImage(block, call, {100, 100}, -50));
    EXPECT_EQ(BitmapCanvas(*picture).ink(), (CXRect{0, 0, 100, 100}));
    EXPECT_FALSE(error.bEnErreur());
}

TEST_F(Rendering, EnlargesADefaultTextInAThumbnailOnly) {
    const auto inkWidth = [&](CDiagForme& shape) {
        shape.Texte().ModifieTexteBrut(u"HH");
        const CXRect ink = BitmapCanvas(*pictureOf(pclDessineEnImage(shape, call, {100, 100}))).ink();
        return ink.droite - ink.gauche;
    };
    auto& topLevel = put<CDiagForme>(diagram, {0, 0, 100, 100});
    const int32_t plain = inkWidth(*Cree<CDiagForme>());
    EXPECT_NEAR(inkWidth(topLevel), 2 * plain, 4);
    EXPECT_EQ(topLevel.Texte().GetPolice().taille, 12);
    // A library's model is enlarged too, as is a shape of a group that no diagram holds: both groups are top-level.
    const auto library = Cree<CDiagBibliotheque>();
    EXPECT_NEAR(inkWidth(add<CDiagForme>(library->Contenu(), {0, 0, 100, 100})), 2 * plain, 4);
    EXPECT_NEAR(inkWidth(add<CDiagForme>(*Cree<CDiagGroupe>(), {0, 0, 100, 100})), 2 * plain, 4);
    // Neither a model inside a group of the diagram nor a text of its own size.
    EXPECT_NEAR(inkWidth(add<CDiagForme>(put<CDiagGroupe>(diagram, {0, 0, 100, 100}), {0, 0, 100, 100})), plain, 2);
    for (const double size : {11.0, 13.0}) {
        STContenuTexte other = topLevel.Texte().Contenu();
        other.police.taille = size;
        topLevel.Texte().SetContenu(other);
        EXPECT_NEAR(inkWidth(topLevel), plain * size / 12, 2) << size;
    }
    // Twelve pixels are enlarged too, to 24 points, and stay twelve pixels.
    STContenuTexte pixels = topLevel.Texte().Contenu();
    pixels.police.taille = 12;
    pixels.police.unite = EUniteTaillePolice::Pixels;
    topLevel.Texte().SetContenu(pixels);
    EXPECT_NEAR(inkWidth(topLevel), 2 * plain, 4);
    EXPECT_EQ(topLevel.Texte().GetPolice().unite, EUniteTaillePolice::Pixels);
}

// A thumbnail is no view: its borders keep their width whatever the zoom of the editor that shows the element.
TEST_F(Rendering, DrawsAThumbnailAtTheScaleOfNoView) {
    RecordingEditor editor;
    // A polygon's pen follows the scale of the view, where a rectangle's does not.
    auto& block = put<CDiagPolygone>(*editor.diagram, {0, 0, 100, 100}, kCouleurTransparente);
    block.SetSommets(std::vector<CPointF>{{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    block.Bordure().trait = {kRed, 0, 8};
    const auto ink = [&](double zoom) {
        editor.zoom = zoom;
        return BitmapCanvas(*pictureOf(pclDessineEnImage(block, call, {100, 100}, 20))).ink();
    };
    EXPECT_EQ(ink(100), (CXRect{16, 16, 84, 84}));
    EXPECT_EQ(ink(300), ink(100));
    EXPECT_EQ(block.GetDescCadre().echelle, 3) << "the view itself still draws at its zoom";
}

}  // namespace
}  // namespace zo::test
