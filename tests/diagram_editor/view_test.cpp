// tests/diagram_editor/view_test.cpp: the mapping to the screen, zoom, scrolling, and what is painted.
#include <functional>
#include <map>
#include <set>

#include "abi/painting/rich_text.h"
#include "diagram/model/element_setters.h"
#include "graphics/painting/framed_rectangle.h"
#include "host/vm/call.h"
#include "tests/diagram_editor/fixture.h"
#include "tests/support/recording_painter.h"
#include "tests/support/temporary_folder.h"

namespace zo::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

constexpr CSizeF kA4 = TaillePageEnUnites(kPageA4);

class EditorView : public EditorTest {
protected:
    /// The boxes of the lines that a painting draws in that colour.
    std::vector<CRectF> lines(CCouleur colour) {
        RecordingPainter painter;
        editor->vDessine(painter);
        std::vector<CRectF> boxes;
        for (const PaintCall& call : painter.all("line")) {
            if (call.pen->couleur == colour) boxes.push_back(call.box);
        }
        return boxes;
    }
    static std::vector<double> pixelsUpTo(double last) {
        std::vector<double> pixels;
        for (double pixel = 0; pixel <= last; ++pixel) pixels.push_back(pixel);
        return pixels;
    }
    static constexpr CCouleur kStrong = 0xD0D0D0, kThin = 0xE0E0E0, kBetweenPages = 0xA0A0A0;
};

TEST_F(EditorView, MapsThroughOriginResolutionAndZoom) {
    const CVueDiagramme& view = editor->Vue();
    EXPECT_EQ(view.PointDiagrammeVersEcran({10.5, 20.9}), (CXPoint{10, 20}));
    editor->vSetDPI(192);
    editor->vSetOrigineDefilement({100, 50}, true);
    EXPECT_EQ(view.PointDiagrammeVersEcran({110, 70}), (CXPoint{20, 40}));
    EXPECT_EQ(editor->vGetRectangleVisible(), (CRectF{100, 50, 400, 300}));

    host.takeInvalidArea();
    editor->InvalideRectangle({110, 70, 10.4, 10});
    EXPECT_EQ(host.takeInvalidArea(), (CXRect{20, 40, 41, 61}));
    editor->InvalideRectangle({0, 0, 1e300, 1e300});
    EXPECT_EQ(host.takeInvalidArea()->droite, INT32_MAX);
}

TEST_F(EditorView, ZoomsAroundAPointWithinLimits) {
    editor->vZoomAutourPoint(200, {300, 100});
    EXPECT_EQ(editor->ConvertitEcranVersDiagramme({300, 100}), (CPointF{300, 100}));
    EXPECT_EQ(editor->vGetOrigineDefilement(), (CPointF{150, 50}));
    for (const auto& [asked, zoom] : {std::pair{0., 200.}, {NAN, 200}, {30000, 20000}, {1, 5}}) {
        host.takeLog();
        editor->vZoomAutourPoint(asked, {});
        EXPECT_EQ(editor->vdGetZoom(), zoom) << asked;
        EXPECT_EQ(std::ranges::count(host.log, "zoom"), asked > 0 ? 1 : 0) << asked;
    }
}

TEST_F(EditorView, ScrollsNoFartherThanANumberHolds) {
    // A step of the grid that a file or the language may give, which the wheel scrolls by five times.
    diagram.SetGrille(1e307);
    const CPointF corner{1.7e308, -1.7e308};
    editor->vSetOrigineDefilement(corner, true);
    editor->vMolette({{10, 10}, false, false, 1});
    editor->vMolette({{10, 10}, false, true, -1});
    EXPECT_EQ(editor->vGetOrigineDefilement(), corner);
    for (const double none : {std::numeric_limits<double>::quiet_NaN(), HUGE_VAL, -HUGE_VAL}) {
        editor->vSetOrigineDefilement({none, 0}, true);
        EXPECT_EQ(editor->vGetOrigineDefilement(), corner) << none;
    }
    editor->vMolette({{10, 10}, false, true, 1});
    EXPECT_EQ(editor->vGetOrigineDefilement(), (CPointF{1.7e308 - 5e307, -1.7e308}));
}

TEST_F(EditorView, FitsTheContent) {
    editor->vZoomAjuste();
    EXPECT_EQ(editor->vdGetZoom(), 100);
    shape({100, 200, 400, 0});
    editor->vZoomAjuste();
    EXPECT_EQ(editor->vdGetZoom(), 100) << "content of no height";
    root.RetireEnfant(0);
    shape({100, 200, 400, 100});
    editor->vZoomAjuste();
    EXPECT_DOUBLE_EQ(editor->vdGetZoom(), 190);
    EXPECT_EQ(editor->vGetOrigineDefilement(), (CPointF{90, 197.5}));
    editor->vSetDPI(192);
    editor->vZoomAjuste();
    EXPECT_DOUBLE_EQ(editor->vdGetZoom(), 95) << "the zoom that fits at twice the dots per inch";
}

TEST_F(EditorView, CentresThePageUntilTheUserScrolls) {
    editor->vNouveauDiagramme();
    editor->vSetTailleVue({1000, -5});
    EXPECT_EQ(editor->vGetRectangleVisible(), (CRectF{(kA4.largeur - 1000) / 2, 0, 1000, 0}));
    // A format without a width or without a height stands for none, and leaves the view at the origin.
    for (const CXSize none : {CXSize{kPageA4.largeur, 0}, CXSize{0, kPageA4.hauteur}}) {
        diagram.MiseEnPage().taille = none;
        editor->vSetTailleVue({1200, 600});
        EXPECT_EQ(editor->vGetOrigineDefilement(), (CPointF{0, 0})) << none.largeur << 'x' << none.hauteur;
    }
    editor->vSetOrigineDefilement({7, 0}, true);
    editor->vSetTailleVue({1200, 600});
    EXPECT_EQ(editor->vGetOrigineDefilement(), (CPointF{7, 0}));
}

// A load scrolls the view back to the origin, and then centres the page: the scroll bars show where the view is, and a
// scroll to where a bar shows leaves the view there.
TEST_F(EditorView, TheBarsFollowThePageThatALoadCentres) {
    const TemporaryFolder folder;
    const std::u16string file = (folder / "a.zvdiag").u16string();
    shape({10, 10, 50, 50});
    CXError error;
    ASSERT_TRUE(diagram.bSauveDiagramme(file, error));
    editor->vSetTailleVue({1000, 600});
    for (const auto& [load, make] : loads(diagram.Octets(), file)) {
        editor->vSetOrigineDefilement({50, 40}, true);
        make();
        ASSERT_EQ(editor->vGetOrigineDefilement(), (CPointF{(kA4.largeur - 1000) / 2, 0})) << load;
        for (const EBarreDefilement bar : {EBarreDefilement::Horizontale, EBarreDefilement::Verticale}) {
            const STInfoDefilement shown = host.bars.at(bar);
            EXPECT_EQ(shown.position, editor->vGetInfoDefilement(bar).position) << load << int(bar);
            EXPECT_EQ(shown.position, 0) << load << int(bar);
            editor->vDefilement({.barre = bar, .position = shown.position});
            EXPECT_EQ(editor->vGetOrigineDefilement(), (CPointF{(kA4.largeur - 1000) / 2, 0})) << load << int(bar);
        }
    }
}

// A load forgets that the user scrolled: once the view grows wider than the page, a resize centres it again.
TEST_F(EditorView, ALoadLetsAResizeCentreThePageAgain) {
    for (const auto& [load, make] : loads(diagram.Octets())) {
        editor->vSetTailleVue({500, 600});
        editor->vSetOrigineDefilement({50, 40}, true);
        make();
        ASSERT_EQ(editor->vGetOrigineDefilement(), (CPointF{0, 0})) << load;
        editor->vSetTailleVue({1000, 600});
        EXPECT_EQ(editor->vGetOrigineDefilement(), (CPointF{(kA4.largeur - 1000) / 2, 0})) << load;
    }
}

// The host gives the resolution after the size: the page is centred, and the bars range, for what the view then shows.
TEST_F(EditorView, ANewResolutionCentresThePageAsAResizeDoes) {
    using enum EBarreDefilement;
    editor->vSetTailleVue({1000, 600});
    editor->vNouveauDiagramme();
    for (const int32_t dpi : {72, 144}) {
        host.takeInvalidArea();
        editor->vSetDPI(dpi);
        const double visible = 1000.0 * kUnitesParPouce / dpi;
        EXPECT_EQ(editor->vGetOrigineDefilement(), (CPointF{std::min(0.0, (kA4.largeur - visible) / 2), 0})) << dpi;
        EXPECT_DOUBLE_EQ(host.bars.at(Horizontale).page, visible) << dpi;
        EXPECT_EQ(host.bars.at(Horizontale).position, editor->vGetInfoDefilement(Horizontale).position) << dpi;
        EXPECT_EQ(host.takeInvalidArea(), (CXRect{0, 0, 1000, 600})) << dpi;
    }
    editor->vSetOrigineDefilement({7, 0}, true);
    editor->vSetDPI(96);
    EXPECT_EQ(editor->vGetOrigineDefilement(), (CPointF{7, 0})) << "scrolled by the user";
    EXPECT_DOUBLE_EQ(host.bars.at(Horizontale).page, 1000);
}

// The scroll bars step by the grid and range one step past the content, and over the pages of the page format, which
// its setters and their undo change alike.
TEST_F(EditorView, TheBarsFollowTheGridStep) {
    using enum EBarreDefilement;
    editor->vSetTailleVue({800, 600});
    for (const auto& change : std::vector<std::function<void()>>{
             [&] { diagram.SetGrille(25); }, [&] { EXPECT_TRUE(editor->vbAnnule()); },
             [&] { EXPECT_TRUE(editor->vbRefait()); }, [&] { diagram.MiseEnPage().SetLargeur(148); },
             [&] { EXPECT_TRUE(editor->vbAnnule()); }, [&] { EXPECT_TRUE(editor->vbRefait()); }}) {
        change();
        const CSizeF page = TaillePageEnUnites(diagram.MiseEnPage().taille);
        for (const EBarreDefilement bar : {Horizontale, Verticale})
            EXPECT_EQ(host.bars.at(bar), editor->vGetInfoDefilement(bar)) << diagram.dGetGrille() << int(bar);
        EXPECT_DOUBLE_EQ(host.bars.at(Horizontale).maximum, page.largeur + diagram.dGetGrille()) << page.largeur;
        EXPECT_DOUBLE_EQ(host.bars.at(Verticale).maximum, page.hauteur + diagram.dGetGrille()) << page.largeur;
    }
}

// Without a page format, the bars range from the origin, or from 0 before it, to one grid step past the view's far
// end counted from 0; an editor that has given the bars nothing yet answers the range that it would give them.
TEST_F(EditorView, WithoutPagesTheBarsRangeOverTheView) {
    using enum EBarreDefilement;
    EXPECT_EQ(Cree<CEditeurDiagramme>()->vGetInfoDefilement(Horizontale),
              (STInfoDefilement{kA4.largeur + 10, 0, 0, 10, 0}));
    diagram.MiseEnPage().taille = {};
    shape({200, 200, 10, 10});
    const struct {
        CPointF origin;
        STInfoDefilement horizontal, vertical;
    } cases[] = {
        {{-100, 0}, {910, 800, 0, 10, 800}, {610, 600, 0, 10, 600}},
        {{100, 50}, {910, 800, 100, 10, 800}, {660, 600, 50, 10, 600}},
    };
    for (const auto& c : cases) {
        editor->vSetOrigineDefilement(c.origin, true);
        EXPECT_EQ(editor->vGetInfoDefilement(Horizontale), c.horizontal) << c.origin.x;
        EXPECT_EQ(editor->vGetInfoDefilement(Verticale), c.vertical) << c.origin.x;
    }
}

TEST_F(EditorView, RefreshesOnlyTheBarThatChanges) {
    host.takeLog();
    for (const CPointF origin : {CPointF{0, 0}, {5, 0}, {5, 5}, {0, 0}}) editor->vSetOrigineDefilement(origin, true);
    EXPECT_THAT(host.log, ElementsAre("bars 1", "bars 0", "bars 2"));
}

TEST_F(EditorView, RefreshesTheBarOfAnAxisWhoseRangeStartsElsewhere) {
    CDiagForme& element = shape({10, 10, 50, 50});
    editor->MetAJourDefilementSiBesoin();
    host.takeLog();
    // Within the page's right and bottom ends, only where the range starts changes.
    element.SetRectangle({-100, 10, 50, 50});
    element.SetRectangle({-100, -100, 50, 50});
    EXPECT_THAT(host.log, ElementsAre("bars 1", "bars 0"));

    // So does the undo of a setter, which gives the element its earlier place back.
    bSetXAvecAnnulation(element, -300);
    host.takeLog();
    ASSERT_TRUE(editor->vbAnnule());
    EXPECT_THAT(host.log, testing::Contains("bars 1"));
}

TEST_F(EditorView, KeepsTheRangeOfAThumbThatIsDragged) {
    using enum EBarreDefilement;
    CDiagForme& element = shape({10, -100, 50, 50});
    editor->MetAJourDefilementSiBesoin();
    EXPECT_EQ(editor->vGetInfoDefilement(Verticale), (STInfoDefilement{kA4.hauteur + 10, 600, 100, 10, 600}));

    editor->vDefilement({Verticale, 130, EPhaseDefilement::DebutSuivi});
    EXPECT_EQ(editor->vGetOrigineDefilement(), (CPointF{0, 30}));
    element.SetRectangle({10, 1500, 50, 50});
    EXPECT_EQ(editor->vGetInfoDefilement(Verticale).maximum, kA4.hauteur + 10);
    // The thumb is taken once: a second start while it is held keeps the range that the first one froze.
    editor->vDefilement({Verticale, 140, EPhaseDefilement::DebutSuivi});
    EXPECT_EQ(editor->vGetOrigineDefilement(), (CPointF{0, 40}));
    EXPECT_EQ(editor->vGetInfoDefilement(Verticale).maximum, kA4.hauteur + 10);
    editor->vDefilement({Verticale, 130, EPhaseDefilement::FinSuivi});
    EXPECT_EQ(editor->vGetInfoDefilement(Verticale).maximum, 2 * kA4.hauteur + 10);
}

// A reset gives the diagram the grid of a new one before it empties it, which hands the bars their new range: that
// range ends one step of the new grid beyond the page.
TEST_F(EditorView, AResetDiagramGivesTheBarsTheRangeOfItsNewGrid) {
    using enum EBarreDefilement;
    diagram.SetGrille(50);
    editor->MetAJourDefilementSiBesoin();
    ASSERT_EQ(editor->vGetInfoDefilement(Verticale).maximum, kA4.hauteur + 50);
    host::Call call;
    diagram.vReinitialise(call.frame());
    EXPECT_EQ(diagram.dGetPasGrille(), 10);
    EXPECT_EQ(editor->vGetInfoDefilement(Verticale), (STInfoDefilement{kA4.hauteur + 10, 600, 0, 10, 600}));
    EXPECT_FALSE(editor->vbPeutAnnuler());
}

// The range of a centred page starts left of the origin, and no longer does once the view has passed it: the view
// follows the thumb all the same, and once let go the bar ranges over the content as it is.
TEST_F(EditorView, TheViewFollowsTheThumbWhereverItsRangeStarts) {
    using enum EBarreDefilement;
    editor->vSetTailleVue({1000, 600});
    editor->vNouveauDiagramme();
    const double centred = (kA4.largeur - 1000) / 2;
    ASSERT_EQ(editor->vGetOrigineDefilement().x, centred);
    editor->vDefilement({Horizontale, 0, EPhaseDefilement::DebutSuivi});
    for (const double thumb : {100.0, 150.0, 160.0}) {
        editor->vDefilement({Horizontale, thumb});
        EXPECT_DOUBLE_EQ(editor->vGetOrigineDefilement().x, centred + thumb) << thumb;
        EXPECT_DOUBLE_EQ(host.bars.at(Horizontale).position, thumb) << thumb;
    }
    editor->vDefilement({Horizontale, 160, EPhaseDefilement::FinSuivi});
    EXPECT_DOUBLE_EQ(editor->vGetOrigineDefilement().x, centred + 160);
    const STInfoDefilement shown = host.bars.at(Horizontale);
    EXPECT_EQ(shown.position, editor->vGetInfoDefilement(Horizontale).position);
    EXPECT_EQ(shown.maximum, editor->vGetInfoDefilement(Horizontale).maximum);
    editor->vDefilement({Horizontale, shown.position});
    EXPECT_DOUBLE_EQ(editor->vGetOrigineDefilement().x, centred + 160);
}

TEST_F(EditorView, DrawsTheGridLinesThatAreInView) {
    shape({1e6, 1e6, 10, 10});
    editor->vSetTailleVue({80, 40});
    editor->vSetOrigineDefilement({400, 800}, true);
    const std::vector<CRectF> strong = lines(kStrong);
    ASSERT_EQ(strong.size(), 3 + 2);
    EXPECT_THAT((std::array{strong[0].x, strong[1].x, strong[2].x, strong[3].y, strong[4].y}),
                ElementsAre(0, 40, 80, 0, 40));
    EXPECT_EQ(lines(kThin).size(), 6 + 3);

    editor->vSetGrilleDiagonale(true);
    const std::vector<CRectF> slanted = lines(kThin);
    EXPECT_THAT(slanted.size(), testing::AllOf(testing::Ge(18), testing::Le(22)));
    for (const CRectF& line : slanted) EXPECT_NEAR(line.largeur, line.hauteur, 1);

    editor->vSetGrilleVisible(false);
    EXPECT_THAT(lines(kThin), IsEmpty());
}

TEST_F(EditorView, WithoutPagesTheGridCoversTheViewWhereverItIs) {
    diagram.MiseEnPage().taille = {};
    editor->vSetTailleVue({30, 10});
    editor->vSetOrigineDefilement({1005, 0}, true);
    EXPECT_EQ(lines(kStrong).front(), (CRectF{-5, 0, 0, 10}));
    EXPECT_EQ(lines(kThin).size(), 3 + 1);
    editor->vSetOrigineDefilement({1e300, -1e300}, true);
    EXPECT_LT(lines(kThin).size(), 10);
}

TEST_F(EditorView, AStoredGridStepBelowOneCountsAsTwo) {
    std::vector<uint8_t> body = diagram.Octets();
    const double ten = 10;
    const auto bytesOf = [](const double& value) { return std::as_bytes(std::span(&value, 1)); };
    // The step follows the elements, and nothing else of an empty body is 10.
    const auto step = std::ranges::search(body, bytesOf(ten), {}, {}, [](std::byte b) { return uint8_t(b); });
    ASSERT_FALSE(step.empty());
    editor->vSetTailleVue({80, 40});
    editor->vSetGrilleDiagonale(true);
    for (const double stored : {0.0, 0.25, -10.0, std::numeric_limits<double>::quiet_NaN()}) {
        std::ranges::transform(bytesOf(stored), step.begin(), [](std::byte b) { return uint8_t(b); });
        CFluxMemoire stream(body);
        CXError error;
        ASSERT_TRUE(editor->vbLitDiagramme(stream, error)) << stored;
        EXPECT_EQ(editor->vGetInfoDefilement(EBarreDefilement::Verticale).pasLigne, 2) << stored;
        // Every fourth line of 2 is strong: across 80 and 40 units, and their slanted kin over the pages.
        const std::vector<CRectF> strong = lines(kStrong);
        EXPECT_THAT(strong.size(), testing::AllOf(testing::Ge(11 + 6), testing::Lt(100))) << stored;
        EXPECT_TRUE(std::ranges::all_of(strong, [](const CRectF& line) { return std::isfinite(line.x); }));
    }
}

TEST_F(EditorView, DrawsTheLinesBetweenPages) {
    shape({1000, 2500, 10, 10});
    editor->vZoomAutourPoint(10, {});
    EXPECT_THAT(lines(kBetweenPages),
                ElementsAre(CRectF{79, 0, 0, 336}, CRectF{0, 112, 158, 0}, CRectF{0, 224, 158, 0}));
    editor->vSetPagesVisibles(false);
    EXPECT_THAT(lines(kBetweenPages), IsEmpty());
}

// Each kind of line has its own colour, stroke and opacity; a slanted grid stays within the pages.
TEST_F(EditorView, DrawsEachKindOfLineWithItsPenAndTheSlantedGridWithinThePages) {
    shape({1000, 2500, 10, 10});
    editor->vZoomAutourPoint(10, {});
    editor->vSetGrilleDiagonale(true);
    RecordingPainter painter;
    editor->vDessine(painter);
    std::map<CCouleur, std::set<std::pair<EStyleTrait, uint32_t>>> pens;
    for (const char* what : {"line", "rectangle"}) {
        for (const PaintCall& call : painter.all(what))
            if (call.pen) pens[call.pen->couleur].insert({call.pen->style, call.pen->opacite});
    }
    const uint32_t half = nOpaciteDepuisPourcent(50);
    ASSERT_LT(half, kOpaque);
    EXPECT_THAT(pens[kStrong], ElementsAre(std::pair(EStyleTrait::Plein, kOpaque)));
    EXPECT_THAT(pens[kThin], ElementsAre(std::pair(EStyleTrait::Plein, half)));
    EXPECT_THAT(pens[kBetweenPages], ElementsAre(std::pair(EStyleTrait::Points, kOpaque)));
    EXPECT_THAT(pens[0xA8A8A8], ElementsAre(std::pair(EStyleTrait::Plein, kOpaque))) << "the pages' outline";

    const std::vector<PaintCall> clips = painter.all("clip"), rectangles = painter.all("rectangle");
    const auto outline = std::ranges::find_if(
        rectangles, [](const PaintCall& call) { return call.pen && call.pen->couleur == 0xA8A8A8; });
    ASSERT_EQ(clips.size(), 2u);
    ASSERT_NE(outline, rectangles.end());
    const CRectF pages = outline->box, clipped = clips.back().box;
    for (const auto side : {&CRectF::x, &CRectF::y, &CRectF::largeur, &CRectF::hauteur})
        EXPECT_NEAR(clipped.*side, pages.*side, 1);
    EXPECT_EQ(std::ranges::count(painter.calls, "save", &PaintCall::what),
              std::ranges::count(painter.calls, "restore", &PaintCall::what));
}

TEST_F(EditorView, ADisplayFlagRepaintsTheViewOnlyWhenItChanges) {
    const std::pair<void (CEditeurDiagramme::*)(bool), bool> flags[] = {
        {&CEditeurDiagramme::vSetGrilleVisible, true},
        {&CEditeurDiagramme::vSetPagesVisibles, true},
        {&CEditeurDiagramme::vSetGrilleDiagonale, false},
    };
    for (const auto& [set, initial] : flags) {
        host.takeInvalidArea();
        (*editor.*set)(initial);
        EXPECT_EQ(host.takeInvalidArea(), std::nullopt);
        (*editor.*set)(!initial);
        EXPECT_EQ(host.takeInvalidArea(), (CXRect{0, 0, 800, 600}));
        (*editor.*set)(initial);
    }
}

TEST_F(EditorView, PagesSmallerThanAPixelDrawALineOnEachPixelOnce) {
    // A page of one micrometre, which a file or the language may give: thousands of pages in each pixel.
    diagram.MiseEnPage().taille = {1, 1};
    shape({0, 0, 1000, 1000});
    editor->vSetTailleVue({400, 300});
    for (const double zoom : {100., 5.}) {
        editor->vZoomAutourPoint(zoom, {});
        const std::vector<CRectF> between = lines(kBetweenPages);
        EXPECT_LT(between.size(), 2 * 2 * (400 + 300)) << zoom;
        // Every pixel from the first page's end to the edge of the view or of the pages, none left bare.
        std::set<double> columns, rows;
        for (const CRectF& line : between) line.largeur == 0 ? columns.insert(line.x) : rows.insert(line.y);
        const double pages = 1000 * zoom / 100;
        EXPECT_THAT(columns, ElementsAreArray(pixelsUpTo(std::min(pages - 1, 400.)))) << zoom;
        EXPECT_THAT(rows, ElementsAreArray(pixelsUpTo(std::min(pages - 1, 300.)))) << zoom;
    }
}

TEST_F(EditorView, MarksTheSelectionUnlessReadOnly) {
    select({&shape({100, 100, 100, 100})});
    for (const bool readOnly : {false, true}) {
        host.readOnly = readOnly;
        RecordingPainter painter;
        editor->vDessine(painter);
        EXPECT_EQ(painter.all("ellipse").empty(), readOnly);
        EXPECT_EQ(painter.all("clip").front().box, (CRectF{0, 0, 800, 600}));
        EXPECT_EQ(painter.calls.back().what, "restore");
    }
}

/// Formatted texts whose layouts never come.
struct SlowRichText final : CObjetRefCompte<IContexteDessinateurHTML, IDocumentHTML> {
    Ref<IDocumentHTML> vpiCreeDocument(std::string_view, std::string_view) override { return Ref<IDocumentHTML>(this); }
    void vSetZoom(double) override {}
    bool vbAccepte(const IPeintre&, CXSize) const override { return true; }
    Ref<IMiseEnPageHTML> vpiMetEnPage(CXSize) override { return nullptr; }
    void vDemandeMiseEnPage(CXSize, IEcouteurMiseEnPageHTML&) override {}
};

/// Refuses to start the first timers, as when memory runs out.
struct ShortOfTimers final : RecordingDiagramHost {
    using RecordingDiagramHost::RecordingDiagramHost;
    void vDemarreMinuterie(uint32_t milliseconds, Ref<IRappelMinuterie> callback) override {
        ++asked;
        if (refusals > 0) {
            --refusals;
            throw std::bad_alloc();
        }
        RecordingDiagramHost::vDemarreMinuterie(milliseconds, std::move(callback));
    }
    int refusals = 1, asked = 0;
};

TEST(EditorPainting, WaitsAgainForLayoutsAfterATimerFailedToStart) {
    const Ref<CEditeurDiagramme> editor = Cree<CEditeurDiagramme>();
    ShortOfTimers host{editor};
    SlowRichText text;
    CDiagramme& diagram = editor->Diagramme();
    diagram.ContexteTexteRiche() = Ref<IContexteDessinateurHTML>(&text);
    add(diagram.Racine(), {10, 10, 100, 60}).Texte().SetTexte("<i>x</i>", {});
    RecordingPainter painter;
    EXPECT_THROW(editor->vDessine(painter), std::bad_alloc);
    editor->vDessine(painter);
    EXPECT_EQ(host.asked, 2) << "the next painting waits for the layout";
    editor->vDessine(painter);
    EXPECT_EQ(host.asked, 2) << "one timer at a time";
    diagram.Vide();
    diagram.ContexteTexteRiche() = nullptr;
}

// A timer started by a listener that the editor has since left is none of the new one's: the new listener is asked for
// one at its first painting.
TEST(EditorPainting, ANewListenerStartsItsOwnTimerForLayouts) {
    const Ref<CEditeurDiagramme> editor = Cree<CEditeurDiagramme>();
    SlowRichText text;
    CDiagramme& diagram = editor->Diagramme();
    diagram.ContexteTexteRiche() = Ref<IContexteDessinateurHTML>(&text);
    add(diagram.Racine(), {10, 10, 100, 60}).Texte().SetTexte("<i>x</i>", {});
    RecordingPainter painter;
    ShortOfTimers first{editor};
    first.refusals = 0;
    editor->vDessine(painter);
    ASSERT_EQ(first.asked, 1);
    {
        ShortOfTimers second{editor};
        second.refusals = 0;
        editor->vDessine(painter);
        EXPECT_EQ(second.asked, 1);
        EXPECT_EQ(first.asked, 1);
    }
    diagram.Vide();
    diagram.ContexteTexteRiche() = nullptr;
}

}  // namespace
}  // namespace zo::test
