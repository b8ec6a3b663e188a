// tests/memory/layout_worker_test.cpp: a layout worker that runs out of memory in a step finishes the layout that it
// was asked for, reports it complete, tells and repaints each page it keeps, and whoever waits for it is answered even
// while memory stays short; one that memory ran short to start is started by the next edit or wait; an edit that memory
// runs short for as the layout hears of it is laid out, and so is a view setting; nor does the host's page count throw
// when reading the pages runs short, while a field's count or page then fails.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <latch>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "abi/painting/drawing_component.h"
#include "document/document.h"
#include "document/editing/rich_text.h"
#include "document/fields/field_results.h"
#include "document/layout/boxes/box_command.h"
#include "document/layout/boxes/paragraph_box.h"
#include "document/layout/engine/layout_engine.h"
#include "document/notifications.h"
#include "runtime/callbacks.h"
#include "runtime/errors/error.h"
#include "runtime/threads/worker_thread.h"
#include "tests/document/support/document_fixture.h"
#include "tests/memory/heap.h"
#include "tests/support/bounded_wait.h"
#include "tests/support/recording_painter.h"
#include "tests/support/replaced_component.h"

namespace zo {
namespace {

/// While `starved` is set, measuring the text of the third page fails for want of memory; `refused` counts how often.
/// `refusals` more such failures come whether or not it is set. Measuring "TWO" arms one failure of the measuring
/// thread that many allocations later, once.
struct Shortage {
    std::atomic<bool> starved = false;
    std::atomic<int> refused = 0;
    std::atomic<int> refusals = 0;
    std::atomic<int64_t> failAfterTwo = -1;
};

class StarvedPainter final : public test::RecordingPainter {
public:
    explicit StarvedPainter(Shortage& shortage) : shortage_(shortage) {}

    Ref<IAnalyseDessinTexte> vpiAnalyseDessinTexte(IPolice& font, std::u16string_view text, uint32_t flags) override {
        if (text.find(u"three") != std::u16string_view::npos && (shortage_.starved || shortage_.refusals-- > 0)) {
            ++shortage_.refused;
            return nullptr;  // as the component tells a shortage
        }
        if (text.find(u"TWO") != std::u16string_view::npos) {
            if (const int64_t allowed = shortage_.failAfterTwo.exchange(-1); allowed >= 0)
                test::failOneAllocationLater(static_cast<size_t>(allowed));
        }
        return RecordingPainter::vpiAnalyseDessinTexte(font, text, flags);
    }

private:
    Shortage& shortage_;
};

/// With `allowed`, the first device made on a thread other than the test's arms a single failure that many allocations
/// later.
class ShortDrawing final : public CObjetRefCompte<IMainPnt> {
public:
    explicit ShortDrawing(std::optional<size_t> allowed = {}) : allowed_(allowed) {}

    Ref<IPeripheriqueDessin> vpiCreePeripherique(CXSize size, EGenrePeripherique kind, uint32_t options,
                                                 CXError* error) override {
        if (allowed_ && std::this_thread::get_id() != test_ && !armed_.exchange(true))
            test::failOneAllocationLater(*allowed_);
        auto device = real_->vpiCreePeripherique(size, kind, options, error);
        return device ? test::deviceWithPainters(device,
                                                 [this]() -> Ref<IPeintre> { return Cree<StarvedPainter>(shortage); })
                      : nullptr;
    }
    Ref<IImagePNT> vpiCreeImage(IPeripheriqueDessin* device, CXError* error) override {
        return real_->vpiCreeImage(device, error);
    }
    Ref<IObjetPartagePNT> vpiGetObjetPartage() override { return real_->vpiGetObjetPartage(); }
    Ref<IPeintre> vpiCreeSurfaceVectorielle(const CRectF& box, CXError* error) override {
        return real_->vpiCreeSurfaceVectorielle(box, error);
    }

    Shortage shortage;

private:
    const std::optional<size_t> allowed_;
    const std::thread::id test_ = std::this_thread::get_id();
    std::atomic<bool> armed_ = false;
    Ref<IMainPnt> real_ = test::fixedMetricsDrawing();
};

/// Four pages, each a page break apart.
Ref<CDocument> fourPages() {
    Ref<CDocument> document = pclCreeDocumentModele();
    CXError error;
    EXPECT_TRUE(document->bNouveau(error));
    TexteRicheDe(*document).RemplaceTexte(u"one\ftwo\fthree\ffour", 0, 0, 0);
    return document;
}

/// Those four pages, for a worker whose drawing can be made short of memory: `starved` from before the document is
/// made. The document lets go of its content first.
struct ShortPages {
    explicit ShortPages(bool starved = false) : drawing(Cree<ShortDrawing>()) { drawing->shortage.starved = starved; }
    ~ShortPages() { document->Reinitialise(); }

    const Ref<ShortDrawing> drawing;
    const test::ReplacedComponent<IMainPnt> replaced{drawing};
    const Ref<CDocument> document = fourPages();
    CMoteurMiseEnPage* const engine = static_cast<CMoteurMiseEnPage*>(document->pclGetMoteurMiseEnPage());
};

/// Fails each allocation of the worker in turn, once the third page has been refused `refusals` times.
void layOutWithOneAllocationFailingInTurn(int refusals) {
    bool felt = true;
    size_t allowed = 0;
    for (; felt; ++allowed) {
        test::oneAllocationFailed();
        const auto drawing = Cree<ShortDrawing>(allowed);
        drawing->shortage.refusals = refusals;
        const test::ReplacedComponent<IMainPnt> replaced(drawing);
        const Ref<CDocument> document = fourPages();
        std::atomic<int> told = 0;
        const CAbonnement telling = document->Centre().pagesModifiees.Abonne([&] { ++told; });
        IMoteurMiseEnPage* engine = document->pclGetMoteurMiseEnPage();
        ASSERT_TRUE(engine);
        engine->vMetEnPageToutEtAttend();
        felt = test::oneAllocationFailed();
        EXPECT_EQ(static_cast<CMoteurMiseEnPage*>(engine)->nGetNombrePages(), 4u) << allowed << " allocations";
        // Each new page is told to those who show the pages, even when memory ran out just after it was kept.
        EXPECT_GE(told, 4) << allowed << " allocations";
        document->Reinitialise();
    }
    EXPECT_GT(allowed, 10u);
}

// A document's workers are started as it is loaded: a thread that memory runs short to make is a start that failed.
TEST(LayoutWorker, FailsAStartThatMemoryRunsShortForAndThrowsNothing) {
    CThreadTravail worker(u"test worker");
    const auto loop = [](CThreadTravail& self) {
        self.MarqueDemarre();
        while (!self.bArretDemande()) self.PointDePause();
    };
    std::optional<EDemarrage> started;
    const size_t refused = test::failEachAllocationInTurn(
        [&] { started.reset(); }, [&] { started = worker.nDemarre(loop); },
        [&](size_t allowed) {
            ASSERT_TRUE(started) << allowed << " allocations";
            EXPECT_EQ(worker.bEstEnMarche(), started == EDemarrage::EnMarche) << allowed << " allocations";
            worker.Arrete();
        });
    EXPECT_GT(refused, 0u);
    EXPECT_EQ(started, EDemarrage::EnMarche);
}

/// Runs on the worker when there is one, and at once on the caller when there is none.
struct RunsSomewhere final : ITache {
    void vExecute() override {
        on = std::this_thread::get_id();
        ran.count_down();
    }
    std::thread::id on;
    std::latch ran{1};
};

// The worker whose thread memory ran short to make as the engine started it is started by the next edit, or by the
// next wait for the layout.
TEST(LayoutWorker, StartsAgainAfterAStartThatMemoryRanShortFor) {
    for (const bool byAnEdit : {true, false}) {
        SCOPED_TRACE(byAnEdit ? "by an edit" : "by a wait");
        const test::ReplacedComponent<IMainPnt> replaced(Cree<ShortDrawing>());
        Ref<CDocument> document;
        const size_t refused = test::failOneAllocationInTurn(
            [&] {
                if (document) document->Reinitialise();
                document = fourPages();
            },
            [&] { document->pclGetMoteurMiseEnPage(); },
            [&](size_t allowed) {
                auto* engine = static_cast<CMoteurMiseEnPage*>(document->pclGetMoteurMiseEnPage());
                ASSERT_TRUE(engine) << allowed << " allocations";
                if (byAnEdit) {
                    TexteRicheDe(*document).RemplaceTexte(u"a", 0, 0, 0);
                    RunsSomewhere job;
                    engine->vExecuteTravail(0, job);
                    job.ran.wait();
                    EXPECT_NE(job.on, std::this_thread::get_id()) << allowed << ": no worker after the edit";
                }
                engine->vAttendFinTravaux();
                EXPECT_EQ(engine->nGetNombrePages(), 4u) << allowed << " allocations";
            });
        EXPECT_GT(refused, 0u);
        document->Reinitialise();
    }
}

TEST(LayoutWorker, LaysOutWhatWasAskedAfterAStepRanOutOfMemory) {
    for (const int refusals : {0, 1}) {
        SCOPED_TRACE(refusals ? "after a page ran short once, and everything waits to be checked again" : "at once");
        layOutWithOneAllocationFailingInTurn(refusals);
    }
}

/// Memory runs short when the worker next asks for it: as it takes its next work.
TEST(LayoutWorker, GoesOnAfterTakingWorkRanOutOfMemory) {
    struct Shortly final : ITache {
        void vExecute() override { test::failOneAllocationLater(0); }
    };
    const ShortPages pages;
    const Ref<CDocument>& document = pages.document;
    CMoteurMiseEnPage* const engine = pages.engine;
    ASSERT_TRUE(engine);
    engine->vMetEnPageToutEtAttend();
    test::oneAllocationFailed();

    // A worker that stopped would leave the waits unanswered: they are made on a thread that holds what they use.
    const auto shortly = std::make_shared<Shortly>();
    engine->vExecuteTravail(0, *shortly);
    const bool answered = test::endsInTime([document, engine, shortly] {
        engine->vAttendFinTravaux();
        TexteRicheDe(*document).RemplaceTexte(u"\ffive", -1, 0, 0);
        engine->vAttendFinTravaux();
    });
    ASSERT_TRUE(answered) << "the worker stopped once it ran out of memory taking its work: nobody answers a wait";
    EXPECT_TRUE(test::oneAllocationFailed());
    EXPECT_EQ(engine->nGetNombrePages(), 5u);
}

TEST(LayoutWorker, AnswersThoseWhoWaitWhileMemoryStaysShort) {
    const ShortPages pages(true);
    Shortage& shortage = pages.drawing->shortage;
    CMoteurMiseEnPage* const engine = pages.engine;
    ASSERT_TRUE(engine);

    // The worker tries again a few times, then leaves the rest until it is waited for again.
    engine->vMetEnPageToutEtAttend();
    EXPECT_GT(shortage.refused, 1);
    EXPECT_EQ(engine->nGetNombrePages(), 2u);

    shortage.starved = false;
    engine->vAttendFinTravaux();
    EXPECT_EQ(engine->nGetNombrePages(), 4u);
}

// A layout that memory ran short for once its last page was kept is complete all the same: the page count that a
// field of the body shows catches up with it.
TEST(LayoutWorker, UpdatesTheCountOfPagesAfterMemoryRanShortWithTheLastPage) {
    const std::string count =
        "<r><fldChar w:fldCharType='begin'/></r><r><instrText>NUMPAGES</instrText></r>"
        "<r><fldChar w:fldCharType='separate'/></r>{1}<r><fldChar w:fldCharType='end'/></r>";
    bool felt = true;
    size_t allowed = 0;
    for (; felt; ++allowed) {
        test::oneAllocationFailed();
        const auto drawing = Cree<ShortDrawing>(allowed);
        const test::ReplacedComponent<IMainPnt> replaced(drawing);
        const test::Document document("<p>{one}" + count +
                                      "</p><p><r><br w:type='page'/></r>{two}</p>"
                                      "<p><r><br w:type='page'/></r>{three}</p>");
        auto* const engine = static_cast<CMoteurMiseEnPage*>(document->pclGetMoteurMiseEnPage());
        ASSERT_TRUE(engine);
        engine->vMetEnPageToutEtAttend();
        felt = test::oneAllocationFailed();
        EXPECT_EQ(engine->nGetNombrePages(), 3u) << allowed << " allocations";
        EXPECT_EQ(test::textOf(*document).substr(0, 4), "one3") << allowed << " allocations";
        document->Reinitialise();
    }
    EXPECT_GT(allowed, 10u);
}

// A page laid out again in the same size is told to the host by its repaint alone, which must come however short memory
// runs once the page is kept: its overlays are made again later, but nothing would show its new text.
TEST(LayoutWorker, RepaintsAPageLaidOutAgainWhenMemoryRunsShortAfterItIsKept) {
    bool felt = true;
    size_t allowed = 0;
    for (; felt; ++allowed) {
        test::oneAllocationFailed();
        const ShortPages pages;
        CMoteurMiseEnPage* const engine = pages.engine;
        ASSERT_TRUE(engine);
        engine->vMetEnPageToutEtAttend();

        std::mutex section;
        bool wholeSecondPage = false;
        const std::thread::id test = std::this_thread::get_id();
        const CAbonnement repaints = pages.document->Centre().redessin.Abonne([&](const STZoneRedessin* zone) {
            if (std::this_thread::get_id() == test) return;
            const std::lock_guard guard(section);
            wholeSecondPage |= !zone || (zone->page == 1 && zone->rectangle == CRectF{});
        });
        pages.drawing->shortage.failAfterTwo = static_cast<int64_t>(allowed);
        TexteRicheDe(*pages.document).RemplaceTexte(u"TWO", 4, 3, 0);
        engine->vAttendFinTravaux();
        felt = test::oneAllocationFailed();
        EXPECT_EQ(engine->nGetNombrePages(), 4u) << allowed << " allocations";
        const std::lock_guard guard(section);
        EXPECT_TRUE(wholeSecondPage) << allowed << " allocations: the new text of the second page was never shown";
    }
    EXPECT_GT(allowed, 10u);
}

/// What `ofPage` and `ofParagraph` read of each page and, on the page, of each paragraph, in the order shown.
template <class Value>
std::vector<Value> laidOut(const CMoteurMiseEnPage& engine, Value (*ofPage)(CBoitePage&),
                           Value (*ofParagraph)(CBoiteParagraphe&)) {
    struct Walk final : ICommandeMiseEnPage {
        Value (*ofPage)(CBoitePage&);
        Value (*ofParagraph)(CBoiteParagraphe&);
        std::vector<Value> found;
        ESuiteVisite nVisitePage(CBoitePage& page, EPhaseVisite phase, ESuiteVisite) override {
            if (phase == EPhaseVisite::Entree) found.push_back(ofPage(page));
            return ESuiteVisite::Continue;
        }
        ESuiteVisite nVisiteParagraphe(CBoiteParagraphe& text) override {
            found.push_back(ofParagraph(text));
            return ESuiteVisite::Continue;
        }
    } walk;
    walk.ofPage = ofPage;
    walk.ofParagraph = ofParagraph;
    engine.EnvoieCommande(walk, EModeParcours::Document);
    return walk.found;
}

/// The characters of each page and of each piece of text on it, as the host is shown them.
std::vector<STEtendue> laidOutRanges(const CMoteurMiseEnPage& engine) {
    return laidOut<STEtendue>(
        engine,
        [](CBoitePage& page) {
            return STEtendue{page.vnGetPosition(), page.nGetFinPlage()};
        },
        [](CBoiteParagraphe& text) {
            return STEtendue{text.vnGetPosition(), text.vnGetPosition() + text.vnGetNombreCaracteres(true)};
        });
}

/// An edit that is kept however short memory runs as the layout hears of it is laid out.
TEST(LayoutWorker, FollowsAnEditThatMemoryRanShortForAsItHeardOfIt) {
    const ShortPages pages;
    const Ref<CDocument>& document = pages.document;
    CMoteurMiseEnPage* const engine = pages.engine;
    ASSERT_TRUE(engine);
    engine->vMetEnPageToutEtAttend();
    const uint32_t before = document->pclGetRacine().nGetLongueur();
    const auto edit = [&] { TexteRicheDe(*document).RemplaceTexte(u"more ", 1, 0, 0); };
    const auto check = [&](size_t allowed) {
        engine->vAttendFinTravaux();
        const std::vector<STEtendue> shown = laidOutRanges(*engine);
        engine->vMetEnPageToutEtAttend();
        EXPECT_EQ(shown, laidOutRanges(*engine)) << allowed << " allocations";
        const uint32_t length = document->pclGetRacine().nGetLongueur();
        if (length != before) TexteRicheDe(*document).RemplaceTexte({}, 1, static_cast<int32_t>(length - before), 0);
        engine->vAttendFinTravaux();
    };
    EXPECT_GT(test::failEachAllocationInTurn([] {}, edit, check), 0u);
}

/// The rectangle of each page and, on the page, of each paragraph.
std::vector<CRectF> laidOutRectangles(const CMoteurMiseEnPage& engine) {
    return laidOut<CRectF>(
        engine, [](CBoitePage& page) { return page.rectangle; },
        [](CBoiteParagraphe& text) { return text.vGetRectanglePage(); });
}

/// A view setting is kept whenever memory runs short as the pages are asked for again, and so it is not told as a
/// failure: the pages follow it all the same, while a second call with the same value would ask for nothing. Memory is
/// asked for when the pending work has no room left: it has some while the worker is held.
TEST(LayoutWorker, FollowsAViewSettingThatMemoryRanShortFor) {
    const test::ReplacedComponent<IMainPnt> replaced(Cree<ShortDrawing>());
    const Ref<CDocument> document = pclCreeDocumentModele();
    CXError error;
    ASSERT_TRUE(document->bNouveau(error));
    auto* const engine = static_cast<CMoteurMiseEnPage*>(document->pclGetMoteurMiseEnPage());
    ASSERT_TRUE(engine);
    const struct {
        const char* what;
        EModeVue from;
        std::function<void()> change;
    } cases[] = {
        {"a view mode", EModeVue::Page, [&] { engine->vSetModeVue(EModeVue::Brouillon); }},
        {"a view size", EModeVue::AjusteALaVue, [&] { engine->vSetTailleVue(254000, 127000); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool escaped = false;
        const auto prepare = [&] {
            const auto length = static_cast<int32_t>(document->pclGetRacine().nGetLongueur());
            TexteRicheDe(*document).RemplaceTexte(u"one\ftwo\fthree", 0, length - 1, 0);
            engine->vSetTailleVue(127000, 127000);
            engine->vSetModeVue(c.from);
            engine->vMetEnPageToutEtAttend();
            engine->SetSuspendu(true);
            TexteRicheDe(*document).RemplaceTexte(u"!", -1, 0, 0);
            escaped = false;
        };
        const auto change = [&] {
            try {
                c.change();
            } catch (const std::bad_alloc&) {
                escaped = true;
            }
        };
        const auto check = [&](size_t allowed) {
            EXPECT_FALSE(escaped) << allowed << " allocations";
            engine->SetSuspendu(false);
            engine->vAttendFinTravaux();
            const std::vector<CRectF> shown = laidOutRectangles(*engine);
            engine->vMetEnPageToutEtAttend();
            EXPECT_EQ(shown, laidOutRectangles(*engine)) << allowed << " allocations";
        };
        EXPECT_GT(test::failEachAllocationInTurn(prepare, change, check), 0u);
    }
    document->Reinitialise();
}

/// Threads that each read the pages, and stop at the first one for as long as this lives.
class PageReaders {
public:
    PageReaders(const CMoteurMiseEnPage& engine, size_t count) : reading_(static_cast<std::ptrdiff_t>(count)) {
        for (size_t n = 0; n < count; ++n)
            threads_.emplace_back([&] {
                Stop stop(*this);
                engine.EnvoieCommande(stop, EModeParcours::Document);
            });
        reading_.wait();
    }
    ~PageReaders() { done_.count_down(); }

private:
    struct Stop final : ICommandeMiseEnPage {
        explicit Stop(PageReaders& readers) : readers_(readers) {}
        ESuiteVisite nVisitePage(CBoitePage&, EPhaseVisite, ESuiteVisite) override {
            readers_.reading_.count_down();
            readers_.done_.wait();
            return ESuiteVisite::Arrete;
        }
        PageReaders& readers_;
    };

    std::latch reading_, done_{1};
    std::vector<std::jthread> threads_;  // Joined first, once told that they are done.
};

TEST(LayoutWorker, CountsItsPagesForTheHostWhileManyThreadsReadThem) {
    const ShortPages pages;
    const Ref<CDocument>& document = pages.document;
    CMoteurMiseEnPage* const engine = pages.engine;
    ASSERT_TRUE(engine);
    engine->vMetEnPageToutEtAttend();
    {
        // More readers than the pages' lock has room for, so that one more takes memory.
        const PageReaders readers(*engine, CVerrouLectureEcriture::kDetenteursPrevus);
        IDocument& body = *document->piGetIDocument();
        uint32_t count = 0;
        bool counted = false;
        const auto check = [&](size_t allowed, bool escaped) {
            EXPECT_FALSE(escaped) << allowed << ": an exception reached the host";
            EXPECT_EQ(count, counted ? 4u : 0u) << allowed;
        };
        const size_t refused =
            test::failEachHostCallInTurn([] {}, [&] { counted = body.bGetNombrePages(count); }, check);
        EXPECT_GT(refused, 0u);
    }
    uint32_t count = 0;
    EXPECT_TRUE(document->piGetIDocument()->bGetNombrePages(count));
    EXPECT_EQ(count, 4u);
}

// A field reads the count, or the page that it stands on, from the pages: a shortage fails its update, which its
// caller, the layout among them, makes again. Taken for no page, it would leave the field with what it showed before.
TEST(LayoutWorker, ReadsItsPagesForAFieldOrFailsWhileManyThreadsReadThem) {
    const struct {
        const char* name;
        std::u16string_view instruction, expected;
    } fields[] = {{"count", u"NUMPAGES", u"4"}, {"page", u"PAGE", u"1"}};
    for (const auto& [name, instruction, expected] : fields) {
        SCOPED_TRACE(name);
        // Each on pages of its own: a lock that has once made room for more readers keeps it.
        const ShortPages pages;
        const Ref<CDocument>& document = pages.document;
        CMoteurMiseEnPage* const engine = pages.engine;
        ASSERT_TRUE(engine);
        engine->vMetEnPageToutEtAttend();
        CContexteChamps context(*document);
        const PageReaders readers(*engine, CVerrouLectureEcriture::kDetenteursPrevus);
        STParametresChamp parameters;
        const STDefinitionChamp* definition = AnalyseInstructionChamp(instruction, parameters);
        ASSERT_TRUE(definition && definition->calcule);
        // Whether the result came, and what it was; nothing is made for them, as memory is still short then.
        bool answered = false, right = false;
        const size_t refused = test::failEachAllocationInTurn(
            [&] { answered = right = false; },
            [&] {
                STCalculChamp field{context, *document, 0, parameters, {parameters, u"", context.langues}};
                const ResultatChamp result = definition->calcule(field);
                right = result && sTexteDe(*result) == expected;
                answered = true;
            },
            [&](size_t allowed) { EXPECT_TRUE(!answered || right) << allowed << " allocations"; });
        EXPECT_GT(refused, 0u);
    }
}

}  // namespace
}  // namespace zo
