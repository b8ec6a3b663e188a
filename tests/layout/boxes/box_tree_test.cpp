// tests/layout/boxes/box_tree_test.cpp: the order of walks, moves and copies, and positions within runs.
#include <map>

#include "graphics/geometry/bounds.h"
#include "ooxml/wordml/sections/section_interface.h"
#include "tests/layout/boxes/hand_built_page.h"

namespace zo::test {
namespace {

using BoxTree = HandBuiltPage;
using enum EModeParcours;

/// Notes the positions of the boxes that it meets, and answers as scripted.
struct Walk final : ICommandeMiseEnPage {
    std::string seen;
    // Keyed by position, so boxes that share a position share the answer.
    std::map<uint32_t, ESuiteVisite> answers;
    ESuiteVisite headerEntry = ESuiteVisite::Continue;
    ESuiteVisite pageEntry = ESuiteVisite::Continue;

    ESuiteVisite note(const std::string& what) {
        seen += (seen.empty() ? "" : " ") + what;
        return ESuiteVisite::Continue;
    }
    ESuiteVisite note(const CBoite& box) {
        note(std::to_string(box.vnGetPosition()));
        // A position without a script gets a value-initialised answer, which is zero and thus
        // Continue.
        return answers[box.vnGetPosition()];
    }
    ESuiteVisite nVisiteParagraphe(CBoiteParagraphe& box) override { return note(box); }
    ESuiteVisite nVisiteObjet(CBoiteFlottante& box) override { return note(box); }
    ESuiteVisite nVisiteLibelle(CBoiteLibelleNumerotation& box) override {
        note("L" + std::to_string(box.cle.numerotation));
        return note(box);
    }
    ESuiteVisite nVisiteSignet(CBoiteSignet& box) override { return note(box); }
    // Leaving a container is noted as a bracket and takes no scripted answer, so that a script
    // acts on the way in alone.
    ESuiteVisite nVisiteConteneur(CBoiteConteneur& box, EPhaseVisite phase) override {
        return phase == EPhaseVisite::Entree ? note(box) : note(")");
    }
    ESuiteVisite nVisiteEntete(CBoiteConteneur&, EPhaseVisite phase) override {
        note(phase == EPhaseVisite::Entree ? "H" : "h");
        return phase == EPhaseVisite::Entree ? headerEntry : ESuiteVisite::Continue;
    }
    // Coming in and going out read alike, so a foot with content gives F 2 F.
    ESuiteVisite nVisitePied(CBoiteConteneur&, EPhaseVisite) override { return note("F"); }
    // The number after p is what the content answered: 0 for Continue, 1 for Passe.
    ESuiteVisite nVisitePage(CBoitePage&, EPhaseVisite phase, ESuiteVisite content) override {
        if (phase == EPhaseVisite::Entree) {
            note("P");
            return pageEntry;
        }
        note("p" + std::to_string(int(content)));
        return ESuiteVisite::Continue;
    }
    ESuiteVisite nVisiteSurimpression(CElementSurimpression& item, EZonePage) override {
        return note("o" + std::to_string(item.Description().cle));
    }
};

TEST_F(BoxTree, LayersAndAnswersDecideTheWalk) {
    // The last argument orders the pictures within a layer. Pictures 1 and 5 both have 5, so the
    // order of the document decides and 5 is painted over 1.
    picture(body, {}, 1, ECouche::DevantTexte, 5);
    text(body, {}, 2, u"a");
    container(body, ERoleConteneur::Tableau, {}, 3);
    picture(body, {}, 4, ECouche::DerriereTexte, 9);
    picture(body, {}, 5, ECouche::Carre, 5);
    text(body, {}, 6, u"a");
    container(body, ERoleConteneur::ZoneTexte, {}, 7).bDerriereTexte = false;

    using enum ESuiteVisite;
    // Painting takes what lies behind the text, then the table, the text and what floats; Pointage
    // takes the reverse, so that the topmost box is met first. When drawing, ArreteNiveau at 2
    // ends only the layer of the text: 6 is left out, but 7, 1 and 5 still come. In the order of
    // the document there is a single level, and the answer goes back to the caller. Passe at 7
    // drops its closing bracket too.
    const struct {
        EModeParcours mode;
        std::map<uint32_t, ESuiteVisite> answers;
        const char* seen;
        ESuiteVisite result;
    } cases[] = {
        {Document, {}, "1 2 3 ) 4 5 6 7 )", Continue},
        {DocumentInverse, {{7, Passe}}, "7 6 5 4 3 ) 2 1", Continue},
        {Dessin, {}, "4 3 ) 2 6 7 ) 1 5", Continue},
        {Pointage, {}, "5 1 7 ) 6 2 3 ) 4", Continue},
        {Document, {{2, ArreteNiveau}}, "1 2", ArreteNiveau},
        {Dessin, {{2, ArreteNiveau}}, "4 3 ) 2 7 ) 1 5", Continue},
        {Dessin, {{2, Arrete}}, "4 3 ) 2", Arrete},
    };
    for (const auto& c : cases) {
        Walk walk;
        walk.answers = c.answers;
        EXPECT_EQ(body.vnAccepte(walk, c.mode), c.result) << c.seen;
        EXPECT_EQ(walk.seen, c.seen);
    }
}

TEST_F(BoxTree, APageWalksItsOverlaysAroundThePartsThatAreNotEmpty) {
    text(body, {}, 1, u"a");
    text(page.pied, {}, 2, u"a");
    const auto add = [&](EZonePage zone, EStyleSurimpression style, uint64_t key) {
        page.Surimpressions(zone).push_back(
            std::make_unique<CElementSurimpression>(page, STDescSurimpression{.style = style, .cle = key}));
    };
    add(EZonePage::Pied, EStyleSurimpression::Curseur, 1);
    add(EZonePage::Corps, EStyleSurimpression::Selection, 2);
    add(EZonePage::Corps, EStyleSurimpression::Fond, 3);
    Walk painting, hitting;
    page.vnAccepte(painting, Dessin);
    // For hit testing only the two overlays above the content change places; the background and
    // the parts keep their order.
    page.vnAccepte(hitting, Pointage);
    EXPECT_EQ(painting.seen, "P o3 F 2 F 1 o2 o1 p0");
    EXPECT_EQ(hitting.seen, "P o3 F 2 F 1 o1 o2 p0");

    // A part that the command passes over on the way in is still left: it may have saved something there to restore.
    text(page.entete, {}, 0, u"a");
    using enum ESuiteVisite;
    // Passe and ArreteNiveau both drop the header's content, and neither keeps the foot and the
    // body from being walked. Arrete ends everything at once, even without the exit.
    for (const auto& [entry, seen, result] : {std::tuple{Continue, "o3 H 0 h F 2 F 1 o2 o1", Continue},
                                              {Passe, "o3 H h F 2 F 1 o2 o1", Continue},
                                              {ArreteNiveau, "o3 H h F 2 F 1 o2 o1", Continue},
                                              {Arrete, "o3 H", Arrete}}) {
        Walk walk;
        walk.headerEntry = entry;
        // VisiteContenu leaves out the page's own entry and exit, so neither P nor p is seen.
        EXPECT_EQ(page.VisiteContenu(walk, Dessin), result) << seen;
        EXPECT_EQ(walk.seen, seen);
    }

    // The page is left with what its content answered, unless the walk ends there or stops at the page.
    for (const auto& [entry, seen] :
         {std::pair{Continue, "P o3 H 0 h F 2 F 1 o2 o1 p0"}, {Passe, "P p1"}, {ArreteNiveau, "P"}, {Arrete, "P"}}) {
        Walk walk;
        walk.pageEntry = entry;
        // The page uses up Passe and answers Continue; the other answers go back as they are.
        EXPECT_EQ(page.vnAccepte(walk, Dessin), entry == Passe ? Continue : entry) << seen;
        EXPECT_EQ(walk.seen, seen);
    }

    EXPECT_EQ(page.nGetVariante(), EGenrePage::Paire);
    page.format.bPremiereDeSection = true;
    page.numero = 1;
    EXPECT_EQ(page.nGetVariante(), EGenrePage::PremiereImpaire);
}

TEST_F(BoxTree, ShiftingAPageMovesTheMainStoryAlone) {
    // Down from the table to its row and then to its cell, whose text is at 50.
    auto& cell = *pclGetBoiteConteneur(pclGetBoiteConteneur(table(0, 50, 1).pclGetPremiere())->pclGetPremiere());
    cell.positionFin = 53;
    // The text box lies inside the group, so the shift has to go down through one to reach the
    // other.
    auto& shape = container(container(body, ERoleConteneur::Groupe, {}, 60), ERoleConteneur::ZoneTexte, {}, 60);
    const auto& inShape = text(shape, {}, 3, u"a");
    const auto& inHeader = text(page.entete, {}, 4, u"a");
    // A rule has no position. Were it shifted like the rest, kSansPosition would turn into a
    // number that looks like a real one.
    const auto& rule = body.Ajoute<CBoiteFilet>();
    page.SetFinPlage(61);

    page.Decale(25);
    // A shift can go back too: in all, 25 - 5 = 20 is added to 0, 50, 53, 60 and 61.
    page.Decale(-5);
    EXPECT_EQ(page.vnGetPosition(), 20u);
    EXPECT_EQ(page.nGetFinPlage(), 81u);
    EXPECT_EQ(cell.pclGetPremiere()->vnGetPosition(), 70u);
    EXPECT_EQ(cell.nGetPositionFin(), 73u);
    EXPECT_EQ(shape.vnGetPosition(), 80u);
    EXPECT_EQ(inShape.vnGetPosition(), 3u);
    EXPECT_EQ(inHeader.vnGetPosition(), 4u);
    EXPECT_EQ(rule.vnGetPosition(), kSansPosition);
}

TEST_F(BoxTree, RectanglesAndPointsReachThePage) {
    auto& outer = container(body, ERoleConteneur::ZoneTexte, {200, 300, 100, 40}, 0);
    const auto& box = text(outer, {1, 2}, 0, u"abc");
    box.vInvalide();
    page.vInvalide();
    // 100 for the body, 200 for the container and 1 for the box give 301; 100 + 300 + 2 give 402.
    EXPECT_EQ(box.vGetRectanglePage(), (CRectF{301, 402, 30, 20}));
    EXPECT_EQ(repaints, (std::vector<STZoneRedessin>{{7, {301, 402, 30, 20}}, {7, {}}}));

    outer.bMiroirH = true;
    // The point is in the coordinates of the container, not of the box: (0, 0) is the container's
    // corner at (300, 400), which the mirror sends across the width of 100.
    EXPECT_EQ(box.TransformePointVersPage({0, 0}), (CPointF{400, 400}));
    outer.bMiroirV = true;
    EXPECT_EQ(box.TransformePointVersPage({0, 0}), (CPointF{400, 440}));
    outer.bMiroirV = false;
    outer.rotation = dEnRadians(90);
    // The mirror sends the corner to (100, 0), which is (50, -20) from the centre (50, 20). A
    // quarter turn makes that (20, 50), so (70, 70) in the container and (370, 470) on the page.
    EXPECT_NEAR(box.TransformePointVersPage({0, 0}).x, 370, 1e-9);
    EXPECT_NEAR(box.TransformePointVersPage({0, 0}).y, 470, 1e-9);

    // Turned, the box and its container are painted again where they are drawn.
    const auto drawn = [&](const CRectF& inContainer) {
        CLimites bounds;
        // All four corners are needed, as a turn can make any of them the outermost.
        for (const double x : {inContainer.x, inContainer.dDroite()})
            for (const double y : {inContainer.y, inContainer.dBas()})
                bounds.Ajoute(box.TransformePointVersPage({x, y}));
        return bounds.Rectangle();
    };
    repaints.clear();
    box.vInvalide();
    outer.vInvalide();
    ASSERT_EQ(repaints.size(), 2u);
    for (const auto& [repainted, expected] :
         {std::pair{repaints[0].rectangle, drawn(box.rectangle)}, {repaints[1].rectangle, drawn({0, 0, 100, 40})}}) {
        EXPECT_NEAR(repainted.x, expected.x, 1e-9);
        EXPECT_NEAR(repainted.y, expected.y, 1e-9);
        EXPECT_NEAR(repainted.largeur, expected.largeur, 1e-9);
        EXPECT_NEAR(repainted.hauteur, expected.hauteur, 1e-9);
    }
}

TEST_F(BoxTree, BoxesMoveBetweenContainersAndCopiesLeaveOutPictures) {
    text(body, {}, 1, u"a");
    auto& second = text(body, {}, 2, u"a");
    auto& third = picture(body, {}, 3, ECouche::EnLigne);
    text(body, {}, 4, u"a");
    CBoiteConteneur carrier(*resources, ERoleConteneur::Provisoire);
    // Detaching hands over the ownership and inserting takes it; the box itself stays where it is
    // in memory, so the reference remains good.
    carrier.Insere(body.Detache(second));
    carrier.Insere(body.Detache(third));
    // The carrier owns the box by now, so the body has nothing to hand over and gives null.
    EXPECT_FALSE(body.Detache(second));

    const auto seen = [](CBoite& box, EModeParcours mode) {
        Walk walk;
        box.vnAccepte(walk, mode);
        return walk.seen;
    };
    EXPECT_EQ(seen(body, DocumentInverse), "4 1");
    EXPECT_EQ(seen(carrier, Document), "2 3");
    EXPECT_EQ(seen(*carrier.pclClone(), Document), "2");
}

// A repetition, as of a table's header row, shows all but the bookmarks, its labels stay with their list, and its
// boxes lie in the links of the original's.
TEST_F(BoxTree, RepetitionsShowAllButBookmarks) {
    CBoiteConteneur row(*resources, ERoleConteneur::Ligne);
    const std::array<Ref<IElementAttache>, 1> link{Cree<CLienAttache>(u"https://example.com/", u"", u"")};
    row.Insere(body.Detache(text(body, {}, 2, u"a", link)));
    picture(row, {}, 3, ECouche::EnLigne);
    row.Insere(body.Detache(label({}, 5, u"1.", {7, 0})));
    row.Ajoute<CBoiteSignet>().position.base = 6;
    picture(container(row, ERoleConteneur::ZoneTexte, {}, 8), {}, 9, ECouche::EnLigne);

    const auto seen = [](CBoite& box) {
        Walk walk;
        box.vnAccepte(walk, Document);
        return walk.seen;
    };
    EXPECT_EQ(seen(row), "2 3 L7 5 6 8 9 )");
    // A plain copy drops the pictures, the label and the bookmark, and does the same inside the
    // text box, where 9 is gone.
    EXPECT_EQ(seen(*row.pclClone()), "2 8 )");
    const std::unique_ptr<CBoiteConteneur> repeated = row.pclCopieRepetition();
    EXPECT_EQ(seen(*repeated), "2 3 L7 5 8 9 )");
    std::string marked;
    // Only containers add a letter, so the single y stands for the text box at 8; the row itself
    // is checked apart.
    repeated->PourChaqueDescendant([&](CBoite& box) {
        if (const CBoiteConteneur* inner = pclGetBoiteConteneur(&box)) marked += inner->bRepetition ? "y" : "n";
    });
    EXPECT_TRUE(repeated->bRepetition);
    EXPECT_EQ(marked, "y");
    const ElementsAttaches attached = repeated->pclGetPremiere()->Attaches();
    ASSERT_EQ(attached.size(), 1u);
    EXPECT_EQ(attached[0], link[0]);
}

TEST_F(BoxTree, OffsetsAndPositionsOfARunAnswerEachOther) {
    // Letters are 10 px wide and the tab 40, from 30 to 70. The character at index 3 takes no
    // room, so 3 and 4 both lie at 30.
    auto& box = text(body, {}, 0, u"abc|\tde¶");
    // The nearer edge wins: 14 gives 1 and 16 gives 2. 27 gives 4 and not 3, past the character of
    // no width. The tab changes over after its middle: 50 is still 4, 51 is 5.
    for (const auto& [x, before] : std::initializer_list<std::pair<double, uint32_t>>{
             {0, 0}, {14, 1}, {16, 2}, {27, 4}, {30, 4}, {50, 4}, {51, 5}, {76, 6}, {500, 7}})
        EXPECT_EQ(box.vnGetPositionDepuisX(x, false), before) << x;
    // The flag lets the position go past the paragraph mark, to 8 instead of 7.
    EXPECT_EQ(box.vnGetPositionDepuisX(500, true), 8u);
    // Index 9 is past the end of the run and gives 0, not the right edge.
    for (const auto& [index, x] : std::initializer_list<std::pair<uint32_t, double>>{
             {0, 0}, {2, 20}, {3, 30}, {4, 30}, {5, 70}, {7, 90}, {9, 0}})
        EXPECT_EQ(box.dGetXDepuisPosition(index), x) << index;

    // The dot takes 10 px and the supplement 30, so the tab still runs from 30 to 70 with its
    // middle at 50. Measured on the dot alone, the middle would be at 35 and 45 would give 5.
    box.segments[2].dessin = shaped(u".");
    box.segments[2].supplement = 30;
    EXPECT_EQ(box.vnGetPositionDepuisX(45, false), 4u) << "a leader does not move the middle of its tab";

    // Beyond the end of a line, the caret stays before whichever break ends it.
    for (const EGenreSegment ending :
         {EGenreSegment::SautPage, EGenreSegment::SautColonne, EGenreSegment::SautSection}) {
        auto& broken = text(body, {}, 0, u"ab");
        broken.AjouteMarque(ending, font, painter.get());
        EXPECT_EQ(broken.vnGetPositionDepuisX(500, false), 2u) << int(ending);
        EXPECT_EQ(broken.vnGetPositionDepuisX(500, true), 3u) << int(ending);
        // Only a mark that ends the paragraph is left out of its count, and hangs past its right edge.
        const bool ends = ending == EGenreSegment::SautSection;
        EXPECT_EQ(broken.vnGetNombreCaracteres(false), ends ? 2u : 3u) << int(ending);
        EXPECT_EQ(broken.vnGetNombreCaracteres(true), 3u) << int(ending);
        const double glyph = broken.segments.back().dLargeurDessin();
        // With a glyph of no width, the comparison below could not tell a mark that hangs past the
        // edge from one that does not.
        ASSERT_GT(glyph, 0);
        EXPECT_EQ(broken.vGetRectangleCouvert().largeur, broken.rectangle.largeur + (ends ? glyph : 0)) << int(ending);
    }
}

}  // namespace
}  // namespace zo::test
