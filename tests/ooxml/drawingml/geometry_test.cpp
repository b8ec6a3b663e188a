// tests/ooxml/drawingml/geometry_test.cpp: guides, custom geometry and the preset shapes.
#include <cmath>

#include "module/session.h"
#include "ooxml/drawingml/geometry/preset_shapes.h"
#include "tests/ooxml/support/xml_fixture.h"
#include "tests/support/bitmap_canvas.h"

namespace zo::test {
namespace {

using Points = std::vector<std::pair<double, double>>;

// Evaluates shape geometry and checks the paths that come out. A box in pixels is turned into
// guides in EMU, formulas compute further guides from these, and path commands take their points
// from the guides and are scaled back to pixels. The helpers reduce this to a list of paths or of
// end points, so a test can state its expectation in pixels. Custom geometry and the preset
// library share this route, as a preset is a custom geometry found by name. The presets are held
// by a shared library whose lifetime follows the module's initialisation and termination, which
// one test here exercises.
std::vector<STSousChemin> pathsOf(const CElementA_custGeom& geometry, CSizeF size = {100, 50},
                                  const CElementA_avLst* overrides = nullptr) {
    STDescTrait description;
    geometry.ConstruitCheminsGeometrie(description, overrides, size);
    return description.sousChemins;
}

/// Where each line or curve ends, to a thousandth of a pixel.
Points endsOf(const CPath& path) {
    // Commands without points are passed over, so a plain rectangle gives three corners, with
    // neither its start nor its close. The path's matrix must be applied, as points are stored
    // before scaling. Rounding lets the tests compare with exact equality.
    Points ends;
    path.Parcourt([&](const STCommandePath& command) {
        if (command.nPoints() == 0) return;
        const CPointF end = path.GetMatrice().Transforme(command.Point(command.nPoints() - 1));
        ends.emplace_back(std::round(end.x * 1000) / 1000, std::round(end.y * 1000) / 1000);
    });
    return ends;
}

TEST(Guides, Formulas) {
    constexpr double kUnchanged = -77;
    const std::pair<const char*, double> cases[] = {
        {"*/ w 2 3", 200},
        {"*/ 100 2", 200},
        {"*/ 1 2 0", kUnchanged},
        {"+/ 3 5 nothing", 8},
        {"+/ 0 0 0", kUnchanged},
        {" +-\t1  +2.5 -4 9", 7.5},
        {"?: 0 1 2", 2},
        {"?: 1 1 2", 1},
        {"abs -3", 3},
        {"at2 0 1", 5400000},
        {"cos 100 cd2", -100},
        {"sin 100 3cd4", -100},
        {"tan 100 cd8", 100},
        {"cat2 10 3 4", 6},
        {"sat2 10 3 4", 8},
        {"max w h", 300},
        {"min w h", 100},
        {"mod 2 3 6", 7},
        {"pin 0 -5 10", 0},
        {"pin 0 5 10", 5},
        {"pin 0 15 10", 10},
        {"sqrt 16", 4},
        {"sqrt -1", kUnchanged},
        {"val hd3", 100 / 3.0},
        {"val 1e3", 0},
        {"val W", 0},
        {"pow 2 2", kUnchanged},
        {"", kUnchanged},
    };
    for (const auto& [formula, expected] : cases) {
        CContexteGuides guides(300, 100);
        // Gives the guide a known value first. A formula that cannot be computed must leave it
        // alone, which then shows as -77 instead of passing for a zero.
        guides.EvalueFormuleGuide("g", "val -77");
        guides.EvalueFormuleGuide("g", formula);
        EXPECT_NEAR(guides.dEvalueOperande("g"), expected, 1e-6) << formula;
    }
}

TEST(Guides, BuiltInOnesAreThoseOfTheBox) {
    // The sides differ, so a mix-up of width and height shows, and both divide evenly by all the
    // divisors in the table, as 960 / 32 = 30. A full turn is 360 * 60000.
    constexpr double w = 960, h = 480, c = 21600000;
    const std::pair<const char*, double> cases[] = {
        {"l", 0},
        {"t", 0},
        {"r", w},
        {"b", h},
        {"hc", w / 2},
        {"vc", h / 2},
        {"w", w},
        {"h", h},
        {"ls", w},
        {"ss", h},
        {"wd2", w / 2},
        {"wd3", w / 3},
        {"wd4", w / 4},
        {"wd5", w / 5},
        {"wd6", w / 6},
        {"wd8", w / 8},
        {"wd10", w / 10},
        {"wd12", w / 12},
        {"wd32", w / 32},
        {"hd2", h / 2},
        {"hd3", h / 3},
        {"hd4", h / 4},
        {"hd5", h / 5},
        {"hd6", h / 6},
        {"hd8", h / 8},
        {"ssd2", h / 2},
        {"ssd4", h / 4},
        {"ssd6", h / 6},
        {"ssd8", h / 8},
        {"ssd16", h / 16},
        {"ssd32", h / 32},
        {"cd2", c / 2},
        {"cd4", c / 4},
        {"cd8", c / 8},
        {"3cd4", 3 * c / 4},
        {"3cd8", 3 * c / 8},
        {"5cd8", 5 * c / 8},
        {"7cd8", 7 * c / 8},
    };
    const CContexteGuides guides(w, h);
    for (const auto& [name, value] : cases) EXPECT_DOUBLE_EQ(guides.dEvalueOperande(name), value) << name;
    EXPECT_DOUBLE_EQ(CContexteGuides(h, w).dEvalueOperande("ls"), w) << "the larger side, whichever it is";
    EXPECT_DOUBLE_EQ(CContexteGuides(h, w).dEvalueOperande("ss"), h);
}

TEST(CustomGeometry, IsWrittenBackInOrder) {
    // Children are put in a fixed order, but the commands inside a path keep theirs, since that
    // order is the drawing. An unknown element among the commands is kept, while one inside a
    // command or directly in the geometry is dropped, as is a second point of a lnTo. Attributes
    // that were absent from a guide, a rectangle or an arc are written empty.
    EXPECT_EQ(
        rewritten<CElementA_custGeom>(
            R"(<a:custGeom><a:pathLst><a:path h="2" w="0" fill="darkenLess" stroke="false" extrusionOk="TRUE">)"
            R"(<a:lnTo><a:other/><a:pt x="1" y="b"/><a:pt x="2" y="2"/></a:lnTo><a:arcTo wR="1"/><a:kept/><a:close/>)"
            R"(</a:path></a:pathLst><a:rect r="r"/><a:cxnLst><a:cxn ang="0"/></a:cxnLst><a:other/>)"
            R"(<a:gdLst><a:gd name="g"/></a:gdLst></a:custGeom>)"),
        R"(<a:custGeom><a:gdLst><a:gd name="g" fmla=""/></a:gdLst><a:cxnLst><a:cxn ang="0"/></a:cxnLst>)"
        R"(<a:rect l="" t="" r="r" b=""/><a:pathLst><a:path h="2" fill="darkenLess" stroke="0">)"
        R"(<a:lnTo><a:pt x="1" y="b"/></a:lnTo><a:arcTo wR="1" hR="" stAng="" swAng=""/><a:kept/><a:close/>)"
        "</a:path></a:pathLst></a:custGeom>");
    // A path that states the defaults is written without them.
    EXPECT_EQ(rewritten<CElementA_pathLst>(
                  R"(<a:pathLst><a:path w="0" fill="norm" stroke="1" extrusionOk="t"/></a:pathLst>)"),
              "<a:pathLst><a:path/></a:pathLst>");
}

TEST(CustomGeometry, StretchesAPathToTheBoxAndSkipsIncompleteCommands) {
    // The path's own 20 by 10 is stretched to 100 by 50, a factor of 5, so (20, 0) lands on (100,
    // 0) and (10, 10) on (50, 50). The move without a point, the cubic with two points of three
    // and the arc of zero width are left out, leaving two commands.
    const Parsed<CElementA_custGeom> geometry(R"(<a:custGeom><a:pathLst><a:path w="20" h="10" fill="none">
        <a:moveTo/><a:cubicBezTo><a:pt x="1" y="1"/><a:pt x="2" y="2"/></a:cubicBezTo>
        <a:arcTo wR="0" hR="5" stAng="0" swAng="cd4"/><a:lnTo><a:pt x="20" y="0"/></a:lnTo>
        <a:quadBezTo><a:pt x="20" y="10"/><a:pt x="10" y="10"/></a:quadBezTo></a:path></a:pathLst></a:custGeom>)");
    const auto paths = pathsOf(*geometry);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0].remplissage, EModeRemplissageChemin::Aucun);
    EXPECT_EQ(paths[0].chemin.nGetNombreCommandes(), 2u);
    EXPECT_EQ(endsOf(paths[0].chemin), (Points{{100, 0}, {50, 50}}));

    // Each move begins a figure, which a close ends.
    const Parsed<CElementA_custGeom> figures(R"(<a:custGeom><a:pathLst><a:path>
        <a:moveTo><a:pt x="0" y="0"/></a:moveTo><a:lnTo><a:pt x="9525" y="0"/></a:lnTo><a:close/>
        <a:moveTo><a:pt x="0" y="9525"/></a:moveTo><a:lnTo><a:pt x="9525" y="9525"/></a:lnTo></a:path></a:pathLst>
        </a:custGeom>)");
    std::vector<ECommandePath> codes;
    pathsOf(*figures).at(0).chemin.Parcourt([&](const STCommandePath& command) { codes.push_back(command.code); });
    using enum ECommandePath;
    EXPECT_THAT(codes, testing::ElementsAre(DebutFigure, Ligne, FermeFigure, DebutFigure, Ligne));
}

// A box of whole pixels is a whole number of EMU, 9525 to the pixel: 73 pixels are 695325 EMU, not one fewer. The
// guide magnifies any EMU that is lost into a thousand pixels.
TEST(CustomGeometry, TakesTheBoxInExactEmu) {
    const Parsed<CElementA_custGeom> geometry(R"(<a:custGeom><a:gdLst><a:gd name="lost" fmla="+- 695325 0 w"/>)"
                                              R"(<a:gd name="shown" fmla="*/ lost 9525000 1"/></a:gdLst><a:pathLst>)"
                                              R"(<a:path><a:moveTo><a:pt x="0" y="0"/></a:moveTo><a:lnTo>)"
                                              R"(<a:pt x="shown" y="h"/></a:lnTo></a:path></a:pathLst></a:custGeom>)");
    // The box is 73 * 9525 = 695325 EMU wide, so the first guide is 0 and so is the x made from
    // it; y is the full height of 50.
    EXPECT_EQ(endsOf(pathsOf(*geometry, {73, 50}).at(0).chemin), (Points{{0, 50}}));
}

TEST(PresetShapes, FollowTheirBoxAndAdjustValues) {
    // Names are compared by case.
    EXPECT_EQ(pclChercheFormePredefinie("Rect"), nullptr);
    const Points corners{{100, 0}, {100, 50}, {0, 50}};
    EXPECT_EQ(endsOf(pathsOf(*pclChercheFormePredefinie("rect")).at(0).chemin), corners);

    const CFormePredefinie& rounded = *pclChercheFormePredefinie("roundRect");
    const Parsed<CElementA_avLst> square(R"(<a:avLst><a:gd name="adj" fmla="val 0"/></a:avLst>)");
    EXPECT_NE(endsOf(pathsOf(rounded).at(0).chemin), corners);
    // An adjust value of 0 makes the corner radius zero. The arcs then vanish and the ends are
    // those of the plain rectangle, which shows that the override replaced the preset's own value.
    EXPECT_EQ(endsOf(pathsOf(rounded, {100, 50}, &*square).at(0).chemin), corners);
    EXPECT_EQ(rounded.pclClone(nullptr)->pszGetNom(), "custGeom");
}

// A copy of a preset is a plain custom geometry, which is no preset for whoever asks, the library copied included.
TEST(PresetShapes, ACopyIsNoPreset) {
    const CFormePredefinie& rectangle = *pclChercheFormePredefinie("rect");
    // The original answers with itself, so the type query makes no copy.
    EXPECT_EQ(&*rectangle.pclEn<CFormePredefinie>(), &rectangle);
    EXPECT_EQ(rectangle.pclClone(nullptr)->pclEn<CFormePredefinie>(), nullptr);
    EXPECT_EQ(CElementA_custGeom().pclEn<CFormePredefinie>(), nullptr);

    const CBibliothequeFormesPredefinies& library = *pclGetFormesPredefinies();
    const ElementPossede copy = library.pclClone(nullptr);
    EXPECT_EQ(copy->Enfants().size(), library.Enfants().size());
    // The copied library keeps its type and its number of children, but its lookup finds no
    // preset.
    EXPECT_EQ(copy->pclEn<CBibliothequeFormesPredefinies>()->pclCherche("rect"), nullptr);
}

TEST(PresetShapes, AreReleasedAtTheLastTerminationAndLoadedAgain) {
    InitialiseBibliotheque();
    // A handle, not a raw pointer, because it turns null when its object is destroyed; that is how
    // the test sees the release.
    const Poignee<const CFormePredefinie> rectangle = pclChercheFormePredefinie("rect");
    ASSERT_TRUE(rectangle);
    // Frees the presets only if no other initialisation is still open. References or pointers to
    // presets taken earlier must not be used after this.
    TermineBibliotheque();
    EXPECT_FALSE(rectangle);
    EXPECT_TRUE(pclChercheFormePredefinie("rect"));
}

TEST(PresetShapes, AllGiveFinitePathsAndLeaveAMark) {
    const auto presets = pclGetFormesPredefinies()->ListeEnfantsParType<CFormePredefinie>();
    // A fixed count, to be changed together with the preset list; a shape that fails to load or
    // loads as another type would lower it.
    EXPECT_EQ(presets.size(), 187u);
    for (const CFormePredefinie* preset : presets) {
        SCOPED_TRACE(preset->pszGetNom());
        // An ordinary box, a very thin one and an empty one. The last two push guides towards
        // divisions by zero, whose infinities or NaNs would reach the points.
        for (const CSizeF size : {CSizeF{100, 50}, CSizeF{1, 900}, CSizeF{0, 0}}) {
            for (const STSousChemin& path : pathsOf(*preset, size)) {
                path.chemin.Parcourt([](const STCommandePath& command) {
                    for (const double value : command.valeurs) EXPECT_TRUE(std::isfinite(value));
                });
            }
        }
        // Paths are stroked in black whatever their own fill or stroke mode says, so a preset
        // cannot fail merely for being drawn unfilled.
        const BitmapCanvas canvas(CXSize{24, 24});
        for (const STSousChemin& path : pathsOf(*preset, {24, 24}))
            canvas.painter->vDessinePath(CStylo::Plein(kCouleurNoire), path.chemin);
        const CXRect ink = canvas.ink();
        // The ink must span more than half of the 24 pixels across. Height is not checked, since a
        // shape may be a flat line.
        EXPECT_GT(ink.droite - ink.gauche, 12);
    }
}

}  // namespace
}  // namespace zo::test
