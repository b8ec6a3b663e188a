// tests/memory/spelling_worker_test.cpp: a spelling worker that runs out of memory in a pass, or as it takes the
// story's lock, leaves no one waiting for it, keeps its marks whole, and checks again at the next request; a checker
// ends without memory.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "document/document.h"
#include "document/editing/rich_text.h"
#include "document/locks.h"
#include "document/spelling/spell_checker.h"
#include "document/stories/range_registry.h"
#include "document/stories/selection.h"
#include "runtime/errors/error.h"
#include "tests/document/support/document_fixture.h"
#include "tests/document/support/fake_pages.h"
#include "tests/memory/heap.h"
#include "tests/support/replaced_component.h"

namespace zo {
namespace {

/// Knows every word but "wrng". The first time that it is asked about "boom", the worker's memory runs short a little
/// later.
class ShortOfMemory final : public CObjetRefCompte<ICorrecteurOrtho> {
public:
    explicit ShortOfMemory(size_t allowed) : allowed_(allowed) {}

    bool bEstCaractereMot(uint32_t, char16_t) override { return false; }
    std::optional<bool> bVerifieMot(uint32_t, std::u16string_view word) override {
        if (word == u"boom" && !armed_.exchange(true)) test::failOneAllocationLater(allowed_);
        return word != u"wrng";
    }
    bool bAjouteEcouteur(IEcouteurCorrecteur& listener) override {
        listener_ = &listener;
        return true;
    }
    void RetireEcouteur(IEcouteurCorrecteur&) override { listener_ = nullptr; }

    IEcouteurCorrecteur* listener_ = nullptr;

private:
    const size_t allowed_;
    std::atomic<bool> armed_ = false;
};

/// The document services without a layout engine for as long as a test runs: the checker's walks alone.
struct WithoutLayout : test::ReplacedServices {
    WithoutLayout() { ServicesDocument().creeMoteurMiseEnPage = nullptr; }
};

using Marks = std::vector<std::pair<uint32_t, uint32_t>>;

Marks marked(IDocument& story) {
    Marks ranges;
    story.pclGetSuiviSelection()->Plages().Visite({0, kSansPosition}, [&](CPlageDocument& range) {
        if (range.Marque() == kMarqueFaute) ranges.emplace_back(range.nGetDebut(), range.nGetLongueur());
        return true;
    });
    return ranges;
}

/// A new document whose body holds `text`.
Ref<CDocument> documentHolding(std::u16string_view text) {
    Ref<CDocument> document = pclCreeDocumentModele();
    CXError error;
    EXPECT_TRUE(document->bNouveau(error));
    TexteRicheDe(*document).RemplaceTexte(text, 0, 0, 0);
    return document;
}

TEST(SpellingWorker, ChecksAgainAfterAPassThatRanOutOfMemory) {
    const WithoutLayout withoutLayout;
    const std::vector<std::pair<uint32_t, uint32_t>> misspelt{{5, 4}};
    bool felt = true;
    size_t allowed = 0;
    for (; felt; ++allowed) {
        test::oneAllocationFailed();
        const auto dictionary = Cree<ShortOfMemory>(allowed);
        const test::ReplacedComponent<ICorrecteurOrtho> replaced(dictionary);
        const Ref<CDocument> document = documentHolding(u"boom wrng");
        const auto checker = Cree<CCorrecteurDocument>(*document);
        checker->AttendFin();
        felt = test::oneAllocationFailed();
        if (felt) {
            ASSERT_TRUE(dictionary->listener_);
            dictionary->listener_->Reverifie();
            checker->AttendFin();
        }
        EXPECT_EQ(marked(*document), misspelt) << allowed << " allocations";
        checker->Detache();
    }
    EXPECT_GT(allowed, 1u);
}

/// Answers nothing the first time that it is asked about "wrng", as a dictionary that memory runs short for does.
class ShortOnce final : public CObjetRefCompte<ICorrecteurOrtho> {
public:
    bool bEstCaractereMot(uint32_t, char16_t) override { return false; }
    std::optional<bool> bVerifieMot(uint32_t, std::u16string_view word) override {
        if (word == u"wrng" && !answered_.exchange(true)) return std::nullopt;
        return word != u"wrng";
    }
    bool bAjouteEcouteur(IEcouteurCorrecteur&) override { return true; }
    void RetireEcouteur(IEcouteurCorrecteur&) override {}

private:
    std::atomic<bool> answered_ = false;
};

/// A word that the dictionary ran short for is neither right nor wrong: its range waits for the next edit.
TEST(SpellingWorker, TakesAWordThatTheDictionaryRanShortForForAShortage) {
    const WithoutLayout withoutLayout;
    const auto dictionary = Cree<ShortOnce>();
    const test::ReplacedComponent<ICorrecteurOrtho> replaced(dictionary);
    const Ref<CDocument> document = documentHolding(u"boom wrng");
    const auto checker = Cree<CCorrecteurDocument>(*document);
    checker->AttendFin();
    EXPECT_TRUE(marked(*document).empty());
    checker->AjoutePlage({0, 4});
    checker->AttendFin();
    EXPECT_EQ(marked(*document), (Marks{{5, 4}})) << "the word was taken for a right one";
    checker->Detache();
}

/// Threads that each hold a story's read lock for as long as this lives: as many as the lock has room for, so that one
/// more reader takes memory.
class StoryReaders {
public:
    explicit StoryReaders(IDocument& story) {
        for (size_t n = 0; n < CVerrouLectureEcriture::kDetenteursPrevus; ++n)
            threads_.emplace_back([&] {
                const CVerrouLectureDocument reading(story);
                reading_.count_down();
                done_.wait();
            });
        reading_.wait();
    }
    ~StoryReaders() { LetGo(); }

    void LetGo() {
        if (!gone_.exchange(true)) done_.count_down();
    }

private:
    std::atomic<bool> gone_ = false;
    std::latch reading_{static_cast<std::ptrdiff_t>(CVerrouLectureEcriture::kDetenteursPrevus)}, done_{1};
    std::vector<std::jthread> threads_;  // Joined first, once told that they are done.
};

/// A worker that memory runs short for as it takes the story's lock, among many readers, goes on with the next edit.
TEST(SpellingWorker, GoesOnAfterTakingTheLockRanOutOfMemory) {
    const WithoutLayout withoutLayout;
    bool felt = true;
    size_t allowed = 0;
    for (; felt; ++allowed) {
        test::oneAllocationFailed();
        const auto dictionary = Cree<ShortOfMemory>(allowed);
        const test::ReplacedComponent<ICorrecteurOrtho> replaced(dictionary);
        const Ref<CDocument> document = documentHolding(u"boom fine");
        const auto checker = Cree<CCorrecteurDocument>(*document);
        checker->AttendFin();
        {
            const StoryReaders readers(*document);
            checker->AjoutePlage({0, 9});
            checker->AttendFin();
        }
        felt = test::oneAllocationFailed();
        if (felt) {
            TexteRicheDe(*document).RemplaceTexte(u"wrng", 5, 4, 0);
            checker->AttendFin();
            EXPECT_EQ(marked(*document), (Marks{{5, 4}})) << allowed << " allocations";
        }
        checker->Detache();
    }
    EXPECT_GT(allowed, 1u);
}

/// Ending a checker takes no memory, however many threads read its story: the spelling of a document is switched off,
/// or its stories forgotten, while memory is short. The readers go once it waits to write.
TEST(SpellingWorker, EndsWithoutMemoryAmongManyReaders) {
    const WithoutLayout withoutLayout;
    const auto dictionary = Cree<ShortOfMemory>(0);
    const test::ReplacedComponent<ICorrecteurOrtho> replaced(dictionary);
    const Ref<CDocument> document = documentHolding(u"one wrng");
    const auto checker = Cree<CCorrecteurDocument>(*document);
    checker->AttendFin();
    StoryReaders readers(*document);
    const std::jthread watching([&](const std::stop_token& stop) {
        while (!stop.stop_requested() && !document->pclGetVerrou()->bEcritureDemandeeParAutreThread())
            std::this_thread::yield();
        readers.LetGo();
    });
    bool thrown = false;
    {
        const test::MemoryShortage shortage(0);
        try {
            checker->Detache();
        } catch (const std::bad_alloc&) {
            thrown = true;
        }
    }
    EXPECT_FALSE(thrown);
    EXPECT_EQ(dictionary->listener_, nullptr) << "still attached";
}

/// The edit is made whatever memory the checker lacks to follow it, so its words are checked all the same.
TEST(SpellingWorker, ChecksAnEditThatItHadNoMemoryToFollow) {
    const WithoutLayout withoutLayout;
    const auto dictionary = Cree<ShortOfMemory>(0);
    const test::ReplacedComponent<ICorrecteurOrtho> replaced(dictionary);
    Ref<CDocument> document;
    Ref<CCorrecteurDocument> checker;
    uint32_t before = 0;
    const size_t refused = test::failEachAllocationInTurn(
        [&] {
            if (checker) checker->Detache();
            document = documentHolding(u"one wrng");
            before = document->pclGetRacine().nGetLongueur();
            checker = Cree<CCorrecteurDocument>(*document);
            checker->AttendFin();
        },
        [&] { TexteRicheDe(*document).RemplaceTexte(u"o", 6, 0, 0); },
        [&](size_t allowed) {
            checker->AttendFin();
            const bool bEdited = document->pclGetRacine().nGetLongueur() != before;
            EXPECT_EQ(marked(*document), (bEdited ? Marks{} : Marks{{4, 4}}))
                << allowed << " allocations, " << (bEdited ? "edited" : "not edited");
        });
    EXPECT_GT(refused, 0u);
    checker->Detache();
}

/// Knows every word, and once strict, every word but "two".
class TurnsStrict final : public CObjetRefCompte<ICorrecteurOrtho> {
public:
    bool bEstCaractereMot(uint32_t, char16_t) override { return false; }
    std::optional<bool> bVerifieMot(uint32_t, std::u16string_view word) override { return !strict_ || word != u"two"; }
    bool bAjouteEcouteur(IEcouteurCorrecteur&) override { return true; }
    void RetireEcouteur(IEcouteurCorrecteur&) override {}

    std::atomic<bool> strict_ = false;
};

/// A story loaded again stands whatever its checker lacks to start again: the next edit has the whole story checked.
TEST(SpellingWorker, ChecksTheWholeStoryAfterARefreshThatRanOutOfMemory) {
    const WithoutLayout withoutLayout;
    const auto dictionary = Cree<TurnsStrict>();
    const test::ReplacedComponent<ICorrecteurOrtho> replaced(dictionary);
    Ref<CDocument> document;
    Ref<CCorrecteurDocument> checker;
    const size_t refused = test::failEachAllocationInTurn(
        [&] {
            if (checker) checker->Detache();
            dictionary->strict_ = false;
            document = documentHolding(u"one two");
            checker = Cree<CCorrecteurDocument>(*document);
            checker->AttendFin();
            ASSERT_TRUE(marked(*document).empty());
            dictionary->strict_ = true;
        },
        [&] { EXPECT_NO_THROW(document->pclGetCentreNotification()->rafraichissement.Diffuse()); },
        [&](size_t allowed) {
            checker->AttendFin();
            TexteRicheDe(*document).RemplaceTexte(u"x", 0, 0, 0);
            checker->AttendFin();
            EXPECT_EQ(marked(*document), (Marks{{5, 3}})) << allowed << " allocations";
        });
    EXPECT_GT(refused, 0u);
    checker->Detache();
}

/// A layout that has no memory to draw a mark again, the first time that it is asked once armed.
struct ShortToRedraw final : test::FakePages {
    void RafraichitSurimpression(IDocument& story, STEtendue span) override {
        if (armed.exchange(false)) throw std::bad_alloc();
        FakePages::RafraichitSurimpression(story, span);
    }
    std::atomic<bool> armed = false;
};

/// Knows every word but "wrng", and arms the layout as it answers about it.
class ArmsTheLayout final : public CObjetRefCompte<ICorrecteurOrtho> {
public:
    bool bEstCaractereMot(uint32_t, char16_t) override { return false; }
    std::optional<bool> bVerifieMot(uint32_t, std::u16string_view word) override {
        if (word == u"wrng" && pages_) pages_->armed = true;
        return word != u"wrng";
    }
    bool bAjouteEcouteur(IEcouteurCorrecteur& listener) override {
        listener_ = &listener;
        return true;
    }
    void RetireEcouteur(IEcouteurCorrecteur&) override { listener_ = nullptr; }

    IEcouteurCorrecteur* listener_ = nullptr;
    ShortToRedraw* pages_ = nullptr;
};

TEST(SpellingWorker, MarksAgainAWordWhoseMarkCouldNotBeDrawn) {
    const test::ReplacedServices saved;
    ServicesDocument().creeMoteurMiseEnPage = [](CDocument&) -> Ref<IPagesDocument> { return Cree<ShortToRedraw>(); };
    const auto dictionary = Cree<ArmsTheLayout>();
    const test::ReplacedComponent<ICorrecteurOrtho> replaced(dictionary);
    const Ref<CDocument> document = pclCreeDocumentModele();
    CXError error;
    ASSERT_TRUE(document->bNouveau(error));
    auto& pages = static_cast<ShortToRedraw&>(*document->piAssurePages());
    TexteRicheDe(*document).RemplaceTexte(u"boom wrng", 0, 0, 0);
    dictionary->pages_ = &pages;
    const auto checker = Cree<CCorrecteurDocument>(*document);
    checker->AttendFin();
    dictionary->pages_ = nullptr;
    EXPECT_FALSE(pages.armed) << "the mark was drawn";
    EXPECT_TRUE(marked(*document).empty());
    // The word that the worker could not mark is marked when it checks again.
    ASSERT_TRUE(dictionary->listener_);
    dictionary->listener_->Reverifie();
    checker->AttendFin();
    EXPECT_EQ(marked(*document), (std::vector<std::pair<uint32_t, uint32_t>>{{5, 4}}));
    checker->Detache();
}

/// Paragraphs after the first, whose words the worker reads once it has checked those of the first.
const std::u16string kText = [] {
    std::u16string text = u"boom wrng";
    for (int n = 0; n < 20; ++n) text += u"\r\nfine";
    return text;
}();
const uint32_t kLength = static_cast<uint32_t>(kText.size());

/// Knows every word but "wrng". Once armed, the first time that it is asked about "boom", another thread adds ranges to
/// those that the worker has left to check; then the worker's memory runs short a little later, twice in a row.
class ShortWhileOthersAdd final : public CObjetRefCompte<ICorrecteurOrtho> {
public:
    explicit ShortWhileOthersAdd(size_t allowed) : allowed_(allowed) {}

    bool bEstCaractereMot(uint32_t, char16_t) override { return false; }
    std::optional<bool> bVerifieMot(uint32_t, std::u16string_view word) override {
        if (word == u"boom" && armed_.exchange(false)) {
            std::jthread([this] {
                // As many as an array that doubles holds once it is full.
                for (uint32_t n = 0; n < 64; ++n) checker_->AjoutePlage({kLength + 100 + 2 * n, 1});
            }).join();
            test::failAllocationsLater(allowed_, 2);
        }
        return word != u"wrng";
    }
    bool bAjouteEcouteur(IEcouteurCorrecteur&) override { return true; }
    void RetireEcouteur(IEcouteurCorrecteur&) override {}

    CCorrecteurDocument* checker_ = nullptr;
    std::atomic<bool> armed_ = false;

private:
    const size_t allowed_;
};

TEST(SpellingWorker, PutsBackARangeWithoutMemoryWhenOthersHaveAddedTheirs) {
    const WithoutLayout withoutLayout;
    const std::vector<std::pair<uint32_t, uint32_t>> misspelt{{0, 4}, {10, 4}};
    bool felt = true;
    size_t allowed = 0;
    for (; felt; ++allowed) {
        test::oneAllocationFailed();
        const auto dictionary = Cree<ShortWhileOthersAdd>(allowed);
        const test::ReplacedComponent<ICorrecteurOrtho> replaced(dictionary);
        const Ref<CDocument> document = documentHolding(kText);
        const auto checker = Cree<CCorrecteurDocument>(*document);
        dictionary->checker_ = checker.get();
        checker->AttendFin();
        // The worker takes this range out, and must put it back among the others once memory has run short.
        dictionary->armed_ = true;
        checker->AjoutePlage({0, kLength});
        checker->AttendFin();
        felt = test::oneAllocationFailed();
        // A word made misspelt at the start is marked once the worker has gone on, which each failure still to come
        // holds back until the next request.
        TexteRicheDe(*document).RemplaceTexte(u"wrng ", 0, 0, 0);
        checker->AttendFin();
        for (int request = 0; request < 2; ++request) {
            checker->AjoutePlage({0, 1});
            checker->AttendFin();
        }
        EXPECT_EQ(marked(*document), misspelt) << allowed << " allocations";
        checker->Detache();
    }
    EXPECT_GT(allowed, 1u);
}

/// A checker that memory runs out for as it is made leaves its component no listener to call back.
TEST(SpellingWorker, ThatCannotBeMadeLeavesNoListenerBehind) {
    const WithoutLayout withoutLayout;
    const auto dictionary = Cree<ShortOfMemory>(0);
    const test::ReplacedComponent<ICorrecteurOrtho> replaced(dictionary);
    Ref<CDocument> document;
    Ref<CCorrecteurDocument> checker;
    const size_t refused = test::failEachAllocationInTurn(
        [&] {
            checker = nullptr;
            document = documentHolding(u"one wrng");
        },
        [&] { checker = Cree<CCorrecteurDocument>(*document); },
        [&](size_t allowed) {
            if (checker) {
                EXPECT_NE(dictionary->listener_, nullptr) << allowed << " allocations";
                checker->AttendFin();
                checker->Detache();
            }
            EXPECT_EQ(dictionary->listener_, nullptr)
                << allowed << " allocations: a listener that outlives its checker";
        });
    EXPECT_GT(refused, 0u);
}

// Switching spelling on makes the checkers under the document's write lock: one that memory runs short for once its
// worker has started ends that worker, which would wait for the lock to read, without waiting for it.
TEST(SpellingWorker, ThatCannotBeMadeUnderTheWriteLockDoesNotWaitForItsWorker) {
    const WithoutLayout withoutLayout;
    const auto dictionary = Cree<ShortOfMemory>(0);
    const test::ReplacedComponent<ICorrecteurOrtho> replaced(dictionary);
    Ref<CDocument> document;
    Ref<CCorrecteurDocument> checker;
    const size_t refused = test::failEachAllocationInTurn(
        [&] {
            checker = nullptr;
            document = documentHolding(u"one wrng");
        },
        [&] {
            const CVerrouEcritureDocument lock(*document);
            checker = Cree<CCorrecteurDocument>(*document);
        },
        [&](size_t allowed) {
            if (checker) {
                checker->AttendFin();
                checker->Detache();
            }
            EXPECT_EQ(dictionary->listener_, nullptr) << allowed << " allocations";
        });
    EXPECT_GT(refused, 0u);
}

/// Tells which listeners it holds, and whether one was taken back that it never took.
class Registrations final : public CObjetRefCompte<ICorrecteurOrtho> {
public:
    bool bEstCaractereMot(uint32_t, char16_t) override { return false; }
    std::optional<bool> bVerifieMot(uint32_t, std::u16string_view word) override { return word != u"wrng"; }
    bool bAjouteEcouteur(IEcouteurCorrecteur& listener) override {
        listeners_.push_back(&listener);
        return true;
    }
    void RetireEcouteur(IEcouteurCorrecteur& listener) override {
        if (std::erase(listeners_, &listener) == 0) unknownRemoved_ = true;
    }

    std::vector<IEcouteurCorrecteur*> listeners_;
    bool unknownRemoved_ = false;
};

// A checker that memory runs short for as it registers with the document takes back from its component only what it
// gave it.
TEST(SpellingWorker, ThatCannotBeMadeTakesBackOnlyWhatItGaveItsComponent) {
    const WithoutLayout withoutLayout;
    const auto dictionary = Cree<Registrations>();
    const test::ReplacedComponent<ICorrecteurOrtho> replaced(dictionary);
    const Ref<CDocument> document = documentHolding(u"one wrng");
    Ref<CCorrecteurDocument> checker;
    const size_t refused = test::failOneAllocationInTurn(
        [&] {
            checker = nullptr;
            dictionary->listeners_.reserve(4);
        },
        [&] { checker = Cree<CCorrecteurDocument>(*document); },
        [&](size_t allowed) {
            EXPECT_EQ(dictionary->listeners_.size(), checker ? 1u : 0u) << allowed << " allocations";
            if (checker) checker->Detache();
            EXPECT_FALSE(std::exchange(dictionary->unknownRemoved_, false)) << allowed << " allocations";
            EXPECT_TRUE(dictionary->listeners_.empty()) << allowed << " allocations";
        });
    EXPECT_GT(refused, 0u);
}

/// Holds the worker in its first word until it is let go.
class Holding final : public CObjetRefCompte<ICorrecteurOrtho> {
public:
    bool bEstCaractereMot(uint32_t, char16_t) override { return false; }
    std::optional<bool> bVerifieMot(uint32_t, std::u16string_view) override {
        held_ = true;
        held_.notify_all();
        go_.wait(false);
        return true;
    }
    bool bAjouteEcouteur(IEcouteurCorrecteur& listener) override {
        listener_ = &listener;
        return true;
    }
    void RetireEcouteur(IEcouteurCorrecteur&) override { listener_ = nullptr; }

    IEcouteurCorrecteur* listener_ = nullptr;
    std::atomic<bool> held_ = false, go_ = false;
};

/// A dictionary's change that the checker has no memory to hear reaches the host's component as no exception.
TEST(SpellingWorker, HearsADictionarysChangeWithoutAnExceptionForTheHost) {
    const WithoutLayout withoutLayout;
    const auto dictionary = Cree<Holding>();
    const test::ReplacedComponent<ICorrecteurOrtho> replaced(dictionary);
    const Ref<CDocument> document = documentHolding(u"one two");
    const auto checker = Cree<CCorrecteurDocument>(*document);
    ASSERT_NE(dictionary->listener_, nullptr);
    // The worker is held in its pass, with a range waiting: the whole story, heard on top of it, needs more room.
    dictionary->held_.wait(false);
    checker->AjoutePlage({4, 1});
    EXPECT_GT(test::failEachHostCallInTurn(
                  [] {}, [&] { dictionary->listener_->Reverifie(); },
                  [&](size_t allowed, bool escaped) { EXPECT_FALSE(escaped) << allowed << " allocations"; }),
              0u);
    dictionary->go_ = true;
    dictionary->go_.notify_all();
    checker->AttendFin();
    checker->Detache();
}

}  // namespace
}  // namespace zo
