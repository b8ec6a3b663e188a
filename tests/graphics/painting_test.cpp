// tests/graphics/painting_test.cpp: the painter's records, and what the module's adapters ask of a painter.
#include <gmock/gmock.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <new>
#include <tuple>

#include "abi/painting/drawing_component.h"
#include "graphics/painting/framed_rectangle.h"
#include "graphics/painting/painter_access.h"
#include "graphics/painting/painting_visitor.h"
#include "graphics/painting/pass_through_painter.h"
#include "runtime/errors/error.h"
#include "tests/support/recording_painter.h"
#include "tests/support/replaced_component.h"

namespace zo {
namespace {

using test::RecordingPainter;

// A direct write to epaisseur has to win over the precise width that an earlier SetEpaisseur left.
// The call with 1.5 answers 2 and reads back as 1.5, but once the field is set to 5 the getter has
// to say 5, not the older 1.5.
TEST(Pen, KeepsItsPreciseWidthOnlyWhileThatIsMeant) {
    CStylo pen, older{.taille = 64};
    EXPECT_EQ(pen.SetEpaisseur(1.5), 2u);
    EXPECT_EQ(pen.dGetEpaisseur(), 1.5);
    pen.epaisseur = 5;
    EXPECT_EQ(pen.dGetEpaisseur(), 5);
    // With taille set to 64 the getter gives the whole width 2 instead of 1.5, so the size that a
    // record states decides whether its precise width takes part.
    older.SetEpaisseur(1.5);
    EXPECT_EQ(older.dGetEpaisseur(), 2);

    // A width below 0 is a hairline, never one that is read back negative.
    for (const double width : {-0.5, -3.0, double(NAN)}) {
        // NaN compares false with any number, so a check written as "width < 0" would let it
        // through. It has to end as 0 like the negative widths.
        EXPECT_EQ(pen.SetEpaisseur(width), 0u) << width;
        EXPECT_EQ(pen.dGetEpaisseur(), 0.0) << width;
    }
}

TEST(ImageStyle, KeepsItsFieldsInRange) {
    CStyleImage style;
    // The exchange answers with the rank held before, so the 5 given here is what the next call
    // returns.
    style.vnEchangeRang(5);
    EXPECT_EQ(style.vnEchangeRang(9), 5);
    // Values out of range are stored in range, not refused: a width of 0 reads back as 1, a height
    // of 70000 as 65535, and mode 7 as 2.
    style.vSetTaille(0, 70000);
    style.vSetMode(7);
    for (const CCouleur ignored : {kCouleurTransparente, kCouleurAucune, kCouleurNonDefinie})
        style.vSetCouleurCle(ignored);
    style.vSetPaire({1, 2});

    EXPECT_TRUE(style.vbSetEchelle(1, 2));
    EXPECT_FALSE(style.vbSetEchelle(1, 1));
    // The copy reads back a default pair although {1, 2} was set above, so that value must not be
    // expected to travel with a copy.
    const CStyleImage copy = style;
    EXPECT_EQ((CXSize{copy.vnGetLargeur(), copy.vnGetHauteur()}), (CXSize{1, 65535}));
    EXPECT_EQ(copy.vnGetCompteur(), 0);
    EXPECT_EQ(copy.vnGetMode(), 2u);
    EXPECT_EQ(copy.vGetCouleurCle(), kCouleurCleDefaut);
    EXPECT_EQ(copy.vGetPaire(), CXPoint());
    style.vSetCouleurCle(0x123456);
    EXPECT_EQ(style.vGetCouleurCle(), 0x123456u);

    // A rank below 1 starts the counter again from 0.
    for (const int32_t rank : {0, -4, INT32_MIN}) {
        // The rank itself is held as 1, which the next exchange answers, while the counter reads
        // 0.
        style.vnEchangeRang(rank);
        EXPECT_EQ(style.vnGetCompteur(), 0) << rank;
        EXPECT_EQ(style.vnEchangeRang(3), 1) << rank;
    }

    // Only a picture at its own size, without flags, and a repeated one, with or without, keep their size.
    for (const auto& [kind, resized] : {std::pair{kImageTailleReelle, false},
                                        {kImageTailleReelle | kImageHauteQualite, true},
                                        {kImageRepetee | kImageHauteQualite, false},
                                        {kImageEtiree, true}})
        EXPECT_EQ(CStyleImage(kind).vbRedimensionne(), resized) << kind;
}

TEST(FramedRectangle, IsRoundedAndScaledAsItsFrameSays) {
    const STDescCadre frame{
        .couleurBord = 0x11, .epaisseurBord = 2, .echelle = 0.4, .styleBord = 2, .opacite = 50, .couleurFond = 0x22};
    // Halves round up, so 0.5 becomes 1. The sizes 10.4 and 20.6 round to 10 and 21, and one unit
    // less each way gives the 9 by 20 expected of plain and rounded rectangles alike.
    const CRectF box{0.5, 0.5, 10.4, 20.6};
    RecordingPainter painter;
    // The last argument tells whether the border is absolute. With false the width 2 is scaled by
    // 0.4 to 0.8, with true it stays 2.0. Opacity 50 counts in hundredths and becomes 128 of 255
    // for the pen and the fill.
    DessineRectangleCadre(frame, painter, box, false);
    DessineRectangleCadre(frame, painter, box, true);
    DessineRectangleArrondiCadre({.couleurBord = 0x11, .epaisseurBord = 2, .echelle = 9, .styleBord = 3}, painter, box,
                                 4);
    // With no border width and no fill colour this frame causes no call, which is why four
    // drawings leave three names in the sequence.
    DessineRectangleCadre({.couleurBord = 0x11}, painter, box, true);

    ASSERT_EQ(painter.sequence(), "rectangle rectangle rounded");
    for (const auto& call : painter.calls) EXPECT_EQ(call.box, (CRectF{1, 1, 9, 20}));
    const auto summary = [&](size_t i) {
        const CStylo& pen = *painter.calls[i].pen;
        return std::tuple(pen.dGetEpaisseur(), pen.visible, pen.style, pen.opacite);
    };
    EXPECT_EQ(summary(0), std::tuple(0.8, 0u, EStyleTrait::Points, 128u));
    EXPECT_EQ(summary(1), std::tuple(2.0, 1u, EStyleTrait::Points, 128u));
    // The scale of 9 does not touch the width of a rounded frame's border. Without an opacity in
    // the frame the pen is opaque, 255, and without a fill colour the call carries no brush.
    EXPECT_EQ(summary(2), std::tuple(2.0, 1u, EStyleTrait::Plein, 255u));
    EXPECT_EQ(painter.calls[0].fill, CBrosseGenerique::CBrosseGeneriqueCouleur(0x22, 128));
    EXPECT_FALSE(painter.calls[2].fill);
    // A border of no width draws nothing: its pen is a hairline that is not visible and has no opacity.
    const CStylo none = StyloDepuisCadre({.couleurBord = 0x11, .echelle = 3}, false);
    // Three times no width is still 0, and the colour 0x11 that the frame names is replaced by
    // kCouleurAucune.
    EXPECT_EQ(std::tuple(none.epaisseur, none.dGetEpaisseur(), none.visible, none.opacite, none.couleur),
              std::tuple(0u, 0.0, 0u, 0u, kCouleurAucune));
    EXPECT_EQ(StyloDepuisCadre({.couleurBord = 0x11, .epaisseurBord = 1, .styleBord = 1}, true).style,
              EStyleTrait::Tirets);

    // A rounded frame is filled with its border, or outlined alone; its border is never scaled.
    RecordingPainter rounded;
    DessineRectangleArrondiCadre(frame, rounded, box, 4);
    ASSERT_EQ(rounded.sequence(), "rounded");
    EXPECT_EQ(rounded.calls[0].fill, CBrosseGenerique::CBrosseGeneriqueCouleur(0x22, 128));
    EXPECT_EQ(rounded.calls[0].pen->dGetEpaisseur(), 2.0);

    // A border of one unit is left to the fill when the drawing is scaled, and kept when it is absolute.
    RecordingPainter thin;
    const STDescCadre unit{.couleurBord = 0x11, .epaisseurBord = 1, .couleurFond = 0x22};
    DessineRectangleCadre(unit, thin, box, false);
    DessineRectangleCadre(unit, thin, box, true);
    ASSERT_EQ(thin.sequence(), "rectangle rectangle");
    EXPECT_EQ(thin.calls[0].pen->visible, 0u);
    EXPECT_EQ(thin.calls[1].pen->visible, 1u);
}

// Serves as container and drawable at once, so one object can be given to any operation of the
// visitor. Each drawing leaves one ellipse in the painter's record, and the translation by (10,
// 20) shows whether the container's matrix was in force.
struct Item final : IVueConteneur, IDessinable {
    IDessinable& Dessinable() override { return *this; }
    CMatrice GetMatrice() const override { return CMatrice::Translation(10, 20); }
    CRectF GetRectangle() const override { return {0, 0, 1, 1}; }
    void Dessine(IPeintre& painter, const STParamDessin& how) override {
        EXPECT_EQ(how, STParamDessin());
        painter.vDessineEllipse({}, GetRectangle());
    }
};

TEST(PaintingVisitor, AContainersMatrixHoldsUntilItIsLeft) {
    const auto painter = Cree<RecordingPainter>();
    Item item;
    {
        // The visitor lives in a block of its own so that whatever its destruction adds is in the
        // record before the sequence is compared.
        CVisiteurDessinPeintre visitor(painter);
        visitor.nDessineCorps(item, EPhaseVisite::Entree);
        visitor.nDessineParagraphe(item);
        visitor.nDessineSurimpression(item, 0);
        visitor.nDessineCorps(item, EPhaseVisite::Sortie);
        visitor.nDessineObjet(item);
    }

    EXPECT_EQ(CVisiteurDessinPeintre().nGetGenre(), 7u);
    // Entering gives save, transform and the first ellipse, the paragraph the second, the overlay
    // nothing, leaving the restore, and the object the last ellipse. Calls 3 and 5 are therefore
    // the drawings inside and outside the container.
    ASSERT_EQ(painter->sequence(), "save transform ellipse ellipse restore ellipse");
    EXPECT_EQ(painter->calls[3].boxOnDevice(), (CRectF{10, 20, 1, 1}));
    EXPECT_EQ(painter->calls[5].boxOnDevice(), (CRectF{0, 0, 1, 1}));
}

// Throws from the drawing itself, when the visitor has already saved the painter's state and
// applied the matrix, so that a walk ends with a state still open.
struct Failing final : IVueConteneur, IDessinable {
    IDessinable& Dessinable() override { return *this; }
    CMatrice GetMatrice() const override { return CMatrice::Translation(10, 20); }
    CRectF GetRectangle() const override { return {}; }
    void Dessine(IPeintre&, const STParamDessin&) override { throw std::bad_alloc(); }
};

TEST(PaintingVisitor, AWalkThatEndsInsideAContainerLeavesThePainterAsItWas) {
    const auto painter = Cree<RecordingPainter>(), next = Cree<RecordingPainter>();
    Item item;
    Failing failing;
    {
        CVisiteurDessinPeintre visitor(painter);
        visitor.nDessineCorps(item, EPhaseVisite::Entree);
        EXPECT_THROW(visitor.nDessineConteneur(failing, EPhaseVisite::Entree), std::bad_alloc);
        // Changing the painter closes what is open on the old one: two saves, one of them from the
        // entry that threw, need two restores before the old painter's matrix is the identity
        // again.
        visitor.SetPeintre(next);
        EXPECT_EQ(painter->sequence(), "save transform ellipse save transform restore restore");
        EXPECT_EQ(painter->calls.back().matrix, CMatrice());

        // A leaving that no entering matched restores nothing of the new painter's.
        visitor.nDessinePied(item, EPhaseVisite::Sortie);
        visitor.nDessineEntete(item, EPhaseVisite::Entree);
    }
    // The last entry was not left, so the closing restore comes from the visitor's destruction at
    // the end of the block.
    EXPECT_EQ(next->sequence(), "save transform ellipse restore");
    EXPECT_EQ(next->calls.back().matrix, CMatrice());
}

// Containers save, compose and draw on entering and restore on leaving; plain items are drawn; pages and overlays
// draw nothing. Every operation lets the walk go on.
TEST(PaintingVisitor, EachOperationDrawsAsItsKindOfItemWants) {
    using V = CVisiteurDessinPeintre;
    const struct {
        const char* what;
        std::function<ESuiteVisite(V&, Item&)> call;
        const char* drawn;
    } cases[] = {
        {"a box", [](V& v, Item& i) { return v.nPorteeBoite(i, EPhaseVisite::Entree); }, "save transform ellipse"},
        {"a header", [](V& v, Item& i) { return v.nDessineEntete(i, EPhaseVisite::Entree); }, "save transform ellipse"},
        {"a body", [](V& v, Item& i) { return v.nDessineCorps(i, EPhaseVisite::Entree); }, "save transform ellipse"},
        {"a footer", [](V& v, Item& i) { return v.nDessinePied(i, EPhaseVisite::Entree); }, "save transform ellipse"},
        {"a container", [](V& v, Item& i) { return v.nDessineConteneur(i, EPhaseVisite::Entree); },
         "save transform ellipse"},
        {"a drawable", [](V& v, Item& i) { return v.nDessine(i); }, "ellipse"},
        {"a paragraph", [](V& v, Item& i) { return v.nDessineParagraphe(i); }, "ellipse"},
        {"an object", [](V& v, Item& i) { return v.nDessineObjet(i); }, "ellipse"},
        {"a label", [](V& v, Item& i) { return v.nDessineLibelle(i); }, "ellipse"},
        {"a bookmark", [](V& v, Item& i) { return v.nDessineSignet(i); }, "ellipse"},
        {"a page", [](V& v, Item& i) { return v.nDessinePage(i, EPhaseVisite::Entree); }, ""},
        {"an overlay", [](V& v, Item& i) { return v.nDessineSurimpression(i, 1); }, ""},
    };
    for (const auto& c : cases) {
        const auto painter = Cree<RecordingPainter>();
        Item item;
        V visitor(painter);
        EXPECT_EQ(c.call(visitor, item), ESuiteVisite::Continue) << c.what;
        // Compared while the visitor is still alive, so the restore that its destruction adds for
        // an open container is not yet in the sequence.
        EXPECT_EQ(painter->sequence(), c.drawn) << c.what;
    }
}

TEST(PassThroughPainter, NamesTheOperationThatWasReached) {
    std::string named;
    CPeintreNonImplemente painter;
    // The text is copied into a string, because the view is not known to last beyond the callback.
    painter.SetRappel([&](std::string_view declaration) { named = declaration; });
    EXPECT_FALSE(painter.vpiAgenceTexte(u"a", *RecordingPainter().vpclCreePolice(), nullptr, nullptr));
    EXPECT_THAT(named, testing::HasSubstr("vpiAgenceTexte("));
    painter.SetRappel(nullptr);
    // Without a callback the call ends as that of an empty std::function does, by an exception.
    EXPECT_THROW(painter.SauveState(), std::bad_function_call);
}

/// A drawing component with no memory left: it answers none, and tells the shortage where it has an error to tell it.
struct ShortDrawing final : CObjetRefCompte<IMainPnt> {
    // Sets the error only where the caller gave one. Methods that return another kind of Ref call
    // this for its effect and use the comma operator to answer with a null of their own type.
    static Ref<IPeintre> none(CXError* error) {
        if (error) error->SetErreur(EErreur::MemoireInsuffisante);
        return nullptr;
    }
    Ref<IPeripheriqueDessin> vpiCreePeripherique(CXSize size, EGenrePeripherique, uint32_t, CXError* error) override {
        // A size that it refuses is none without a shortage.
        if (size.largeur > 0) none(error);
        return nullptr;
    }
    Ref<IImagePNT> vpiCreeImage(IPeripheriqueDessin*, CXError* error) override { return none(error), nullptr; }
    Ref<IObjetPartagePNT> vpiGetObjetPartage() override { return nullptr; }
    Ref<IPeintre> vpiCreeSurfaceVectorielle(const CRectF& area, CXError* error) override {
        return area.largeur > 0 ? none(error) : nullptr;
    }
};

struct ShortDevice final : CObjetRefCompte<IPeripheriqueDessin> {
    Ref<IImagePNT> vpiGetImage(CXError* error) const override { return ShortDrawing::none(error), nullptr; }
    bool vbImageUtilisable(const IImagePNT&) const override { return false; }
    // There is no error argument here, so the null answer alone has to be taken for a shortage.
    Ref<IPeintre> vpiCreePeintre() override { return nullptr; }
    CRectangle2D GetLimitesPath(const CPath&, const CMatrice&) const override { return {}; }
    CCouleur vcrConvertitCouleur(CCouleur colour) const override { return colour; }
    Ref<ICollecteurDestinations> vpiGetCollecteurDestinations() override { return nullptr; }
};

// Overriding one vpiAgenceTexte hides the base's other overloads of that name, so the
// using-declaration brings them back into view.
struct ShortPainter final : CObjetRefCompte<CPeintreNonImplemente> {
    using CPeintreNonImplemente::vpiAgenceTexte;
    Ref<IDessinVectoriel> vpiGetDessin(CXError* error) override { return ShortDrawing::none(error), nullptr; }
    Ref<IPolice> vpclCreePolice() override { return nullptr; }
    Ref<IContexteDessinateurHTML> vpiCreeContexteDessinateurHtml(CXError* error) override {
        return ShortDrawing::none(error), nullptr;
    }
    Ref<IAnalyseDessinTexte> vpiAnalyseDessinTexte(IPolice&, std::u16string_view, uint32_t) override { return nullptr; }
    Ref<IAgencementTexte> vpiAgenceTexte(std::u16string_view, const IPolice&, const CFormatTexte*, const CSizeF*,
                                         uint32_t) override {
        return nullptr;
    }
};

// The component tells a shortage by its answer and its error, and throws nothing into the library: the library's
// ways into it throw it on their own side, where its boundary reports it as one. A size that is refused is none.
TEST(PainterAccess, ThrowAShortageThatTheComponentTells) {
    const test::ReplacedComponent<IMainPnt> drawing(Cree<ShortDrawing>());
    ShortDevice device;
    ShortPainter painter;
    // The font comes from a recording painter, since the short one cannot make any and the text
    // functions need a real reference.
    const Ref<IPolice> font = RecordingPainter().vpclCreePolice();
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"a device",
         [] {
             piCreePeripheriqueDessin({4, 4}, EGenrePeripherique::Image);
         }},
        {"a measuring painter", [] { piCreePeintreMesure(); }},
        {"a device's painter", [&] { piCreePeintre(device); }},
        {"a device's picture", [&] { piGetImagePeripherique(device); }},
        {"a vector painter",
         [] {
             piCreePeintreVectoriel({0, 0, 4, 4});
         }},
        {"a vector drawing", [&] { piGetDessinVectoriel(painter); }},
        {"a font", [&] { piCreePolice(painter); }},
        {"a rich-text context", [&] { piCreeContexteTexteRiche(painter); }},
        {"a shaped text", [&] { piAnalyseTexte(painter, *font, u"text", kAnalyseTexteCourant); }},
        {"a laid out text",
         [&] {
             piAgenceTexte(painter, u"text", *font, {}, {100, 100});
         }},
    };
    for (const auto& [what, way] : ways) EXPECT_THROW(way(), std::bad_alloc) << what;
    // A width of 0 makes the component answer null without touching the error, so the caller gets
    // null and no exception.
    EXPECT_EQ(piCreePeripheriqueDessin({0, 4}, EGenrePeripherique::Image), nullptr);
    EXPECT_EQ(piCreePeintreVectoriel({0, 0, 0, 4}), nullptr);
}

}  // namespace
}  // namespace zo
