// host/services/painting/figures.cpp: how the commands of a path join into figures.
#include "host/services/painting/figures.h"

#include <cmath>
#include <optional>

namespace zo::host {
namespace {

/// In pixels of the device: cairo's fixed-point coordinates wrap around at eight million.
constexpr double kFarthest = 1e6;
// In the canvas's units, not pixels: a piece that starts closer than this to the last end carries
// on from there.
constexpr double kTouching = 1e-3;

/// Keeps one coordinate of the caller's, whatever its unit, within what cairo can hold.
struct Reach {
    // `middle` is where the device's origin lies on this axis, in the canvas's units, and `radius`
    // is how far a coordinate may lie from it.
    double middle, radius;

    // NaN needs its own answer because clamping would let it through; an infinite value ends up on
    // the nearer limit.
    double bound(double v) const { return std::isnan(v) ? middle : std::clamp(v, middle - radius, middle + radius); }
};

// The farthest distance is divided by the length in pixels of one unit along each axis: at a scale
// of 2, the radius is 500,000 units. Under a rotation or shear both axes add up, to two million
// pixels at most, still short of where cairo wraps. An origin that is not finite would spoil both
// limits, so zero replaces it.
std::pair<Reach, Reach> reachesOf(cairo_t* canvas) {
    cairo_matrix_t m;
    cairo_get_matrix(canvas, &m);
    CPointF origin;
    cairo_device_to_user(canvas, &origin.x, &origin.y);
    if (!std::isfinite(origin.x + origin.y)) origin = {};
    return {{origin.x, kFarthest / std::hypot(m.xx, m.yx)}, {origin.y, kFarthest / std::hypot(m.xy, m.yy)}};
}

// Turns commands into cairo's calls while tracking one open figure. `last_` is empty between
// figures; `joining_` tells whether a piece that starts elsewhere is tied to the last by a line or
// begins a figure of its own.
class Tracer {
public:
    Tracer(cairo_t* canvas, const CMatrice& matrix, const std::function<void()>& afterFigure)
        : canvas_(canvas), matrix_(matrix), reaches_(reachesOf(canvas)), afterFigure_(afterFigure) {}

    void add(const STCommandePath& command) {
        switch (command.code) {
            case ECommandePath::DebutFigure:
                endFigure();
                joining_ = true;
                break;
            case ECommandePath::FermeFigure: closeFigure(); break;
            case ECommandePath::FinFigure: endFigure(); break;
            case ECommandePath::Ligne:
            case ECommandePath::Polyligne: addLines(command); break;
            case ECommandePath::Polygone:
                // A polygon is a figure by itself, even inside a begun one: what was open ends
                // first, and what follows it is no longer joined.
                endFigure();
                addLines(command);
                closeFigure();
                break;
            case ECommandePath::Bezier:
                addCurves(std::array{command.Point(0), command.Point(1), command.Point(2), command.Point(3)});
                break;
            case ECommandePath::Arc: addCurves(ArcEllipseVersBeziers(command.Arc())); break;
        }
    }

    void endFigure() {
        // A figure without points is not announced. Since the callback may consume the path,
        // forgetting `last_` makes the next piece start with a move.
        if (last_ && afterFigure_) afterFigure_();
        last_.reset();
        joining_ = false;
    }

private:
    CPointF place(CPointF point) const {
        point = matrix_.Transforme(point);
        return {reaches_.first.bound(point.x), reaches_.second.bound(point.y)};
    }

    // With the last end at (10, 0), a piece starting at (10.0005, 0) simply continues. One
    // starting at (20, 0) gets a line to it in a begun figure; otherwise the open figure ends and
    // a move starts another.
    void reach(CPointF start) {
        if (last_ && std::hypot(last_->x - start.x, last_->y - start.y) < kTouching) return;
        if (last_ && joining_) return cairo_line_to(canvas_, start.x, start.y);
        if (last_) endFigure();
        cairo_move_to(canvas_, start.x, start.y);
    }

    void addLines(const STCommandePath& command) {
        for (size_t i = 0; i < command.nPoints(); ++i) {
            const CPointF point = place(command.Point(i));
            i == 0 ? reach(point) : cairo_line_to(canvas_, point.x, point.y);
            last_ = point;
        }
    }

    // Takes four points to a curve, so the count must be a multiple of four. Each curve of an arc
    // starts where the one before ended, which `reach` sees as touching, so the arc stays one
    // figure.
    void addCurves(std::span<const CPointF> points) {
        for (; !points.empty(); points = points.subspan(4)) {
            const CPointF a = place(points[1]), b = place(points[2]), end = place(points[3]);
            reach(place(points[0]));
            cairo_curve_to(canvas_, a.x, a.y, b.x, b.y, end.x, end.y);
            last_ = end;
        }
    }

    void closeFigure() {
        // Closed before the figure ends, so that the callback finds the closing line in cairo's
        // path.
        if (last_) cairo_close_path(canvas_);
        endFigure();
    }

    cairo_t* canvas_;
    const CMatrice& matrix_;
    std::pair<Reach, Reach> reaches_;  ///< Of x, then of y.
    const std::function<void()>& afterFigure_;
    std::optional<CPointF> last_;  ///< The end of the open figure.
    bool joining_ = false;
};

}  // namespace

void tracePath(cairo_t* canvas, const CPath& path, const std::function<void()>& afterFigure) {
    Tracer tracer(canvas, path.GetMatrice(), afterFigure);
    path.Parcourt([&](const STCommandePath& command) { tracer.add(command); });
    // A path may stop without ending its last figure, which would then never reach `afterFigure`.
    tracer.endFigure();
}

CPath rectanglePath(const CRectF& rectangle) {
    CPath path;
    path.AjouteRectangleF(rectangle);
    return path;
}

CPath roundedRectanglePath(const CRectF& r, double diameter) {
    // No corner may be wider than the shorter side: a box of 100 by 20 with a diameter of 30 gets
    // 20, and its short ends become half circles.
    const double d = std::min({diameter, r.largeur, r.hauteur});
    // Written as a negation so that a NaN diameter also gives the plain rectangle.
    if (!(d > 0)) return rectanglePath(r);
    CPath path;
    // The straight sides are never added: `tracePath` ties the arcs of a begun figure together
    // with lines, and closing it supplies the last side.
    path.DebuteFigure();
    path.AjouteArc(r.x, r.y, d, d, 180, 90);
    path.AjouteArc(r.dDroite() - d, r.y, d, d, 270, 90);
    path.AjouteArc(r.dDroite() - d, r.dBas() - d, d, d, 0, 90);
    path.AjouteArc(r.x, r.dBas() - d, d, d, 90, 90);
    path.FermeFigure();
    return path;
}

CPath ellipsePath(const CRectF& box) {
    CPath path;
    path.DebuteFigure();
    path.AjouteArc(box.x, box.y, box.largeur, box.hauteur, 0, 360);
    path.FermeFigure();
    return path;
}

CPath polygonPath(std::span<const CXPoint> points, bool closed) {
    CTableauPointF reals;
    for (CXPoint point : points) reals.push_back({double(point.x), double(point.y)});
    CPath path;
    closed ? path.AjoutePolygone(reals) : path.AjoutePolyligne(reals);
    return path;
}

}  // namespace zo::host
