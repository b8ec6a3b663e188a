// tests/diagram/drawing/path_recorder_test.cpp: from the outlines of a picture to path shapes.
#include "diagram/drawing/path_recorder.h"

#include <numbers>

#include "tests/diagram/drawing/drawing_support.h"
#include "tests/support/temporary_folder.h"

namespace zo::test {
namespace {

// Plays fills and strokes of path outlines into a recorder and reads back the path shapes built
// from them. The matrix composed on the recorder acts on the outline and the pen of later calls,
// and saving and restoring bracket it. Assembling then fits what was recorded to a box whose
// longer side is 100 units, and one recorded shape comes back as a path itself. The last test
// starts from files on disk instead.
const auto kRedBrush = CBrosseGenerique::CBrosseGeneriqueCouleur(kRed);

CPath outline(const CRectF& box) {
    CPath path;
    path.AjouteRectangleF(box);
    return path;
}

TEST(PathRecorder, JoinsAFillAndAStrokeOnlyWhenTheyFollowEachOther) {
    const CPath a = outline({0, 0, 10, 10}), b = outline({20, 0, 10, 10});
    CPeintreEnregistreur once;
    once.vComposeTransforme(CMatrice::Echelle(3, 3));
    // The stroke follows the fill of the same outline with nothing between them, so both land in
    // one shape. The scale of 3 widens the pen from 2 to the 6 expected below.
    once.vRemplitPath(kRedBrush, a);
    once.vDessinePath(CStylo::Plein(kBlue, 2), a);
    ASSERT_EQ(once.Formes().size(), 1u);
    const CDiagChemin& shape = *once.Formes()[0];
    EXPECT_EQ(std::tuple(shape.Fond().couleur, shape.Bordure().trait.couleur, shape.Bordure().trait.epaisseur),
              std::tuple(kRed, kBlue, 6));

    CPeintreEnregistreur thrice;
    // Strokes do not join each other, not even over the outline that came first, and a shape
    // without a fill keeps a transparent background.
    for (const CPath& path : {a, b, a}) thrice.vDessinePath({}, path);
    ASSERT_EQ(thrice.Formes().size(), 3u);
    EXPECT_EQ(thrice.Formes()[0]->Fond().couleur, kCouleurTransparente);

    // The same points drawn through another matrix of their own are another outline.
    CPath turned = a;
    turned.SetMatrice(CMatrice::Rotation(1));
    CPeintreEnregistreur twice;
    twice.vRemplitPath(kRedBrush, a);
    twice.vDessinePath({}, turned);
    EXPECT_EQ(twice.Formes().size(), 2u);
}

TEST(PathRecorder, AStrokeTurnedOverStillHasItsWidth) {
    // Past a quarter turn, the matrix's first column points backwards.
    CPeintreEnregistreur recorder;
    // The turn is 170 degrees, whose cosine is negative, so a width taken from that sign would be
    // lost or reversed. The column's length gives 3 * 2 = 6, up to rounding.
    recorder.vComposeTransforme(
        CMatrice::Multiplie(CMatrice::Rotation(std::numbers::pi * 17 / 18), CMatrice::Echelle(2, 2)));
    recorder.vDessinePath(CStylo::Plein(kBlue, 3), outline({0, 0, 10, 10}));
    EXPECT_NEAR(recorder.Formes().back()->Bordure().trait.epaisseur, 6, 1e-9);
    // A shear has no scale of its own: the pen keeps its width.
    recorder.vComposeTransforme(CMatrice{{1, 2, 0, 0, 1, 0, 0, 0, 1}});
    recorder.vDessinePath(CStylo::Plein(kBlue, 3), outline({0, 0, 10, 10}));
    EXPECT_EQ(recorder.Formes().back()->Bordure().trait.epaisseur, 3);
}

TEST(PathRecorder, ComposesInFrontAndMeasuresTowardsZero) {
    CPeintreEnregistreur recorder;
    // The unit square is doubled and then moved by 10, so it starts at 10. In the other order the
    // move would be doubled too, to 20.
    recorder.vComposeTransforme(CMatrice::Echelle(2, 2));
    recorder.vComposeTransforme(CMatrice::Translation(10, 0));
    recorder.vRemplitPath(kRedBrush, outline({0, 0, 1, 1}));
    // A matrix composed later acts on what the earlier ones give.
    EXPECT_EQ(recorder.Formes().back()->chemin.GetRectangleEnglobant(), (CRectF{10, 0, 2, 2}));
    // Measuring takes the given matrix alone, and drops the fractions of the edges towards zero.
    EXPECT_EQ(recorder.vclCalculeRectangleEnglobant(outline({-1.5, 0.5, 3, 2.25}), CMatrice::Translation(0, 1)),
              (CXRect{-1, 1, 1, 3}));
}

TEST(PathRecorder, RestoresTheMatrixAtAnyDepth) {
    CPeintreEnregistreur recorder;
    for (int depth = 0; depth < 4; ++depth) {
        recorder.SauveState();
        recorder.vComposeTransforme(CMatrice::Translation(10, 0));
    }
    // Four moves by 10 stand at 40. Each restore takes one off, and the fifth, with nothing left
    // to restore, leaves the matrix as it is.
    for (const double x : {30, 20, 10, 0, 0}) {
        recorder.RestaureState();
        recorder.vRemplitPath(kRedBrush, outline({0, 0, 1, 1}));
        EXPECT_EQ(recorder.Formes().back()->chemin.GetRectangleEnglobant().x, x);
    }
}

TEST(PathRecorder, FitsTheDrawingToItsBox) {
    // A path is expected in percent of its box. A drawing of 30 by 10 gets a height of 100 * 10 /
    // 30 = 33.3, rounded up to 34, yet its path stays at 30 percent, as measured before that
    // rounding.
    const struct {
        const char* what;
        CRectF drawing, path;
        CSizeF box;
    } cases[] = {
        {"square", {10, 30, 40, 40}, {10, 10, 40, 40}, {100, 100}},
        {"wide", {0, 25, 100, 50}, {0, 0, 100, 100}, {100, 50}},
        {"wide, at a height of no whole number", {0, 10, 30, 20}, {0, 0, 30, 30}, {100, 67}},
        {"wide, at a height of a third below a whole number", {0, 10, 30, 10}, {0, 0, 30, 30}, {100, 34}},
        {"tall, at a width of a third below a whole number", {10, 0, 10, 30}, {0, 0, 30, 30}, {34, 100}},
        {"tall", {25, 0, 50, 100}, {0, 0, 100, 100}, {50, 100}},
        {"too large", {-20, 10, 400, 200}, {0, 0, 100, 50}, {100, 100}},
        {"only outside", {-20, 10, 40, 0}, {0, 0, 40, 0}, {100, 100}},
    };
    for (const auto& c : cases) {
        CPeintreEnregistreur recorder;
        recorder.vRemplitPath(kRedBrush, outline(c.drawing));
        const Ref<CDiagForme> shape = recorder.pclAssembleFormes();
        EXPECT_EQ(shape->vpclCommeChemin()->chemin.GetRectangleEnglobant(), c.path) << c.what;
        EXPECT_EQ(shape->BoiteStockee(), (CRectF{0, 0, c.box.largeur, c.box.hauteur})) << c.what;
    }
}

TEST(PathRecorder, ADotIsPartOfTheDrawingThatIsFitted) {
    // A line of no length, as a picture draws a dot with, lies outside the box: the drawing is scaled to bring it in.
    CPeintreEnregistreur recorder;
    recorder.vRemplitPath(kRedBrush, outline({10, 10, 40, 40}));
    CPath dot;
    dot.AjouteLigne(150, 150, 150, 150);
    recorder.vDessinePath(CStylo::Plein(kBlue, 2), dot);
    ASSERT_TRUE(recorder.pclAssembleFormes());
    // The drawing runs from 10 to 150, so it is scaled by 100 / 140: the square's side of 40
    // becomes about 28.6 and the dot lands on the far corner.
    const CRectF square = recorder.Formes()[0]->chemin.GetRectangleEnglobant();
    const CPointF end = recorder.Formes()[1]->chemin.Commande(0).Point(0);
    EXPECT_NEAR(square.largeur, 40.0 * 100 / 140, 1e-9);
    EXPECT_NEAR(end.x, 100, 1e-9);
    EXPECT_NEAR(end.y, 100, 1e-9);

    // A picture of dots alone is fitted as a drawing of its own: these take the margin of the nearer side.
    CPeintreEnregistreur dots;
    for (const CPointF at : {CPointF{10, 30}, CPointF{50, 70}}) {
        CPath point;
        point.AjouteLigne(at.x, at.y, at.x, at.y);
        dots.vDessinePath(CStylo::Plein(kBlue, 2), point);
    }
    ASSERT_TRUE(dots.pclAssembleFormes());
    // The drawing starts 10 from the left and 30 from the top; the smaller becomes both margins,
    // so it moves up by 20, unscaled.
    EXPECT_EQ(dots.Formes()[0]->chemin.Commande(0).Point(0), (CPointF{10, 10}));
    EXPECT_EQ(dots.Formes()[1]->chemin.Commande(0).Point(1), (CPointF{50, 50}));
}

TEST(PathRecorder, ImportsAVectorFile) {
    const TemporaryFolder folder;
    writeFile(folder / "flag.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">
        <rect width="20" height="20" fill="red"/><rect x="20" width="20" height="20" fill="blue"/></svg>)");
    const CXBuffer png = pngOf({2, 2}, kRed);
    writeFile(folder / "pixels.png", std::string(png.begin(), png.end()));

    CXError error;
    const Ref<CDiagForme> flag = pclImporteImage((folder / "flag.svg").u16string(), error);
    ASSERT_TRUE(flag && flag->vpclCommeGroupe());
    EXPECT_EQ(flag->BoiteStockee(), (CRectF{0, 0, 100, 50}));
    const auto halves = drawn(*flag)->all("path");
    ASSERT_EQ(halves.size(), 2u);
    EXPECT_EQ(halves[1].fill->couleur, kBlue);
    EXPECT_EQ(ArrondiRectangle(halves[1].box), (CRectangle2D{50, 0, 50, 50}));

    // A picture of pixels gives no shape but is no error either. It is tried before the missing
    // file, whose error stays set in the same object.
    EXPECT_FALSE(pclImporteImage((folder / "pixels.png").u16string(), error));
    EXPECT_FALSE(error.bEnErreur());
    EXPECT_FALSE(pclImporteImage((folder / "missing.svg").u16string(), error));
    EXPECT_TRUE(error.bEnErreur());
}

}  // namespace
}  // namespace zo::test
