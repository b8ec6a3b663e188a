// tests/diagram/links/intersections_test.cpp: where a segment crosses each kind of outline.
#include "diagram/geometry/intersections.h"

#include "tests/diagram/links/linked_shapes.h"

namespace zo::test {
namespace {

TEST(Intersections, OfSegmentsAreOffByHalfAUnit) {
    CPointF point;
    EXPECT_EQ(nIntersectionSegments({0, 0}, {10, 10}, {0, 10}, {10, 0}, point), EIntersection::Point);
    // The diagonals cross at (5, 5), and the result is moved half a unit away from zero on each
    // axis: up to 5.5 here, down to -5.5 in the negative quadrant.
    EXPECT_THAT(point, IsAt(5.5, 5.5));
    EXPECT_EQ(nIntersectionSegments({0, 0}, {-10, -10}, {0, -10}, {-10, 0}, point), EIntersection::Point);
    EXPECT_THAT(point, IsAt(-5.5, -5.5));
    EXPECT_EQ(nIntersectionSegments({0, 0}, {10, 0}, {10, 0}, {10, 5}, point), EIntersection::Point);
    EXPECT_EQ(nIntersectionSegments({0, 0}, {10, 0}, {0, 1}, {10, 1}, point), EIntersection::Aucune);
    // The lines through these segments do meet, at x = 20, but the first segment stops at 10.
    EXPECT_EQ(nIntersectionSegments({0, 0}, {10, 0}, {20, -5}, {20, 5}, point), EIntersection::Aucune);
    EXPECT_EQ(nIntersectionSegments({0, 0}, {10, 0}, {5, 0}, {15, 0}, point), EIntersection::Colineaires);
}

TEST(Intersections, WithAnEllipse) {
    const struct {
        CRectF box;
        CPointF p, q;
        CTableauPointF points;
    } cases[] = {
        {{0, 0, 100, 50}, {50, 25}, {200, 25}, {{100, 25}}},
        {{100, 50, -100, -50}, {-50, 25}, {200, 25}, {{100, 25}, {0, 25}}},
        {{0, 0, 128, 64}, {0, 0}, {128, 0}, {{64, 0}}},
        {{0, 0, 100, 50}, {40, 25}, {60, 25}, {}},
        {{0, 0, 0, 50}, {-10, 25}, {10, 25}, {}},
    };
    // The rows cover a segment that starts at the centre and leaves once, a box with negative
    // sizes that spans the same area, a tangent that gives one point and not two, a segment wholly
    // inside, and a box with no width.
    for (const auto& c : cases) EXPECT_THAT(IntersectionEllipseSegment(c.box, c.p, c.q), PointsAre(c.points));
}

TEST(Intersections, FindTheRootsOfCubicsOfEveryDegree) {
    const std::pair<TCubique, std::array<double, 3>> cases[] = {
        {{1, -2.7, 1.5, -0.2}, {0.2, 0.5, -1}},
        {{1, 0, 0, -0.125}, {0.5, -1, -1}},
        {{0, 1, -1, 0.16}, {0.2, 0.8, -1}},
        {{0, 0, 4, -1}, {0.25, -1, -1}},
        {{0, 1, 0, 1}, {-1, -1, -1}},
        {{0, 0, 0, 0}, {-1, -1, -1}},
        // (t - 0.9)((t - 0.3)² + 1): the real part of the other two lies within [0, 1], yet they are no roots.
        {{1, -1.5, 1.63, -0.981}, {0.9, -1, -1}},
    };
    // Coefficients run from the cube down to the constant, and unused places hold -1, outside the
    // range from 0 to 1. The first cubic is (t - 0.2)(t - 0.5)(t - 2), whose root 2 is dropped.
    for (const auto& [cubic, roots] : cases)
        EXPECT_THAT(RacinesCubiquesUnite(cubic), testing::Pointwise(testing::DoubleNear(1e-9), roots));
}

TEST(Intersections, WithCurves) {
    const std::array<CPointF, 4> wave{{{0, -10}, {30, 90}, {60, -90}, {90, 10}}};
    EXPECT_EQ(IntersectionBezierSegment(wave, {-10, 0}, {100, 0}).size(), 3u);
    // The curve crosses the axis three times, but only the middle crossing lies between 30 and 60.
    EXPECT_THAT(IntersectionBezierSegment(wave, {30, 0}, {60, 0}), PointsAre({{45, 0}}));
    EXPECT_THAT(IntersectionBezierSegment(wave, {45, -50}, {45, 50}), PointsAre({{45, 0}}));
    const std::array<CPointF, 4> arch{{{0, 0}, {30, 100}, {60, 100}, {90, 0}}};
    // On this arch x = 90t and y = 300t(1 - t), so y = 48 at t = 0.2 and t = 0.8, which gives x =
    // 18 and x = 72.
    EXPECT_THAT(IntersectionBezierSegment(arch, {0, 48}, {90, 48}), PointsAre({{18, 48}, {72, 48}}));

    CPath circle;
    circle.AjouteArc(0, 0, 100, 100, 0, 360);
    const CTableauPointF points = IntersectionPathSegment(circle, {50, 50}, {110, 130});
    ASSERT_EQ(points.size(), 1u);
    // The segment leaves the centre along (60, 80), of length 100, and meets the radius of 50
    // halfway, at (80, 90). The margin of 0.05 leaves no room for the half unit of straight
    // segments.
    EXPECT_NEAR(points[0].x, 80, 0.05);
    EXPECT_NEAR(points[0].y, 90, 0.05);
}

TEST(Intersections, FollowThePathButNotTheClosingEdgeOfAPolygon) {
    CPath path;
    path.DebuteFigure();
    path.AjouteLigne(200, 0, 200, 100);
    path.AjoutePolygone4({{{10, 10}, {100, 10}, {100, 100}, {10, 100}}});
    // The line at x = 200 and the polygon's side at x = 100 are met. The closing edge from (10,
    // 100) back to (10, 10) would add a point at 10.5.
    EXPECT_THAT(IntersectionPathSegment(path, {0, 50}, {300, 50}), PointsAre({{200.5, 50.5}, {100.5, 50.5}}));
}

TEST(Intersections, WithABoxCutItToWholeUnitsAndTurnIt) {
    // The left side is cut from 10.9 to 10 and the right from 110.9 to 110, then each crossing
    // gets its half unit.
    EXPECT_THAT(IntersectionBoiteSegment({10.9, 10, 100, 50}, 0, {0, 35}, {200, 35}),
                PointsAre({{10.5, 35.5}, {110.5, 35.5}}));
    EXPECT_THAT(IntersectionBoiteSegment({10, 100, 100, 50}, 90, {0, 125}, {200, 125}),
                PointsAre({{35.5, 125.5}, {85.5, 125.5}}));
    // The cut sides turn about the middle of the box as it is.
    EXPECT_THAT(IntersectionBoiteSegment({10.9, 100, 100, 50}, 90, {0, 125}, {200, 125}),
                PointsAre({{36.4, 125.5}, {86.4, 125.5}}));
}

}  // namespace
}  // namespace zo::test
