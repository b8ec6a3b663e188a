// tests/diagram/links/marks_test.cpp: how links, their ends and the marks of a selection are drawn.
#include "diagram/drawing/marks.h"

#include <algorithm>
#include <cstring>

#include "diagram/drawing/context.h"
#include "diagram/geometry/boxes.h"
#include "diagram/links/end_marks.h"
#include "diagram/model/selection.h"
#include "diagram/text/text_block.h"
#include "graphics/painting/framed_rectangle.h"
#include "tests/diagram/drawing/drawing_support.h"
#include "tests/diagram/links/linked_shapes.h"
#include "tests/support/recording_painter.h"

namespace zo::test {
namespace {

// A selection of links and shapes is drawn into a recorder, and the tests read back the kinds,
// boxes, pens and paths of the calls. Each helper here empties the record first, so an index into
// painter.calls counts from the start of the latest drawing. A test that calls a drawing function
// directly has to clear the record itself if something was drawn before.
struct Marks : LinkedShapes {
    RecordingPainter painter;

    std::string drawLink() { return draw(*link); }
    std::string draw(CDiagForme& element) {
        painter.calls.clear();
        CContexteDessinDiagramme context(painter, {}, EModeDessinDiagramme::Ecran);
        element.vDessineElement(context, {});
        return painter.sequence();
    }

    // The view doubles both axes, so expected boxes are in doubled units, while a handle keeps its
    // 10 pixels. The selection is made anew for each call, and the permissions and angle that a
    // test sets on the element carry over to its next call.
    std::string drawSelected(Ref<CDiagForme> element, STOptionsSurbrillance options = {}) {
        painter.calls.clear();
        CDiagSelection selection;
        selection.nAjouteElement(*element, EDemandeur::Programme);
        CTransformation2D view;
        view.MetALEchelle(2, 2);
        DessineSurbrillanceSelection(selection, painter, view, options);
        return painter.sequence();
    }
};

TEST_F(Marks, ArrowsPointAtTheirEnd) {
    const auto outline = [&] { return pointsOf(MarqueExtremite(link->Fin())); };
    // The tip is the third point, on the middle of the second shape's left side: (300, 150). The
    // route comes from the left, so the wings lie 6 back and 6 to either side.
    EXPECT_THAT(outline(), PointsAre({{295.5, 150}, {294, 144}, {300, 150}, {294, 156}, {295.5, 150}}));
    link->Fin().ModifieStyle(EStyleExtremite::Fleche);
    attach(link->Fin(), *second, {50, 0});
    EXPECT_THAT(outline(), PointsAre({{344, 94}, {350, 100}, {356, 94}}));

    link->Bordure().SetEpaisseur(3);
    link->ModifieModeRoutage(EModeRoutage::Droit);
    link->Fin().SetPositionEtAttache({{100, -100}});
    EXPECT_THAT(outline(), PointsAre({{108, -92}, {100, -100}, {92, -92}}));
    link->ModifieModeRoutage(EModeRoutage::Orthogonal);
    EXPECT_THAT(outline(), PointsAre({{108, -92}, {100, -100}, {92, -92}}))
        << "a free end follows its route, not its side";
}

TEST_F(Marks, HollowEndsTakeTheFillAndTheLineAvoidsTheText) {
    link->Debut().ModifieStyle(EStyleExtremite::Aucun);
    link->Fin().ModifieStyle(EStyleExtremite::Rond);
    // The line comes first, then the mark's fill, then its outline, so the mark covers the line
    // that runs on to the anchor point.
    ASSERT_EQ(drawLink(), "path path path");
    EXPECT_THAT(pointsOf(painter.calls[0].path), PointsAre({{100, 50}, {200, 50}, {200, 150}, {300, 150}}));
    EXPECT_EQ(painter.calls[1].fill->couleur, kFondParDefaut);
    EXPECT_TRUE(painter.calls[2].pen);

    link->Fin().SetStyle(EStyleExtremite{7});
    link->Texte().SetTexteBrut(u"yes", {24, 16});
    // The text's box is cut out between a save and a restore, so the gap applies to the line and
    // not to what is drawn afterwards.
    ASSERT_THAT(drawLink(), testing::StartsWith("save exclude path restore"));
    EXPECT_NEAR(painter.calls[1].box.x + painter.calls[1].box.largeur / 2, 200, 1);

    // Inside a turned group, the gap goes where the text does.
    CTransformation2D turned;
    // Half a turn around the origin takes the text's centre from x 200 to x -200.
    turned.TourneAutour(180, 0, 0);
    EXPECT_NEAR(CentreBoite(drawn(*link, turned)->all("exclude").at(0).box).x, -200, 1);
}

// Only a file gives a link room around its route; with room, neither end has a mark.
TEST_F(Marks, ALinkWithRoomAroundItsRouteHasNoMarks) {
    const double x = 513.5;  // A place that no other number of the file holds.
    link->Fin().SetPositionEtAttache({{x, 150}});
    auto bytes = diagram->Octets();
    // The match ends right after x, so the 20 bytes skipped below are the 8 of the place's y and
    // 12 for the three fields that follow it.
    const auto at = std::ranges::search(bytes, std::span(reinterpret_cast<const uint8_t*>(&x), sizeof x));
    ASSERT_FALSE(at.empty());
    // After the end's place: its side, mark and attachment, then the link's room.
    const size_t room = at.end() - bytes.begin() + 20;
    const auto loaded = Cree<CDiagramme>();
    // The pass with 0 is the control: it shows that the patched bytes load and draw both marks, so
    // their loss with 1 comes from the room alone.
    for (const double value : {0.0, 1.0}) {
        std::memcpy(&bytes[room], &value, sizeof value);
        ASSERT_TRUE(loaded->bChargeDepuisOctets(bytes, error));
        EXPECT_EQ(draw(*loaded->Racine().Enfants().back()), value == 0 ? "path path path" : "path") << value;
    }
}

TEST_F(Marks, ASelectedShapeShowsTheHandlesThatItPermits) {
    drawSelected(second);
    // Eight handles resize and the ninth rotates. The first is centred on the top-left corner,
    // (300, 100) doubled to (600, 200), hence a box that starts at (595, 195).
    ASSERT_EQ(painter.all("ellipse").size(), 9u);
    EXPECT_EQ(painter.all("ellipse")[0].box, (CRectF{595, 195, 10, 10}));
    second->pclCreePermissions().Autorise(EAction::Redimensionner, false);
    EXPECT_EQ(drawSelected(second), "rectangle ellipse");
    EXPECT_EQ(drawSelected(second, {.bDessineCadres = false}), "ellipse");
    second->pclCreePermissions().Autorise(EAction::Pivoter, false);
    EXPECT_EQ(drawSelected(second), "rectangle") << "no rotation handle either";
    // A turned shape has its frame drawn under a transformation of its own, which the restore
    // takes off again.
    second->SetRotation(30);
    EXPECT_EQ(drawSelected(second, {.bMasquePoignees = true}), "save transform rectangle restore");
}

TEST_F(Marks, ASelectedLinkShowsItsRouteAndPassagePoints) {
    link->CreeCollectionPointsDePassage().Insere(0, {150, 300});
    ASSERT_EQ(drawSelected(link), "polyline ellipse");
    // The passage point (150, 300) is doubled to (300, 600), the centre of its handle.
    EXPECT_EQ(painter.calls[1].box, (CRectF{295, 595, 10, 10}));
    EXPECT_EQ(drawSelected(link, {.bMasquePoignees = true}), "polyline");
}

// A handle's box is rounded to whole pixels, half up; a route's points lose their fractions.
TEST_F(Marks, HandlesAreRoundedAndRoutesCutToWholePixels) {
    DessinePoignee(painter, {19.5, 30.4, 10.2, 9.6});
    EXPECT_EQ(painter.calls[0].box, (CRectF{20, 30, 10, 10}));

    const auto route = [&](double shift) {
        painter.calls.clear();
        CTransformation2D view;
        view.Translate(shift, shift);
        DessineSurbrillanceElement(painter, view, {.bMasquePoignees = true}, *link);
        return pointsOf(painter.calls.at(0).path);
    };
    // A shift of 0.7 takes 100 to 100.7, which is cut to 100; a shift of -0.3 gives 99.7, cut to
    // 99. Rounding to the nearest would give 101 and 100, and fail both checks.
    const CTableauPointF whole = route(0);
    ASSERT_GE(whole.size(), 2u);
    EXPECT_EQ(route(0.7), whole);
    CTableauPointF below = whole;
    for (CPointF& point : below) point = {point.x - 1, point.y - 1};
    EXPECT_EQ(route(-0.3), below);
}

// Frames and routes are dashed in orange, handles filled in yellow with a white outline, and anchor markers filled and
// outlined in one colour: green and opaque for the target, yellow and half seen otherwise.
TEST_F(Marks, EachMarkHasItsColoursOpacityAndDashes) {
    drawSelected(second);
    // These are copies, because the next drawing empties the record they come from.
    const PaintCall frame = painter.calls.at(0), handle = painter.calls.at(1);
    drawSelected(link);
    const PaintCall route = painter.calls.at(0);
    painter.calls.clear();
    DessineCadreSurbrillance(painter, {0, 0, 10, 10}, true);
    DessineCadreSurbrillance(painter, {0, 0, 10, 10}, false);
    const struct {
        const char* what;
        PaintCall call;
        CCouleur pen;
        EStyleTrait style;
        std::optional<CCouleur> fill;
        uint32_t percent;
    } cases[] = {
        {"frame", frame, 0xFFA800, EStyleTrait::Tirets, {}, 95},
        {"route", route, 0xFFA800, EStyleTrait::Tirets, {}, 95},
        {"handle", handle, 0xFFFFFF, EStyleTrait::Plein, 0xF2B629, 100},
        {"target marker", painter.calls.at(0), 0x63D04C, EStyleTrait::Plein, 0x63D04C, 100},
        {"marker", painter.calls.at(1), 0xF2B629, EStyleTrait::Plein, 0xF2B629, 50},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.call.pen) << c.what;
        EXPECT_EQ(c.call.pen->couleur, c.pen) << c.what;
        EXPECT_EQ(c.call.pen->style, c.style) << c.what;
        EXPECT_EQ(c.call.pen->opacite, nOpaciteDepuisPourcent(c.percent)) << c.what;
        // A case without a fill is a frame or a route, for which the pen alone is compared.
        if (!c.fill) continue;
        ASSERT_TRUE(c.call.fill) << c.what;
        EXPECT_EQ(c.call.fill->couleur, *c.fill) << c.what;
        EXPECT_EQ(c.call.fill->opacite, nOpaciteDepuisPourcent(c.percent)) << c.what;
    }
}

TEST_F(Marks, AnAnchorMarkerGrowsWhenHighlighted) {
    // The left edge 19.6 counts as 20. Highlighted, the box grows by 2 on each side, to 18 and a
    // width of 14; otherwise it shrinks by 2 on each side, to 22 and a width of 6.
    DessineCadreSurbrillance(painter, {19.6, 30, 10, 10}, true);
    DessineCadreSurbrillance(painter, {19.6, 30, 10, 10}, false);
    EXPECT_EQ(painter.calls[0].box, (CRectF{18, 28, 14, 14}));
    EXPECT_EQ(painter.calls[1].box, (CRectF{22, 32, 6, 6}));
}

}  // namespace
}  // namespace zo::test
