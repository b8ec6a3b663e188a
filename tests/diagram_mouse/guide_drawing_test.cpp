// tests/diagram_mouse/guide_drawing_test.cpp: what each kind of guide draws and has repainted, on a screen of 192 dots
// per inch where a diagram unit is two pixels, so that every size shows whether it follows the resolution.
#include <gmock/gmock.h>

#include <algorithm>

#include "diagram/editor/editor.h"
#include "diagram/editor/guides/drawing_context.h"
#include "diagram/editor/guides/guide.h"
#include "tests/support/recording_painter.h"

namespace zo::test {
namespace {

using namespace bord_guide;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

/// Two pixels a unit, lines 2 pixels wide, at half opacity.
class Screen final : public IContexteDessinGuides {
public:
    Ref<RecordingPainter> painter = Cree<RecordingPainter>();
    mutable std::vector<CXRect> repainted;

    CXPoint vPointVersEcran(int32_t x, int32_t y) const override { return {2 * x, 2 * y}; }
    CXRect vRectangleVersEcran(const CXRect& r) const override {
        return {2 * r.gauche, 2 * r.haut, 2 * r.droite, 2 * r.bas};
    }
    uint32_t vnValeur(uint32_t valeur) const override { return valeur; }
    uint32_t vnLongueurDiagramme(uint32_t pixels) const override { return pixels; }
    uint32_t vnEpaisseurTrait() const override { return 2; }
    void vInvalideRectangle(const CXRect& rectangle) const override { repainted.push_back(rectangle); }
    int32_t vnGetPointsParPouce() const override { return 192; }
    IPeintre* vpiGetPeintre() const override { return painter.get(); }
    uint8_t vnGetOpacite() const override { return 128; }
    uint8_t vnAppliqueOpacite(uint8_t alpha) const override { return static_cast<uint8_t>(alpha * 128 / 255); }
};

RefEnregistrement record(const CXRect& r) {
    return Cree<const CEnregistrementObjetGuide>(nullptr, r, 6, 6);
}

auto boxIs(CRectF box) {
    return Field(&PaintCall::box, box);
}

TEST(GuideDrawing, AnEdgeGuideMarksTheEndsOfEveryBoxOnItsLastPixelAndJoinsThem) {
    CGuideBord guide(kDroite, 100);
    guide.AjouteObjet(record({60, 10, 100, 30}));
    const CXRect moved{100, 50, 140, 70};
    Screen screen;
    guide.vDessine(screen, {&moved, 1});

    // A right edge is drawn on the pixel before it, x 99; each mark is an x 4 pixels each way.
    const auto lines = screen.painter->all("line");
    ASSERT_EQ(lines.size(), 9u);
    const auto mark = [](double y) { return boxIs({194, y - 4, 8, 8}); };
    EXPECT_THAT(std::vector(lines.begin(), lines.end() - 1),
                ElementsAre(mark(100), mark(100), mark(138), mark(138), mark(20), mark(20), mark(58), mark(58)));
    EXPECT_EQ(lines.back().box, (CRectF{198, 20, 0, 120}));
    for (const auto& line : lines) {
        ASSERT_TRUE(line.pen);
        EXPECT_EQ(line.pen->couleur, CCouleur(0x0080FF));
        EXPECT_EQ(line.pen->style, EStyleTrait::Plein);
        EXPECT_EQ(line.pen->epaisseur, 2);
        EXPECT_EQ(line.pen->opacite, 128);
    }

    // Four line widths around the line and its ends.
    guide.vEfface(screen, {&moved, 1});
    EXPECT_THAT(screen.repainted, ElementsAre(CXRect{92, 2, 108, 78}));
}

TEST(GuideDrawing, AMarginFillsTheGapFromTheObjectToTheLineAlongAllTheBoxes) {
    CGuideMarge guide(kGauche, 54, true);
    guide.AjouteObjet(record({60, 10, 100, 30}));
    const CXRect moved{20, 50, 54, 70};
    Screen screen;
    guide.vDessine(screen, {&moved, 1});

    const auto bands = screen.painter->all("rectangle");
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].box, (CRectF{106, 20, 16, 120})) << "from x 53 to 61, y 10 to 70";
    ASSERT_TRUE(bands[0].fill);
    EXPECT_EQ(bands[0].fill->couleur, CCouleur(0x0080FF));
    EXPECT_EQ(bands[0].fill->opacite, 48 * 128 / 255);
    EXPECT_FALSE(bands[0].pen);

    guide.vEfface(screen, {&moved, 1});
    EXPECT_THAT(screen.repainted, ElementsAre(CXRect{52, 8, 62, 72}));
}

TEST(GuideDrawing, ARepeatedGapIsMeasuredAcrossEachPairAndLabelledBesideOrAbove) {
    const auto dimension = [](const PaintCall& call) { return call.pen && call.pen->couleur == CCouleur(0x0040FF); };
    {
        // Along x: the box follows b at the gap of 20 that a and b have; the labels stand above the level lines.
        const auto a = record({0, 0, 40, 40}), b = record({60, 0, 100, 40});
        const CGuideEspacementTrouve guide(kDroite, 120, b, 20, {{a, b}});
        const CXRect moved{120, 10, 160, 50};
        Screen screen;
        guide.vDessine(screen, {&moved, 1});

        const auto lines = screen.painter->all("line");
        ASSERT_TRUE(std::ranges::all_of(lines, dimension));
        // At 0.6 of what the two have in common across the gap: y 28 for b and the box, 24 for a and b.
        EXPECT_THAT(lines, ElementsAre(boxIs({200, 56, 40, 0}), boxIs({80, 48, 40, 0})));
        EXPECT_EQ(lines[0].pen->epaisseur, 2);
        EXPECT_EQ(lines[0].pen->opacite, 128);

        const auto texts = screen.painter->all("text");
        EXPECT_THAT(texts, ElementsAre(boxIs({200, -44, 40, 94}), boxIs({80, -52, 40, 94})));
        for (const auto& text : texts) {
            EXPECT_EQ(text.text, u"20");
            EXPECT_EQ(text.fill->couleur, CCouleur(0x0040FF));
            EXPECT_EQ(text.fill->opacite, 255);
            EXPECT_EQ(text.font.nom.Vue(), u"Segoe UI");
            EXPECT_EQ(text.font.taille, -18);
            EXPECT_EQ(text.font.graisse, 400);
            EXPECT_EQ(text.font.qualite, 5u);
            ASSERT_TRUE(text.format);
            EXPECT_EQ(text.format->alignementVertical, EAlignementTexte::Fin);
        }

        // With the room of the labels above, 100 units of it.
        guide.vEfface(screen, {&moved, 1});
        EXPECT_THAT(screen.repainted, ElementsAre(CXRect{99, -73, 121, 31}, CXRect{39, -77, 61, 27}));
    }
    {
        // Along y: the box precedes o at o's gap of 7 to p; the labels stand beside the upright lines.
        const auto o = record({0, 40, 40, 80}), p = record({0, 87, 40, 127});
        const CGuideEspacementTrouve guide(kHaut, 33, o, 7, {{o, p}});
        const CXRect moved{10, 13, 50, 33};
        Screen screen;
        guide.vDessine(screen, {&moved, 1});

        EXPECT_THAT(screen.painter->all("line"), ElementsAre(boxIs({56, 66, 0, 14}), boxIs({48, 160, 0, 14})));
        const auto texts = screen.painter->all("text");
        EXPECT_THAT(texts, ElementsAre(boxIs({62, 66, 94, 14}), boxIs({54, 160, 94, 14})));
        for (const auto& text : texts) {
            ASSERT_TRUE(text.format);
            EXPECT_EQ(text.format->alignementVertical, EAlignementTexte::Centre);
        }

        guide.vEfface(screen, {&moved, 1});
        EXPECT_THAT(screen.repainted, ElementsAre(CXRect{25, 32, 129, 41}, CXRect{21, 79, 125, 88}));
    }
    {
        // A label no taller than 6 pixels at 96 dots per inch is left out; its line is not.
        const auto o = record({0, 40, 40, 80}), p = record({0, 86, 40, 126});
        const CGuideEspacementTrouve guide(kHaut, 34, o, 6, {{o, p}});
        const CXRect moved{10, 14, 50, 34};
        Screen screen;
        guide.vDessine(screen, {&moved, 1});
        EXPECT_EQ(screen.painter->all("line").size(), 2u);
        EXPECT_THAT(screen.painter->all("text"), IsEmpty());
    }
}

// The editor's own context maps through its view and its frame, and answers the rest with what the guides are
// drawn with on that view: one pixel wide, 96 dots per inch, opaque, and lengths that cover at least their pixels.
TEST(GuideDrawing, TheEditorsContextMapsThroughTheViewAndDrawsOpaque) {
    const Ref<CEditeurDiagramme> editor = Cree<CEditeurDiagramme>();
    editor->vSetTailleVue({800, 600});
    const Ref<RecordingPainter> painter = Cree<RecordingPainter>();
    CTransformation2D group;
    group.Translate(100, 50);
    const CContexteDessinGuides context(editor->Vue(), group, painter.get());
    EXPECT_EQ(context.vnValeur(7), 7u);
    EXPECT_EQ(context.vnEpaisseurTrait(), 1u);
    EXPECT_EQ(context.vnGetPointsParPouce(), 96);
    EXPECT_EQ(context.vnGetOpacite(), 255);
    EXPECT_EQ(context.vpiGetPeintre(), painter.get());
    for (const int alpha : {0, 1, 127, 128, 254, 255})
        EXPECT_EQ(context.vnAppliqueOpacite(static_cast<uint8_t>(alpha)), alpha) << "opaque leaves it as it is";

    const struct {
        double zoom;
        CXPoint point;
        uint32_t length;
    } cases[] = {{100, {110, 70}, 6}, {200, {220, 140}, 6}, {50, {55, 35}, 12}};
    for (const auto& c : cases) {
        editor->vZoomAutourPoint(c.zoom, {});
        editor->vSetOrigineDefilement({0, 0}, true);
        EXPECT_EQ(context.vPointVersEcran(10, 20), c.point) << c.zoom;
        EXPECT_EQ(context.vRectangleVersEcran({10, 20, 10, 20}), (CXRect{c.point.x, c.point.y, c.point.x, c.point.y}))
            << c.zoom;
        EXPECT_EQ(context.vnLongueurDiagramme(6), c.length) << c.zoom;
    }
}

}  // namespace
}  // namespace zo::test
