// tests/memory/host_values_test.cpp: the stand-in host's comparisons of values, which the library calls as it would
// call C, answer a shortage as a failed comparison, never as an exception nor as values that do not compare.
#include <gtest/gtest.h>

#include <functional>

#include "runtime/errors/error.h"
#include "runtime/values/value.h"
#include "tests/memory/heap.h"

namespace zo::test {
namespace {

using namespace resultat_valeur;

/// A date against a text, and two texts that compare without their blanks: each comparison makes texts of its own.
TEST(HostComparisons, AnswerAShortageAsAFailure) {
    CValeurVM date = CValeurVM::Texte(u"20241231");
    ASSERT_EQ(date.nConvertit(ETypeVM::Date), kOk);
    const CValeurVM text = CValeurVM::Texte(u"2024-12-31 and a long tail that no short string holds");
    const CValeurVM spaced = CValeurVM::Texte(u" An  accented text, Été, that loses its blanks "),
                    tight = CValeurVM::Texte(u"Anaccentedtext,Été,thatlosesitsblanks");
    const std::function<int32_t()> comparisons[] = {
        [&] {
            int32_t order = 0;
            return CValeurVM::nCompare(date, text, order);
        },
        [&] {
            bool equal = false;
            return CValeurVM::nSoupleEgal(spaced, tight, equal);
        },
        [&] {
            bool greater = false;
            return CValeurVM::nSuperieur(text, date, greater);
        },
    };
    for (size_t i = 0; i < std::size(comparisons); ++i) {
        int32_t code = kOk;
        const size_t refused = failEachHostCallInTurn(
            [&] { code = kOk; }, [&] { code = comparisons[i](); },
            [&](size_t allowed, bool escaped) {
                EXPECT_FALSE(escaped) << i << ' ' << allowed;
                EXPECT_TRUE(escaped || code == kOk || code == kHorsLimites) << i << ' ' << allowed << ' ' << code;
            });
        EXPECT_GT(refused, 0u) << i;
        EXPECT_EQ(comparisons[i](), kOk) << i;
    }
}

}  // namespace
}  // namespace zo::test
