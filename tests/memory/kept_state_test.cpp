// tests/memory/kept_state_test.cpp: when an allocation fails halfway, what a value owns and what a lock counts stay
// whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <latch>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "document/document.h"
#include "document/layout/drawing/render_job.h"
#include "document/layout/engine/overlay_builder.h"
#include "graphics/geometry/path.h"
#include "graphics/images/image_holder.h"
#include "graphics/styles/visual_style.h"
#include "runtime/callbacks.h"
#include "runtime/containers/hash_table.h"
#include "runtime/containers/range_list.h"
#include "runtime/containers/sorted_keys.h"
#include "runtime/errors/error.h"
#include "runtime/files/path.h"
#include "runtime/streams/memory_stream.h"
#include "runtime/text/encoding.h"
#include "runtime/threads/job_scheduler.h"
#include "runtime/threads/read_write_lock.h"
#include "runtime/values/value.h"
#include "runtime/values/value_behaviour.h"
#include "runtime/values/value_callbacks.h"
#include "tests/memory/heap.h"
#include "tests/support/bounded_wait.h"

namespace zo {
namespace {

using Bytes = std::vector<uint8_t>;

// Copies the bytes out, so that they can still be compared once the value has changed or been
// destroyed.
Bytes bytesOf(const CValeurVM& value) {
    return {value.Octets().begin(), value.Octets().end()};
}

// Long enough that a block given back to the heap no longer reads as the same text.
constexpr std::u16string_view kHeld = u"the text that the value held first";
constexpr std::u16string_view kReplacement = u"a longer text, which takes a new block of its own";
// The same ASCII words as the wide text, so that a value ends with the bytes of `source` whichever
// of the two routes wrote it.
constexpr std::string_view kReplacementA = "a longer text, which takes a new block of its own";

// Tries four ways of replacing a text on five types of value, twenty pairs in all. After an
// attempt the value must read as the held text or as the replacement, and must still be fit to be
// destroyed, which the check does at once.
TEST(KeptState, ATextThatCannotBeReplacedStaysAsItWas) {
    using Replace = void (*)(CValeurVM & value, const CValeurVM& source);
    const std::pair<const char*, Replace> routes[] = {
        {"wide text",
         [](CValeurVM& value, const CValeurVM&) { value.Comportement().vnSetTexte(value.Charge(), kReplacement); }},
        {"8-bit text",
         [](CValeurVM& value, const CValeurVM&) { value.Comportement().vnSetTexteA(value.Charge(), kReplacementA); }},
        {"data", [](CValeurVM& value,
                    const CValeurVM& source) { value.Comportement().vnSetDonnees(value.Charge(), source.Octets()); }},
        {"native form", [](CValeurVM& value, const CValeurVM& source) { value.nSetNatif(source.Charge().mots); }},
    };
    // The texts that the value owns on the library's heap, and those of the host's heap, wide, 8-bit and bytes.
    const ETypeVM owned[] = {ETypeVM::Texte, ETypeVM::TexteA};
    for (const ETypeVM type : {ETypeVM::Texte, ETypeVM::TexteA, ETypeVM::Chaine, ETypeVM::ChaineA, ETypeVM::Buffer}) {
        const CValeurVM held = CValeurVM::Texte(kHeld, type), source = CValeurVM::Texte(kReplacement, type);
        const Bytes before = bytesOf(held), after = bytesOf(source);
        ASSERT_NE(before, after) << static_cast<int>(type);
        for (const auto& [route, replace] : routes) {
            SCOPED_TRACE(testing::Message() << route << ", type " << static_cast<int>(type));
            auto value = std::make_unique<CValeurVM>(held);
            const size_t refused = test::failEachAllocationInTurn([&] { replace(*value, source); },
                                                                  [&] {
                                                                      const Bytes now = bytesOf(*value);
                                                                      EXPECT_TRUE(now == before || now == after);
                                                                      // A block freed twice shows here.
                                                                      value = std::make_unique<CValeurVM>(held);
                                                                  });
            // A host string's native form is shared, which takes no memory.
            const bool shares = std::ranges::count(owned, type) == 0 && route == routes[3].first;
            // Checked in both directions: the two owned types by four routes and the three host
            // types by the first three routes, 17 pairs, must meet a refusal; the native form of
            // the three host types must meet none. The route is compared by pointer, which works
            // because `route` comes from the same table.
            EXPECT_EQ(refused > 0, !shares);
        }
    }
}

// Compares the size and the contents with whether the insertion threw, rather than accepting
// either state: a key that went in although the call threw is a failure too.
TEST(KeptState, ASortedArrayKeepsEveryKeyWhenItCannotSplitABlock) {
    // Added one by one at the end, they fill a block of the array to its size; the next one, in the middle, splits it.
    constexpr int kKeys = 512;
    // The difference cannot overflow, as the keys in this test run from 0 to 1022.
    const ComparateurCles compare = [](size_t, const CValeurVM& a, const CValeurVM& b) {
        return a.nEnEntier() - b.nEnEntier();
    };
    const auto has = [&](const CTableauTrieCles& keys, int n) {
        const CValeurVM value = CValeurVM::Entier(n);
        const CValeurVM* key[] = {&value};
        return keys.bCherche(key, compare);
    };
    const auto fresh = [&] {
        auto keys = std::make_unique<CTableauTrieCles>();
        for (int n = 0; n < kKeys; ++n) {
            // Even numbers alone, 0 to 1022, which leaves the odd ones free: the key added later
            // is 513, between 512 and 514.
            const CValeurVM value = CValeurVM::Entier(2 * n);
            const CValeurVM* key[] = {&value};
            keys->Insere(key, compare);
        }
        return keys;
    };
    auto keys = fresh();
    const CValeurVM added = CValeurVM::Entier(kKeys + 1);  // between two keys that are there
    const CValeurVM* key[] = {&added};
    bool threw = false;
    const size_t refused = test::failEachAllocationInTurn(
        [&] {
            // Set before the call and cleared after it, so the flag stays true when an exception
            // leaves the lambda between the two lines.
            threw = true;
            keys->Insere(key, compare);
            threw = false;
        },
        [&] {
            // An insertion that fails has not happened: its caller would undo what goes with the key.
            EXPECT_EQ(keys->size(), threw ? kKeys : kKeys + 1);
            EXPECT_EQ(has(*keys, kKeys + 1), !threw);
            // Each old key is searched for, and not just counted, since a block split halfway
            // could keep the right size and still lose the order that the search needs.
            for (int n = 0; n < kKeys; ++n) ASSERT_TRUE(has(*keys, 2 * n)) << n;
            keys = fresh();
        });
    EXPECT_GT(refused, 0u);
}

TEST(KeptState, ASortedArrayBecomesOtherKeysWholeOrNotAtAll) {
    const auto keysOf = [](int first, int count) {
        std::vector<CTableauValeursCle> keys;
        for (int n = first; n < first + count; ++n) {
            const CValeurVM value = CValeurVM::Entier(n);
            const CValeurVM* key[] = {&value};
            keys.emplace_back(key);
        }
        return keys;
    };
    // Compares the sizes first, which also keeps the loop within both lists.
    const auto holds = [](const CTableauTrieCles& array, const std::vector<CTableauValeursCle>& keys) {
        if (array.size() != keys.size()) return false;
        for (size_t i = 0; i < keys.size(); ++i) {
            if (array[i][0]->nEnEntier() != keys[i][0]->nEnEntier()) return false;
        }
        return true;
    };
    // The old keys are 1000 to 1002 and the new ones 0 to 599. They share no number, so a mixture
    // of the two, or an array left empty, matches neither list.
    const auto old = keysOf(1000, 3), replacement = keysOf(0, 600);  // more than a block holds
    CTableauTrieCles array;
    const size_t refused =
        test::failEachAllocationInTurn([&] { array.Copie(old); }, [&] { array.Copie(replacement); },
                                       [&](size_t allowed) {
                                           EXPECT_TRUE(holds(array, old) || holds(array, replacement))
                                               << array.size() << " keys, " << allowed << " allocations";
                                       });
    EXPECT_GT(refused, 0u);
}

// Two ways of taking an error are tried: assignment, which replaces the code, the texts and the
// parameter, and nesting, which adds the source under the error that is kept. For both, the result
// expected is found first by a run with memory to spare.
TEST(KeptState, AnErrorTakesAnotherWholeOrNotAtAll) {
    const auto raised = [](EErreur code, std::u16string_view insert) {
        CXError error;
        error.SetErreur(code, insert);
        error.SetParametre(kParametreNomFichier, CChaineW(insert));
        return error;
    };
    // The texts of the source are the longer, so that taking them needs new blocks.
    CXError source = raised(EErreur::ParametreInvalide, kReplacement);
    const CXError held = raised(EErreur::ValeurInvalide, kHeld);
    // Puts the message, the code, the file name parameter and the nested messages into one text,
    // so that an error with the code of one and the message of the other equals neither text
    // allowed. A missing parameter just leaves its part out; one of another type than CChaineW
    // would make std::get throw.
    const auto shown = [](const CXError& error) {
        std::u16string seen = error.sGetMessage() + u"|" + sDepuisUTF8(std::to_string(uint32_t(error.eGetCode())));
        if (const auto* name = error.pGetParametre(kParametreNomFichier)) seen += u"|" + std::get<CChaineW>(*name);
        for (const CXError& nested : error.ErreursImbriquees()) seen += u"|" + nested.sGetMessage();
        return seen;
    };
    using Take = void (*)(CXError & error, CXError & source);
    const std::pair<const char*, Take> takes[] = {
        {"a copy", [](CXError& error, CXError& source) { error = source; }},
        {"a nested copy", [](CXError& error, CXError& source) { error.vAjouteErreurImbriquee(source); }},
    };
    for (const auto& [take, apply] : takes) {
        SCOPED_TRACE(take);
        auto error = std::make_unique<CXError>(held);
        const std::u16string before = shown(*error);
        apply(*error, source);
        const std::u16string after = shown(*error);
        ASSERT_NE(before, after);
        // The first use of `apply` changed the error, so a fresh copy is needed before the
        // attempts begin.
        error = std::make_unique<CXError>(held);
        const size_t refused = test::failEachAllocationInTurn([&] { apply(*error, source); },
                                                              [&] {
                                                                  const std::u16string now = shown(*error);
                                                                  EXPECT_TRUE(now == before || now == after)
                                                                      << sVersUTF8(now);
                                                                  error = std::make_unique<CXError>(held);
                                                              });
        EXPECT_GT(refused, 0u);
    }
}

/// A host whose conversions answer a wide text of its own, which it wants back through the end of the conversion.
struct ConvertingHost {
    static constexpr char16_t kConverted[] = u"a text that the host converted, long enough to need a block";
    // Counts the texts handed out and not yet given back. It is static because the two callbacks
    // capture nothing and have no host object to reach.
    static inline int outstanding = 0;

    // Takes out the callbacks that were installed and leaves empty ones. As a member initializer
    // it runs before the constructor's body, so what the destructor puts back is the earlier set
    // and not this host's own.
    const STRappelsValeurs installed = std::exchange(RappelsValeurs(), {});
    ConvertingHost() {
        RappelsValeurs().conversion = [](const STChargeValeur*, uint16_t, STChargeValeur* result, uint16_t, uint32_t,
                                         void*) {
            // Taken with malloc because the matching callback gives it back with free; the two
            // must stay a pair. When there is no memory, the callback answers an error before
            // writing a result or counting one.
            auto* text = static_cast<char16_t*>(std::malloc(sizeof kConverted));
            if (!text) return resultat_valeur::kMauvaisType;
            // The size of the array includes the terminating null, so the copy is a complete
            // string.
            std::memcpy(text, kConverted, sizeof kConverted);
            result->Ecrit(text);
            ++outstanding;
            return resultat_valeur::kOk;
        };
        RappelsValeurs().finConversion = [](STChargeValeur* result, uint16_t) {
            std::free(result->Lit<char16_t*>());
            --outstanding;
        };
    }
    ~ConvertingHost() { RappelsValeurs() = installed; }
};

// Converts the number 5 to text through the host. Whether the value could keep the result or not,
// the host's text must have come back, so the count is 0 after each attempt.
TEST(KeptState, AConversionGivesTheHostItsPayloadBack) {
    const ConvertingHost host;
    CValeurVM value;
    const size_t refused = test::failEachAllocationInTurn(
        [&] { value = CValeurVM::Entier(5); }, [&] { value.nConvertit(ETypeVM::Texte); },
        [&](size_t allowed) {
            EXPECT_EQ(ConvertingHost::outstanding, 0) << allowed << " allocations";
            const bool bConverted = value.VueTexte() == std::u16string_view(ConvertingHost::kConverted);
            // The value is still the integer or holds the converted text; a type changed without
            // its text would fail here.
            EXPECT_TRUE(value.Type() == ETypeVM::Entier32 || bConverted) << allowed << " allocations";
        });
    EXPECT_GT(refused, 0u);
}

/// Whether a thread that holds nothing could take the lock for writing at once.
bool isOpenToOthers(const CVerrouLectureEcriture& lock) {
    // Asks from a thread of its own, since the answer concerns threads other than the caller. The
    // temporary thread is joined within the statement, so `open` is written before it is read.
    bool open = false;
    std::jthread([&] { open = !lock.bEcritureDemandeeParAutreThread(); }).join();
    return open;
}

using Take = void (*)(CVerrouLectureEcriture& lock);
// Each entry takes two holds on one thread and gives them back in reverse order as the guards go
// out of scope. The first entry, reading twice, is also used by its index in the tests below, so
// it must stay first.
const std::pair<const char*, Take> kHolds[] = {
    {"read", [](CVerrouLectureEcriture& lock) { const CVerrouLecture read(lock), again(lock); }},
    {"write", [](CVerrouLectureEcriture& lock) { const CVerrouEcriture write(lock), again(lock); }},
    {"read, then upgrade",
     [](CVerrouLectureEcriture& lock) {
         // The thread already counts as a reader when it asks to write. The upgrade must not wait
         // for that read to end, because it ends only after the write does.
         const CVerrouLecture read(lock);
         const CVerrouEcriture write(lock);
     }},
    {"write, then read",
     [](CVerrouLectureEcriture& lock) {
         const CVerrouEcriture write(lock);
         const CVerrouLecture read(lock);
     }},
};

/// Whether a thread that holds nothing takes each of the holds in turn and gives it back. One that a wrong count keeps
/// waiting is left behind with the lock, which is then never freed, so that the test goes on.
bool everyHoldGoesThrough(std::unique_ptr<CVerrouLectureEcriture>& lock) {
    // The raw pointer is captured by value. A thread left waiting thus does not depend on the
    // caller's unique_ptr, which is empty after the release below.
    const bool through = test::endsInTime([held = lock.get()] {
        for (const auto& [hold, take] : kHolds) take(*held);
    });
    if (!through) static_cast<void>(lock.release());
    return through;
}

/// Whether `work` asks for memory, which it is refused.
bool takesMemory(const std::function<void()>& work) {
    // Nothing at all is allowed, so the first request for memory is refused. The exception is
    // swallowed, and the answer is read while the shortage still stands; a request whose refusal
    // `work` handled by itself is meant to show as well.
    const test::MemoryShortage shortage(0);
    try {
        work();
    } catch (const std::bad_alloc&) {
    }
    return shortage.felt();
}

/// Threads that hold the read lock for as long as this lives.
class Readers {
public:
    // Returns once all `count` threads hold the lock, so a test can rely on that number of readers
    // from the next line on. The threads use the caller's lock by reference, so it must outlive
    // this object.
    Readers(CVerrouLectureEcriture& lock, size_t count) : reading_(static_cast<std::ptrdiff_t>(count)) {
        for (size_t n = 0; n < count; ++n) {
            threads_.emplace_back([&] {
                const CVerrouLecture read(lock);
                // Counted down after the guard is made: the constructor is waiting for holds, not
                // for started threads.
                reading_.count_down();
                done_.wait();
            });
        }
        reading_.wait();
    }
    // Lets the threads go on to their end. Without it, joining them would wait forever.
    ~Readers() { done_.count_down(); }

private:
    // The first latch counts the readers still to come; the second is a gate with a single count,
    // opened by the destructor. Both are declared before the threads, and so are destroyed after
    // them.
    std::latch reading_, done_{1};
    std::vector<std::jthread> threads_;  // Joined first, once told that they are done.
};

TEST(KeptState, ATableRemovesWithoutMemory) {
    // What indexes rely on when they forget an entry in a step that must not fail.
    CTableHachageEntier<uint32_t> table;
    // Values 0 to 99 under 40 keys, so keys repeat: key 5 has 5, 45 and 85, and key 28 has 28 and
    // 68.
    for (uint32_t key = 0; key < 100; ++key) table.pAjoute(key % 40, key);
    EXPECT_FALSE(takesMemory([&] {
        for (uint32_t key = 0; key < 100; key += 3) EXPECT_TRUE(table.bSupprimePaire(key % 40, key));
        // Keys 0, 7, 14, 21, 28 and 35 each still have a value at this point, though the multiples
        // of 3 are gone, so each call finds something to remove.
        for (uint32_t key = 0; key < 40; key += 7) EXPECT_TRUE(table.bSupprime(key));
    }));
    // From 0 to 99 there are 34 multiples of 3, and six keys then lose one value each: 100 - 34 -
    // 6 = 60.
    EXPECT_EQ(table.size(), 100u - 34u - 6u);
    // The places freed are taken again, the last freed first: 35, then 68.
    table.pAjoute(1000, 1000);
    table.pAjoute(1001, 1001);
    std::vector<uint32_t> walk;
    for (const auto& [key, value] : table) walk.push_back(value);
    // Gives the value that the walk meets just before `value`, which must not be the first one.
    // The walk shows where a new entry landed: 1000 in the place of 35 comes after 34, and 1001 in
    // the place of 68 comes after 67.
    const auto after = [&](uint32_t value) { return *(std::ranges::find(walk, value) - 1); };
    EXPECT_EQ(after(1000), 34u);
    EXPECT_EQ(after(1001), 67u);
}

TEST(KeptState, ALockTakesNoMemoryToBeHeld) {
    for (const auto& [hold, take] : kHolds) {
        SCOPED_TRACE(hold);
        CVerrouLectureEcriture lock;
        EXPECT_FALSE(takesMemory([&] { take(lock); }));
    }
    // Nor while as many other threads as it has room for, but one, read.
    auto lock = std::make_unique<CVerrouLectureEcriture>();
    {
        const Readers others(*lock, CVerrouLectureEcriture::kDetenteursPrevus - 1);
        EXPECT_FALSE(takesMemory([&] { kHolds[0].second(*lock); }));
    }
    // Called once the block has ended and the other readers are gone, for the holds that write
    // could not go through while they were reading.
    EXPECT_TRUE(everyHoldGoesThrough(lock));
}

TEST(KeptState, AReaderThatTheLockHasNoRoomForLeavesItAsItWas) {
    auto lock = std::make_unique<CVerrouLectureEcriture>();
    {
        // As many readers as the lock foresees, so that one more, the calling thread, needs
        // memory, which the test then refuses.
        const Readers others(*lock, CVerrouLectureEcriture::kDetenteursPrevus);
        const size_t refused = test::failEachAllocationInTurn([&] { kHolds[0].second(*lock); },
                                                              [&] { EXPECT_TRUE(isOpenToOthers(*lock)); });
        EXPECT_GT(refused, 0u);
    }
    // Should the refused reader have stayed in the count, the holds that write would wait for it
    // to leave, and the wait would run out of time.
    EXPECT_TRUE(everyHoldGoesThrough(lock)) << "a reader is still counted";
}

using Ranges = std::vector<STIntervalle>;

TEST(KeptState, ARangeListChangesWholeOrNotAtAll) {
    using Change = void (*)(CListePlages & list);
    const struct {
        const char* what;
        Ranges before;
        Change change;
        Ranges after;
    } cases[] = {
        {"a cut that splits a range",
         {{0, 100}},
         [](CListePlages& list) {
             // Cutting 10 positions at 40 out of 0 to 100 leaves 40 at 0 and 50 at 50. One range
             // becomes two, so the list has to grow in order to remove something.
             list.Retire({40, 10});
         },
         {{0, 40}, {50, 50}}},
        {"ranges that follow an edit",
         {{10, 5}, {20, 5}, {30, 5}},
         [](CListePlages& list) {
             // An edit at 12 that removes nothing and inserts 4. The range at 10 contains it and
             // grows from 5 to 9; those at 20 and 30 move to 24 and 34. A list changed halfway
             // would show only some of these.
             list.TransfereVers({nullptr, 12, 0, 4});
         },
         {{10, 9}, {24, 5}, {34, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto fresh = [&] {
            // One at a time, so that the list has no room to spare.
            auto list = std::make_unique<CListePlages>();
            for (const STIntervalle range : c.before) list->Ajoute(range);
            return list;
        };
        auto list = fresh();
        const size_t refused = test::failEachAllocationInTurn([&] { c.change(*list); },
                                                              [&] {
                                                                  const Ranges now(list->begin(), list->end());
                                                                  EXPECT_TRUE(now == c.before || now == c.after);
                                                                  list = fresh();
                                                              });
        EXPECT_GT(refused, 0u);
    }
}

/// A scheduler whose pending work can be written out, in the order in which it would be served.
class Scheduled : IProprietaireTravaux {
public:
    // Does nothing when run: its letter is all that the tests look at, to see where it comes in
    // the order served.
    struct Job final : ITache {
        explicit Job(char name) : name(name) {}
        void vExecute() override {}
        char name;
    };

    // Builds the same pending work each time, so that two objects made from the same jobs serve
    // the same sequence. One item is taken between the additions, so that the work is already
    // under way. The scheduler is given the jobs themselves, so the vector must outlive this
    // object and not be resized.
    explicit Scheduled(std::vector<Job>& jobs) {
        scheduler.AjoutePlageATraiter({10, 5});
        scheduler.AjoutePlageAVerifier({30, 5});
        CTravailPlanifie first;
        scheduler.bTraiteTravail(first);
        scheduler.AjoutePlageATraiter({40, 5});
        // The position is raised before it is used, so the jobs lie at 8, 16, 24 and so on.
        for (uint32_t position = 0; Job & job : jobs) scheduler.AjouteTravailCle(position += 8, job);
    }

    /// Adds the next item to `served`; false when there is none.
    bool step(std::string& served) {
        CTravailPlanifie item;
        if (!scheduler.bTraiteTravail(item)) return false;
        // A task is written as its letter and a range as its start and length, such as "30+5". The
        // cast holds only while every task served this way is a Job, so a scheduler given another
        // kind of task must not be drained.
        served += item.tache ? std::string(1, static_cast<const Job*>(item.tache)->name)
                             : std::to_string(item.plage.debut) + "+" + std::to_string(item.plage.longueur);
        served += " ";
        return true;
    }

    // Empties the scheduler, so a test makes a new one afterwards.
    std::string drain() {
        std::string served;
        while (step(served)) continue;
        return served;
    }

    CPlanificateurTravaux scheduler{*this};

private:
    struct Range : CObjetRefCompte<> {};
    CVerrouLectureEcriture* pGetVerrou() override { return nullptr; }
    // Makes a new object for each call, which is one of the allocations that a step can be
    // refused.
    Ref<IObjetRefCompte> piCreeObjetTravail(STIntervalle) override { return Cree<Range>(); }
};

TEST(KeptState, PendingWorkFollowsAnEditWholeOrNotAtAll) {
    std::vector<Scheduled::Job> jobs{Scheduled::Job('A'), Scheduled::Job('B'), Scheduled::Job('C'), Scheduled::Job('D'),
                                     Scheduled::Job('E')};
    // Four positions inserted at 12, between the job at 8 and the one at 16, so there is work on
    // both sides of the edit. The two sequences must differ for the test to mean anything, which
    // is asserted below.
    const STModification edit{nullptr, 12, 0, 4};
    const std::string before = Scheduled(jobs).drain();
    const std::string after = [&] {
        Scheduled scheduled(jobs);
        scheduled.scheduler.AjusteModification(edit);
        return scheduled.drain();
    }();
    ASSERT_NE(after, before);

    auto scheduled = std::make_unique<Scheduled>(jobs);
    const size_t refused = test::failEachAllocationInTurn([&] { scheduled->scheduler.AjusteModification(edit); },
                                                          [&] {
                                                              const std::string now = scheduled->drain();
                                                              EXPECT_TRUE(now == before || now == after) << now;
                                                              scheduled = std::make_unique<Scheduled>(jobs);
                                                          });
    EXPECT_GT(refused, 0u);
}

// Adds a job at 12, between those at 8 and 16, and then has the keyed jobs run. The count must be
// 1 in both outcomes: a job that was kept runs in the check, and one that could not be kept must
// have run already.
TEST(KeptState, AKeyedJobRunsOnceThoughThereIsNoMemoryToKeepIt) {
    struct Counted final : ITache {
        void vExecute() override { ++runs; }
        int runs = 0;
    } job;
    std::vector<Scheduled::Job> jobs{Scheduled::Job('A'), Scheduled::Job('B')};
    auto scheduled = std::make_unique<Scheduled>(jobs);
    const size_t refused = test::failEachAllocationInTurn([&] { scheduled->scheduler.AjouteTravailCle(12, job); },
                                                          [&] {
                                                              // Whoever waits for it is released either way.
                                                              scheduled->scheduler.ExecuteTravauxCles();
                                                              EXPECT_EQ(job.runs, 1);
                                                              // The same job serves each attempt, so its count
                                                              // starts again from zero; it is declared before the
                                                              // scheduler and outlives it.
                                                              job.runs = 0;
                                                              scheduled = std::make_unique<Scheduled>(jobs);
                                                          });
    EXPECT_GT(refused, 0u);
}

TEST(KeptState, AStepThatFailsLeavesItsWorkPending) {
    std::vector<Scheduled::Job> jobs;  // So that a range comes first.
    const std::string all = Scheduled(jobs).drain();
    auto scheduled = std::make_unique<Scheduled>(jobs);
    std::string served;
    served.reserve(all.size());  // So that only the step may run short.
    const size_t refused = test::failEachAllocationInTurn([&] { scheduled->step(served); },
                                                          [&] {
                                                              // A failed step adds nothing to `served`, and a
                                                              // successful one adds the first item. Joined to what
                                                              // is left, either must give the full sequence, so a
                                                              // range lost or served twice shows.
                                                              EXPECT_EQ(served + scheduled->drain(), all);
                                                              // Clearing a string keeps its capacity, so the one
                                                              // reservation above serves all attempts.
                                                              served.clear();
                                                              scheduled = std::make_unique<Scheduled>(jobs);
                                                          });
    EXPECT_GT(refused, 0u);
}

/// What another thread does to the scheduler while a step makes the object of the range that it has taken.
enum class Meanwhile { Add, AddAndEdit, CancelAll };

/// An owner that runs short of memory as it makes the object of a range to lay out, once another thread has queued
/// ranges of its own, as many as an array that doubles holds once it is full, and perhaps made them follow an edit, or
/// once it has cancelled everything; the allocation that follows fails too.
class ShortWhileOthersAdd : IProprietaireTravaux {
public:
    CPlanificateurTravaux scheduler{*this};
    // Good for one call: the exchange below clears it, so the steps that follow get a null object
    // and no failure.
    bool failing = false;
    Meanwhile meanwhile = Meanwhile::Add;

private:
    CVerrouLectureEcriture* pGetVerrou() override { return nullptr; }
    Ref<IObjetRefCompte> piCreeObjetTravail(STIntervalle) override {
        if (!std::exchange(failing, false)) return nullptr;
        // The other thread works on the scheduler in the middle of a step and is joined before the
        // step goes on. This can end only if the scheduler keeps no lock of its own that these
        // calls need while it asks for the object.
        std::jthread([this] {
            if (meanwhile == Meanwhile::CancelAll) return scheduler.AnnuleTout();
            // The ranges start at 1000, 1002 and so on up to 1126, one position long with a gap of
            // one, so that no two of them touch.
            for (uint32_t n = 0; n < 64; ++n) scheduler.AjoutePlageATraiter({1000 + 2 * n, 1});
            // Three positions inserted at 500, which lies beyond the range 10 to 15 that the step
            // has taken and before the queued ones: the first of these moves from 1000 to 1003.
            if (meanwhile == Meanwhile::AddAndEdit) scheduler.AjusteModification({nullptr, 500, 0, 3});
        }).join();
        // Armed after the other thread has ended, so that the refusal cannot fall on its additions
        // but is left for whatever the scheduler does on the exception thrown next.
        test::failOneAllocationLater(0);
        throw std::bad_alloc();
    }
};

// Takes the first item, which is no range, then makes the step that takes the range 10+5 fail
// while another thread changes the queue. The range must come back ahead of those queued
// meanwhile, without memory being asked for.
TEST(KeptState, ARangeThatAStepCannotTakeGoesBackWithoutMemory) {
    const std::pair<Meanwhile, const char*> cases[] = {
        {Meanwhile::Add, "the others as they came"},
        {Meanwhile::AddAndEdit, "the others moved by an edit"},
        {Meanwhile::CancelAll, "everything cancelled"},
    };
    for (const auto& [meanwhile, what] : cases) {
        SCOPED_TRACE(what);
        ShortWhileOthersAdd owner;
        owner.meanwhile = meanwhile;
        owner.scheduler.AjoutePlageATraiter({10, 5});
        CTravailPlanifie item;
        // This item must be out of the way first, for the next step has to be the one that takes
        // the range.
        ASSERT_TRUE(owner.scheduler.bTraiteTravail(item));
        ASSERT_EQ(item.nature, ENatureTravail::Premier);
        test::oneAllocationFailed();
        owner.failing = true;
        EXPECT_THROW(owner.scheduler.bTraiteTravail(item), std::bad_alloc);
        // The refusal armed by the owner should still be unused: if it was met, the way back for
        // the range needed an allocation.
        EXPECT_FALSE(test::oneAllocationFailed()) << "putting the range back took memory";
        // Since the armed refusal has not been used, it is lifted here, or the next steps would
        // run into it.
        test::failAllocationsLater(0, 0);
        if (meanwhile == Meanwhile::CancelAll) {
            // The range that was out when everything was cancelled is served after the first step, and only it.
            ASSERT_TRUE(owner.scheduler.bTraiteTravail(item));
            EXPECT_EQ(item.nature, ENatureTravail::Premier);
        }
        ASSERT_TRUE(owner.scheduler.bTraiteTravail(item));
        // In the edit case the range keeps its place too, as 10 to 15 lies before the insertion at
        // 500.
        EXPECT_EQ(item.plage, (STIntervalle{10, 5})) << "the range was lost";
        if (meanwhile == Meanwhile::CancelAll) {
            // None of the 64 ranges is queued in this case, so nothing may follow the range that
            // came back.
            EXPECT_FALSE(owner.scheduler.bTraiteTravail(item));
            continue;
        }
        ASSERT_TRUE(owner.scheduler.bTraiteTravail(item));
        EXPECT_EQ(item.plage.debut, meanwhile == Meanwhile::AddAndEdit ? 1003u : 1000u);
    }
}

/// A style whose texts and lists each take blocks of their own.
CStyleVisuel styleOf(std::u16string_view what) {
    const std::u16string held = u"a text long enough to take a block of its own: " + std::u16string(what);
    CStyleVisuel style;
    style.SetNomPolice(held);
    style.imageFond = held + u".png", style.cssLibre = held + u":0;";
    // The length of `what` sets the weight and the sizes of the lists, so that two styles differ
    // in more than their texts. "old" has 3 letters, which gives bold, 1 box shadow, 2 text
    // shadows and 4 stops; the new text has 56, which gives normal, 3, 4 and 1.
    style.graisse = what.size() % 2 ? EGraisseCSS::Grasse : EGraisseCSS::Normale;
    style.ombresBoite.elements.resize(what.size() % 3 + 1);
    style.ombresTexte.elements.resize(what.size() % 3 + 2);
    style.transitions.elements = {{held + u" 1"}, {held + u" 2"}};
    style.animations.elements = {{held + u" 3", 1}, {held + u" 4", 2}};
    style.transformations.elements = {CTranslationCSS{}, CEchelleCSS{2}};
    style.genreFond = EGenreFondCSS::Degrade;
    style.degrade.emplace().arrets.resize(what.size() % 4 + 1);
    return style;
}

// Two styles are compared by the bytes that they write, so a property that is not written would
// not be compared. The style is taken by value, and writing works on that copy.
Bytes storedOf(CStyleVisuel style) {
    CFluxMemoire stream;
    style.EcritDansFlux(stream);
    return {stream.GetOctets().begin(), stream.GetOctets().end()};
}

TEST(KeptState, ACopiedOrReadStyleIsTheOldOneOrTheNewOneWhole) {
    const CStyleVisuel source = styleOf(u"new, and longer than the old, so that no block is reused");
    const Bytes before = storedOf(styleOf(u"old")), after = storedOf(source);
    ASSERT_NE(before, after);
    using Replace = void (*)(CStyleVisuel & style, const CStyleVisuel& source, const Bytes& stored);
    const std::pair<const char*, Replace> routes[] = {
        {"copy", [](CStyleVisuel& style, const CStyleVisuel& source, const Bytes&) { style.bCopieDepuis(&source); }},
        {"read",
         [](CStyleVisuel& style, const CStyleVisuel&, const Bytes& stored) {
             // The stream is made within the action, so the allocations for it are refused in
             // their turn as well.
             CFluxMemoire stream(stored);
             style.bLitDepuisFlux(stream);
         }},
    };
    for (const auto& [route, replace] : routes) {
        CStyleVisuel style = styleOf(u"old");
        replace(style, source, after);
        // Each route is first run with memory to spare, to show that it really reaches the new
        // style; otherwise an old style that never changes would pass the check below.
        ASSERT_EQ(storedOf(style), after) << route;
        style = styleOf(u"old");
        const size_t refused = test::failEachAllocationInTurn([&] { replace(style, source, after); },
                                                              [&] {
                                                                  const Bytes now = storedOf(style);
                                                                  EXPECT_TRUE(now == before || now == after) << route;
                                                                  style = styleOf(u"old");
                                                              });
        EXPECT_GT(refused, 0u) << route;
    }
}

/// Everything that an assignment of a picture gives, the callback by what it says.
std::u16string shown(CImage& picture) {
    // Showing a picture alters it, because loading runs the callback, which sets the name. The
    // name is therefore read first, and a picture that has been shown must be made again before it
    // is used as the old one.
    std::u16string seen = picture.sGetNom();
    for (const std::u16string& text : picture.Annotations().textes) seen += u"|" + text;
    for (const uint64_t value : picture.Annotations().valeurs) seen += u"|" + sDepuisUTF8(std::to_string(value));
    // The name is no file, so the callback loads the picture, and says so in the name.
    if (picture.bCharge(nullptr)) seen += u"|" + picture.sGetNom();
    return seen;
}

/// A picture with texts long enough to take blocks of their own, and a callback that takes one too.
std::unique_ptr<CImage> pictureOf(std::u16string_view what) {
    const std::u16string held = u"a text long enough to take a block of its own: " + std::u16string(what);
    auto picture = std::make_unique<CImage>();
    picture->SetNom(held);
    picture->Annotations().textes = {held + u" 0", held + u" 1", held + u" 2", held + u" 3"};
    // The last number depends on the length of `what`, 3 for "old" and 0 for the new text of 56
    // letters, so the numbers tell the two pictures apart as the texts do.
    picture->Annotations().valeurs = {1, 2, 3, 4, static_cast<uint64_t>(what.size() % 8)};
    // The callback owns its text, so copying the callback can need memory too. What it says shows
    // afterwards which picture it came from, and so a callback left beside the other picture's
    // name is noticed.
    picture->SetRappelChargement([said = held + u" loaded"](CImage& loaded) {
        loaded.SetNom(said);
        loaded.SetOctets(std::vector<uint8_t>{1});
    });
    return picture;
}

TEST(KeptState, AnAssignedPathIsTheOldOneOrTheNewOneWhole) {
    // Each command's values lie apart from the commands, which index them.
    const auto pathOf = [](int figures) {
        CPath path;
        for (int n = 0; n < figures; ++n) {
            path.AjouteLigne(n, 0, n, 10);
            // The last point depends on `n`, so the figures differ and commands paired with
            // another path's values would not draw the same.
            path.AjouteBezier({0, 0}, {1, 1}, {2, 2}, {3, static_cast<double>(n)});
        }
        return path;
    };
    // Two figures against forty, so that taking the source is meant to outgrow what the old path
    // holds.
    const CPath old = pathOf(2), source = pathOf(40);
    CPath path = old;
    const size_t refused = test::failEachAllocationInTurn(
        [&] { path.Affecte(source); },
        [&] {
            EXPECT_TRUE(path.bMemeTrace(old) || path.bMemeTrace(source)) << path.nGetNombreCommandes() << " commands";
            path = old;
        });
    EXPECT_GT(refused, 0u);
}

TEST(KeptState, AChangedPathIsTheOldOneOrTheNewOneWhole) {
    // Each path fills its block, so that the element and then the separator each want a larger one; a full path
    // takes its prefix after it is made.
    const std::u16string longPath = u"/" + std::u16string(300, u'x');
    // The second case appends a path to itself, so the text to add lies in the very block that may
    // be replaced while it is read. The others cover a separator added on the way, a prefix for a
    // path of 301 characters, and relative parts resolved against a folder.
    const struct {
        std::u16string_view path;
        std::function<void(CChemin&)> change;
        std::u16string changed;
    } cases[] = {
        {uR"(C:\folder)", [](CChemin& path) { path.AjouteElement(u"report.docx"); }, uR"(C:\folder\report.docx)"},
        {u"long enough to move", [](CChemin& path) { path.AjouteElement(path); },
         uR"(long enough to move\long enough to move)"},
        {uR"(C:\old)", [&](CChemin& path) { path.SetCheminComplet(longPath); }, uR"(\\?\)" + longPath},
        // A relative path resolved against a folder goes through the folder, and its parent.
        {uR"(..\report.docx)", [](CChemin& path) { path.Normalise(uR"(C:\folder\sub)"); }, uR"(C:\folder\report.docx)"},
        {uR"(.\report.docx)", [](CChemin& path) { path.Normalise(uR"(C:\folder)"); }, uR"(C:\folder\report.docx)"},
    };
    for (const auto& c : cases) {
        // Rebuilt from nothing before each attempt, so that no spare room from an earlier one
        // hides an allocation.
        std::optional<CChemin> path;
        const auto check = [&](size_t allowed) {
            EXPECT_TRUE(path->GetChaine() == c.path || path->GetChaine() == c.changed)
                << sVersUTF8(*path) << " after " << allowed << " allocations";
        };
        const size_t refused =
            test::failOneAllocationInTurn([&] { path.emplace(c.path); }, [&] { c.change(*path); }, check);
        EXPECT_GT(refused, 0u);
        // Once the attempts are over, the path must be the changed one: ending on the old text
        // would mean that the change was never completed.
        EXPECT_EQ(path->GetChaine(), c.changed);
    }
}

TEST(KeptState, ACommandThatCannotBeAddedLeavesNoValuesBehind) {
    // Commands of several lengths, so that at some point the values have room and the commands do not.
    const auto draw = [](CPath& path, int n) {
        // A line, an arc, a polyline and a new figure in turn. The polylines vary too: n = 2 gives
        // 3 points, n = 6 gives 2 and n = 10 gives 1.
        switch (n % 4) {
            case 0: return path.AjouteLigne(n, 0, n, 10);
            case 1: return path.AjouteArc(0, 0, n, 5, 0, 90);
            case 2: return path.AjoutePolyligne(std::vector<CPointF>(n % 5 + 1, CPointF{1, 2}));
            default: return path.DebuteFigure();
        }
    };
    constexpr int kCommands = 40;
    // Starts with one empty path, then adds a copy of the last with one more call, so that the
    // entry at k is the path after k calls, from 0 to 40.
    std::vector<CPath> drawn(1);
    for (int n = 0; n < kCommands; ++n) draw(drawn.emplace_back(drawn.back()), n);

    CPath path;
    const size_t refused = test::failEachAllocationInTurn(
        [&] { path = {}; },
        [&] {
            for (int n = 0; n < kCommands; ++n) draw(path, n);
        },
        [&](size_t allowed) {
            // A refusal ends the drawing at that call, so the path must equal the one drawn with
            // as many calls. The number of commands serves as the index, which relies on each call
            // adding exactly one command.
            EXPECT_TRUE(path.bMemeTrace(drawn.at(path.nGetNombreCommandes())))
                << path.nGetNombreCommandes() << " commands, " << allowed << " allocations";
        });
    EXPECT_GT(refused, 0u);
}

TEST(KeptState, AnAssignedPictureIsTheOldOneOrTheNewOneWhole) {
    constexpr std::u16string_view kNew = u"new, and longer than the old, so that no block is reused";
    const auto source = pictureOf(kNew);
    const std::u16string before = shown(*pictureOf(u"old")), after = shown(*pictureOf(kNew));
    ASSERT_NE(before, after);
    auto picture = pictureOf(u"old");
    *picture = *source;
    // Made with memory to spare, the assignment must give everything that the source shows, the
    // callback's words included. Showing has changed the picture, so it is made again on the next
    // line.
    ASSERT_EQ(shown(*picture), after);

    picture = pictureOf(u"old");
    const size_t refused = test::failEachAllocationInTurn([&] { *picture = *source; },
                                                          [&] {
                                                              const std::u16string now = shown(*picture);
                                                              EXPECT_TRUE(now == before || now == after)
                                                                  << sVersUTF8(now);
                                                              picture = pictureOf(u"old");
                                                          });
    EXPECT_GT(refused, 0u);
}

// Installs an overlay job on a page that holds five overlays, with keys 0, 5, 0, 5 and 0. The job
// is given none of its own, so success leaves the two with key 5; the other outcome allowed is all
// five in their order.
TEST(KeptState, APageKeepsEachOverlayOrLetsItGoWhole) {
    const Ref<CRessourcesBoites> resources = Cree<CRessourcesBoites>();
    std::unique_ptr<CBoitePage> page;
    // Those of the page's own stories (key 0) make way for the new ones; those of a text box (key 5) stay.
    const std::vector<uint64_t> keys{0, 5, 0, 5, 0};
    const auto prepare = [&] {
        page = std::make_unique<CBoitePage>(*resources, STFormatPage{.taille = {600, 800}}, 0, 1);
        for (size_t i = 0; i < keys.size(); ++i) {
            const CRectF where{10.0 * double(i), 0, 5, 5};
            page->Surimpressions(EZonePage::Corps)
                .push_back(std::make_unique<CElementSurimpression>(
                    *page, STDescSurimpression{.cle = keys[i], .region = {{where}}}));
        }
    };
    // The job is made inside the action, so that what it allocates for itself is refused as well.
    const auto install = [&] { CTravailRendu(*page, EZonePage::Corps).Installe(); };
    const auto check = [&](size_t allowed) {
        std::vector<uint64_t> left;
        for (const auto& item : page->Surimpressions(EZonePage::Corps)) {
            // Catches an entry that was moved from and left in the list, which the keys alone
            // could not be read from.
            ASSERT_TRUE(item) << allowed << " allocations";
            left.push_back(item->Description().cle);
        }
        EXPECT_TRUE(left == keys || left == (std::vector<uint64_t>{5, 5})) << allowed << " allocations";
    };
    EXPECT_GT(test::failEachAllocationInTurn(prepare, install, check), 0u);
}

TEST(KeptState, OverlaysWhoseRepaintsRunOutOfMemoryLeaveNoBatchOpen) {
    const Ref<CDocument> document = pclCreeDocumentModele();
    CXError error;
    ASSERT_TRUE(document->bNouveau(error));
    const CListePages pages;
    const STReglagesSelection settings;
    size_t delivered = 0;
    // The subscription is kept in a variable, since the listener is called only as long as it
    // exists.
    const CAbonnement listening = document->Centre().redessin.Abonne([&](const STZoneRedessin*) { ++delivered; });
    const STZoneRedessin zone{0, {1, 2, 3, 4}};
    const auto build = [&] {
        // Lives to the end of the lambda, so the request below is made while it is there, and its
        // destructor runs whether that request returns or throws.
        const CConstructeurSurimpressions overlays(*document, pages, settings);
        document->Centre().DemandeRedessin(&zone);
    };
    const auto check = [&](size_t allowed) {
        delivered = 0;
        document->Centre().DemandeRedessin(&zone);
        // A request made afterwards must reach the listener at once and once. With a batch still
        // open, it would be held back and the count would stay 0.
        EXPECT_EQ(delivered, 1u) << allowed << " allocations";
    };
    EXPECT_GT(test::failEachAllocationInTurn([] {}, build, check), 0u);
}

TEST(KeptState, AnEngineThatNeverLaidOutAPageGoesWithItsDocumentWithoutMemory) {
    std::optional<Ref<CDocument>> document;
    const auto prepare = [&] {
        document = pclCreeDocumentModele();
        ASSERT_TRUE((*document)->pclGetMoteurMiseEnPage());
    };
    const auto release = [&] { document.reset(); };
    // Unlike the other tests here, this one wants no refusal at all: letting the document go, with
    // the engine that was asked for in the preparation, must not ask for memory.
    EXPECT_EQ(test::failEachAllocationInTurn(prepare, release, [](size_t) {}), 0u);
}

TEST(KeptState, AListenerThatCannotBeSubscribedIsNotCalled) {
    // A list that has never handed out a handle to itself: the subscription's handle is its first.
    std::optional<CListeRappels<>> list;
    CAbonnement subscription;
    int calls = 0;
    const size_t refused = test::failEachAllocationInTurn(
        [&] {
            // The old subscription is given up before the list that it belongs to is replaced.
            subscription = {};
            list.emplace();
        },
        [&] { subscription = list->Abonne([&calls] { ++calls; }); },
        [&](size_t) {
            calls = 0;
            list->Diffuse();
            // When subscribing throws, the assignment never happens and the handle stays empty. A
            // call would then mean that the listener had entered the list although nobody holds
            // the handle to remove it.
            EXPECT_EQ(calls, subscription ? 1 : 0) << "a listener is called only while it is subscribed";
        });
    EXPECT_GT(refused, 0u);
}

// The first broadcast runs listener 1, which ends listener 2 and subscribes L, then listener 3,
// giving "13": L has to wait, as it came during the broadcast. The second gives "13L". The result
// must be "1313L" both when the list can be copied and when it cannot.
TEST(KeptState, ABroadcastWithoutRoomForItsListCallsTheListenersAsWithIt) {
    for (const bool shortage : {false, true}) {
        CListeRappels<> list;
        std::string calls;
        CAbonnement first, second, late;
        first = list.Abonne([&] {
            // Runs in both broadcasts, so the second time it ends a subscription that has already
            // ended.
            second.Resilie();
            // Subscribes once; without the test, the second broadcast would subscribe L anew.
            if (!late) late = list.Abonne([&] { calls += 'L'; });
            calls += '1';
        });
        second = list.Abonne([&] { calls += '2'; });
        const CAbonnement third = list.Abonne([&] { calls += '3'; });
        // Refuses just one allocation, the first that the broadcast makes, so the subscription of
        // L during the same broadcast can still succeed.
        if (shortage) test::failOneAllocationLater(0);
        list.Diffuse();
        EXPECT_FALSE(shortage && !test::oneAllocationFailed()) << "the copy of the list was refused";
        list.Diffuse();
        EXPECT_EQ(calls, "1313L") << (shortage ? "without room" : "with room");
    }
}

}  // namespace
}  // namespace zo
