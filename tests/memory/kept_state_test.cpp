// tests/memory/kept_state_test.cpp: when an allocation fails halfway, what a value owns and what a lock counts stay
// whole.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "runtime/containers/range_list.h"
#include "runtime/threads/read_write_lock.h"
#include "runtime/values/value.h"
#include "runtime/values/value_behaviour.h"
#include "tests/memory/heap.h"

namespace zo {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes bytesOf(const CValeurVM& value) {
    return {value.Octets().begin(), value.Octets().end()};
}

// Long enough that a block given back to the heap no longer reads as the same text.
constexpr std::u16string_view kHeld = u"the text that the value held first";
constexpr std::u16string_view kReplacement = u"a longer text, which takes a new block of its own";
constexpr std::string_view kReplacementA = "a longer text, which takes a new block of its own";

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
    for (const ETypeVM type : {ETypeVM::Texte, ETypeVM::TexteA}) {
        const CValeurVM held = CValeurVM::Texte(kHeld, type), source = CValeurVM::Texte(kReplacement, type);
        const Bytes before = bytesOf(held), after = bytesOf(source);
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
            EXPECT_GT(refused, 0u);
        }
    }
}

/// Whether a thread that holds nothing could take the lock for writing at once.
bool isOpenToOthers(const CVerrouLectureEcriture& lock) {
    bool open = false;
    std::jthread([&] { open = !lock.bEcritureDemandeeParAutreThread(); }).join();
    return open;
}

TEST(KeptState, ALockThatCannotCountAHolderStaysOpen) {
    using Take = void (*)(CVerrouLectureEcriture & lock);
    const std::pair<const char*, Take> holds[] = {
        {"write", [](CVerrouLectureEcriture& lock) { const CVerrouEcriture write(lock); }},
        {"read, then upgrade",
         [](CVerrouLectureEcriture& lock) {
             const CVerrouLecture read(lock);
             const CVerrouEcriture write(lock);
         }},
        {"write, then read",
         [](CVerrouLectureEcriture& lock) {
             const CVerrouEcriture write(lock);
             const CVerrouLecture read(lock);
         }},
    };
    for (const auto& [hold, take] : holds) {
        SCOPED_TRACE(hold);
        auto lock = std::make_unique<CVerrouLectureEcriture>();
        const size_t refused = test::failEachAllocationInTurn([&] { take(*lock); },
                                                              [&] {
                                                                  EXPECT_TRUE(isOpenToOthers(*lock));
                                                                  lock = std::make_unique<CVerrouLectureEcriture>();
                                                              });
        EXPECT_GT(refused, 0u);
    }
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
             list.Retire({40, 10});
         },
         {{0, 40}, {50, 50}}},
        {"ranges that follow an edit",
         {{10, 5}, {20, 5}, {30, 5}},
         [](CListePlages& list) {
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

}  // namespace
}  // namespace zo
