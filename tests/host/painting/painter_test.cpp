// tests/host/painting/painter_test.cpp: where the pixels of lines, fills, clips and frames fall.
#include <gmock/gmock.h>

#include "graphics/geometry/path.h"
#include "graphics/painting/generic_brush.h"
#include "graphics/painting/painter_state.h"
#include "runtime/text/encoding.h"
#include "tests/support/bitmap_canvas.h"

namespace zo {
namespace {

using test::BitmapCanvas;
// Colours hold red in the low byte and blue in the high one, so 0x0000FF is red.
constexpr CCouleur kRed = 0x0000FF, kBlue = 0xFF0000;

/// A row of pixels: '#' opaque, '.' untouched, '+' in between.
std::string row(const BitmapCanvas& canvas, int32_t y, int32_t width = 12) {
    std::string text;
    for (int32_t x = 0; x < width; ++x) {
        const uint8_t opacity = canvas.pixel(x, y).opacite;
        text += opacity == 0 ? '.' : opacity == kOpaque ? '#' : '+';
    }
    return text;
}

// Takes x, y, width and height, whereas `vRemplitRectangle` takes left, top, right and bottom: {4,
// 2, 6, 1} covers columns 4 to 9 here.
CPath rectangles(std::initializer_list<CRectF> list) {
    CPath path;
    for (const CRectF& rectangle : list) path.AjouteRectangleF(rectangle);
    return path;
}

// The line runs from x = 1 to x = 11, so a plain pen fills columns 1 to 10. Square ends on a pen 2
// wide add a pixel at each end, which gives all 12. Dash lengths count in pen widths: the lone 1
// in `odd` serves for dash and gap alike, 2 pixels each. A pattern with a negative length draws a
// solid line.
TEST(Painter, LinesAreSharpAndDashedAsThePenSays) {
    const double pattern[] = {2, 3}, negative[] = {-1, 0}, odd[] = {1};
    const struct {
        CStylo pen;
        const char* pixels;
    } cases[] = {
        {{}, ".##########."},
        {{.epaisseur = 0}, ".##########."},
        {{.opacite = 128}, ".++++++++++."},
        {{.style = EStyleTrait::Tirets}, ".###.###.##."},
        {{.style = EStyleTrait::TiretPoint}, ".###.#.###.."},
        {{.style = EStyleTrait::Personnalise, .tirets = pattern}, ".##...##...."},
        {{.style = EStyleTrait::Personnalise, .tirets = negative}, ".##########."},
        {{.epaisseur = 2, .extremite = EExtremiteTrait::Carree}, "############"},
        {{.style = EStyleTrait::Points, .epaisseur = 2, .extremite = EExtremiteTrait::Carree}, "##..##..##.."},
        {{.style = EStyleTrait::Personnalise, .epaisseur = 2, .extremite = EExtremiteTrait::Carree, .tirets = odd},
         "##..##..##.."},
        {{.style = EStyleTrait::Aucun}, "............"},
        {{.couleur = kCouleurTransparente}, "............"},
    };
    for (const auto& c : cases) {
        const BitmapCanvas canvas(CXSize{12, 5});
        canvas.painter->vDessineLigne(c.pen, {1, 2}, {11, 2});
        // A line that straddled two rows would show as '+' here or leave ink in row 3. The index
        // of the failing case is told by its address less that of the array.
        EXPECT_EQ(row(canvas, 2), c.pixels) << &c - cases;
        EXPECT_EQ(row(canvas, 3), "............") << &c - cases;
    }
}

// A fill stops short of its right and bottom coordinates: {1, 0, 5, 2} paints columns 1 to 4 and
// rows 0 to 1. The outline is drawn on the coordinates themselves, so with a pen column 5 and row
// 8 are painted too.
TEST(Painter, AnOutlineCoversTheEdgesThatAFillLeavesOut) {
    const BitmapCanvas canvas(CXSize{12, 12});
    const CStylo pen = CStylo::Plein(kRed);
    canvas.painter->vRemplitRectangle(CBrosse(kBlue), nullptr, {1, 0, 5, 2});
    canvas.painter->vRemplitRectangle(CBrosse(kBlue), &pen, {1, 4, 5, 8});
    EXPECT_EQ(row(canvas, 1), ".####.......");
    EXPECT_EQ(row(canvas, 8), ".#####......");
    EXPECT_THAT((std::array{canvas.at(1, 6), canvas.at(2, 6), canvas.at(4, 6), canvas.at(5, 6)}),
                testing::ElementsAre(kRed, kBlue, kBlue, kRed));
}

TEST(Painter, FillsHatchesGradientsHolesAndRegions) {
    const BitmapCanvas canvas(CXSize{12, 4});
    CBrosse hatch(kRed);
    hatch.genre = EGenreBrosse::Hachuree;
    hatch.hachure = EHachure::Verticale;
    canvas.painter->vRemplitRectangle(hatch, nullptr, {0, 0, 12, 1});
    // The hatch repeats every 8 pixels, so its vertical lines fall on columns 0 and 8.
    EXPECT_EQ(row(canvas, 0), "#.......#...");

    // Stops are percentages of the way from `debut` to `fin`, so blue is reached at x = 5. The
    // middle of pixel 2, at 2.5, is halfway there, hence a red of about 128; beyond the last stop
    // its colour goes on.
    canvas.painter->vRemplitPath({.genre = EGenreBrosseGenerique::DegradeLineaire,
                                  .debut = {0, 0},
                                  .fin = {10, 0},
                                  .arrets = {{0, kRed}, {50, kBlue}}},
                                 rectangles({{0, 1, 12, 1}}));
    EXPECT_NEAR(canvas.pixel(2, 1).rouge, 128, 2);
    EXPECT_EQ(canvas.at(6, 1), kBlue);

    // Both shapes overlap on columns 4 and 5. In a path the overlap becomes a hole; in a region it
    // stays filled.
    canvas.painter->vRemplitPath({}, rectangles({{0, 2, 6, 1}, {4, 2, 6, 1}}));
    canvas.painter->vRemplitRegion({}, {{{0, 3, 6, 1}, {4, 3, 6, 1}}});
    EXPECT_EQ(row(canvas, 2), "####..####..");
    EXPECT_EQ(row(canvas, 3), "##########..");
}

// Inside a figure the end of one line is joined to the start of the next, which fills columns 3 to
// 5. At y = 0.5 the lines run through the middle of the only row.
TEST(Painter, JoinsCommandsApartOnlyInsideAFigure) {
    for (bool figure : {false, true}) {
        const BitmapCanvas canvas(CXSize{12, 1});
        CPath path;
        if (figure) path.DebuteFigure();
        path.AjouteLigne(0, 0.5, 3, 0.5);
        path.AjouteLigne(6, 0.5, 9, 0.5);
        canvas.painter->vDessinePath({}, path);
        EXPECT_EQ(row(canvas, 0), figure ? "#########..." : "###...###...");
    }
}

TEST(Painter, ClipsAndTransformationsLastUntilTheStateIsRestored) {
    const BitmapCanvas canvas(CXSize{12, 3});
    IPeintre& painter = *canvas.painter;
    {
        const CSauvegardeEtatPeintre saved(painter);
        painter.vClipRectangle({1, 0, 10, 1}, EClippingMode::Intersection);
        // The two rectangles overlap on columns 4 and 5, yet the clip leaves out all of columns 3
        // to 6: overlaps make no hole here, unlike in a filled path.
        painter.vClipPath(rectangles({{3, 0, 3, 1}, {4, 0, 3, 1}}), EClippingMode::Exclusion);
        painter.vRemplitRectangle({}, nullptr, {0, 0, 12, 3});
    }
    {
        const CSauvegardeEtatPeintre saved(painter);
        // A scale of 0 flattens everything to no width and cannot be inverted. The fill must leave
        // no ink, and the painter must still draw once the state is restored.
        painter.vComposeTransforme(CMatrice::Echelle(0, 1));
        painter.vRemplitRectangle({}, nullptr, {0, 0, 12, 3});
    }
    painter.RestaureState();  // One too many.
    // The matrix composed last applies to the coordinates first: x from 1 to 2 is scaled to 3 to
    // 6, then moved to 4 to 7. The other order would give columns 6 to 8.
    painter.vComposeTransforme(CMatrice::Translation(1, 2));
    painter.vComposeTransforme(CMatrice::Echelle(3, 1));
    painter.vRemplitRectangle({}, nullptr, {1, 0, 2, 1});

    EXPECT_EQ(row(canvas, 0), ".##....###..");
    EXPECT_EQ(row(canvas, 1), "............");
    EXPECT_EQ(row(canvas, 2), "....###.....");
}

TEST(Painter, DrawsOnAfterAbsurdGeometry) {
    const BitmapCanvas canvas(CXSize{12, 12});
    // Adding 0.0 turns the float NAN into a double, since the list needs a single type for its
    // values to be deduced.
    for (double v : {NAN + 0.0, HUGE_VAL, 1e300, -1e12, 1e-300}) {
        // Restored at the end of each round, so that no absurd scale carries over into the next
        // value or the last fill.
        const CSauvegardeEtatPeintre saved(*canvas.painter);
        CStylo pen = CStylo::Plein(kRed, v);
        pen.style = EStyleTrait::Points;
        CPath path = rectangles({{0, 0, v, v}});
        path.AjouteArc(0, 0, v, 5, v, v);
        canvas.painter->vDessinePath(pen, path);
        canvas.painter->vRemplitPath(
            {.genre = EGenreBrosseGenerique::DegradeLineaire, .fin = {v, 0}, .arrets = {{v, kRed}, {50, kBlue}}}, path);
        canvas.painter->vComposeTransforme(CMatrice::Echelle(v, 1));
        canvas.painter->vDessinePath(pen, path);
    }
    // A cairo context that meets an error keeps it and ignores later drawing, so this plain fill
    // shows that none of the values left the canvas in that state.
    canvas.painter->vRemplitRectangle(CBrosse(0x00FF00), nullptr, {0, 0, 12, 12});
    EXPECT_EQ(canvas.at(5, 5), 0x00FF00u);
}

// Each rectangle starts at device column 2, however large its own numbers: 2e6 × 1e-6, 5e6 + 2 -
// 5e6 and 0.125 × 16 all give 2. The last one is 16 million pixels long and must be cut at the
// canvas's edge rather than lost.
TEST(Painter, LargeCoordinatesCountByWhereTheyFallOnTheDevice) {
    const struct {
        const char* view;
        CMatrice matrix;
        CRectF rectangle;
        const char* expected;
    } cases[] = {
        {"tiny units", CMatrice::Echelle(1e-6, 1e-6), {2e6, 0, 4e6, 2e6}, "..####......"},
        {"scrolled far", CMatrice::Translation(-5e6, 0), {5e6 + 2, 0, 4, 2}, "..####......"},
        {"zoomed into a long shape", CMatrice::Echelle(16, 16), {0.125, 0, 1e6, 1}, "..##########"},
    };
    for (const auto& c : cases) {
        const BitmapCanvas canvas(CXSize{12, 2});
        canvas.painter->vComposeTransforme(c.matrix);
        canvas.painter->vRemplitPath({}, rectangles({c.rectangle}));
        EXPECT_EQ(row(canvas, 0), c.expected) << c.view;
    }
}

TEST(Devices, RefuseAbsurdSizesAndMeasurePaths) {
    // 40000 by 1 has few pixels and is refused for its length; 30000 by 30000 has shorter sides
    // but 900 million pixels.
    for (CXSize size : {CXSize{0, 5}, {-1, 5}, {40000, 1}, {30000, 30000}}) {
        EXPECT_FALSE(piCreePeripheriqueDessin(size, EGenrePeripherique::Image));
    }
    EXPECT_FALSE(piGetMainPnt()->vpiCreeSurfaceVectorielle({0, 0, NAN, 5}, nullptr));
    // The scaled path spans 0.5 to 2.5 across and 3 to 6 down. Limits are whole pixels rounded
    // outwards, given as x, y, width and height, hence 0 to 3 across.
    EXPECT_EQ(piCreePeintreMesure()->piGetPeripheriqueDessin()->GetLimitesPath(rectangles({{0.25, 1, 1, 1}}),
                                                                               CMatrice::Echelle(2, 3)),
              (CRectangle2D{0, 3, 3, 3}));
}

TEST(Devices, AVectorSurfaceGivesAnSvgThatShowsTheSame) {
    // The surface starts at x = 100, and the picture counts from that corner: the fill from 102 to
    // 105 is found at 2 to 5.
    const auto surface = piGetMainPnt()->vpiCreeSurfaceVectorielle({100, 0, 12, 6}, nullptr);
    surface->vRemplitRectangle(CBrosse(kRed), nullptr, {102, 1, 105, 4});
    const auto picture = piCreeImage();
    ASSERT_TRUE(picture->vbChargeMemoire(EnOctets(surface->vpiGetDessin(nullptr)->vsGetTexte()), nullptr));

    EXPECT_EQ(picture->vnGetLargeur(), 12);
    EXPECT_EQ(BitmapCanvas(*picture).ink(), (CXRect{2, 1, 5, 4}));
    EXPECT_EQ(BitmapCanvas(*picture).at(3, 2), kRed);
}

// At 4 pixels a millimetre, the top side of 0.1 mm comes to 0 pixels but is still drawn 1 thick,
// and the left one of 0.5 mm takes columns 1 and 2.
TEST(Frames, GrowFromTheirEdgesAndPaintNoCornerTwice) {
    struct : IConvertisseurUnites {
        int32_t vnLargeurEnPixels(double millimetres) const override { return int32_t(millimetres * 4); }
        int32_t vnHauteurEnPixels(double millimetres) const override { return int32_t(millimetres * 4); }
    } units;
    const auto maker = piGetObjetPartageMainPnt();
    const auto original = maker->vpiCreeCadre(), frame = maker->vpiCreeCadre();
    EXPECT_FALSE(original->vbADesLignesVisibles());
    original->vCote(ECoteCadre::Haut) = {.epaisseur = 0.1, .couleur = kRed, .visible = true};
    original->vCote(ECoteCadre::Gauche) = {.epaisseur = 0.5, .couleur = kBlue, .visible = true};
    original->vCote(ECoteCadre::Bas) = {.trait = ETraitCadre::Points, .visible = true};
    original->vSetOpacite(128);
    // Copied after every side and the opacity are set, and only the copy is drawn, so the pixels
    // below also check what the copy carries.
    frame->vCopie(*original);

    const BitmapCanvas canvas(CXSize{12, 8});
    maker->vDessineCadre(*frame, *canvas.painter, {1, 1, 9, 5}, units);
    EXPECT_EQ(row(canvas, 1), ".++++++++...");
    EXPECT_EQ(row(canvas, 3), ".++.........");
    // Column 2 is empty, so the left side, 2 wide, stops above the bottom one.
    EXPECT_EQ(row(canvas, 5), ".+.+.+.+....");
    EXPECT_EQ(canvas.at(1, 1), kRed);
    // The top and left sides meet in this pixel. Painted by both at opacity 128, it would come to
    // about 192; it stays at 128, and its red shows that the top side has the corner.
    EXPECT_EQ(canvas.pixel(1, 1).opacite, 128);
}

}  // namespace
}  // namespace zo
