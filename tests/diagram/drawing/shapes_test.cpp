// tests/diagram/drawing/shapes_test.cpp: what rectangles, ovals, polygons, paths and images draw, store and cross.
#include <gmock/gmock.h>

#include "diagram/commands/element_state.h"
#include "diagram/geometry/intersections.h"
#include "diagram/geometry/segments.h"
#include "diagram/links/anchor_point.h"
#include "diagram/model/element_setters.h"
#include "diagram/model/group.h"
#include "diagram/shapes/image.h"
#include "diagram/shapes/oval.h"
#include "diagram/shapes/path.h"
#include "diagram/shapes/polygon.h"
#include "diagram/shapes/rectangle.h"
#include "graphics/images/image_holder.h"
#include "host/vm/machine.h"
#include "runtime/values/value.h"
#include "tests/diagram/drawing/drawing_support.h"
#include "tests/diagram/recording_editor.h"

namespace zo::test {
namespace {

// Builds each kind of shape, draws it into a recording painter and compares the sequence of calls,
// their boxes, pens and brushes with what is expected. Other tests cross the shapes with segments,
// edit vertices, change boxes and write and read back their records. Outlines are held in percent
// of the shape's box, as this triangle is, so a change of the box moves every point without
// touching the stored numbers. Many cases therefore work near the largest double, about 1.797e308,
// where a finite percentage can still give a place that is not finite. Tables of cases often run
// on one shared shape, and their order then matters.
const std::vector<CPointF> kTriangle{{0, 0}, {100, 0}, {50, 100}};

// Reads the vertices in their stored order, by percentage, so that a test can give each vertex its
// own x and see from the list which were moved, added or removed.
std::vector<double> abscissas(const CDiagPolygone& polygon) {
    std::vector<double> xs;
    for (const auto& vertex : polygon.Sommets()) xs.push_back(vertex->GetPourcent().x);
    return xs;
}

// Wraps encoded picture bytes in an image object and that in a value of the image type, the form
// in which SetImage receives a picture.
CValeurVM imageValue(const CXBuffer& bytes) {
    const auto holder = Cree<CImage>();
    holder->SetOctets(bytes);
    return CValeurVM::Objet(holder.get(), ETypeVM::Image);
}

TEST(Rectangle, LeavesZoomAndRotationToThePainter) {
    const auto rectangle = shapeIn<CDiagRectangle>({10, 20, 100, 50});
    // A scroll alone needs no transform on the painter: the box itself is shifted by 5. It is
    // drawn one unit narrower and lower than stored, 99 by 49 for 100 by 50.
    CTransformation2D scrolled;
    scrolled.Translate(5, 5);
    const auto moved = drawn(*rectangle, scrolled);
    ASSERT_EQ(moved->sequence(), "rectangle");
    EXPECT_EQ(moved->calls[0].box, (CRectF{15, 25, 99, 49}));

    // Square or rounded, the border keeps its width relative to the shape: the painter's zoom widens it.
    const auto square = drawn(*rectangle, zoomed(2));
    ASSERT_EQ(square->sequence(), "save transform rectangle restore");
    // Index 2 is the shape itself, after the save and the transform. Its pen still has a width of
    // 1, since the matrix set just before will widen it.
    EXPECT_EQ(square->calls[2].pen->dGetEpaisseur(), 1);
    EXPECT_TRUE(square->calls[2].pen->visible);
    rectangle->SetDiametreCoin(20);
    const auto large = drawn(*rectangle, zoomed(2));
    ASSERT_EQ(large->sequence(), "save transform rounded restore");
    // Taking off the unit comes before the zoom: 99 by 49 doubled is 198 by 98, where 200 by 100
    // less one would be 199 by 99.
    EXPECT_EQ(large->calls[2].boxOnDevice(), (CRectF{20, 40, 198, 98}));
    EXPECT_EQ(large->calls[2].pen->dGetEpaisseur(), 1);

    // A turn is enough to bring in the save, transform and restore, even without a zoom.
    rectangle->SetRotation(30);
    EXPECT_EQ(drawn(*rectangle)->sequence(), "save transform rounded restore");
}

TEST(Rectangle, KeepsItsCornersInClonesAndAssignmentsOnly) {
    const auto source = Cree<CDiagRectangle>(), target = Cree<CDiagRectangle>();
    source->dDiametreCoin = 8;
    EXPECT_EQ(source->pclCloneElement()->vpclCommeRectangle()->dDiametreCoin, 8);
    // CopieDepuis leaves the corner diameter at 0, while the assignment through bCopie below
    // carries it over. Code that needs the rounded corners has to clone or assign.
    target->CopieDepuis(*source);
    EXPECT_EQ(target->dDiametreCoin, 0);
    CXError error;
    ASSERT_TRUE(target->bCopie(*source, {nullptr, error}));
    EXPECT_EQ(target->dDiametreCoin, 8);

    // A reset is the reset of every element, and square corners.
    target->SetRectangle({10, 20, 30, 40});
    target->opacite = 50;
    target->vReinitialise({nullptr, error});
    EXPECT_EQ(std::tuple(target->dDiametreCoin, target->BoiteStockee(), target->opacite, target->place),
              std::tuple(0.0, CRectF{0, 0, 100, 100}, 100u, false));
}

TEST(Shapes, AResetGivesANewShapeOfTheirKind) {
    const auto polygon = Cree<CDiagPolygone>();
    polygon->SetSommets(kTriangle);
    polygon->bOuvert = 1;
    const auto path = Cree<CDiagChemin>();
    path->chemin.AjoutePolygone(kTriangle);
    const auto image = Cree<CDiagImage>();
    // Three bytes that are no picture are enough here, as only the stored bytes matter and nothing
    // is decoded.
    image->RemplaceImage(std::vector<uint8_t>{1, 2, 3});
    CXError error;
    for (CDiagForme* shape : std::initializer_list<CDiagForme*>{polygon.get(), path.get(), image.get()}) {
        shape->SetRectangle({10, 20, 30, 40});
        shape->vReinitialise({nullptr, error});
        // Comparing records with those of a freshly created element of the same type covers
        // whatever the record holds at once, including the vertices, outline and picture bytes set
        // above. A newly stored field that the reset forgets shows up here once the shapes above
        // are given a value for it.
        EXPECT_EQ(recordOf(*shape), recordOf(*pclCreeElementParType(shape->vnGetType()))) << int(shape->vnGetType());
    }
}

TEST(Shapes, DrawOnlyWhatTheirStyleHas) {
    const auto oval = shapeIn<CDiagOvale>({0, 0, 40, 20}, kCouleurTransparente);
    // A transparent colour leaves the call without a brush, rather than with one of zero opacity,
    // and the outline is still drawn.
    EXPECT_FALSE(drawn(*oval)->calls.at(0).fill);
    oval->Fond().couleur = kRed;
    EXPECT_EQ(drawn(*oval)->calls.at(0).fill, CBrosseGenerique::CBrosseGeneriqueCouleur(kRed, 255));

    const auto path = shapeIn<CDiagChemin>({10, 20, 200, 100}, kRed);
    path->chemin.AjoutePolygone(kTriangle);
    path->opacite = 50;
    const auto both = drawn(*path, zoomed(2));
    // The fill and the border of a path are two calls, the fill first so that the border lies on
    // top.
    ASSERT_EQ(both->sequence(), "path path");
    // An opacity of 50 percent is 127.5 on the painter's scale of 255 and is rounded up to 128.
    EXPECT_EQ(both->calls[0].fill, CBrosseGenerique::CBrosseGeneriqueCouleur(kRed, 128));
    EXPECT_EQ(both->calls[1].box, (CRectF{20, 40, 400, 200}));
    // A border of no width drops its call altogether; only the fill is left.
    path->Bordure().trait.epaisseur = 0;
    EXPECT_EQ(drawn(*path)->sequence(), "path");
}

// An oval hands the zoom to the painter, which widens the pen itself; a polygon and a path map their points to the
// device, so their pen is widened by the view's scale before it is handed over.
TEST(Shapes, WidenTheirPenByTheZoomOnlyWhereThePainterDoesNot) {
    RecordingEditor editor;
    // The zoom is given twice: the editor's 200 percent sets the scale that widens a pen, and the
    // matrix passed to the drawing maps the points. A polygon's pen of 3 thus becomes 6, and the
    // oval's stays 3 because the painter widens it later.
    editor.zoom = 200;
    auto& oval = put<CDiagOvale>(*editor.diagram, {10, 20, 200, 100});
    auto& polygon = put<CDiagPolygone>(*editor.diagram, {10, 20, 200, 100});
    polygon.SetSommets(kTriangle);
    auto& path = put<CDiagChemin>(*editor.diagram, {10, 20, 200, 100});
    path.chemin.AjoutePolygone(kTriangle);
    const struct {
        CDiagForme& shape;
        std::string drawing;
        double width;
    } cases[] = {{oval, "ellipse", 3}, {polygon, "polygon", 6}, {path, "path", 6}};
    for (const auto& c : cases) {
        c.shape.Bordure().trait.epaisseur = 3;
        const auto calls = drawn(c.shape, zoomed(2))->all(c.drawing);
        ASSERT_FALSE(calls.empty()) << c.drawing;
        // A path is filled first and stroked last, so the last call is the one that carries the
        // pen.
        ASSERT_TRUE(calls.back().pen) << c.drawing;
        EXPECT_EQ(calls.back().pen->dGetEpaisseur(), c.width) << c.drawing;
    }
}

TEST(Shapes, CastAHaloForAShadowOrForShownAnchorPoints) {
    const auto rectangle = shapeIn<CDiagRectangle>({10, 20, 100, 50});
    rectangle->ombre = 1;
    rectangle->opacite = 50;
    const auto shadowed = drawn(*rectangle);
    ASSERT_EQ(shadowed->sequence(), "rectangle rectangle");
    const PaintCall& halo = shadowed->calls[0];
    // The halo is drawn before the shape, as the same box shifted by 2 both ways, with a wide pen
    // and no fill.
    EXPECT_EQ(halo.box, (CRectF{12, 22, 99, 49}));
    EXPECT_FALSE(halo.fill);
    // A quarter of the opacity, 12 percent, on the painter's scale of 255.
    EXPECT_EQ(std::tuple(halo.pen->dGetEpaisseur(), int(halo.pen->opacite), halo.pen->couleur),
              std::tuple(4.0, 31, kCouleurNoire));

    // The shadow goes off first, so that the halo seen from here on can only come from the shown
    // anchor points.
    rectangle->ombre = 0;
    rectangle->AffichePointsDAttache();
    const auto haloColour = [&] { return drawn(*rectangle)->calls.at(0).pen->couleur; };
    EXPECT_EQ(haloColour(), kCouleurNoire);
    EXPECT_EQ(drawn(*rectangle)->all("ellipse").size(), 16u) << "a marker on every point but the centre";
    // The point is looked up in percent of the box: 100, 50 is the middle of the right side, and
    // 50, 50 the centre.
    rectangle->pclCherchePointDAttache({100, 50})->SetSurbrillance(true);
    EXPECT_EQ(haloColour(), 0xF2B629u);
    // The first highlight is taken off before the centre gets its own, so the next colour can be
    // put down to the centre alone.
    rectangle->pclCherchePointDAttache({100, 50})->SetSurbrillance(false);
    rectangle->pclCherchePointDAttache({50, 50})->SetSurbrillance(true);
    EXPECT_EQ(haloColour(), 0x63D04Cu);
    EXPECT_TRUE(drawn(*rectangle)->all("ellipse").empty()) << "the centre as the target shows no marker";
}

TEST(Shapes, AreCrossedOnTheirTurnedOutlineInsideAGroup) {
    const auto polygon = Cree<CDiagPolygone>();
    polygon->SetSommets(std::vector<CPointF>{{0, 50}, {50, 0}, {100, 50}, {50, 100}});
    const auto path = Cree<CDiagChemin>();
    // A full arc over 0 to 100 percent is the ellipse that fits the box, so all three kinds reach
    // the middle of each side and can share one table of expected edges.
    path->chemin.AjouteArc(0, 0, 100, 100, 0, 360);

    for (const Ref<CDiagForme>& shape :
         {Ref<CDiagForme>(polygon), Ref<CDiagForme>(path), Ref<CDiagForme>(Cree<CDiagOvale>())}) {
        SCOPED_TRACE(int(shape->vnGetType()));
        CDiagramme diagram;
        shape->SetRectangle({0, 0, 200, 100});
        put<CDiagGroupe>(diagram, {1000, 500, 200, 100}).AjouteEnfant(shape);
        // The group stands at 1000, 500, so the child's centre is at 1100, 550. Upright, the right
        // tip lies half the width further, at 1200; turned by 90 degrees, half the height further,
        // at 1150.
        for (const auto& [rotation, edge] : {std::pair{0, 1200}, {90, 1150}}) {
            shape->SetRotation(rotation);
            // The segment starts at the centre, so it leaves the outline once. It sinks by 1 over
            // 300, hardly off the axis, which the tolerance of 1.5 allows for.
            const auto crossings = shape->vIntersectionSegment({1100, 550}, {1400, 551});
            ASSERT_EQ(crossings.size(), 1u) << rotation;
            EXPECT_NEAR(crossings[0].x, edge, 1.5);
        }
    }
}

// A group has no outline of its own: what it is crossed by, and whether it looks as a new element does, are those of
// all its children. It draws its own text above them.
TEST(Group, AnswersForAllItsChildrenAndWritesItsTextAboveThem) {
    CDiagramme diagram;
    // Children are placed relative to the group: boxes at 0 to 40 and 60 to 100 are met at 100,
    // 140, 160 and 200 once the group's 100 is added.
    auto& group = put<CDiagGroupe>(diagram, {100, 100, 100, 50});
    CDiagForme& left = group.AjouteEnfant(shapeIn<CDiagRectangle>({0, 0, 40, 50}));
    group.AjouteEnfant(shapeIn<CDiagRectangle>({60, 0, 40, 50}));

    std::vector<double> crossings;
    for (CPointF point : group.vIntersectionSegment({90, 125}, {210, 125})) crossings.push_back(point.x);
    // Sorted, because the order in which the children's crossings are listed is not part of what
    // is checked.
    std::ranges::sort(crossings);
    EXPECT_THAT(crossings, testing::Pointwise(testing::DoubleNear(1), {100, 140, 160, 200}));

    EXPECT_TRUE(group.vbAspectStandard());
    left.opacite = 50;
    EXPECT_FALSE(group.vbAspectStandard()) << "a child that is not standard";

    // A group inside draws its own children, once.
    const auto inner = shapeIn<CDiagGroupe>({40, 0, 20, 50});
    // The inner group is filled before it joins the outer one, and its only child must give
    // exactly one rectangle more: three in all, then the text.
    inner->AjouteEnfant(shapeIn<CDiagRectangle>({0, 0, 20, 50}));
    group.AjouteEnfant(inner);
    group.Texte().ModifieTexteBrut(u"abcd");
    const auto painter = drawn(group);
    ASSERT_EQ(painter->sequence(), "rectangle rectangle rectangle text");
    const CRectF& box = painter->calls[3].box;
    // The text's box is compared by its middle, so its size may vary with the font. The middle is
    // the group's own, 100 + 50 and 100 + 25.
    EXPECT_EQ((CPointF{box.x + box.largeur / 2, box.y + box.hauteur / 2}), (CPointF{150, 125}));
}

// A turned oval, and a path that holds its ellipse, are crossed where the ellipse is, in every direction: what the
// segment meets is found by turning it back onto the upright ellipse. Both crossings of a segment through the middle
// count, the far one too, and those along the element's axes, where the curves of the outline meet.
TEST(Oval, IsCrossedAllRoundItsTurnedOutline) {
    const auto path = Cree<CDiagChemin>();
    path->chemin.AjouteArc(0, 0, 100, 100, 0, 360);
    for (const Ref<CDiagForme>& shape : {Ref<CDiagForme>(Cree<CDiagOvale>()), Ref<CDiagForme>(path)}) {
        CDiagramme diagram;
        shape->SetRectangle({100, 50, 200, 100});
        diagram.AjouteElementDiagramme(shape);
        const CPointF centre{200, 100};
        for (const double rotation : {30.0, 90.0, 200.0}) {
            shape->SetRotation(rotation);
            const CMatrice back = CMatrice::RotationCentre(dEnRadians(-rotation), centre.x, centre.y);
            const CMatrice turn = CMatrice::RotationCentre(dEnRadians(rotation), centre.x, centre.y);
            // Steps of a quarter of a degree make 1440 directions for each turn, which brings
            // segments onto and just beside the places where two curves of the outline join.
            for (int quarter = 0; quarter < 4 * 360; ++quarter) {
                const double direction = dEnRadians(quarter / 4.0);
                // A reach of 300 is well past the half-width of 100, so both ends lie outside and
                // the segment must cross the ellipse twice.
                const CPointF reach{300 * std::cos(direction), 300 * std::sin(direction)};
                const CPointF p{centre.x + reach.x, centre.y + reach.y}, q{centre.x - reach.x, centre.y - reach.y};
                CTableauPointF expected =
                    IntersectionEllipseSegment(shape->BoiteStockee(), back.Transforme(p), back.Transforme(q));
                // The crossings were found on the upright ellipse, so they are turned forward
                // again by the same angle and about the same centre before being compared.
                for (CPointF& point : expected) point = turn.Transforme(point);
                const CTableauPointF crossings = shape->vIntersectionSegment(p, q);
                SCOPED_TRACE(testing::Message() << "kind " << int(shape->vnGetType()) << ", turned " << rotation
                                                << ", towards " << quarter / 4.0);
                // Without this, an empty list of expected points would let the loop below pass
                // with nothing checked.
                ASSERT_EQ(expected.size(), 2u);
                for (const CPointF point : expected) {
                    // Each expected point needs one crossing within half a unit. Further crossings
                    // in the shape's answer do not fail the test.
                    EXPECT_TRUE(std::ranges::any_of(crossings, [&](CPointF c) { return dDistance(c, point) < 0.5; }))
                        << point.x << ", " << point.y;
                }
            }
        }
    }
}

TEST(Polygon, DrawsItsVerticesInPercentOfTheBox) {
    const auto polygon = shapeIn<CDiagPolygone>({10, 20, 200, 100});
    polygon->SetSommets(kTriangle);
    const auto painter = drawn(*polygon);
    ASSERT_EQ(painter->sequence(), "polygon");
    EXPECT_EQ(painter->calls[0].box, (CRectF{10, 20, 200, 100}));
    // Each vertex drops its fraction, toward zero.
    polygon->SetRectangle({-10.7, 20.6, 200, 100});
    // The corners at -10.7 and 189.3 become -10 and 189, so the width is 199. Rounding down would
    // start at -11 and give 200. The heights 20.6 and 120.6 lose the same fraction and stay 100
    // apart.
    EXPECT_EQ(drawn(*polygon)->calls.at(0).box, (CRectF{-10, 20, 199, 100}));
    polygon->SetRectangle({10, 20, 200, 100});

    // Two vertices are left, too few for a closed polygon to be drawn, but enough for an open one,
    // which becomes a polyline.
    polygon->RetireSommet(2);
    EXPECT_EQ(drawn(*polygon)->sequence(), "");
    polygon->SetOuvert(1);
    EXPECT_EQ(drawn(*polygon)->sequence(), "polyline");
}

TEST(Polygon, EditsItsVerticesAndRefusesPositionsOutsideThem) {
    CXError error;
    const STAppel call{nullptr, error};
    const auto point = Cree<CDiagPoint>();
    // A free point stands at its percentage, so placing it at 9 makes 9 the x that a polygon's
    // list will show for it.
    EXPECT_TRUE(point->bSetX(9));
    const auto stranger = Cree<CDiagOvale>();
    using Edit = std::function<EStatutVM(CDiagPolygone&)>;
    using enum EStatutVM;
    // The expected lists tell what each edit does, whatever its name. veEchange(0, 2) takes the
    // first vertex out and puts it back at position 2, giving 1, 2, 0, 3, where a swap would give
    // 2, 1, 0, 3. veDeplace(1, 3) removes the vertices from 1 up to but not including 3. An
    // insertion may go at the count itself, 4, but not beyond, and a refused edit leaves the list
    // as it was.
    const struct {
        const char* what;
        Edit edit;
        EStatutVM status;
        std::vector<double> after;
    } cases[] = {
        {"insert", [&](auto& p) { return p.veInsere(1, *point, call); }, Succes, {0, 9, 1, 2, 3}},
        {"insert last", [&](auto& p) { return p.veInsere(4, *point, call); }, Succes, {0, 1, 2, 3, 9}},
        {"insert beyond", [&](auto& p) { return p.veInsere(5, *point, call); }, Introuvable, {0, 1, 2, 3}},
        {"insert no point", [&](auto& p) { return p.veInsere(0, *stranger, call); }, Indisponible, {0, 1, 2, 3}},
        {"remove beyond", [&](auto& p) { return p.veSupprime(4, call); }, Introuvable, {0, 1, 2, 3}},
        {"move", [](auto& p) { return p.veEchange(0, 2); }, Succes, {1, 2, 0, 3}},
        {"move beyond", [](auto& p) { return p.veEchange(0, UINT32_MAX); }, Introuvable, {0, 1, 2, 3}},
        {"range", [](auto& p) { return p.veDeplace(1, 3); }, Succes, {0, 3}},
        {"reversed range", [](auto& p) { return p.veDeplace(3, 1); }, Introuvable, {0, 1, 2, 3}},
        {"clear", [&](auto& p) { return p.veSupprimeTout(call); }, Succes, {}},
    };
    for (const auto& c : cases) {
        // Each case gets a new polygon, since the edits that succeed change the list.
        const auto polygon = Cree<CDiagPolygone>();
        for (const double x : {0, 1, 2, 3}) polygon->AjouteSommet({x, 0});
        EXPECT_EQ(c.edit(*polygon), c.status) << c.what;
        EXPECT_EQ(abscissas(*polygon), c.after) << c.what;
    }
}

TEST(Polygon, AVertexSurvivesAnUndoAndItsPolygon) {
    auto polygon = shapeIn<CDiagPolygone>({10, 20, 200, 0});
    polygon->SetSommets(kTriangle);
    // This reference keeps the vertex alive when the polygon's list is emptied and later when the
    // polygon itself is gone.
    const Ref<CDiagPoint> vertex = polygon->Sommets()[2];
    {
        CInstantaneElement before(*polygon);
        EXPECT_TRUE(vertex->bSetX(210));
        // The box has no height, so no percentage can express a y of 77. The call still succeeds
        // and the stored 100 stays. The x does change: (210 - 10) / 200 is 100 percent.
        EXPECT_TRUE(vertex->bSetY(77));
        EXPECT_EQ(vertex->GetPourcent(), (CPointF{100, 100}));
        polygon->VideSommets();
        before.Restaure();
    }
    // The very same object is back in the list, not an equal copy, so whoever holds the vertex
    // sees it restored: 10 + 200 * 50 / 100 is 110.
    ASSERT_EQ(polygon->Sommets().at(2), vertex);
    EXPECT_EQ(vertex->GetPosition(), (CPointF{110, 20}));

    // Once its polygon is gone the vertex is a free point, whose place is its percentage: 30 as
    // just set, and the 100 it has held for y.
    polygon = nullptr;
    EXPECT_TRUE(vertex->bSetX(30));
    EXPECT_EQ(vertex->GetPosition(), (CPointF{30, 100}));
}

TEST(Polygon, RefusesAPlaceThatNoPercentageOfItsSideHolds) {
    // One side is 1 and the other 1e6, so one place gives very different percentages: 1.8e306 on
    // the short side would need 1.8e308 percent, past the largest double, while 1.7e308 on the
    // long side needs only 1.7e304.
    const auto polygon = shapeIn<CDiagPolygone>({10, 20, 1, 1e6});
    polygon->SetSommets(kTriangle);
    const Ref<CDiagPoint> vertex = polygon->Sommets()[1];
    const struct {
        const char* what;
        bool (CDiagPoint::*set)(double);
        double place;
        bool taken;
    } cases[] = {
        {"far beyond a short side", &CDiagPoint::bSetX, 1.8e306, false},
        {"as far before it", &CDiagPoint::bSetX, -1.8e306, false},
        {"just within what a short side holds", &CDiagPoint::bSetX, 1.7e306, true},
        {"far beyond a long side, whose percentage a number holds", &CDiagPoint::bSetY, 1.7e308, true},
        {"within what a long side holds", &CDiagPoint::bSetY, 1e306, true},
    };
    for (const auto& c : cases) {
        const CPointF held = vertex->GetPourcent();
        EXPECT_EQ(((*vertex).*c.set)(c.place), c.taken) << c.what;
        const CPointF now = vertex->GetPourcent();
        EXPECT_TRUE(std::isfinite(now.x) && std::isfinite(now.y)) << c.what;
        // A refusal must leave the percentage untouched, and an accepted place must have changed
        // it.
        EXPECT_EQ(now == held, !c.taken) << c.what;
    }
}

TEST(Polygon, RefusesAPercentageThatPutsItsVertexNowhere) {
    const auto polygon = shapeIn<CDiagPolygone>({10, 20, 200, 100});
    polygon->SetSommets(kTriangle);
    const Ref<CDiagPoint> vertex = polygon->Sommets()[1];
    const auto free = Cree<CDiagPoint>();
    // The side is 200, so 1e308 percent would stand at 2e308. For 8e307 percent the place,
    // 1.6e308, still fits, but only if the side is divided by 100 first: 200 * 8e307 is already
    // infinite. The cases share one vertex, and the place left by the third is the one that the
    // assignment below must keep.
    const struct {
        const char* what;
        CDiagPoint& point;
        CPointF percent;
        bool taken;
        CPointF place;
    } cases[] = {
        {"beyond a side twice as long as a hundred", *vertex, {1e308, 0}, false, {210, 20}},
        {"as far before it", *vertex, {-1e308, 0}, false, {210, 20}},
        {"where a product of the side overflows but not the place", *vertex, {8e307, 0}, true, {1.6e308, 20}},
        {"of a free point, which stands at its percentage", *free, {1.7e308, -1.7e308}, true, {1.7e308, -1.7e308}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.point.bSetPourcent(c.percent), c.taken) << c.what;
        EXPECT_EQ(c.point.GetPosition(), c.place) << c.what;
    }

    CXError error;
    // The free point holds 1.7e308 percent, which on a side of 200 would be 3.4e308.
    vertex->vCopieDepuis(*free, {nullptr, error});
    EXPECT_EQ(error.eGetCode(), EErreur::ValeurInvalide);
    EXPECT_EQ(vertex->GetPosition(), (CPointF{1.6e308, 20})) << "an assignment is refused alike";
    EXPECT_TRUE(free->bSetX(1.8e306)) << "a percentage of a hundred that a number holds";
    EXPECT_EQ(free->GetPourcent().x, 1.8e306);

    // A free point handed to the polygon's list is refused where its percentage would put the new vertex.
    const STAppel call{nullptr, error};
    const auto far = Cree<CDiagPoint>();
    ASSERT_TRUE(far->bSetPourcent({1.7e308, 0}));
    uint32_t position = 0;
    // Both ways into the list are tried, and the count must still be 3 after each, so the refusal
    // comes before anything is added.
    for (const bool append : {true, false}) {
        error.Reinitialise();
        EXPECT_EQ(append ? polygon->veAjoute(*far, position, call) : polygon->veInsere(0, *far, call),
                  EStatutVM::Refuse)
            << append;
        EXPECT_EQ(error.eGetCode(), EErreur::ValeurInvalide) << append;
        EXPECT_EQ(polygon->Sommets().size(), 3u) << append;
    }
    ASSERT_TRUE(far->bSetPourcent({8e307, 0}));
    EXPECT_EQ(polygon->veAjoute(*far, position, call), EStatutVM::Succes);
    EXPECT_EQ(polygon->Sommets().back()->GetPosition(), (CPointF{1.6e308, 20}));
}

TEST(Polygon, KeepsEveryVertexAtAPlaceThroughAChangeOfItsBox) {
    // Its first vertex lies far beyond a side of 100, yet at a place that a number holds.
    const auto polygon = shapeIn<CDiagPolygone>({0, 0, 100, 100});
    // On a side of 100 the first vertex stands at 1e306. A width of 1e5 would put it at 1e309, and
    // an x of 1.79e308 would push it to 1.8e308; a width of 1000, or an x of 1e308 after that,
    // stays within range.
    polygon->SetSommets(std::vector<CPointF>{{1e306, 50}, {0, 0}, {100, 100}});
    const auto group = Cree<CDiagGroupe>();
    group->SetRectangle({0, 0, 100, 100});
    group->AjouteEnfant(polygon);
    const CRectF far{0, 0, 1e5, 100};
    const auto wide = shapeIn<CDiagOvale>(far);
    CXError error;
    const STAppel assignment{nullptr, error};
    // The setters with undo and the assignment report a refusal, but SetRectangle does not, so
    // those cases give true and only the box shows that nothing changed. A case without a box
    // expects the one from before. The cases run on one polygon, so the last finds the width of
    // 1000 set by the one ahead of it.
    const struct {
        const char* what;
        std::function<bool()> change;
        bool taken;
        CRectF box;
    } cases[] = {
        {"a width that takes it beyond", [&] { return bSetLargeurAvecAnnulation(*polygon, 1e5); }, false},
        {"a place that does", [&] { return bSetXAvecAnnulation(*polygon, 1.79e308); }, false},
        {"a box from the mouse", [&] { return polygon->SetRectangle(far), true; }, true},
        {"its group stretched", [&] { return group->SetRectangle(far), true; }, true},
        {"another kind's box assigned", [&] { return polygon->bCopie(*wide, assignment); }, false},
        {"a width that does not", [&] { return bSetLargeurAvecAnnulation(*polygon, 1000); }, true, {0, 0, 1000, 100}},
        {"a place that does not", [&] { return bSetXAvecAnnulation(*polygon, 1e308); }, true, {1e308, 0, 1000, 100}},
    };
    for (const auto& c : cases) {
        const CRectF before = polygon->BoiteStockee();
        EXPECT_EQ(c.change(), c.taken) << c.what;
        EXPECT_EQ(polygon->BoiteStockee(), c.box == CRectF{} ? before : c.box) << c.what;
        for (const auto& vertex : polygon->Sommets())
            EXPECT_TRUE(std::isfinite(vertex->GetPosition().x) && std::isfinite(vertex->GetPosition().y)) << c.what;
    }
}

/// Whether every point of the path, in percent of its box, lies at a place that a number holds.
bool placed(const CDiagChemin& path) {
    const CRectF box = path.BoiteStockee();
    bool all = true;
    path.chemin.Parcourt([&](const STCommandePath& command) {
        for (size_t i = 0; i < command.nPoints(); ++i) {
            // The side is divided by 100 before the product, so a place that fits is not lost to
            // an overflow on the way. A path without commands counts as placed.
            const CPointF point = command.Point(i);
            all = all && std::isfinite(box.x + box.largeur / 100 * point.x) &&
                  std::isfinite(box.y + box.hauteur / 100 * point.y);
        }
    });
    return all;
}

// Each of its points far beyond a side of 100, yet at a place that a number holds: no change of the box takes one
// beyond, and a file's box that would is the new element's along that axis.
// A copy takes the other path's outline, and keeps its own current point, from which it goes on drawing.
TEST(Path, ACopyTakesTheOutlineAndKeepsItsOwnCurrentPoint) {
    const auto path = shapeIn<CDiagChemin>({0, 0, 100, 100});
    path->chemin.SetPointCourant({7, 8});
    const auto other = shapeIn<CDiagChemin>({10, 20, 200, 100});
    other->chemin.AjoutePolygone(kTriangle);
    other->chemin.SetPointCourant({50, 60});
    path->vCopieElement(*other);
    // The box came over with the outline: the triangle fills 10, 20, 200, 100 only if both were
    // taken.
    EXPECT_EQ(drawn(*path)->calls.at(0).box, (CRectF{10, 20, 200, 100}));
    EXPECT_EQ(path->chemin.GetPointCourant(), (CPointF{7, 8}));
}

TEST(Path, KeepsEveryPointAtAPlaceThroughAChangeOfItsBox) {
    const auto path = shapeIn<CDiagChemin>({0, 0, 100, 100});
    // One control point is far out in x and another in y, so either side of the box can be the one
    // that goes too far.
    path->chemin.AjouteBezier({0, 0}, {1e306, 50}, {0, 1e306}, {100, 100});
    const auto group = Cree<CDiagGroupe>();
    group->SetRectangle({0, 0, 100, 100});
    group->AjouteEnfant(path);
    const auto wide = shapeIn<CDiagOvale>({0, 0, 1e5, 100});
    // This path is empty, so assigning it replaces the far points, and the wide box that was
    // refused before can be taken along.
    const auto other = shapeIn<CDiagChemin>({0, 0, 1e5, 100});
    CXError error;
    const STAppel assignment{nullptr, error};
    const struct {
        const char* what;
        std::function<bool()> change;
        bool taken;
        CRectF box;
    } cases[] = {
        {"a width that takes it beyond", [&] { return bSetLargeurAvecAnnulation(*path, 1e5); }, false},
        {"a height that does", [&] { return bSetHauteurAvecAnnulation(*path, 1e5); }, false},
        {"a box from the mouse",
         [&] {
             return path->SetRectangle({0, 0, 1e5, 100}), true;
         },
         true},
        {"its group stretched",
         [&] {
             return group->SetRectangle({0, 0, 100, 1e5}), true;
         },
         true},
        {"another kind's box assigned", [&] { return path->bCopie(*wide, assignment); }, false},
        {"a width that does not", [&] { return bSetLargeurAvecAnnulation(*path, 1000); }, true, {0, 0, 1000, 100}},
        {"another path assigned", [&] { return path->bCopie(*other, assignment); }, true, {0, 0, 1e5, 100}},
    };
    for (const auto& c : cases) {
        const CRectF before = path->BoiteStockee();
        EXPECT_EQ(c.change(), c.taken) << c.what;
        EXPECT_EQ(path->BoiteStockee(), c.box == CRectF{} ? before : c.box) << c.what;
        EXPECT_TRUE(placed(*path)) << c.what;
    }

    // An arc's box reaches as far as its far corner.
    const auto arc = shapeIn<CDiagChemin>({0, 0, 100, 100});
    // The arc sweeps only a quarter turn, but its whole box counts. Its width of 1e306 percent
    // forbids a side of 1e5, while a height of 100 percent allows one.
    arc->chemin.AjouteArc(0, 0, 1e306, 100, 0, 90);
    EXPECT_FALSE(bSetLargeurAvecAnnulation(*arc, 1e5));
    EXPECT_TRUE(bSetHauteurAvecAnnulation(*arc, 1e5));

    // Assigning an empty path clears the outline and brings back a box of 100 by 100, ready for
    // the line added next.
    path->bCopie(*shapeIn<CDiagChemin>({0, 0, 100, 100}), assignment);
    path->chemin.AjouteLigne(0, 1e306, 0, 0);
    // The box is stored directly, although the line would then reach 1e309 in y, in order to write
    // a record that the setters would not let arise.
    path->StockeBoite({5, 6, 1e5, 1e5});
    CFluxMemoire stream;
    CArchiveDiagramme writer(stream, ESensArchive::Ecriture);
    ASSERT_TRUE(path->bSerialiseElement(writer));
    stream.Rembobine();
    CArchiveDiagramme reader(stream, ESensArchive::Lecture);
    const auto read = Cree<CDiagChemin>();
    ASSERT_TRUE(read->bSerialiseElement(reader));
    // Each axis is judged alone: x and width come from the record, while y and height fall back to
    // a new element's 0 and 100.
    EXPECT_EQ(read->BoiteStockee(), (CRectF{5, 0, 1e5, 100}));
    EXPECT_TRUE(read->chemin.bMemeTrace(path->chemin));
}

TEST(Shapes, KeepTheirBoxWhereANewOneWouldEndBeyondEveryNumber) {
    const auto oval = shapeIn<CDiagOvale>({1e308, 0, 100, 100});
    const auto group = Cree<CDiagGroupe>();
    group->SetRectangle({0, 0, 100, 100});
    group->AjouteEnfant(oval);
    // The oval starts at 1e308, so a width as large would end at 2e308. Stretching the group from
    // 100 to 1e306 multiplies by 1e304, which would carry the oval's own x out of range as well.
    const struct {
        const char* what;
        std::function<bool()> change;
        bool taken;
    } cases[] = {
        {"a width", [&] { return bSetLargeurAvecAnnulation(*oval, 1e308); }, false},
        {"a place", [&] { return bSetYAvecAnnulation(*oval, 1.79e308) && bSetHauteurAvecAnnulation(*oval, 1e307); },
         false},
        {"a box from the mouse",
         [&] {
             return oval->SetRectangle({1e308, 0, 1e308, 100}), true;
         },
         true},
        {"its group stretched",
         [&] {
             return group->SetRectangle({0, 0, 1e306, 100}), true;
         },
         true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.change(), c.taken) << c.what;
        const CRectF box = oval->BoiteStockee();
        // The far edges are checked, not just the stored numbers, since a finite place and a
        // finite size can still add up to infinity.
        EXPECT_TRUE(std::isfinite(box.x + box.largeur) && std::isfinite(box.y + box.hauteur)) << c.what;
    }
}

TEST(Shapes, RefuseEveryCutOfTheirRecordAndAnyAbsurdCount) {
    const auto polygon = Cree<CDiagPolygone>();
    polygon->SetSommets(kTriangle);
    const auto path = Cree<CDiagChemin>();
    path->chemin.AjoutePolygone(kTriangle);
    const auto image = Cree<CDiagImage>();
    image->RemplaceImage(std::vector<uint8_t>{1, 2, 3});
    const struct {
        Ref<CDiagForme> shape;
        // Counted back from the end of the record, this is where the four bytes of the last count
        // start: for the polygon, 4 + 3 * 16 covers the count and three vertices of two doubles,
        // and for the image, 4 + 3 the count and its three bytes.
        size_t countFromEnd;
    } cases[] = {{polygon, 4 + 3 * 16}, {path, 4 + 7 * 8}, {image, 4 + 3}};

    for (const auto& [shape, countFromEnd] : cases) {
        SCOPED_TRACE(int(shape->vnGetType()));
        shape->Texte().SetTexte("<b>a</b>", {});
        CFluxMemoire written;
        CArchiveDiagramme writer(written, ESensArchive::Ecriture);
        ASSERT_TRUE(shape->bSerialiseElement(writer));
        const auto reads = [type = shape->vnGetType()](std::span<const uint8_t> bytes) {
            CFluxMemoire stream(bytes);
            CArchiveDiagramme reader(stream, ESensArchive::Lecture);
            // Every attempt reads into a new element, so nothing left from an earlier read can
            // help a cut record through.
            return pclCreeElementParType(type)->bSerialiseElement(reader);
        };
        std::vector<uint8_t> bytes(written.GetOctets().begin(), written.GetOctets().end());
        EXPECT_TRUE(reads(bytes));
        // Every length short of the whole is tried, including none at all. There is no point at
        // which a record may stop early and still be accepted.
        for (size_t n = 0; n < bytes.size(); ++n) EXPECT_FALSE(reads(std::span(bytes).first(n))) << n;
        // Four bytes of 0x7F make a count of over two billion, positive even as a signed number,
        // for which the record has nowhere near enough data.
        std::fill_n(bytes.end() - countFromEnd, 4, 0x7F);
        EXPECT_FALSE(reads(bytes));
    }
}

TEST(Image, TakesThePicturesSizeUntilItHasOneOfItsOwn) {
    const auto image = Cree<CDiagImage>();
    EXPECT_EQ(drawn(*image)->sequence(), "");
    // Without a picture the image still hands out a holder object; it is the holder's source that
    // is null.
    EXPECT_FALSE(image->GetImage().pObjet<CImage>()->piGetSource());

    image->SetImage(imageValue(pngOf({64, 48}, kRed)), nullptr);
    // The first picture gives its 64 by 48 pixels to the box, yet the image does not count as
    // placed.
    EXPECT_EQ(image->BoiteStockee(), (CRectF{0, 0, 64, 48}));
    EXPECT_FALSE(image->place);
    const auto large = drawn(*image, zoomed(2));
    ASSERT_EQ(large->sequence(), "image");
    EXPECT_EQ(large->calls[0].box, (CRectF{0, 0, 128, 96}));
    EXPECT_EQ(large->calls[0].style->nGetOpacite(), 255);
    image->opacite = 50;
    EXPECT_EQ(drawn(*image)->calls.at(0).style->nGetOpacite(), 128);
    image->opacite = 100;

    const Ref<CDiagForme> clone = image->pclCloneElement();
    clone->vpclCommeImage()->SetImage(imageValue(pngOf({8, 8}, kBlue)), nullptr);
    // The clone already has a size, so a picture of 8 by 8 changes what it shows and not its box.
    // The original keeps its own picture of 64.
    EXPECT_EQ(clone->BoiteStockee(), (CRectF{0, 0, 64, 48}));
    EXPECT_EQ(clone->vpclCommeImage()->pclGetImageDecodee()->vnGetLargeur(), 8);
    EXPECT_EQ(image->pclGetImageDecodee()->vnGetLargeur(), 64);

    // The language's assignment takes the picture, and keeps it when the source's changes.
    const auto assigned = Cree<CDiagImage>();
    CXError error;
    assigned->vCopieDepuis(*image, {nullptr, error});
    image->SetImage(imageValue(pngOf({4, 4}, kBlue)), nullptr);
    ASSERT_TRUE(assigned->pclGetImageDecodee());
    EXPECT_EQ(assigned->pclGetImageDecodee()->vnGetLargeur(), 64);
}

// Of the two flags that a value may carry, only the one of a value that stands for nothing clears the picture.
TEST(Image, TakesAnImageValueWhateverItsFlagsButTheOneOfNothing) {
    const auto image = Cree<CDiagImage>();
    CValeurVM nulle = imageValue(pngOf({6, 5}, kRed));
    nulle.SetDrapeaux(kDrapeauValeurNulle);
    image->SetImage(nulle, nullptr);
    ASSERT_TRUE(image->pclGetImageDecodee());
    EXPECT_EQ(image->pclGetImageDecodee()->vnGetLargeur(), 6);

    CValeurVM absente = imageValue(pngOf({7, 5}, kBlue));
    absente.SetDrapeaux(kDrapeauValeurAbsente);
    image->SetImage(absente, nullptr);
    // The value does carry a picture, 7 by 5, but the flag outweighs it and the bytes set before
    // are cleared too.
    EXPECT_TRUE(image->Octets().empty());
}

TEST(Image, IsDrawnInItsMappedBoxOrTurnedByThePainter) {
    const auto image = Cree<CDiagImage>();
    image->RemplaceImage(pngOf({4, 3}, kRed));
    image->SetRectangle({10, 20, 40, 30});
    const auto straight = drawn(*image, zoomed(2));
    ASSERT_EQ(straight->sequence(), "image");
    EXPECT_EQ(straight->calls[0].box, (CRectF{20, 40, 80, 60}));
    EXPECT_EQ(straight->calls[0].matrix, CMatrice{});
    EXPECT_EQ(straight->calls[0].style->vnGetGenre(), kImageEtiree | kImageHauteQualite) << "stretched, smoothly";

    image->SetRotation(90);
    const auto turned = drawn(*image, zoomed(2));
    ASSERT_EQ(turned->sequence(), "save transform image restore");
    // Under a turn the call carries the stored box, unzoomed, because the matrix set on the
    // painter does both the zoom and the turn.
    EXPECT_EQ(turned->all("image")[0].box, (CRectF{10, 20, 40, 30})) << "the painter maps the box";
    const CRectF onDevice = turned->all("image")[0].boxOnDevice();
    // Turned about its centre at 30, 35, the box of 40 by 30 becomes 30 by 40 and starts at 15,
    // 15; the zoom of 2 makes that 30, 30, 60, 80.
    EXPECT_THAT((std::array{onDevice.x, onDevice.y, onDevice.largeur, onDevice.hauteur}),
                testing::Pointwise(testing::DoubleNear(1e-9), std::array{30.0, 30.0, 60.0, 80.0}));
}

TEST(Image, AsksTheHostForANamedPicture) {
    const CXBuffer png = pngOf({5, 6}, kRed);
    host::machine().application.files[u"logo"].assign(png.begin(), png.end());
    const auto image = Cree<CDiagImage>();
    const auto named = Cree<CImage>();
    named->SetNom(u"logo");
    image->SetImage(CValeurVM::Objet(named.get(), ETypeVM::Image), &host::machine());
    EXPECT_EQ(image->Octets(), png);

    // The host reads the name up to its first NUL, which would take this one for "logo".
    const auto nul = Cree<CImage>();
    // The length of 6 is given explicitly, as a string view built from the literal alone would end
    // at the NUL and give the plain name.
    nul->SetNom(std::u16string_view(u"logo\0x", 6));
    image->SetImage(CValeurVM::Objet(nul.get(), ETypeVM::Image), &host::machine());
    EXPECT_TRUE(image->Octets().empty());

    // The picture is found once more before its file is taken away, so the failed lookup that
    // follows meets an image that holds one and must not go on showing it.
    image->SetImage(CValeurVM::Objet(named.get(), ETypeVM::Image), &host::machine());
    host::machine().application.files.erase(u"logo");
    image->SetImage(CValeurVM::Objet(named.get(), ETypeVM::Image), &host::machine());
    CXError error;
    EXPECT_FALSE(image->pclGetImageDecodee(&error));
    EXPECT_TRUE(error.bEnErreur());
}

}  // namespace
}  // namespace zo::test
