// tests/layout/boxes/box_drawing_test.cpp: what each kind of box asks of the painter, and the views that the host gets.
#include "document/layout/drawing/draw_command.h"

#include <map>
#include <numbers>
#include "document/layout/drawing/views.h"
#include "graphics/painting/painting_visitor.h"
#include "ooxml/drawingml/vml/vml_shape.h"
#include "ooxml/wordml/properties/shading.h"
#include "tests/layout/boxes/hand_built_page.h"
#include "tests/support/bitmap_canvas.h"
#include "tests/support/forwarding_pictures.h"
#include "tests/support/replaced_component.h"

namespace zo::test {
namespace {

// The lowest byte holds the red, so 0x0000FF is red and 0xFF0000 is blue.
constexpr CCouleur kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;

// Boxes are put into the body by hand, drawn with draw(), and judged in one of two ways: by the
// calls that the recording painter kept, or, where transforms or overlaps count, by pixels read
// from a BitmapCanvas whose painter is handed to draw().
class BoxDrawing : public HandBuiltPage {
protected:
    /// In the coordinates of the body.
    void draw(Ref<IPeintre> on = nullptr) {
        // Without this, sequence() and the indices into calls would take in what an earlier draw
        // left. The recording painter is emptied even when another one is drawn on.
        painter->calls.clear();
        CVisiteurDessinPeintre context(on ? on : Ref<IPeintre>(painter));
        CCommandeDessin command(context);
        body.vnAccepte(command, EModeParcours::Dessin);
    }
    std::vector<CRectF> boxesOf(std::string_view what) const {
        std::vector<CRectF> boxes;
        for (const PaintCall& call : painter->all(what)) boxes.push_back(call.box);
        return boxes;
    }
    // The halves differ so that a mirror or a turn shows in which colour lands where. The picture
    // is handed over encoded, so that drawing has to decode it.
    static CValeurVM redThenBlue() {
        BitmapCanvas canvas({200, 100});
        canvas.painter->vRemplitRectangle(CBrosse(kRed), nullptr, {0, 0, 100, 100});
        canvas.painter->vRemplitRectangle(CBrosse(kBlue), nullptr, {100, 0, 200, 100});
        CXBuffer bytes;
        canvas.device->vpiGetImage(nullptr)->vbEncode({}, bytes, nullptr);
        return CValeurVM::BufferPartage(bytes);
    }
};

TEST_F(BoxDrawing, UnderlinesFollowTheirStyle) {
    // Each letter and the blank take 10 px, so the run is 40 px wide and the blank lies from 20 to
    // 30.
    auto& box = text(body, {0, 0}, 0, u"ab c");
    box.couleurTexte = kBlue;
    using enum ESoulignement;
    const struct {
        ESoulignement style;
        std::vector<CRectF> lines;
        EStyleTrait dashes = EStyleTrait::Plein;
        double width = 1;
    } cases[] = {
        {Aucun, {}},
        {Vague, {{0, 18, 40, 0}}},
        {Mots, {{0, 18, 20, 0}, {30, 18, 10, 0}}},
        {Double, {{0, 15, 40, 0}, {0, 18, 40, 0}}},
        {Epais, {{0, 17.5, 40, 0}}, EStyleTrait::Plein, 4},
        {PointTiretEpais, {{0, 17, 40, 0}}, EStyleTrait::TiretPoint, 4},
        {TiretsLongs, {{0, 18, 40, 0}}, EStyleTrait::Tirets},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.style));
        box.soulignement = c.style;
        draw();
        EXPECT_EQ(boxesOf("path"), c.lines);
        for (const PaintCall& line : painter->all("path"))
            EXPECT_EQ(std::tuple(line.pen->style, line.pen->dGetEpaisseur(), line.pen->couleur),
                      std::tuple(c.dashes, c.width, kBlue));
    }

    // A paragraph mark takes room, and is underlined, only where marks show.
    box.soulignement = Aucun;
    // The run starts at 40, so its line lies at 40 + 18 = 58. Marks are still hidden, and only the
    // two letters are underlined.
    auto& marked = text(body, {0, 40}, 4, u"ab¶");
    marked.soulignement = Simple;
    draw();
    EXPECT_EQ(boxesOf("path"), (std::vector<CRectF>{{0, 58, 20, 0}}));
    resources->bMarquesVisibles = true;
    draw();
    const double mark = marked.segments.back().dLargeurDessin();
    // A mark of no width would let the next expectation hold without the line having grown.
    ASSERT_GT(mark, 0);
    EXPECT_EQ(boxesOf("path"), (std::vector<CRectF>{{0, 58, 20 + mark, 0}}));
}

TEST_F(BoxDrawing, ARunHasBackgroundsBelowAndItsStrikeMovesWithASuperscript) {
    auto& box = text(body, {5, 0}, 0, u"ab ");
    box.trame = {kRed, kGreen};
    box.couleurSurlignage = kBlue;
    // The highlight leaves 1.6 px of the height uncovered, rounded to 2: 20 - 2 = 18.
    box.hauteurNonSurlignee = 1.6f;
    // Of the 30 px, the last 10 are the blank. The strike leaves them out and is 20 px wide.
    box.largeurBlancsFin = 10;
    box.hauteurBarre = 4;
    box.epaisseurTrait = 1.7;
    box.positionVerticale = EPositionVerticale::Exposant;
    draw();
    // The shading comes first, its background and then its pattern, next the highlight; the strike
    // is last, above the letters. The indices used below rest on this order.
    ASSERT_EQ(painter->sequence(), "path path path text path");
    EXPECT_EQ(painter->calls[4].pen->dGetEpaisseur(), 1) << "the strike is as thick as the line, in whole pixels down";
    EXPECT_EQ(boxesOf("path"), (std::vector<CRectF>{{5, 0, 30, 20}, {5, 0, 30, 20}, {5, 0, 30, 18}, {5, 4, 20, 0}}))
        << "the highlight takes in the blank that ends the line";
    EXPECT_EQ(painter->calls[1].fill->couleur, kGreen);
    EXPECT_EQ(painter->calls[3].box.y, 8);
    EXPECT_EQ(painter->calls[3].fill->couleur, kCouleurNoire);

    // 19.5 rounds to 20, the full height, so the highlight's path goes away; the two of the
    // shading and the strike remain.
    box.hauteurNonSurlignee = 19.5f;
    draw();
    EXPECT_EQ(painter->sequence(), "path path text path") << "what the highlight leaves out rounds to the whole box";
}

TEST_F(BoxDrawing, LeadersRepeatAndMarksShowOnRequest) {
    // Segment 0 is the tab. Its leader is set by hand: the glyphs to repeat in dessin, the rest of
    // the tab's width in supplement.
    auto& box = text(body, {0, 0}, 0, u"\t a¶");
    const auto drawn = [&] {
        draw();
        std::u16string letters;
        for (const PaintCall& call : painter->all("text")) letters += call.text;
        return letters;
    };
    box.segments[0].dessin = shaped(u".");
    box.segments[0].supplement = 20;
    // With marks hidden, neither the blank nor the paragraph mark draws text, which leaves the
    // leader and the letter.
    EXPECT_EQ(drawn(), u".a");
    EXPECT_EQ(painter->calls[0].box.x, 10);
    EXPECT_EQ(painter->calls[0].fill->couleur, kCouleurAutomatique)
        << "the painter decides how an automatic leader looks";
    EXPECT_EQ(painter->calls[1].fill->couleur, kCouleurNoire);
    box.segments[0].supplement = 1e6;
    EXPECT_EQ(drawn().size(), 1u) << "a tab wider than any page has no leader";
    box.segments[0].supplement = 20;

    resources->bMarquesVisibles = true;
    box.segments[0].dessin = shaped(u"");
    EXPECT_EQ(drawn(), u"→·a¶") << "a leader of no width is not repeated for ever";
    EXPECT_EQ(painter->calls[0].fill->couleur, kCouleurMarquesDefaut);

    // A tab of 3 px is too narrow for its arrow, which is clipped from 1 px in to the tab's right
    // edge, 1 + 2 = 3. The save and restore keep that clip from cutting the text that follows.
    box.segments[0].supplement = 3;
    draw();
    EXPECT_EQ(painter->sequence(), "save clip text restore text text text");
    EXPECT_EQ(painter->calls[1].box, (CRectF{1, 0, 2, 20}));
}

TEST_F(BoxDrawing, APictureIsCroppedMirroredAndTurnedOrElseCrossedOut) {
    // The box has no picture yet, so it is crossed out. Its edges, at 0.5 and 39.5, move out to
    // the whole pixels 0 and 40.
    auto& box = picture(body, {0.5, 0.5, 39, 39}, 0, ECouche::EnLigne);
    draw();
    ASSERT_EQ(painter->sequence(), "line line rectangle rectangle");
    // A blue cross, within a grey outline a pixel short of the black one.
    std::vector<std::tuple<CRectF, CCouleur, double>> strokes;
    for (const PaintCall& call : painter->calls)
        strokes.emplace_back(call.box, call.pen->couleur, call.pen->dGetEpaisseur());
    EXPECT_EQ(strokes, (std::vector<std::tuple<CRectF, CCouleur, double>>{{{0, 0, 40, 40}, kBlue, 2},
                                                                          {{0, 0, 40, 40}, kBlue, 2},
                                                                          {{0, 0, 39, 39}, 0xC0C0C0, 1},
                                                                          {{0, 0, 40, 40}, kCouleurNoire, 1}}));

    box.image = redThenBlue();
    // The crop is in per cent of the picture, which is 200 by 100: 20 off the left and right and
    // 10 off the top and bottom leave 160 by 80, from (20, 10).
    box.rognage = {10, 10, 10, 10};
    box.rotation = dEnRadians(90);
    draw();
    ASSERT_EQ(painter->sequence(), "save transform image restore");
    EXPECT_EQ(painter->calls[2].source, (CRectangle2D{20, 10, 160, 80}));

    box.rotation = 0;
    // 60 + 40 meet at exactly 100 %; 70 + 50 and 80 + 45 go past it. The box is not crossed out
    // either, as it is when it has no picture.
    for (const STRognage crop : {STRognage{60, 0, 40, 0}, {0, 70, 0, 50}, {80, 0, 45, 0}}) {
        box.rognage = crop;
        draw();
        EXPECT_EQ(painter->sequence(), "")
            << "crops that meet or overlap leave nothing to draw, not a negative source: " << crop.gauche << " "
            << crop.haut << " " << crop.droite << " " << crop.bas;
    }
    box.rognage = {10, 10, 10, 10};
    box.rotation = dEnRadians(90);

    // The mirror comes before the turn. Mirrored, blue is on the left, and a quarter turn
    // clockwise takes the left to the top. In the other order red would be at the top, since a
    // mirror from left to right does not change a picture that is split into an upper and a lower
    // half.
    box.bMiroirH = true;
    const BitmapCanvas canvas({40, 40});
    draw(canvas.painter);
    EXPECT_EQ(canvas.at(20, 5), kBlue);
    EXPECT_EQ(canvas.at(20, 35), kRed);
}

/// A decoded picture that names its format as it is told, and counts how often it is rasterised.
class NamedPicture final : public ForwardingPicture {
public:
    // The name is copied, so a picture keeps the one it was made with. The counter is a reference
    // to the field of the NamedPictures that made the picture, which must outlive it.
    NamedPicture(Ref<IImagePNT> real, std::u16string_view format, int& rasterised)
        : ForwardingPicture(std::move(real)), format_(format), rasterised_(rasterised) {}
    std::u16string_view vsGetFormat() const override { return format_; }
    // The size asked for is ignored: a copy of the real picture lets the drawing go on, and only
    // the count matters.
    Ref<IImagePNT> vpiRasterise(CXSize, CXError*) const override {
        ++rasterised_;
        return real_->vpiCopie();
    }

private:
    std::u16string format_;
    int& rasterised_;
};

/// The real drawing component, but that the pictures it decodes name the format they are told.
class NamedPictures final : public ForwardingDrawing {
public:
    std::u16string format;
    int rasterised = 0;

private:
    Ref<IImagePNT> piEnveloppe(Ref<IImagePNT> real) override {
        return Cree<NamedPicture>(std::move(real), format, rasterised);
    }
};

TEST_F(BoxDrawing, AMetafileIsRasterisedWhateverTheCaseOfItsFormatName) {
    auto& box = picture(body, {0, 0, 40, 40}, 0, ECouche::EnLigne);
    box.image = redThenBlue();
    const Ref<NamedPictures> pictures = Cree<NamedPictures>();
    const ReplacedComponent<IMainPnt> component(pictures);
    // The whole name counts, not its beginning: a picture named emf+ is not rasterised, just as a
    // PNG is not.
    for (const auto& [format, rasterised] :
         {std::pair{u"emf", 1}, {u"EMF", 1}, {u"Emf", 1}, {u"PNG", 0}, {u"emf+", 0}}) {
        const std::string name = sVersUTF8(format);
        SCOPED_TRACE(name);
        // A picture kept in the cache from the round before would still bear that round's format.
        resources->cache.VideImagesCache();
        pictures->format = format;
        pictures->rasterised = 0;
        draw();
        EXPECT_EQ(pictures->rasterised, rasterised);
        EXPECT_EQ(painter->sequence(), "image");
    }
}

TEST_F(BoxDrawing, AShapeShadesEachPathAndFadesWithItsContext) {
    CBoiteForme& shape = *body.pclAjouteForme({10, 20, 5, 5});
    // Each mode mixes this colour with black or white. Assombri keeps 60 %: 0.6 x 51 = 30.6, so
    // 31, and 0.6 x 255 = 153. Eclairci goes 40 % of the way to white: 51 + 0.4 x 204 = 132.6, so
    // 133. The two lesser modes keep 80 % and go 20 % of the way: 40.8 gives 41 and 91.8 gives 92.
    shape.description.brosse = CBrosseGenerique::CBrosseGeneriqueCouleur(CouleurRVB(51, 0, 255));
    using enum EModeRemplissageChemin;
    // The flag says whether the pen follows the path. Only the last path has it, and that one has
    // no fill, so paths 0 to 3 are fills and path 4 is an outline. The outline is not drawn until
    // the pen is given an opacity below.
    shape.description.sousChemins = {
        {Assombri, false}, {Eclairci, false}, {PeuAssombri, false}, {PeuEclairci, false}, {Aucun, true}};
    draw();
    ASSERT_EQ(painter->sequence(), "save transform path path path path restore");
    EXPECT_EQ(painter->calls[2].fill->couleur, CouleurRVB(31, 0, 153));
    EXPECT_EQ(painter->calls[3].fill->couleur, CouleurRVB(133, 102, 255));
    EXPECT_EQ(painter->calls[4].fill->couleur, CouleurRVB(41, 0, 204));
    EXPECT_EQ(painter->calls[5].fill->couleur, CouleurRVB(92, 51, 255));
    EXPECT_EQ(painter->calls[2].matrix, CMatrice::Translation(10, 20));

    shape.description.stylo.opacite = kOpaque;
    shape.description.bSansRemplissage = true;
    // The shape is drawn directly, so that an opacity can be given, and draw() is not there to
    // clear the calls.
    painter->calls.clear();
    shape.vDessine(*painter, {.opacite = 128});
    ASSERT_EQ(painter->all("path").size(), 1u);
    EXPECT_EQ(painter->all("path")[0].pen->opacite, 128u);

    // Fainter still, the pen and the fill each keep that share of their own opacity, rounded down.
    shape.description.bSansRemplissage = false;
    shape.description.stylo.opacite = 200;
    shape.description.brosse.opacite = 102;
    painter->calls.clear();
    // For the fill, 102 x 100 / 255 = 40; for the pen, 200 x 100 / 255 = 78.4, so 78.
    shape.vDessine(*painter, {.opacite = 100});
    const auto paths = painter->all("path");
    ASSERT_EQ(paths.size(), 5u);
    EXPECT_EQ(paths[0].fill->opacite, 40u);
    EXPECT_EQ(paths[4].pen->opacite, 78u);
}

TEST(Shading, PatternsBecomeColours) {
    using enum EMotifTrame;
    // Expected are the fill, the colour laid over it and a hatch, as far as the pattern needs
    // them. For a percentage, the second is already the mix, in which an automatic fill counts as
    // white and an automatic pattern colour as black: 50 % gives 255 x 128 / 256 = 127.5, so 0x7F.
    // For 95 % the weight is 243.2, cut to 243, and 255 x 13 / 256 = 12.9 gives 0x0C.
    const struct {
        EMotifTrame pattern;
        CCouleur fill;
        STBrossesTrame expected;
    } cases[] = {
        {Transparent, kRed, {kRed}},
        {Plein, kRed, {kRed, kCouleurNoire}},
        {CroisillonsFins, kRed, {kRed, kCouleurNoire, EHachure::CroixDiagonale}},
        {Pct50, kCouleurAutomatique, {kCouleurAutomatique, 0x7F7F7F}},
        // Its weight is 5 % of 256, 12.8, cut to 12.
        {Pct5, kRed, {kRed, CouleurRVB(243, 0, 0)}},
        {Pct95, kRed, {kRed, 0x00000C}},
    };
    for (const auto& c : cases) {
        CElementW_shd shading;
        shading.SetMotif(c.pattern);
        shading.SetRemplissage(c.fill);
        shading.SetCouleur(kCouleurAutomatique);
        EXPECT_EQ(ConvertitTrame(&shading), c.expected) << int(c.pattern);
    }
}

TEST_F(BoxDrawing, AFrameJoinsItsGroupAndSparesWhatFloats) {
    CElementW_Bordure red(ECoteBordure::Haut), blue(ECoteBordure::Entre);
    CElementW_shd shading;
    // Neither the border nor the shading has been given a style or a colour yet, so there is
    // nothing to draw and no box is made.
    EXPECT_FALSE(body.pclAjouteBordure({.haut = &red}, &shading));
    for (auto [border, colour] : {std::pair{&red, kRed}, std::pair{&blue, kBlue}}) {
        border->SetStyle(EStyleBordure::Simple);
        border->SetEpaisseur(300);
        border->SetCouleur(colour);
    }
    shading.SetRemplissage(kGreen);
    // The right side has no border. The blue one, for between the paragraphs of a group, stays out
    // of sight until the frame joins a group.
    CBoiteBordure& frame = *body.pclAjouteBordure({&red, &red, &red, nullptr, &blue}, &shading);
    frame.rectangle = {10, 10, 20, 20};
    // The exclusion is in the same coordinates as the rectangle, not relative to it: it covers 20
    // to 25 across and 15 to 20 down, where (22, 17) is read.
    frame.exclusions = {{20, 15, 5, 5}};
    const auto topBottomLeftHole = [&] {
        const BitmapCanvas canvas({40, 40});
        draw(canvas.painter);
        return std::array{canvas.at(20, 10), canvas.at(20, 29), canvas.at(10, 20), canvas.at(22, 17)};
    };
    EXPECT_EQ(topBottomLeftHole(), (std::array{kRed, kRed, kRed, kCouleurTransparente}));

    // Within a group the top border goes, so the shading reaches the top row, and the border
    // between takes the place of the bottom one. The left side stays as it was.
    frame.bContinueGroupe = frame.bGroupeSePoursuit = true;
    // The copy keeps the flags, the borders and the shading but not the exclusions, which is why
    // the hole turns green.
    body.Insere(frame.pclClone());
    // Detaching hands over the ownership, and the frame ends with the unused result: it must not
    // be used from here on, and only the copy is drawn.
    body.Detache(frame);
    EXPECT_EQ(topBottomLeftHole(), (std::array{kGreen, kBlue, kRed, kGreen}));
}

// Only a solid line is drawn without a gap; one of the automatic colour is black. Dots, dashes and dashes with dots
// are each drawn in a pattern of their own, and both styles of dashes with dots in the same one.
TEST_F(BoxDrawing, AFrameDrawsItsLinesInTheirStyle) {
    using enum EStyleBordure;
    const struct {
        EStyleBordure style;
        CCouleur colour, drawn;
    } cases[] = {{Simple, kRed, kRed},     {Pointille, kRed, kRed},       {Tirets, kRed, kRed},
                 {PointTiret, kRed, kRed}, {PointPointTiret, kRed, kRed}, {Simple, kCouleurAutomatique, kCouleurNoire}};
    // Keyed by style, so the two rows with Simple add to the same string; only the broken styles
    // are compared below.
    std::map<EStyleBordure, std::string> patterns;
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.style));
        CElementW_Bordure top(ECoteBordure::Haut);
        top.SetStyle(c.style);
        top.SetEpaisseur(300);
        top.SetCouleur(c.colour);
        CBoiteBordure& frame = *body.pclAjouteBordure({.haut = &top}, nullptr);
        frame.rectangle = {0, 10, 60, 20};
        const BitmapCanvas canvas({60, 40});
        draw(canvas.painter);
        int gaps = 0;
        std::string& pattern = patterns[c.style];
        // Two columns are left out at each end of the 60 px line, so that its ends do not decide
        // the result.
        for (int32_t x = 2; x < 58; ++x) {
            gaps += canvas.at(x, 10) != c.drawn;
            pattern += canvas.at(x, 10) == c.drawn ? '-' : ' ';
        }
        EXPECT_EQ(gaps > 0, c.style != Simple) << gaps << " gaps";
        // Otherwise this line would be drawn again in the next round.
        body.Detache(frame);
    }
    EXPECT_NE(patterns[Pointille], patterns[Tirets]);
    EXPECT_NE(patterns[Pointille], patterns[PointTiret]);
    EXPECT_NE(patterns[Tirets], patterns[PointTiret]);
    EXPECT_EQ(patterns[PointTiret], patterns[PointPointTiret]);
}

// The second frame starts within a pixel, which the first one covers to its bottom: the line that the first draws in
// place of its bottom border stays in sight, whatever the fraction, and no row is left unshaded between the two.
TEST_F(BoxDrawing, AFrameThatContinuesAGroupLeavesTheLineAboveInSight) {
    CElementW_Bordure between(ECoteBordure::Entre);
    between.SetStyle(EStyleBordure::Simple);
    between.SetEpaisseur(200);
    between.SetCouleur(kBlue);
    CElementW_shd shading;
    // Transparent lays no pattern over the fill, which leaves plain green.
    shading.SetMotif(EMotifTrame::Transparent);
    shading.SetRemplissage(kGreen);
    for (const double top : {20.0, 20.25, 20.5, 20.75}) {
        SCOPED_TRACE(top);
        CBoiteBordure& first = *body.pclAjouteBordure({.entre = &between}, &shading);
        CBoiteBordure& second = *body.pclAjouteBordure({.entre = &between}, &shading);
        first.rectangle = {10, 10, 20, top - 10};
        second.rectangle = {10, top, 20, 10};
        first.bGroupeSePoursuit = second.bContinueGroupe = true;
        const BitmapCanvas canvas({40, 40});
        draw(canvas.painter);
        // This is the last row that the first frame touches: 19 for a top of 20.0, and 20 for the
        // three others, where the second frame touches it too and must leave it alone.
        const auto line = static_cast<int32_t>(std::ceil(top)) - 1;
        EXPECT_EQ(std::tuple(canvas.at(20, line - 1), canvas.at(20, line), canvas.at(20, line + 1)),
                  std::tuple(kGreen, kBlue, kGreen));
        body.Detache(first);
        body.Detache(second);
    }
}

TEST_F(BoxDrawing, ALabelPutsItsSuffixAfterItsPictures) {
    EXPECT_EQ(label({0, 40}, 0, u"1.").RectangleSansSuffixe(), (CRectF{0, 40, 20, 20}));
    body.Detache(*body.pclGetPremiere());
    // Without a suffix, nothing is left out.
    auto& bare = *body.pclAjouteLibelle();
    bare.CreeBoiteLibelleNumerotation(u"1.", ESuffixe::Rien, placing({0, 40}));
    EXPECT_EQ(bare.RectangleSansSuffixe(), bare.rectangle);
    EXPECT_EQ(bare.rectangle.largeur, 20);
    body.Detache(bare);

    // The shape is twice as wide as high, so three pictures of height 12.6236 take 6 x 12.6236 =
    // 75.74 px. From 7 they reach 82.74, where the text starts, and the suffix, a blank of 10 px,
    // ends at 92.74.
    CElementV_shape bullet;
    bullet.SetLargeur(2540);
    bullet.SetHauteur(1270);
    auto& box = *body.pclAjouteLibelle();
    box.CreeBoitePuceImage(bullet, 3, {7, 0}, 12, ESuffixe::Espace, placing({}));
    box.pclGetImage()->image = redThenBlue();
    EXPECT_NEAR(box.pclGetImage()->rectangle.hauteur, 12.6236, 1e-4);
    EXPECT_NEAR(box.rectangle.dDroite(), 7 + 6 * 12.6236 + 10, 1e-3);
    EXPECT_NEAR(box.rectangle.hauteur, 12.6236 + 20, 1e-3) << "the picture's height and the text's";
    // A blank draws text only where marks show, and that text tells where the suffix stands.
    resources->bMarquesVisibles = true;
    draw();
    ASSERT_EQ(painter->sequence(), "image image image text");
    EXPECT_NEAR(painter->calls[3].box.x, 7 + 6 * 12.6236, 1e-3);

    // A copy draws its pictures as many times, after which its text stands.
    const CBoiteLibelleNumerotation copy(box);
    painter->calls.clear();
    copy.Dessine(*painter, {}, true);
    ASSERT_EQ(painter->sequence(), "image image image text");
    EXPECT_NEAR(painter->calls[3].box.x, 7 + 6 * 12.6236, 1e-3);
}

/// A painter, its device, that device's collector and its destination in one.
struct Collecting final
    : CAvecInterfaces<RecordingPainter, IPeripheriqueDessin, ICollecteurDestinations, IDestination> {
    // Takes the names of destinations and of bookmarks alike, in the order in which they come.
    std::u16string noted;
    STPositionDestination position;

    // From the painter to the device, the collector and the destination, each step answers with
    // this same object, so that it sees the whole exchange. It hands out references to itself and
    // is therefore made with Cree.
    Ref<IPeripheriqueDessin> piGetPeripheriqueDessin() override { return Ref<IPeripheriqueDessin>(this); }
    Ref<IImagePNT> vpiGetImage(CXError*) const override { return nullptr; }
    bool vbImageUtilisable(const IImagePNT&) const override { return true; }
    Ref<IPeintre> vpiCreePeintre() override { return nullptr; }
    CRectangle2D GetLimitesPath(const CPath&, const CMatrice&) const override { return {}; }
    CCouleur vcrConvertitCouleur(CCouleur colour) const override { return colour; }
    Ref<ICollecteurDestinations> vpiGetCollecteurDestinations() override { return Ref<ICollecteurDestinations>(this); }
    Ref<IDestination> vpiCreeDestination(std::u16string_view name) override {
        noted += name;
        return Ref<IDestination>(this);
    }
    void vAjouteSignet(std::u16string_view name, IDestination&) override { noted += name; }
    void vSetPosition(IPeripheriqueDessin&, const STPositionDestination& where) override { position = where; }
};

TEST_F(BoxDrawing, ABookmarkRegistersItselfEvenWhenHidden) {
    CBoiteSignet& mark = *body.pclAjouteSignet();
    mark.nom = u"here";
    // The destination is created under the number and the bookmark then added under the name,
    // which gives 12here.
    mark.numero = 12;
    mark.rectangle = {10, 0, 0, 20};
    mark.ascension = 16;
    mark.bOuvrant = false;
    // This name is passed over: it is neither noted nor, once bookmarks show, drawn.
    body.pclAjouteSignet()->nom = u"_goback";
    const auto collecting = Cree<Collecting>();
    draw(collecting);
    EXPECT_EQ(collecting->sequence(), "");
    EXPECT_EQ(collecting->noted, u"12here");
    EXPECT_EQ(collecting->position.page, 7u);
    // The position is in the coordinates of the page, in which the body starts at (100, 100).
    EXPECT_EQ(collecting->position.rectangle, (CRectF{110, 100, 0, 20}));

    resources->bSignetsVisibles = true;
    draw();
    // The closing bracket lies to the left of its place, from 6 to 10, and ends a pixel short of
    // the height.
    EXPECT_EQ(boxesOf("path"), (std::vector<CRectF>{{6, 0, 4, 19}}));
    // Drawn in the mark's colour, 2 px wide, at three quarters of the opacity asked for, rounded down.
    const CStylo pen = *painter->all("path").at(0).pen;
    EXPECT_EQ(std::tuple(pen.couleur, pen.dGetEpaisseur(), pen.opacite), std::tuple(mark.couleur, 2.0, 191u));

    // In a box given a quarter turn, it lies across the box, where the drawing puts it.
    while (CBoite* last = body.pclGetDerniere()) body.Detache(*last);
    auto& box = container(body, ERoleConteneur::ZoneTexte, {200, 100, 100, 50}, 3);
    box.rotation = std::numbers::pi / 2;
    CBoiteSignet& turned = *box.pclAjouteSignet();
    turned.nom = u"there";
    turned.rectangle = {10, 0, 0, 20};
    draw(collecting);
    const CPointF top = turned.TransformePointVersPage({10, 0}), bottom = turned.TransformePointVersPage({10, 20});
    const CRectF& at = collecting->position.rectangle;
    // The turn swaps the ends: the top lands at (375, 185) and the bottom at (355, 185). The left
    // end therefore comes from the bottom, hence the minimum, and the 20 px of height become
    // width.
    EXPECT_NEAR(at.x, std::min(top.x, bottom.x), 1e-9);
    EXPECT_NEAR(at.y, std::min(top.y, bottom.y), 1e-9);
    EXPECT_NEAR(at.largeur, 20, 1e-9);
    EXPECT_NEAR(at.hauteur, 0, 1e-9);
}

TEST_F(BoxDrawing, FrozenBoxesOutliveThePageAndItsSettings) {
    // A context that paints nothing: it freezes each view that it is given and keeps the result,
    // so that the walk is over before anything is drawn.
    struct Freezing final : CVisiteurDessinPeintre {
        std::vector<Ref<IDessinablePartage>> kept;

        ESuiteVisite keep(Ref<IDessinablePartage> frozen) {
            kept.push_back(std::move(frozen));
            return ESuiteVisite::Continue;
        }
        ESuiteVisite nDessineParagraphe(IVueElement& view) override {
            // Which callback is called tells the kind of the view. The static casts rest on that
            // alone and would not notice another kind.
            return keep(static_cast<IVueParagraphe&>(view).pclCreeIterateurTexte());
        }
        ESuiteVisite nDessineLibelle(IVueElement& view) override {
            return keep(static_cast<IVueLibelle&>(view).pclFige());
        }
        ESuiteVisite nDessineObjet(IVueElement& view) override { return keep(static_cast<IVueObjet&>(view).pclFige()); }
    } context;
    label({0, 0}, 0, u"1.");
    CBoiteParagraphe& underlined = text(body, {60, 0}, 1, u"ab¶");
    underlined.couleurTexte = kRed;
    underlined.couleurSoulignement = kGreen;
    underlined.soulignement = ESoulignement::Double;
    body.Ajoute<CBoiteFilet>().rectangle = {1, 2, 3, 4};
    // Marks must show while the boxes are being frozen, since the frozen text keeps what was in
    // force then.
    resources->bMarquesVisibles = true;
    CCommandeDessin command(context);
    body.vnAccepte(command, EModeParcours::Document);

    while (!body.bEstVide()) body.Detache(*body.pclGetPremiere());
    // A frozen box that still asked the settings would now leave out its marks, and fewer than
    // four texts would be drawn.
    resources->bMarquesVisibles = false;
    for (const auto& frozen : context.kept) frozen->Dessine(*painter);
    // The double underline is two lines; the rule, a third.
    EXPECT_EQ(painter->sequence(), "text text text text path path path");
    // The boxes were kept in the order of the document: the label, the paragraph, the rule.
    const IInstantaneTexte& snapshot = *context.kept[1]->pclGetInstantane();
    EXPECT_EQ(snapshot.GetCouleurTexte(), kRed);
    EXPECT_EQ(snapshot.GetCouleurSoulignement(), kGreen);
    EXPECT_EQ(snapshot.GetCouleurSurlignage(), kCouleurAutomatique);
    EXPECT_TRUE(snapshot.bEstSouligne());
    EXPECT_EQ(snapshot.pclGetDessinable(0)->nGetNombreCaracteres(), 2u);
    // The letters and the mark are two drawables, so index 2 is past the end and gives null.
    EXPECT_FALSE(snapshot.pclGetDessinable(2));
}

}  // namespace
}  // namespace zo::test
