// tests/diagram/links/routing_test.cpp: routes, boxes, ends on outlines, hit tests and the editing of passage points.
#include "diagram/geometry/boxes.h"
#include "diagram/links/passage_editing.h"
#include "diagram/links/route.h"
#include "diagram/shapes/oval.h"
#include "diagram/text/text_block.h"
#include "tests/diagram/links/linked_shapes.h"

namespace zo::test {
namespace {

struct Routing : LinkedShapes {
    void passThrough(const CTableauPointF& points) {
        link->CreeCollectionPointsDePassage().Remplace(points);
        link->RecalculeLien();
    }
};

TEST_F(Routing, JoinsFacingSidesByAZ) {
    EXPECT_EQ(link->vGetRectangle(), (CRectF{87, 37, 226, 126}));
    EXPECT_EQ(link->Debut().eGetCote(), ECoteAttache::Droite);
    EXPECT_EQ(link->Fin().eGetCote(), ECoteAttache::Gauche);
    EXPECT_THAT(RecalculeTraceLien(*link), PointsAre({{100, 50}, {200, 50}, {200, 150}, {300, 150}}));
    EXPECT_THAT(RecalculeTraceLien(*link, {.bBasesFleches = true}),
                PointsAre({{103, 50}, {200, 50}, {200, 150}, {297, 150}}));
    link->ModifieModeRoutage(EModeRoutage::Droit);
    EXPECT_THAT(RecalculeTraceLien(*link), PointsAre({{100, 50}, {300, 150}}));
}

TEST_F(Routing, TurnsAsTheEdgesOfItsAnchorPointsAsk) {
    const struct {
        CPointF from, to;
        CTableauPointF route;
    } cases[] = {
        {{100, 50}, {50, 0}, {{100, 50}, {350, 50}, {350, 100}}},
        {{50, 100}, {0, 50}, {{50, 100}, {50, 150}, {300, 150}}},
        {{50, 0}, {50, 100}, {{50, 0}, {50, 100}, {350, 100}, {350, 200}}},
        {{100, 99}, {0, 0}, {{100, 99}, {300, 100}}},
        // The arrow's size is taken in percent of the box's width, also against a difference of heights.
        {{100, 95}, {0, 0}, {{100, 95}, {300, 95}, {300, 100}}},
    };
    for (const auto& c : cases) {
        attach(link->Debut(), *first, c.from);
        attach(link->Fin(), *second, c.to);
        EXPECT_THAT(RecalculeTraceLien(*link), PointsAre(c.route));
    }
    EXPECT_THAT(RecalculeTraceLien(CDiagLien()), PointsAre({{0, 100}, {0, 50}, {100, 50}, {100, 0}}));
}

// An end that stays on its anchor point meets the side of its element that the point lies on: an edge's own, or inside
// the box, the part that the diagonal from the top-left corner and the upright middle line give it.
TEST_F(Routing, TakesTheSideOfTheAnchorPoint) {
    using enum ECoteAttache;
    const std::pair<CPointF, ECoteAttache> cases[] = {
        {{0, 0}, Gauche},   {{100, 100}, Droite}, {{50, 0}, Haut},  {{50, 100}, Bas},
        {{30, 31}, Gauche}, {{30, 30}, Haut},     {{50, 50}, Haut}, {{70, 69}, Droite},
        {{70, 70}, Bas},    {{51, 20}, Droite},   {{51, 99}, Bas},  {{20, 99}, Gauche},
    };
    link->Fin().ModifieModeAttache(EModeAttache::SurPoint);
    for (const auto& [percent, side] : cases) {
        attach(link->Fin(), *second, percent);
        EXPECT_EQ(link->Fin().eGetCote(), side) << percent.x << ", " << percent.y;
    }
}

// Points of the route at most one unit apart on both axes give no direction: the arrow's base then follows its side.
TEST_F(Routing, AnArrowOnARouteTooShortToPointTakesItsSide) {
    link->ModifieModeRoutage(EModeRoutage::Droit);
    const std::pair<CPointF, CPointF> cases[] = {
        {{99, 99}, {97, 100}},
        {{98.9, 98.9}, {100 - 3 / std::sqrt(2.0), 100 - 3 / std::sqrt(2.0)}},
    };
    for (const auto& [start, base] : cases) {
        link->Debut().SetPositionEtAttache({start});
        link->Fin().SetPositionEtAttache({{100, 100}});
        ASSERT_EQ(link->Fin().eGetCote(), ECoteAttache::Gauche);
        EXPECT_THAT(GetPointBaseFleche(link->Fin()), IsAt(base.x, base.y)) << start.x;
    }
}

TEST_F(Routing, LeavesEachPassagePointLevel) {
    passThrough({{150, 300}});
    EXPECT_THAT(RecalculeTraceLien(*link),
                PointsAre({{100, 50}, {150, 50}, {150, 300}, {150, 300}, {300, 300}, {300, 150}}));
    EXPECT_THAT(RecalculeTraceLien(*link, {.bDroit = true}),
                PointsAre({{100, 50}, {150, 300}, {150, 300}, {300, 150}}));
    EXPECT_EQ(link->vGetRectangle(), (CRectF{87, 37, 226, 276}));

    // With both ends on one upright line, their own box has no width.
    second->SetRectangle({100, 100, 100, 100});
    EXPECT_EQ(link->vGetRectangle(), (CRectF{87, 37, 76, 276}));
}

TEST_F(Routing, StopsWhereTheAttachmentModeSays) {
    const auto oval = add<CDiagOvale>({350, 400, 100, 100});
    link->ModifieModeRoutage(EModeRoutage::Droit);
    attach(link->Fin(), *oval, {50, 50});
    const std::pair<EModeAttache, CPointF> cases[] = {
        {EModeAttache::SurContour, {370, 410}},
        {EModeAttache::SurBoite, {363, 400.5}},
        {EModeAttache::SurPoint, {400, 450}},
        {EModeAttache::Automatique, {370, 410}},
    };
    for (const auto& [mode, position] : cases) {
        link->Fin().ModifieModeAttache(mode);
        EXPECT_THAT(link->Fin().GetPosition(), IsAt(position.x, position.y));
    }
    EXPECT_EQ(link->Fin().eGetCote(), ECoteAttache::Haut);
    EXPECT_THAT(link->Debut().GetPosition(), IsAt(100, 50));
}

TEST_F(Routing, LeavesATurnedShapeWhereItsOutlineIsDrawn) {
    // Turned a quarter, the shape stands from y 10 to 210 across x 190 to 210, and the route's corner at (200, 150)
    // lies inside it: the line leaves it on the way to the other shape.
    const auto thin = add({100, 100, 200, 20});
    thin->SetRotation(90);
    attach(link->Debut(), *thin, {50, 50});
    EXPECT_THAT(link->Debut().GetPosition(), IsAt(210.5, 150.5));
    EXPECT_EQ(link->Debut().eGetCote(), ECoteAttache::Droite);
}

TEST_F(Routing, FindsTheOutlineInsideAGroup) {
    const auto group = add<CDiagGroupe>({1000, 1000, 500, 500});
    const auto oval = Cree<CDiagOvale>();
    const auto inner = Cree<CDiagLien>();
    group->AjouteEnfant(oval);
    group->AjouteEnfant(inner);
    inner->SetModeRoutage(EModeRoutage::Droit);
    inner->Debut().SetPosition({350, 450});
    attach(inner->Fin(), *oval, {50, 50});
    EXPECT_THAT(inner->Fin().GetPosition(), IsAt(80, 90));
    group->SetRotation(30);
    inner->RecalculeLien();
    EXPECT_THAT(inner->Fin().GetPosition(), IsAt(80, 90)) << "the link turns with its shapes";
}

TEST_F(Routing, TellsWhenAMoveWouldStraightenTheLink) {
    EXPECT_TRUE(bTraceDroitApresDeplacement(*link, {0, 100}, EBoutLien::Depart));
    EXPECT_TRUE(bTraceDroitApresDeplacement(*link, {0, -100}, EBoutLien::Arrivee));
    EXPECT_FALSE(bTraceDroitApresDeplacement(*link, {0, 99}, EBoutLien::Depart));
    EXPECT_FALSE(bTraceDroitApresDeplacement(*link, {0, 50}, EBoutLien::Depart));
}

TEST_F(Routing, PutsTheTextOnACornerAndMakesRoomForIt) {
    link->Texte().SetTexteBrut(u"yes", {32, 52});
    EXPECT_NEAR(link->vGetRectangle().dBas(), 180, 1e-6);
    CRectF box = link->vGetRectangle();
    link->vPlaceRectangleTexte(box);
    EXPECT_THAT((CPointF{box.x + box.largeur / 2, box.y + box.hauteur / 2}), IsAt(200, 150));
}

// The box holds the pen and the marks, which grow with the width of the line.
TEST_F(Routing, TakesTheWidthOfItsLineIntoItsBox) {
    const auto thick = Cree<CDiagBordure>();
    thick->trait.epaisseur = 10;
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"setter", [&] { link->Bordure().SetEpaisseur(10); }},
        {"reset", [&] { link->Bordure().vReinitialise(call); }},
        {"assignment", [&] { link->Bordure().vCopieDepuis(*thick, call); }},
    };
    for (const auto& [how, change] : changes) {
        const CRectF before = link->BoiteStockee();
        change();
        ASSERT_NE(link->BoiteStockee(), before) << how;
        const CRectF held = link->BoiteStockee();
        link->RecalculeLien();
        EXPECT_EQ(held, link->BoiteStockee()) << how;
    }
}

TEST_F(Routing, IsHitNearItsLineAndOnItsEnds) {
    EXPECT_TRUE(link->bTestPoint({224.9, 100}, EModeBoite::Geometrie));
    EXPECT_FALSE(link->bTestPoint({225, 100}, EModeBoite::Geometrie));
    EXPECT_TRUE(link->bTestPoint({150, 25.1}, EModeBoite::Geometrie)) << "outside its box, near its line";
    EXPECT_FALSE(link->bTestPoint({150, 25}, EModeBoite::Geometrie));
    EXPECT_EQ(link->vbTestExtremite({87.5, 50}), EBoutLien::Depart);
    EXPECT_EQ(link->vbTestExtremite({112.5, 50}), std::nullopt);
    EXPECT_EQ(link->vbTestExtremite({300, 150}), EBoutLien::Arrivee);
    link->Fin().SetPositionEtAttache({{100, 50}});
    EXPECT_EQ(link->vbTestExtremite({100, 50}), EBoutLien::Depart) << "the start end wins where both are";
    link->pclCreePermissions().Autorise(EAction::DeplacerExtremites, false);
    EXPECT_EQ(link->vbTestExtremite({300, 150}), std::nullopt);
}

TEST_F(Routing, MovesOnlyFreePointsWithTheBox) {
    link->Fin().SetPositionEtAttache({{300, 150}});
    passThrough({{150, 300}});
    link->DeplaceElement(10, 0);
    EXPECT_THAT(RecalculeTraceLien(*link, {.bDroit = true}),
                PointsAre({{100, 50}, {160, 300}, {160, 300}, {310, 150}}));

    CDiagLien flat;
    flat.StockeBoite({0, 0, 0, 100});
    flat.SetRectangle({5, 0, 50, 200});
    EXPECT_THAT(flat.Debut().GetPosition(), IsAt(5, 200));

    // A box with its border holds the line's width and 3 more.
    CDiagLien framed;
    framed.SetRectangle({0, 0, 104, 204}, EModeBoite::AvecBordure);
    EXPECT_THAT(framed.Debut().GetPosition(), IsAt(0, 200));
    EXPECT_THAT(framed.Fin().GetPosition(), IsAt(100, 0));
}

TEST_F(Routing, InsertsPassagePointsInTheOrderOfTheRoute) {
    link->ModifieModeRoutage(EModeRoutage::Droit);
    EXPECT_EQ(nInserePointDePassage(*link, {200, 400}), 0u);
    EXPECT_EQ(nInserePointDePassage(*link, {250, 275}), 1u);
    EXPECT_EQ(nInserePointDePassage(*link, {150, 225}), 0u);
    EXPECT_EQ(nInserePointDePassage(*link, {175, 310}), 1u);
    EXPECT_EQ(nInserePointDePassage(*link, {900, 900}), 4u);

    STBoutSegment a, b;
    EXPECT_FALSE(bGetSegmentSousPoint(*link, {-500, 0}, a, b));
    ASSERT_TRUE(bGetSegmentSousPoint(*link, {120, 130}, a, b));
    EXPECT_EQ(std::pair(a.index, b.index), std::pair(-1, 0));
    EXPECT_THAT((CTableauPointF{a.position, b.position}), PointsAre({{100, 50}, {150, 225}}));
}

// An end cut on its element's outline still stands for its anchor point: a segment that reaches it reaches the point.
TEST_F(Routing, ASegmentAtAnEndCutOnItsOutlineEndsOnTheAnchorPoint) {
    link->ModifieModeRoutage(EModeRoutage::Droit);
    attach(link->Debut(), *first, {50, 50});
    attach(link->Fin(), *second, {50, 50});
    ASSERT_FALSE(bProches(link->Debut().GetPosition(), {50, 50})) << "the start is cut on the first shape";
    ASSERT_FALSE(bProches(link->Fin().GetPosition(), {350, 150})) << "the finish is cut on the second";
    STBoutSegment a, b;
    ASSERT_TRUE(bGetSegmentSousPoint(*link, {200, 100}, a, b));
    EXPECT_THAT((CTableauPointF{a.position, b.position}), PointsAre({{50, 50}, {350, 150}}));
}

// The end is cut on the first leg that leaves its element's box grown by the arrow: a corner that lies within an
// arrow of the element's edge leaves the end on its anchor point when the next leg does not cross the element.
TEST_F(Routing, CutsAnEndOnTheFirstLegBeyondAnArrowOfItsElement) {
    attach(link->Debut(), *first, {50, 50});
    const struct {
        double cornerY;
        CPointF start;
        ECoteAttache side;
    } cases[] = {
        {120, {80.5, 100.5}, ECoteAttache::Bas},
        {106, {50, 50}, ECoteAttache::Bas},
    };
    for (const auto& c : cases) {
        passThrough({{80, c.cornerY}});
        EXPECT_THAT(link->Debut().GetPosition(), IsAt(c.start.x, c.start.y)) << c.cornerY;
        EXPECT_EQ(link->Debut().eGetCote(), c.side) << c.cornerY;
    }
}

// Leaving its element's box diagonally, an end meets the upright side.
TEST_F(Routing, AnEndLeavingByACornerTakesTheUprightSide) {
    link->ModifieModeRoutage(EModeRoutage::Droit);
    link->Fin().SetPositionEtAttache({{250, 250}});
    attach(link->Debut(), *first, {50, 50});
    link->Debut().ModifieModeAttache(EModeAttache::SurBoite);
    EXPECT_THAT(link->Debut().GetPosition(), IsAt(100.5, 100.5)) << "the box's outline lies half a unit out";
    EXPECT_EQ(link->Debut().eGetCote(), ECoteAttache::Droite);
}

// A free end is where the route starts: a point near the line from the origin to it is not put first.
TEST_F(Routing, InsertsAPassagePointAfterAFreeEndWhereTheRouteGoes) {
    link->ModifieModeRoutage(EModeRoutage::Droit);
    link->Debut().SetPositionEtAttache({{100, 100}});
    link->Fin().SetPositionEtAttache({{200, 0}});
    passThrough({{0, 100}, {100, 0}});
    EXPECT_EQ(nInserePointDePassage(*link, {50, 50}), 1u);
}

TEST_F(Routing, SnapsPassagePoints) {
    link->ModifieModeRoutage(EModeRoutage::Droit);
    const struct {
        CPointF point;
        EMagnetisme answer;
        CPointF target;
    } cases[] = {
        {{198, 104}, EMagnetisme::Superflu, {200, 100}}, {{250, 55}, EMagnetisme::Coude, {250, 50}},
        {{295, 90}, EMagnetisme::Coude, {300, 90}},      {{296, 54}, EMagnetisme::Coude, {300, 50}},
        {{104, 147}, EMagnetisme::Coude, {100, 150}},    {{250, 80}, EMagnetisme::Aucun, {}},
    };
    for (const auto& c : cases) {
        passThrough({c.point});
        CPointF target;
        EXPECT_EQ(nTesteMagnetismePointDePassage(*link, 0, target), c.answer);
        EXPECT_THAT(target, IsAt(c.target.x, c.target.y));
        EXPECT_EQ(nTesteMagnetismePointDePassage(*link, 1, target), EMagnetisme::Aucun);
    }

    // A segment that is there with or without the point does not attract it.
    passThrough({{100, 400}, {103, 200}});
    CPointF target;
    EXPECT_EQ(nTesteMagnetismePointDePassage(*link, 1, target), EMagnetisme::Coude);
    EXPECT_THAT(target, IsAt(100, 200));
}

}  // namespace
}  // namespace zo::test
