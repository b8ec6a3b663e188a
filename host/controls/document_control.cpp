// host/controls/document_control.cpp: the drawing context of a page, and the keys and clicks of an editor.
#include "host/controls/document_control.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <stdexcept>

#include "document/layout/drawing/views.h"
#include "document/rich_text_interface.h"
#include "document/stories/selection.h"
#include "graphics/painting/painter_access.h"
#include "graphics/painting/painting_visitor.h"

namespace zo::host {
namespace {

/// The count of the ticks starts again there.
constexpr int kTickPeriod = 255;

/// Draws one page, on the painter that it is given once the page's size is known.
class PageContext final : public CVisiteurDessinPeintre {
public:
    using PainterFor = std::function<Ref<IPeintre>(CSizeF pageSize)>;

    // The painter is not asked for here but inside the traversal, when the wanted page is entered,
    // because only then is its paper size known.
    PageContext(uint32_t page, bool overlays, PainterFor painterFor)
        : page_(page), overlays_(overlays), painterFor_(std::move(painterFor)) {}

    /// Whether the page was there.
    bool drawWith(IMoteurMiseEnPage& engine) {
        // The engine calls back into the two overrides below while it walks its views. The painter
        // is set only when the wanted page is entered, so having one afterwards doubles as the
        // sign that the page was found.
        engine.vDessine(*this, EModeParcours::Dessin);
        return static_cast<bool>(piGetPeintre());
    }

private:
    // The index is tested before the phase, so both the entry and the exit of other pages are
    // passed over. Leaving the wanted page stops the walk, which spares the visit of the pages
    // behind it.
    ESuiteVisite nDessinePage(IVueElement& view, EPhaseVisite phase) override {
        if (static_cast<IVuePage&>(view).nGetIndice() != page_) return ESuiteVisite::Passe;
        if (phase == EPhaseVisite::Sortie) return ESuiteVisite::Arrete;
        const CRectF paper = view.Dessinable().GetRectangle();
        SetPeintre(painterFor_({paper.largeur, paper.hauteur}));
        // A factory that answers null ends the walk at once, and `drawWith` then returns false as
        // for a page that does not exist.
        return piGetPeintre() ? nDessine(view.Dessinable()) : ESuiteVisite::Arrete;
    }

    ESuiteVisite nDessineSurimpression(IVueElement& view, uint32_t) override {
        return overlays_ ? nDessine(view.Dessinable()) : ESuiteVisite::Continue;
    }

    const uint32_t page_;
    const bool overlays_;
    const PainterFor painterFor_;
};

// Holds its own reference to the engine and knows nothing of the control, so a notice needs only
// the engine to be alive.
class LayoutOfNewContent final : public CObjetRefCompte<IEcouteurDocument<>> {
public:
    explicit LayoutOfNewContent(Ref<IMoteurMiseEnPage> engine) : engine_(std::move(engine)) {}
    void vNotifie() override { engine_->vMetEnPageTout(); }

private:
    const Ref<IMoteurMiseEnPage> engine_;
};

// `move` handles Left and Right without control before it comes here, so for them the words are
// the only case left. The default stands for End.
EUniteCurseur unitOf(Key key, bool control) {
    switch (key) {
        case Key::Left: return EUniteCurseur::MotPrecedent;
        case Key::Right: return EUniteCurseur::MotSuivant;
        case Key::Home: return control ? EUniteCurseur::DebutDocument : EUniteCurseur::DebutLigne;
        default: return control ? EUniteCurseur::FinDocument : EUniteCurseur::FinLigne;
    }
}

/// A document answers no engine when it could not make one, as when memory runs out.
Ref<IMoteurMiseEnPage> engineOf(IModeleDocument& document) {
    // This runs in the constructor's initialiser list, so the throw comes before either listener
    // has been subscribed.
    Ref<IMoteurMiseEnPage> engine(document.pclGetMoteurMiseEnPage());
    if (!engine) throw std::runtime_error("the document cannot be laid out");
    return engine;
}

}  // namespace

// Collects the repaint notices, which may come from the layout worker, until the control's thread
// takes them. The mutex guards the set between the two, and the set merges repeated notices for
// one page.
class DocumentControl::InvalidPages final : public CObjetRefCompte<IEcouteurDocument<const STZoneRedessin*>> {
public:
    void vNotifie(const STZoneRedessin* zone) override {
        const std::lock_guard lock(mutex_);
        // A null zone names no page and is kept as `kWholeView`. Notices for page 2, page 2 again
        // and null leave two entries: 2 and `kWholeView`.
        pages_.insert(zone ? zone->page : kWholeView);
    }

    std::set<uint32_t> take() {
        const std::lock_guard lock(mutex_);
        // The set is emptied under the same lock that reads it, so a notice that comes during the
        // call lands either in this answer or in the next, and is not lost.
        return std::exchange(pages_, {});
    }

private:
    std::mutex mutex_;
    std::set<uint32_t> pages_;
};

// The members are initialised in the order of their declaration: the engine needs the document,
// and the subscriptions need the listeners' targets. Destruction runs backwards, so the
// subscription tokens go before `invalid_` and the engine.
DocumentControl::DocumentControl(Ref<IModeleDocument> document)
    : document_(std::move(document)),
      engine_(engineOf(*document_)),
      invalid_(Cree<InvalidPages>()),
      onRepaint_(document_->AjouteEcouteur(invalid_.get())),
      onNewContent_(document_->AjouteEcouteurRafraichissement(Cree<LayoutOfNewContent>(engine_).get())) {
    // Comes after both subscriptions, so that the repaint notices of this first layout are
    // collected too.
    engine_->vMetEnPageTout();
}

DocumentControl::~DocumentControl() = default;

IDocument* DocumentControl::vpiGetDocument() {
    return Ref(document_->piGetIDocument()).pCede();
}

uint32_t DocumentControl::pageCount() {
    engine_->vAttendFinTravaux();
    uint32_t count = 0;
    return document_->piGetIDocument()->bGetNombrePages(count) ? count : 0;
}

bool DocumentControl::draw(uint32_t page, IPeintre& painter, bool overlays) const {
    // The caller's painter exists already, so the page size is ignored.
    return PageContext(page, overlays, [&](CSizeF) { return Ref(&painter); }).drawWith(*engine_);
}

std::set<uint32_t> DocumentControl::takeInvalidPages() {
    return invalid_->take();
}

void DocumentControl::type(std::u16string_view text) {
    document_->piGetTexteRicheActif()->SaisitTexte(text);
}

// The editing keys act on the active rich text and return. The others close the typing in
// progress, then move the caret. Enter inserts at the start of the selection.
void DocumentControl::press(Key key, Modifiers modifiers) {
    ITexteRiche& text = *document_->piGetTexteRicheActif();
    switch (key) {
        case Key::Backspace: return text.EffaceArriere(1);
        case Key::Delete: return text.EffaceAvant(1);
        case Key::Tab: return text.Tabulation(modifiers.shift ? -1 : 1);
        case Key::Enter: return text.InsereParagraphe(document_->pclGetSuiviSelectionActive()->Curseur().nGetDebut());
        default: text.FigeSaisie(); return move(key, modifiers);
    }
}

// Left and Up step by -1, the other keys by 1; Home, End and the moves by word ignore the step.
void DocumentControl::move(Key key, Modifiers modifiers) {
    ICurseurSelection& caret = document_->pclGetSuiviSelectionActive()->Curseur();
    const int32_t step = key == Key::Left || key == Key::Up ? -1 : 1;
    // Without shift the selection is collapsed before the move, while with shift it stays and is
    // extended.
    if (!modifiers.shift) caret.Replie();
    if ((key == Key::Left || key == Key::Right) && !modifiers.control)
        return modifiers.shift ? caret.EtendCaracteres(step) : caret.DeplaceCaracteres(step);

    // The other moves follow the lines, which must first catch up with what has been typed.
    engine_->vAttendFinTravaux();
    // Control makes no difference to Up and Down.
    if (key == Key::Up || key == Key::Down)
        return modifiers.shift ? caret.EtendLignes(step) : caret.DeplaceLignes(step);
    const EUniteCurseur unit = unitOf(key, modifiers.control);
    return modifiers.shift ? caret.EtendUnite(unit) : caret.DeplaceUnite(unit);
}

void DocumentControl::click(uint32_t page, CPointF point, int clicks, Modifiers modifiers) {
    engine_->vAttendFinTravaux();
    const Ref<IResultatTestPosition> hit = engine_->vCreeTravailTestPosition(static_cast<int32_t>(page), point, 0);
    const CEnregistrementTravail& found = hit->Corps().Feuille();
    // A click that meets no text returns before anything is changed: the active story, the typing
    // and the selection stay as they were.
    if (found.caractere == kSansPosition) return;
    // Makes the clicked story active first, since the rich text and the selection asked for below
    // are those of the active story. A nested hit is located by its container's position and its
    // element, any other by its own character and element 0.
    document_->ChangeHistoireActive({.position = found.bEstImbrique() ? found.positionConteneur : found.caractere,
                                     .page = static_cast<int32_t>(page),
                                     .sousGenre = found.nGetGenreGeneral(),
                                     .element = found.bEstImbrique() ? found.element : 0},
                                    0);
    document_->piGetTexteRicheActif()->FigeSaisie();
    ISuiviSelection& selection = *document_->pclGetSuiviSelectionActive();
    // Shift takes precedence over the number of clicks, so a double click with shift extends the
    // selection and does not select a word.
    if (modifiers.shift) return selection.EtendA(found.caractere);
    constexpr EModeSelection kByClicks[] = {EModeSelection::Curseur, EModeSelection::Mot, EModeSelection::Paragraphe};
    // The count is clamped before it indexes the table: 0 clicks read entry 0, the caret, and 5
    // clicks read entry 2, the paragraph.
    selection.Place(found.caractere, kByClicks[std::clamp(clicks, 1, 3) - 1]);
}

// The engine gets the count before it advances. After 254 comes (254 + 1) % 255 = 0, so 255 is
// never passed.
void DocumentControl::tick() {
    engine_->vClignote(ticks_);
    ticks_ = static_cast<uint8_t>((ticks_ + 1) % kTickPeriod);
}

}  // namespace zo::host
