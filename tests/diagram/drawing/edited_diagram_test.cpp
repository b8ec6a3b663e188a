// tests/diagram/drawing/edited_diagram_test.cpp: shapes and texts under an editor: undo, the view, deferred layouts.
#include <thread>

#include "abi/diagram/text_editor.h"
#include "diagram/drawing/diagram_drawing.h"
#include "diagram/drawing/rendering.h"
#include "graphics/images/image_holder.h"
#include "runtime/values/value.h"
#include "tests/diagram/drawing/drawing_support.h"
#include "tests/diagram/recording_editor.h"

namespace zo::test {
namespace {

/// Stands for a context, its documents and their layouts at once; the test answers the requests.
struct ScriptedRichText final : CObjetRefCompte<IContexteDessinateurHTML, IDocumentHTML, IMiseEnPageHTML> {
    // Notes the zoom in force when a document is made, which is how the tests know at what zoom a
    // text was laid out.
    Ref<IDocumentHTML> vpiCreeDocument(std::string_view, std::string_view) override {
        documentZooms.push_back(zoom);
        return Ref<IDocumentHTML>(this);
    }
    void vSetZoom(double percent) override { zoom = percent; }
    bool vbAccepte(const IPeintre&, CXSize) const override { return true; }
    Ref<IMiseEnPageHTML> vpiMetEnPage(CXSize) override { return outOfMemory ? nullptr : Ref<IMiseEnPageHTML>(this); }
    // The listener is kept by reference, so answer() can reply long after the text has changed or
    // left the diagram. It is stored before any immediate reply, so a request answered at once is
    // counted too.
    void vDemandeMiseEnPage(CXSize size, IEcouteurMiseEnPageHTML& listener) override {
        requests.emplace_back(&listener);
        if (answersAtOnce) listener.vSetMiseEnPage(vpiMetEnPage(size));
    }
    bool vbAccepte(const IPeintre&) const override { return true; }
    CXSize vGetTaille() const override { return {40, 20}; }
    void vDessine(IPeintre&, const CXRect& box) const override { drawnBoxes.push_back(box); }

    void answer(size_t request) { requests.at(request)->vSetMiseEnPage(vpiMetEnPage({})); }

    double zoom = 0;
    bool answersAtOnce = false;
    bool outOfMemory = false;  ///< Layouts are none, as when memory runs out.
    std::vector<double> documentZooms;
    // In the order of asking; answer() takes an index into it.
    std::vector<Ref<IEcouteurMiseEnPageHTML>> requests;
    mutable std::vector<CXRect> drawnBoxes;
};

class EditedDiagram : public testing::Test {
protected:
    RecordingEditor editor;
    CDiagramme& diagram = *editor.diagram;
    RecordingPainter painter;
};

class FormattedText : public EditedDiagram {
protected:
    FormattedText() {
        diagram.ContexteTexteRiche() = Ref<IContexteDessinateurHTML>(&host);
        shape.Texte().SetTexte("<i>x</i>", {});
        // Setting the text may already have asked for a repaint, and the tests count from zero.
        editor.repainted.clear();
    }
    // The host is a member of this class and so dies before the editor and its diagram, which
    // belong to the base. The diagram must therefore let go of its layouts and of the context
    // here, while the host still exists.
    ~FormattedText() override {
        diagram.Vide();
        diagram.ContexteTexteRiche() = nullptr;
    }
    // Answers false while a formatted text still waits for its layout.
    bool paint(double scale = 1) { return DessineDiagramme(diagram, {painter, zoomed(scale)}); }

    ScriptedRichText host;
    CDiagRectangle& shape = put<CDiagRectangle>(diagram, {10, 10, 100, 60});
};

TEST_F(FormattedText, IsAskedForOnceAndDrawnWhenItHasCome) {
    EXPECT_FALSE(paint());
    // The second drawing finds the request still pending and makes no other.
    EXPECT_FALSE(paint());
    EXPECT_EQ(host.requests.size(), 1u);
    EXPECT_TRUE(host.drawnBoxes.empty());

    host.answer(0);
    EXPECT_EQ(editor.repainted.size(), 1u);
    EXPECT_TRUE(paint());
    // The layout is 20 high in a shape 60 high that starts at 10, so it is centred from 10 + (60 -
    // 20) / 2 = 30 to 50, over the whole width from 10 to 110.
    EXPECT_EQ(host.drawnBoxes, (std::vector<CXRect>{{10, 30, 110, 50}}));

    // Another scale needs another layout, made at the scale in percent: 1 gave 100, and 2 gives
    // 200.
    EXPECT_FALSE(paint(2));
    EXPECT_EQ(host.documentZooms, (std::vector<double>{100, 200}));
    // A zoom that leaves the size in pixels as it was still asks for a new layout, at that zoom.
    host.answer(1);
    EXPECT_TRUE(paint(2));
    EXPECT_FALSE(paint(2.001));
    EXPECT_EQ(host.documentZooms, (std::vector<double>{100, 200, 200.1}));
}

TEST_F(FormattedText, MayBeAnsweredBeforeTheRequestReturns) {
    // The listener now hears the layout inside the request itself, so the very drawing that asks
    // must be able to use it.
    host.answersAtOnce = true;
    EXPECT_TRUE(paint());
    shape.Texte().SetAlignementHorizontal(EAlignementTexte::Debut);
    EXPECT_TRUE(paint());
    EXPECT_EQ(host.requests.size(), 2u);
    // Aligned to the start, the text keeps 4 clear on each side, from 14 to 106 instead of 10 to
    // 110; its height stays the same.
    EXPECT_EQ(host.drawnBoxes, (std::vector<CXRect>{{10, 30, 110, 50}, {14, 30, 106, 50}}));
}

// Dropping the layouts, as a change of zoom does, reaches the texts inside groups: the next drawing lays each out
// again.
TEST_F(FormattedText, DroppedLayoutsAreAskedForAgainInsideGroupsToo) {
    auto& group = put<CDiagGroupe>(diagram, {200, 0, 100, 100});
    add(group, {0, 0, 50, 50}).Texte().SetTexte("<b>y</b>", {});
    host.answersAtOnce = true;
    EXPECT_TRUE(paint());
    ASSERT_EQ(host.requests.size(), 2u);
    EXPECT_TRUE(paint());
    ASSERT_EQ(host.requests.size(), 2u) << "kept until dropped";
    ViderCachesTexte(diagram.Racine());
    EXPECT_TRUE(paint());
    // The shape's text and the one in the group are each asked for once more: 2 + 2 = 4.
    EXPECT_EQ(host.requests.size(), 4u);
}

TEST_F(FormattedText, OfALinkIsNeitherStruckByTheLineNorWrappedAtItsBox) {
    host.answersAtOnce = true;
    // Leaves the link's text as the only one to draw, so that index 0 below is its box.
    shape.Texte().ReinitialiseTexte();
    CDiagLien& link = join(diagram.Racine(), shape, put<CDiagRectangle>(diagram, {310, 110, 100, 60}));
    link.Texte().SetTexte("<i>x</i>", {});
    paint();
    // The line is kept out of a box of the layout's own size, 40 by 20, around the point (210,
    // 140).
    EXPECT_EQ(painter.all("exclude").at(0).box, (CRectF{190, 130, 40, 20}));
    // The shapes are only 200 apart, so a width above 2000 shows that the link's box does not
    // limit the text.
    EXPECT_GT(EnReels(host.drawnBoxes.at(0)).largeur, 2000);
}

TEST_F(FormattedText, FromAnotherThreadWaitsForTheOwningOne) {
    paint();
    // Nothing has been answered yet, so there is nothing to deliver.
    EXPECT_FALSE(bLivreMisesEnPage(diagram));
    // An answer from another thread is only put aside: the editor hears nothing until the owning
    // thread delivers it. Joining at once makes sure that the answer has come before the checks.
    std::thread([&] { host.answer(0); }).join();
    EXPECT_TRUE(editor.repainted.empty());
    EXPECT_TRUE(bLivreMisesEnPage(diagram));
    EXPECT_EQ(editor.repainted.size(), 1u);
    paint();
    EXPECT_EQ(host.drawnBoxes.size(), 1u);
}

TEST_F(FormattedText, IgnoresALateAnswer) {
    paint();
    shape.Texte().SetTexte("other", {});
    paint();
    // Request 0 was for the text that has since been replaced. Its answer must not pass for that
    // of the new text, which still waits for request 1.
    host.answer(0);
    EXPECT_FALSE(paint());
    EXPECT_TRUE(host.drawnBoxes.empty());

    diagram.Vide();
    editor.repainted.clear();
    // The text that asked is no longer in the diagram, but the host still holds its listener, so
    // the answer arrives and must cause no repaint.
    host.answer(1);
    EXPECT_TRUE(editor.repainted.empty());
}

/// A page's painter, which lays formatted texts out itself.
struct PagePainter final : RecordingPainter {
    explicit PagePainter(ScriptedRichText& text) : text(text) {}
    Ref<IContexteDessinateurHTML> vpiCreeContexteDessinateurHtml(CXError*) override { return Ref(&text); }
    ScriptedRichText& text;
};

TEST_F(FormattedText, ThatRunsOutOfMemoryOnAPageIsAShortageNotAnEmptyText) {
    PagePainter page(host);
    host.outOfMemory = true;
    // The missing layout has to surface as an exception; otherwise the page would come out without
    // its text and nobody would know.
    EXPECT_THROW(diagram.ImprimePage(page, 0), std::bad_alloc);
    EXPECT_TRUE(host.drawnBoxes.empty());
    // The failure is not remembered: with memory back, the same page prints its text.
    host.outOfMemory = false;
    diagram.ImprimePage(page, 0);
    EXPECT_EQ(host.drawnBoxes.size(), 1u);
}

TEST_F(EditedDiagram, ShowsGridAndZoomedLinesOnTheScreenOnly) {
    put<CDiagChemin>(diagram, {0, 0, 50, 50}).chemin.AjouteLigne(0, 0, 100, 100);
    editor.zoom = 200;
    editor.log.clear();
    diagram.ImprimePage(painter, 0);
    EXPECT_TRUE(editor.log.empty());
    // The editor's zoom of 200 has no effect on a page, where the line stays 1 thick; drawn on the
    // screen at scale 2 below, it is 2 thick.
    EXPECT_EQ(painter.calls.back().pen->dGetEpaisseur(), 1);

    painter.calls.clear();
    DessineDiagramme(diagram, {painter, zoomed(2)});
    EXPECT_EQ(editor.log, (std::vector<std::string>{"grid", "pages"}));
    EXPECT_EQ(painter.calls.front().box, (CRectF{0, 0, 1600, 1200}));
    EXPECT_EQ(painter.calls.back().pen->dGetEpaisseur(), 2);
}

TEST_F(EditedDiagram, ThePictureThatAnImageShowsAlreadyIsNoStep) {
    auto& image = put<CDiagImage>(diagram, {200, 0, 50, 50});
    const auto picture = Cree<CImage>();
    picture->SetOctets(pngOf({64, 48}, kRed));
    const CValeurVM value = CValeurVM::Objet(picture.get(), ETypeVM::Image);
    image.SetImage(CValeurVM(), nullptr);
    // Nor is adding the image with put() a step, so the counts below start from zero.
    EXPECT_TRUE(editor.done.empty()) << "no picture for one without";
    image.SetImage(value, nullptr);
    ASSERT_EQ(editor.done.size(), 1u);
    image.SetImage(value, nullptr);
    EXPECT_EQ(editor.done.size(), 1u) << "the same picture";
    // While the size is automatic, the same picture still gives the box its size.
    image.StockeBoite({200, 0, 10, 10});
    image.SetImage(value, nullptr);
    EXPECT_EQ(editor.done.size(), 2u);
    EXPECT_EQ(image.BoiteStockee(), (CRectF{200, 0, 64, 48}));
}

// The decoded picture follows the bytes that each step brings back, and is made again from them.
TEST_F(EditedDiagram, AnImageShowsThePictureThatAnUndoOrARedoBringsBack) {
    auto& image = put<CDiagImage>(diagram, {200, 0, 50, 50});
    const auto setPicture = [&](CXSize size) {
        const auto picture = Cree<CImage>();
        picture->SetOctets(pngOf(size, kRed));
        image.SetImage(CValeurVM::Objet(picture.get(), ETypeVM::Image), nullptr);
    };
    const auto drawnWidth = [&] {
        // No decoded picture counts as width 0, which tells an image without one from both sizes
        // used here.
        const IImagePNT* decoded = image.pclGetImageDecodee();
        return decoded ? decoded->vnGetLargeur() : 0;
    };
    setPicture({64, 48});
    EXPECT_EQ(drawnWidth(), 64);
    setPicture({8, 6});
    EXPECT_EQ(drawnWidth(), 8);
    editor.undo();
    EXPECT_EQ(drawnWidth(), 64);
    // One undo brings back the box together with the picture, since setting the picture had
    // changed both.
    EXPECT_EQ(image.BoiteStockee(), (CRectF{200, 0, 64, 48}));
    editor.undo();
    EXPECT_EQ(drawnWidth(), 0) << "a new image has no picture";
    // The first redo brings back the picture 64 wide, the second the one 8 wide.
    editor.redo(), editor.redo();
    EXPECT_EQ(drawnWidth(), 8);
}

TEST_F(EditedDiagram, UndoesAndRedoesEachChangeOfAShapeOrText) {
    auto& rectangle = put<CDiagRectangle>(diagram, {0, 0, 50, 50});
    auto& polygon = put<CDiagPolygone>(diagram, {100, 0, 50, 50});
    auto& image = put<CDiagImage>(diagram, {200, 0, 50, 50});
    join(diagram.Racine(), image, rectangle);
    // For the change of font below, which goes through the selection and must still count as a
    // single step.
    editor.selection->CopieSelection({Ref(&rectangle), Ref(&polygon)});
    const auto picture = Cree<CImage>();
    picture->SetOctets(pngOf({64, 48}, kRed));

    const std::function<void()> changes[] = {
        [&] { image.SetImage(CValeurVM::Objet(picture.get(), ETypeVM::Image), nullptr); },
        [&] { rectangle.SetDiametreCoin(9); },
        [&] { rectangle.Texte().ModifieTexteBrut(u"plain"); },
        [&] { rectangle.Texte().ModifieTexteFormate("<b>rich</b>"); },
        [&] { Cree<CDiagTexte>(*editor.selection)->SetPoliceDepuisValeur({}); },
        [&] {
            polygon.AjouteSommet({1, 2});
        },
        [&] {
            polygon.InsereSommet(0, {3, 4});
        },
        [&] { polygon.DeplaceSommet(0, 1); },
        [&] { polygon.SetOuvert(1); },
        [&] { polygon.RetireSommet(0); },
    };
    // states[i] holds the diagram's bytes before change i, so there is one state more than there
    // are changes.
    std::vector<std::vector<uint8_t>> states{diagram.Octets()};
    for (const auto& change : changes) {
        change();
        // A change that altered nothing would let the undo check pass without anything being
        // undone.
        ASSERT_NE(diagram.Octets(), states.back());
        states.push_back(diagram.Octets());
    }
    ASSERT_EQ(editor.done.size(), std::size(changes));
    // For ten changes, step runs from 9 down to 0: the first undo must give back states[9], the
    // bytes from before the last change.
    for (size_t step = std::size(changes); step-- > 0;) {
        editor.undo();
        // Comparing inside EXPECT_TRUE keeps a failure from printing both byte sequences.
        EXPECT_TRUE(diagram.Octets() == states[step]) << "undo " << step;
    }
    for (size_t step = 1; step < states.size(); ++step) {
        editor.redo();
        EXPECT_TRUE(diagram.Octets() == states[step]) << "redo " << step;
    }
}

struct InPlaceEditor final : RecordingEditor, IFormatTexteEnPlace {
    // Only the element under edit gets the in-place format; for any other, null makes its text use
    // its own.
    IFormatTexteEnPlace* piGetFormatEdition(const CDiagForme& element) override {
        return &element == edited ? this : nullptr;
    }
    CCouleur vGetCouleurTexte() const override { return kBlue; }
    CCouleur vGetCouleurFond() const override { return kBlue; }
    void vGetPolice(CDescPolice& font) const override { font = {.nom = u"Arial", .taille = 12, .italique = true}; }
    void vSetCouleurTexte(CCouleur) override { sent += "colour "; }
    void vSetCouleurFond(CCouleur) override { sent += "background "; }
    void vSetSouligne(bool) override { sent += "underline "; }
    void vSetBarre(bool) override { sent += "strike "; }
    void vSetItalique(bool) override { sent += "italic "; }
    void vSetGras(bool) override { sent += "bold "; }
    void vSetTaillePolice(double) override { sent += "size "; }
    void vSetEspacement(double) override { sent += "spacing "; }
    void vSetNomPolice(std::u16string_view) override { sent += "face "; }

    const CDiagForme* edited = nullptr;
    // The setters called, in order, without their values. The getters ignore them and go on
    // answering the same format.
    std::string sent;
};

TEST(EditedText, SharesItsFormatWithTheInPlaceEditor) {
    InPlaceEditor editor;
    auto& shape = put<CDiagRectangle>(*editor.diagram, {0, 0, 50, 50});
    editor.edited = &shape;
    // Only what differs from the text under edit goes to it: here all but the spacing.
    STDescPolice font;
    font.style |= STDescPolice::kGras | STDescPolice::kSouligne | STDescPolice::kBarre;
    font.taille = 14;
    font.SetNom(u"Tahoma");
    shape.Texte().SetPoliceDepuisValeur(font);
    shape.Texte().SetCouleur(kRed);
    // Italic is sent because the edited text has it and the new font does not. The size goes from
    // 12 to 14 and the face from Arial to Tahoma; the colour comes from the separate call.
    EXPECT_EQ(editor.sent, "underline strike italic size bold face colour ");
    // During the edit the colour is read from the in-place editor, which answers blue whatever it
    // was sent. The shape kept the red as well, as shows once the edit is over.
    EXPECT_EQ(shape.Texte().GetCouleur(), kBlue);
    editor.edited = nullptr;
    EXPECT_EQ(shape.Texte().GetCouleur(), kRed);

    // What stands for a selection shares it through the first selected element.
    auto& other = put<CDiagRectangle>(*editor.diagram, {60, 0, 50, 50});
    editor.selection->CopieSelection({Ref(&shape), Ref(&other)});
    editor.edited = &shape;
    editor.sent.clear();
    const auto selected = Cree<CDiagTexte>(*editor.selection);
    EXPECT_EQ(selected->GetCouleurFond(), kBlue);
    selected->SetCouleurFond(kRed);
    EXPECT_EQ(editor.sent, "background ");
    // The second shape is not under edit, so it takes the colour directly, and the in-place editor
    // hears of the change only once.
    EXPECT_EQ(other.Texte().GetCouleurFond(), kRed);
}

}  // namespace
}  // namespace zo::test
