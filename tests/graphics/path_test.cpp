// tests/graphics/path_test.cpp: matrices, arcs, paths and their stored form.
#include "graphics/geometry/path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "graphics/geometry/transformation.h"
#include "runtime/streams/memory_stream.h"

namespace zo {
namespace {

testing::AssertionResult near(const CRectF& a, const CRectF& b) {
    // Sums the distance between the origins and the distance between the sizes. A NaN in either
    // rectangle makes the comparison false, so it fails. The message prints only the first
    // argument, so the computed value belongs there.
    if (std::hypot(a.x - b.x, a.y - b.y) + std::hypot(a.largeur - b.largeur, a.hauteur - b.hauteur) < 1e-6)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << a.x << ", " << a.y << ", " << a.largeur << ", " << a.hauteur;
}

testing::AssertionResult near(CPointF a, CPointF b) {
    // Both rectangles get the same size, so only the distance between the points counts.
    return near(CRectF{a.x, a.y}, CRectF{b.x, b.y});
}

CPath arcPath(const STArc& arc) {
    CPath path;
    path.AjouteArc(arc.boite.x, arc.boite.y, arc.boite.largeur, arc.boite.hauteur, arc.debut, arc.balayage);
    return path;
}

TEST(Matrix, ScaleFactorsAreFoundOnlyWithoutShear) {
    const struct {
        const char* what;
        CMatrice matrix;
        bool found;
        CPointF factors;
    } cases[] = {
        {"a mirror", CMatrice::Echelle(-2, 3), true, {2, 3}},
        {"scaled, then turned", CMatrice::Rotation(0.5) * CMatrice::Echelle(2, 3), true, {2, 3}},
        {"past a right angle", CMatrice::Rotation(2), true, {-1, -1}},
        {"a shear", {{1, 1, 0, 0, 1, 0, 0, 0, 1}}, false, {}},
        {"a scale as small as the tolerance", CMatrice::Echelle(1e-6, 1), false, {}},
    };
    for (const auto& c : cases) {
        // Starting from 9 shows that a matrix without usable factors sets both to 0 and does not
        // leave the caller's values.
        CPointF factors{9, 9};
        EXPECT_EQ(c.matrix.bGetFacteursEchelle(factors.x, factors.y), c.found) << c.what;
        EXPECT_TRUE(near(factors, c.factors)) << c.what;
    }
}

TEST(Transformation, ComposesOnBothSidesAndKnowsWhenItTurns) {
    CTransformation2D view;
    view.Translate(1, 0);
    view.MetALEchelle(2, 3);
    view.MetALEchelle(2, 3);
    view.TranslateApres(0, 1);
    // The origin moves by (1, 1) before the scaling, for (0 + 1) * 4 = 4 and (0 + 1) * 9 = 9. Two
    // scalings by (2, 3) multiply to (4, 9), which is also the new size. TranslateApres thus
    // counts in units before the scaling.
    EXPECT_EQ(view.TransformeRectangle({0, 0, 1, 1}), (CRectF{4, 9, 4, 9}));
    EXPECT_EQ((CPointF{view.echelleX, view.echelleY}), (CPointF{4, 9}));

    // Without a rotation the corners are mapped as they are, so that a mirror gives a negative size.
    view = {};
    view.MetALEchelle(-1, 1);
    EXPECT_EQ(view.TransformeRectangle({1, 0, 4, 2}), (CRectF{-1, 0, -4, 2}));

    CRectF box{0, 0, 4, 2};
    view = {};
    view.TourneAutour(90, 2, 1);
    // While a rotation is in force the call answers false and must leave the box alone, as the
    // next line still reads it as 4 by 2. Turned by 90 degrees about its centre (2, 1), it becomes
    // 2 by 4 at (1, -1).
    EXPECT_FALSE(view.bTransformeRectangleSansRotation(box));
    EXPECT_TRUE(near(view.TransformeRectangle(box), {1, -1, 2, 4}));
    EXPECT_TRUE(near(view.rotation.Transforme({0, 0}), {3, -1}));
    view.TourneAutour(-90, 2, 1);
    EXPECT_TRUE(view.bTransformeRectangleSansRotation(box));

    // A rotation acts on a point before the steps so far, and after the rotations before it.
    view = {};
    view.Translate(10, 0);
    view.TourneAutour(90, 0, 0);
    view.TourneAutour(90, 1, 0);
    // The point (0, 0) can be followed by hand: the turn about (1, 0) takes it to (1, -1), the
    // turn about the origin takes that to (1, 1), and the translation adds 10 to x.
    EXPECT_TRUE(near(view.directe.Transforme({0, 0}), {11, 1}));
    EXPECT_TRUE(near(view.rotation.Transforme({0, 0}), {1, 1}));
    EXPECT_EQ(view.angle, 180);
}

TEST(Arc, BecomesQuarterTurnsBetweenItsEnds) {
    // The angle 45 is the direction seen from the centre, not the ellipse's parameter. There x
    // equals y, and x²/400 + x²/100 = 1 gives x = 20/√5, about 8.94.
    const double diagonal = 20 / std::sqrt(5.0);
    const struct {
        double start, sweep;
        size_t pieces;
        CPointF from, to;
    } cases[] = {
        {0, 360, 4, {20, 0}, {20, 0}},
        {0, -90, 1, {20, 0}, {0, -10}},
        {270, 180, 2, {0, -10}, {0, 10}},
        {90, -360, 4, {0, 10}, {0, 10}},
        {45, 135, 2, {diagonal, diagonal}, {-20, 0}},
        {0, 450, 5, {20, 0}, {0, 10}},
        {90, -720, 4, {0, 10}, {0, 10}},
        {0, 1e300, 4, {20, 0}, {20, 0}},
    };
    for (const auto& c : cases) {
        const auto points = ArcEllipseVersBeziers({{-20, -10, 40, 20}, c.start, c.sweep});
        // Each piece is a cubic with its own four points, so neighbours repeat the point they
        // share. A sweep of 450 gives a whole ellipse and a quarter, 5 pieces or 20 points, while
        // whole turns are reduced to 4 pieces.
        ASSERT_EQ(points.size(), 4 * c.pieces) << c.start << " " << c.sweep;
        EXPECT_TRUE(near(points.front(), c.from) && near(points.back(), c.to)) << c.start << " " << c.sweep;
    }
    // The second point is the first control point, at 4/3 * (√2 - 1) of the radius from the start,
    // the usual value for a quarter circle as one cubic.
    EXPECT_TRUE(near(ArcEllipseVersBeziers({{-1, -1, 2, 2}, 0, -90})[1], {1, -0.5522847498}));
    EXPECT_TRUE(ArcEllipseVersBeziers({{0, 0, 2, 2}, 30, 0}).empty());
}

TEST(Arc, OfWholeTurnsIsTheEllipseOnce) {
    // Ends that meet but for rounding leave no rest past the whole ellipse: a second turn would be drawn over the
    // first, and an even-odd fill of the two would be empty.
    const CMatrice turn = CMatrice::RotationCentre(dEnRadians(90), 3, 4) * CMatrice::Echelle(-2, 3);
    for (const double sweep : {720.0, -720.0, 1080.0, -1080.0}) {
        for (const double start : {-77.7, 10.3, 40.0, 123.4, 300.1}) {
            for (const CRectF& box : {CRectF{0, 0, 10, 10}, CRectF{0, 0, 40, 10}}) {
                const STArc arc{box, start, sweep};
                const auto points = ArcEllipseVersBeziers(arc);
                ASSERT_EQ(points.size(), 16u) << sweep << " from " << start;
                EXPECT_TRUE(near(points.front(), points.back())) << sweep << " from " << start;
                const auto image = arc.Transforme(turn);
                ASSERT_TRUE(image) << sweep << " from " << start;
                EXPECT_EQ(ArcEllipseVersBeziers(*image).size(), 16u) << sweep << " from " << start;
            }
        }
    }
}

TEST(Path, DrawsOnFromItsCurrentPoint) {
    CPath path;
    path.SetPointCourant({0, 10});
    // A radius of 0 spans no ellipse, so no command is added.
    path.AjouteArcDepuisPoint(0, 10, 180, 90);
    EXPECT_TRUE(path.bEstVide());
    path.AjouteArcDepuisPoint(20, 10, 180, 90);
    // The current point (0, 10) lies at 180 degrees on an ellipse with radii 20 and 10, which puts
    // the centre at (20, 10) and the box at {0, 0, 40, 20}. The quarter sweep ends at (20, 0).
    EXPECT_TRUE(near(path.Commande(0).Arc().boite, {0, 0, 40, 20}));
    path.AjouteBezierQuadratique(50, 0, 50, 30);
    // A quadratic curve becomes a cubic by moving each end two thirds of the way to the control
    // point: from 20 to 50 gives 40 in x, and from 30 to 0 gives 10 in y.
    EXPECT_TRUE(near(path.Commande(1).Point(1), {40, 0}) && near(path.Commande(1).Point(2), {50, 10}));

    path.DebuteFigure(), path.DebuteFigure(), path.FermeFigure();
    EXPECT_EQ(path.nGetFiguresOuvertes(), 1);

    path.SetReglage(3);
    CPath source;
    source.SetReglage(CPath::kRemplissageEnroulement);
    source.SetMatrice(CMatrice::Echelle(2, 2));
    path.Affecte(source);
    EXPECT_TRUE(path.bEstVide());
    EXPECT_EQ(path.nGetReglage(), CPath::kRemplissageEnroulement);
    EXPECT_EQ(path.GetMatrice(), CMatrice::Echelle(2, 2));
    EXPECT_EQ(path.nGetFiguresOuvertes(), 0);
    // Affecte takes over the setting, the matrix and the commands, but the current point stays at
    // the end of the earlier curve. Code that draws on without setting a point starts there.
    EXPECT_EQ(path.GetPointCourant(), (CPointF{50, 30}));
}

TEST(Path, AnArcPastATurnEndsAtTheCurrentPoint) {
    // Whatever follows the arc in its figure starts there, so an arc that ended elsewhere would be joined to it by a
    // chord that no one drew.
    const CMatrice mirror = CMatrice::Echelle(-1, 2);
    for (const double sweep : {450.0, -450.0, 720.0, 800.0, -1000.0, 1e17}) {
        CPath path;
        path.SetPointCourant({3, 4});
        path.AjouteArcDepuisPoint(20, 10, 30, sweep);
        const CPointF end = path.GetPointCourant();
        EXPECT_TRUE(near(ArcEllipseVersBeziers(path.Commande(0).Arc()).back(), end)) << sweep;
        // These sweeps go at least once round the ellipse, so the bounds are its whole box
        // wherever the arc ends.
        EXPECT_TRUE(near(path.GetRectangleEnglobant(), path.Commande(0).Arc().boite)) << sweep;

        path.Transforme(mirror);
        ASSERT_EQ(path.Commande(0).code, ECommandePath::Arc) << sweep;
        EXPECT_TRUE(near(ArcEllipseVersBeziers(path.Commande(0).Arc()).back(), mirror.Transforme(end))) << sweep;
    }
}

TEST(Path, ARectangleIsAClosedFigureOfItsFourCornersInOrder) {
    CPath path;
    path.AjouteRectangle({1, 2, 30, 40});
    ASSERT_EQ(path.nGetNombreCommandes(), 1u);
    const STCommandePath corners = path.Commande(0);
    EXPECT_EQ(corners.code, ECommandePath::Polygone);
    ASSERT_EQ(corners.nPoints(), 4u);
    const CPointF expected[] = {{1, 2}, {31, 2}, {31, 42}, {1, 42}};
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(near(corners.Point(i), expected[i])) << i;
}

TEST(Path, BoundsHoldTheWholeSweepAndTheCornerOfTheBox) {
    EXPECT_TRUE(near(arcPath({{10, 10, 20, 20}, 0, 360}).GetRectangleEnglobant(), {10, 10, 20, 20}));
    EXPECT_TRUE(near(arcPath({{10, 10, 20, 20}, 180, 90}).GetRectangleEnglobant(), {10, 10, 10, 10}));
    // The sweep from 180 down to 60 passes 90 and ends at x = 25, so the points alone span y from
    // 20 to 30. The bounds also take in the box's corner (10, 10), which makes them 15 by 20.
    EXPECT_TRUE(near(arcPath({{10, 10, 20, 20}, 180, -120}).GetRectangleEnglobant(), {10, 10, 15, 20}));
    EXPECT_EQ(CPath().GetRectangleEnglobant(), CRectF());
}

TEST(Path, ATransformedArcRunsThroughTheImagesOfItsPoints) {
    const STArc arc{{0, 0, 4, 2}, 30, 200};
    const struct {
        const char* what;
        CMatrice matrix;
        ECommandePath becomes;
    } cases[] = {
        {"half turn", CMatrice::Rotation(dEnRadians(180)), ECommandePath::Arc},
        {"quarter turn", CMatrice::RotationCentre(dEnRadians(90), 5, 5), ECommandePath::Arc},
        {"stretch", CMatrice::Echelle(1, 5), ECommandePath::Arc},
        {"mirror", CMatrice::Echelle(-1, 1), ECommandePath::Arc},
        {"tilt", CMatrice::Rotation(0.3), ECommandePath::Bezier},
    };
    const auto original = ArcEllipseVersBeziers(arc);
    for (const auto& c : cases) {
        CPath path = arcPath(arc);
        path.Transforme(c.matrix);
        ASSERT_EQ(path.Commande(0).code, c.becomes) << c.what;
        CTableauPointF points;
        path.Parcourt([&](const STCommandePath& command) {
            // An arc is split into cubics so that both results can be compared point by point with
            // the transformed originals. This holds for control points too, since an affine map of
            // a cubic maps its control points.
            if (command.code == ECommandePath::Arc) points = ArcEllipseVersBeziers(command.Arc());
            for (size_t i = 0; i < command.nPoints(); ++i) points.push_back(command.Point(i));
        });
        ASSERT_EQ(points.size(), original.size()) << c.what;
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_TRUE(near(points[i], c.matrix.Transforme(original[i]))) << c.what;
    }
}

TEST(Path, ARectangleRoundsEachFieldWithItsHalvesUp) {
    // Halves go up on both sides of 0, so that a rectangle moved by whole units rounds to one moved as far.
    const struct {
        CRectF real;
        CRectangle2D whole;
    } cases[] = {
        {{-0.5, 0.5, 2.5, -1.5}, {0, 1, 3, -1}},
        {{-2.6, 1.49, -0.4, 7.51}, {-3, 1, 0, 8}},
        {{NAN, 1e20, -1e20, 0}, {0, INT32_MAX, INT32_MIN, 0}},
    };
    // Each field is rounded by itself, the size too, and not the far edge. -0.5 goes to 0 and -1.5
    // to -1, NaN becomes 0, and values beyond the range stop at its limits.
    for (const auto& c : cases) EXPECT_EQ(ArrondiRectangle(c.real), c.whole) << c.real.x << ", " << c.real.y;
}

CFluxMemoire stored(std::initializer_list<uint32_t> words, std::initializer_list<double> values = {}) {
    CFluxMemoire stream;
    for (uint32_t word : words) stream.EcritEntier(word);
    for (double value : values) stream.EcritReel(value);
    // Writing leaves the position at the end, so the stream is rewound for the reader.
    stream.Rembobine();
    return stream;
}

TEST(StoredPath, IsWrittenExactlyAndReadInBothForms) {
    CPath path;
    path.SetReglage(7);
    path.DebuteFigure();
    path.AjoutePolyligne(std::array{CPointF{1, 2}});
    // The current form starts with 200, the setting 7 and the number of commands, the older one
    // with that number. Each command is its code, its number of values and the values. The
    // polyline has 3: its point count 1, then 1 and 2.
    CFluxMemoire written, current = stored({200, 7, 2, 0, 0, 5, 3}, {1, 1, 2}),
                          older = stored({2, 0, 0, 5, 3}, {1, 1, 2});
    path.EcritDansFlux(written);
    EXPECT_TRUE(std::ranges::equal(written.GetOctets(), current.GetOctets()));

    CPath read;
    // The order matters: the older form holds no setting, and the 7 expected after it is already
    // in the path from the current form.
    for (CFluxMemoire* stream : {&current, &older}) {
        ASSERT_TRUE(read.LitDepuisFlux(*stream));
        EXPECT_TRUE(read.bMemeTrace(path));
        EXPECT_EQ(read.nGetReglage(), 7u);
    }
}

TEST(StoredPath, RefusesValuesThatDoNotSuitTheirCommand) {
    struct {
        const char* what;
        CFluxMemoire stream;
    } cases[] = {
        {"short line", stored({1, 2, 2}, {1, 2})},
        {"polyline with a false count", stored({1, 5, 3}, {1000, 1, 2})},
        {"polygon without a count", stored({1, 6, 0})},
        {"values on an unknown code", stored({1, 9, 1}, {1})},
        {"more values than bytes", stored({1, 5, 0xFFFFFFFF})},
        {"more commands than bytes", stored({200, 0, 500})},
    };
    for (auto& c : cases) {
        // The path holds a command beforehand, so a reader that changed it before finding the
        // damage would be noticed.
        CPath path = arcPath({});
        EXPECT_FALSE(path.LitDepuisFlux(c.stream)) << c.what;
        EXPECT_TRUE(path.bMemeTrace(arcPath({}))) << c.what;
    }
}

TEST(StoredPath, LeavesOutACommandThatAValuePutsNowhere) {
    for (const double nowhere : {double(NAN), double(INFINITY), -double(INFINITY)}) {
        CFluxMemoire stream;
        for (const uint32_t word : {200u, 0u, 3u}) stream.EcritEntier(word);
        for (const double first : {1.0, nowhere, 3.0}) {
            stream.EcritEntier(uint32_t(ECommandePath::Ligne));
            stream.EcritEntier(4);
            for (const double value : {first, 2.0, 5.0, 6.0}) stream.EcritReel(value);
        }
        stream.Rembobine();
        CPath path;
        // A value that is not finite costs only its own command. The reader still answers true,
        // unlike for a count that does not suit its command.
        ASSERT_TRUE(path.LitDepuisFlux(stream)) << nowhere;
        CPath kept;
        kept.AjouteLigne(1, 2, 5, 6);
        kept.AjouteLigne(3, 2, 5, 6);
        EXPECT_TRUE(path.bMemeTrace(kept)) << nowhere;
    }
}

TEST(StoredPath, HoldsAMillionCommandsAtMost) {
    for (uint32_t count : {1'000'000u, 1'000'001u}) {
        CFluxMemoire stream = stored({count});
        // A command without values takes 8 bytes, its code and a count of 0, so the stream is as
        // long as the stated number needs and the limit alone decides the answer.
        stream.SetTaille(4 + 8 * count);
        EXPECT_EQ(CPath().LitDepuisFlux(stream), count == 1'000'000);
    }
    // A path of more would be saved and never read again: its save fails instead, with nothing written.
    CPath large;
    for (uint32_t i = 0; i < 1'000'001; ++i) large.DebuteFigure();
    CFluxMemoire stream;
    EXPECT_THROW(large.EcritDansFlux(stream), std::length_error);
    EXPECT_EQ(stream.nGetTaille(), 0u);
}

}  // namespace
}  // namespace zo
