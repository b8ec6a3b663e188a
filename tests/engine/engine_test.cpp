// tests/engine/engine_test.cpp: the engine's life, its settings, and the overlays that it keeps on the pages.
#include <atomic>
#include <future>
#include <memory>
#include <thread>

#include "runtime/errors/error.h"
#include "tests/engine/editor.h"
#include "tests/support/bounded_wait.h"

namespace zo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using enum EStyleSurimpression;

// The four differences are added up and share the one tolerance: being off by 0.03 on each side
// makes 0.12 and does not match.
auto near(CRectF expected) {
    return testing::Truly([=](CRectF found) {
        return std::abs(found.x - expected.x) + std::abs(found.y - expected.y) +
                   std::abs(found.largeur - expected.largeur) + std::abs(found.hauteur - expected.hauteur) <
               0.1;
    });
}

// Hands the page count from the thread that runs the job to the test through a promise. The
// promise can be set once, so an object serves for a single run.
struct PageCountJob final : ITache {
    explicit PageCountJob(CMoteurMiseEnPage& counted) : engine(counted) {}
    void vExecute() override { pages.set_value(engine.nGetNombrePages()); }

    CMoteurMiseEnPage& engine;
    std::promise<uint32_t> pages;
};

TEST(Engine, AnswersForPagesAndPoints) {
    const Editor editor(numberedParagraphs(10));
    STPageDocument page;
    ASSERT_TRUE(editor.document->bGetPageDePosition(7 * 7, page));
    // The index counts from 0 and the page number from 1.
    EXPECT_EQ(std::pair(page.indice, page.numero), std::pair(1, int64_t{2}));
    ASSERT_TRUE(editor.document->bGetPageDePosition(7 * 7 - 1, page));
    EXPECT_EQ(page.indice, 0);
    EXPECT_EQ(editor.drawnText(1), u"line7line8line9");
    EXPECT_FALSE(editor.control->draw(2, *Cree<RecordingPainter>(), false));

    const auto at = [&](int32_t index, double x) {
        return editor.engine().vCreeTravailTestPosition(index, {x, 44}, 0);
    };
    EXPECT_EQ(at(1, 37)->Feuille().caractere, 8u * 7 + 2);
    // Left of the text, which starts at x = 20, the band that selects lines comes first, and the
    // rest of the margin lies beyond it.
    EXPECT_EQ(at(1, 15)->nGetZone(), EZonePoint::BandeSelectionCorps);
    EXPECT_EQ(at(1, 5)->nGetZone(), EZonePoint::MargeGaucheCorps);
    EXPECT_EQ(at(2, 37)->nGetZone(), EZonePoint::Aucune);
    EXPECT_EQ(at(-1, 37)->nGetZone(), EZonePoint::Aucune);
}

TEST(Engine, StartsAgainOnNewContentAndOutlivesItsDocument) {
    // Declared outside the block, so that the engine is still held once the editor and its
    // document are gone.
    Ref<IMoteurMiseEnPage> kept;
    {
        const Editor editor(numberedParagraphs(10));
        kept = Ref(&editor.control->engine());
        editor.document->Reinitialise();
        EXPECT_EQ(editor.control->pageCount(), 0u);
        CXError error;
        ASSERT_TRUE(editor.document->bNouveau(error));
        // Unlike waiting, a job asks for no layout of its own.
        PageCountJob counted(editor.engine());
        editor.engine().vExecuteTravail(1, counted);
        EXPECT_EQ(counted.pages.get_future().get(), 1u);
        // The promise is set before vExecute has returned, so the worker may still be in the job.
        // This waits for it before the job is destroyed.
        editor.pages();
    }
    struct Job final : ITache {
        void vExecute() override { done = true; }
        bool done = false;
    } job;
    // With its document gone, the engine has nothing to lay out, but still has to return from a
    // wait, run a job and answer a hit test.
    kept->vMetEnPageToutEtAttend();
    kept->vExecuteTravail(0, job);
    EXPECT_TRUE(job.done);
    EXPECT_EQ(kept->vCreeTravailTestPosition(0, {}, 0)->nGetZone(), EZonePoint::Aucune);
}

// A document that could make no engine, as when memory runs out, answers none: the control says so rather than fail.
TEST(Engine, AControlRefusesADocumentThatCannotBeLaidOut) {
    const ReplacedServices kept;
    ServicesDocument().creeMoteurMiseEnPage = nullptr;
    // A bare document rather than an Editor, whose constructor makes a control and would throw
    // before the checks.
    const Document document("<p>{a}</p>");
    ASSERT_EQ(document->pclGetMoteurMiseEnPage(), nullptr);
    EXPECT_THROW(Cree<host::DocumentControl>(Ref(document.get())), std::runtime_error);
}

// Seven lines fill the first page and the three page breaks add three more. A count of 4 shows
// that the job, handed over within the batch, did not run on the old pages.
TEST(Engine, RunsAJobOnceThePagesBeforeItsPositionAreThere) {
    const Editor editor(numberedParagraphs(7));
    PageCountJob job(editor.engine());

    editor.document->LotModifications(ELot::Debut);
    editor.text().RemplaceTexte(u"\f1\f2\f3", -1, 0, 0);
    editor.engine().vExecuteTravail(editor.document->pclGetRacine().nGetLongueur(), job);
    editor.document->LotModifications(ELot::Fin);
    EXPECT_EQ(job.pages.get_future().get(), 4u);
    editor.pages();
}

/// Whoever waits for a job is let go when the engine stops for good, as with every other job that it holds: a job of
/// the host's that throws anything then, as its document ends, ends alone.
TEST(Engine, RunsTheJobsThatWaitForAPositionWhenItLosesItsDocument) {
    // An int is no std::exception, so a handler for those alone would let it through.
    struct Job final : ITache {
        void vExecute() override {
            done = true;
            if (throws) throw 7;
        }
        bool throws = false;
        bool done = false;
    } throwing, job;
    throwing.throws = true;
    // The engine either outlives the editor, through the extra reference, or ends with it. The
    // jobs have to run both ways.
    for (const bool engineKept : {true, false}) {
        throwing.done = job.done = false;
        Ref<IMoteurMiseEnPage> kept;
        {
            const Editor editor(numberedParagraphs(3));
            if (engineKept) kept = Ref(&editor.control->engine());
            // Keeps the jobs waiting, so that it is the end of the document that runs them and not
            // an ordinary layout.
            editor.engine().SetSuspendu(true);
            editor.engine().vExecuteTravail(0, throwing);
            editor.engine().vExecuteTravail(1, job);
            EXPECT_FALSE(job.done);
        }
        EXPECT_TRUE(throwing.done) << engineKept;
        // Shows that the exception of the other job did not keep this one from running.
        EXPECT_TRUE(job.done) << engineKept;
    }
}

/// A job of the host's that throws what is no standard exception fails alone: the worker goes on, and whoever waits
/// for it is answered.
TEST(Engine, AJobThatThrowsAnythingLeavesTheWorkerRunning) {
    struct Job final : ITache {
        void vExecute() override {
            ++runs;
            throw 7;
        }
        std::atomic<int> runs = 0;
    };
    // Left behind should the wait never end: the worker and the waiter may still use both.
    auto* const job = new Job;
    auto* const editor = new Editor(numberedParagraphs(3));
    editor->engine().vExecuteTravail(1, *job);
    ASSERT_TRUE(endsInTime([editor] { editor->engine().vAttendFinTravaux(); }, std::chrono::seconds(20)));
    // A job that threw is not tried again.
    EXPECT_EQ(job->runs, 1);
    // New text with a page break needs another layout, which a worker ended by the exception could
    // not make.
    editor->text().RemplaceTexte(u"\fnext", -1, 0, 0);
    EXPECT_EQ(editor->control->pageCount(), 2u);
    // The editor goes first, as its engine may refer to the job until then.
    delete editor;
    delete job;
}

/// So does a listener of the repaints that throws as the worker tells it of the pages that it made.
TEST(Engine, ARepaintListenerThatThrowsAnythingLeavesTheWorkerRunning) {
    auto* const editor = new Editor(numberedParagraphs(3));
    const std::thread::id test = std::this_thread::get_id();
    // Shared with the listener, which may still run and count if the test gives up on the wait and
    // returns.
    auto thrown = std::make_shared<std::atomic<int>>(0);
    CAbonnement listening = editor->document->Centre().redessin.Abonne([test, thrown](const STZoneRedessin*) {
        // Calls on the test's own thread pass. Of the others, the first throws and the later ones
        // are just counted, so that the worker can finish its layout.
        if (std::this_thread::get_id() != test && thrown->fetch_add(1) == 0) throw 7;
    });
    editor->text().RemplaceTexte(u"\fnext", -1, 0, 0);
    ASSERT_TRUE(endsInTime([editor] { editor->engine().vAttendFinTravaux(); }, std::chrono::seconds(20)));
    EXPECT_GT(*thrown, 0);
    EXPECT_EQ(editor->control->pageCount(), 2u);
    listening.Resilie();
    delete editor;
}

TEST(Engine, WaitingLaysOutEvenDuringABatch) {
    const Editor editor(numberedParagraphs(7));
    // Clears what the first layout left, so that the lists below come from the edit alone.
    editor.control->takeInvalidPages();
    editor.document->LotModifications(ELot::Debut);
    editor.text().RemplaceTexte(u"\r\nmore", -1, 0, 0);
    EXPECT_EQ(editor.control->pageCount(), 2u);
    // The pages are made within the batch, but the control hears of them when it ends: both are
    // then invalid, the full first page and the new one.
    EXPECT_THAT(editor.control->takeInvalidPages(), IsEmpty());
    editor.document->LotModifications(ELot::Fin);
    EXPECT_THAT(editor.control->takeInvalidPages(), ElementsAre(0, 1));
}

TEST(Engine, AViewModeGivesWayToPagesWhileAFooterIsEdited) {
    const Editor editor("<p>{a}<r><br w:type='page'/></r>{b}</p>", "<p>{foot}</p>");
    // 127000 micrometres are 5 inches, or 480 px at 96 to the inch. The page takes the size of the
    // view, and the text on both sides of the page break is drawn on it.
    editor.engine().vSetTailleVue(127000, 127000);
    editor.engine().vSetModeVue(EModeVue::AjusteALaVue);
    EXPECT_THAT(editor.pages().at(0)->rectangle, near({0, 0, 480, 480}));
    EXPECT_EQ(editor.drawnText(0), u"ab");
    editor.engine().vSetTailleVue(254000, 127000);
    EXPECT_THAT(editor.pages().at(0)->rectangle, near({0, 0, 960, 480}));

    editor.document->AllerAHistoire(ECategorieHistoire::Pied);
    // Real pages are back: the footer is drawn, and "b" has gone to the page after the break.
    EXPECT_EQ(editor.drawnText(0), u"foota");
    EXPECT_THAT(editor.overlays(0, Curseur, EZonePage::Pied), SizeIs(1));
    EXPECT_THAT(editor.overlays(0, Curseur), IsEmpty());

    editor.document->AllerAHistoire(ECategorieHistoire::Corps);
    editor.engine().vSetModeVue(EModeVue::Brouillon);
    // The draft view keeps the page break, as "b" is on the second page, but draws no footer
    // there.
    EXPECT_EQ(editor.drawnText(1), u"b");
}

TEST(Overlays, FollowTheSelectionAndTheMarks) {
    const Editor editor(numberedParagraphs(10));
    const Ref<CPlageDocument> marked = editor.document.range(7 * 7, 4);
    marked->SetMarque({EGenreMarque::Surlignage});
    editor.document.selection().Place(9);
    EXPECT_THAT(editor.overlays(0, Curseur), ElementsAre(near({36, 36, 1, 16})));
    // The mark covers the first 4 characters of the second page, 4 * 8 = 32 px.
    EXPECT_THAT(editor.overlays(1, Selection), ElementsAre(near({20, 20, 32, 16})));
    editor.engine().vSetDrapeauCurseur(false);
    EXPECT_THAT(editor.overlays(0, Curseur), IsEmpty());

    // A negative length runs backwards, here from 56 to 46. The selection crosses the page
    // boundary at 49: one overlay ends the first page, and on the second page another joins that
    // of the mark.
    editor.document.selection().SetPlage(7 * 8, -10);
    EXPECT_THAT(editor.overlays(0, Selection), SizeIs(1));
    for (const auto& overlay : editor.pages().at(0)->Surimpressions(EZonePage::Corps))
        EXPECT_EQ(std::tuple(overlay->Description().couleur, overlay->Description().opacite),
                  std::tuple(0xFFA544, 100));
    EXPECT_THAT(editor.overlays(1, Selection), SizeIs(2));
    editor.document.selection().Place(0);
    marked->SetMarque({});
    EXPECT_THAT(editor.overlays(1, Selection), IsEmpty());
}

// A range that has lost its text draws no mark, which would otherwise be a second caret, blinking where no typing goes.
TEST(Overlays, AnEmptyMarkedRangeDrawsNothing) {
    const Editor editor(numberedParagraphs(3));
    const Ref<CPlageDocument> marked = editor.document.range(3, 0);
    marked->SetMarque({EGenreMarque::Surlignage, 0x0000FF});
    editor.document.selection().Place(9);
    // The one caret is that of the selection at 9; the empty range at 3 adds none.
    EXPECT_THAT(editor.overlays(0, Curseur), SizeIs(1));
    EXPECT_THAT(editor.overlays(0, Selection), IsEmpty());
    marked->SetPlage(3, 2);
    marked->NotifieHistoire();
    // The mark was kept while the range was empty: it shows once the range has text again and the
    // change is notified.
    EXPECT_THAT(editor.overlays(0, Selection), SizeIs(1));
}

TEST(Overlays, TheCaretBlinksWithTheControlsTimer) {
    const Editor editor("<p>{a}</p>");
    editor.pages();
    // The first layout makes the page invalid too, so that is cleared before the ticks are counted
    // on to do it.
    editor.control->takeInvalidPages();
    for (int i = 0; i <= 5; ++i) editor.control->tick();
    EXPECT_THAT(editor.control->takeInvalidPages(), ElementsAre(0));
    const auto painter = Cree<RecordingPainter>();
    editor.control->draw(0, *painter, true);
    EXPECT_EQ(painter->calls.back().what, "region");
    EXPECT_EQ(editor.pages()[0]->Surimpressions(EZonePage::Corps).at(0)->nGetOpacite(), 191);
}

}  // namespace
}  // namespace zo::test
