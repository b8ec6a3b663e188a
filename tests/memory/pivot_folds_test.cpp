// tests/memory/pivot_folds_test.cpp: a date's group key and a sum, whose conversions need the host's heap, are made
// right or refused when one allocation fails; never a member or a total made of a conversion that did not happen.
// One alone fails, as when a large block is refused and the next are had: what follows the failure then runs.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <optional>
#include <span>
#include <vector>

#include "pivot/fields/hierarchy.h"
#include "pivot/fields/measure.h"
#include "runtime/errors/error.h"
#include "runtime/scope_exit.h"
#include "runtime/text/encoding.h"
#include "runtime/values/value_callbacks.h"
#include "tests/memory/heap.h"

namespace zo {
namespace {

/// Folds `facts` into an aggregation of `kind` with one allocation failing in turn, and hands `check` the
/// accumulators of each fold that did not end in `std::bad_alloc`, and of the fold that no failure stops. A fold that
/// refuses a fact fails the test: memory that ran out is no value that cannot be added. Answers how many allocations
/// were refused.
template <typename Check>
size_t foldWithEachAllocationFailing(EAgregation kind, std::span<const CValeurVM> facts, const char* what,
                                     const Check& check) {
    CAgregationMesureTCD aggregation;
    aggregation.SetGenre(kind);
    CValeurVM accumulators[2];
    // Nothing when the fold ended in `std::bad_alloc`.
    std::optional<bool> summed;
    CXError error;
    const auto prepare = [&] {
        aggregation.Initialise(accumulators);
        summed.reset();
    };
    const auto fold = [&] {
        bool all = true;
        for (const CValeurVM& fact : facts) all = all && aggregation.bAccumuleValeur(accumulators, fact, error);
        summed = all;
    };
    const auto checkFold = [&](size_t allowed) {
        ASSERT_NE(summed, std::optional(false)) << what << ' ' << allowed << ' ' << sVersUTF8(error.sGetMessage());
        if (summed) check(accumulators[0], allowed);
    };
    const size_t refused = test::failOneAllocationInTurn(prepare, fold, checkFold);
    // And the fold that memory let through, which gives the total.
    prepare();
    fold();
    checkFold(refused);
    EXPECT_TRUE(summed) << what;
    return refused;
}

// A wide text is converted to 8-bit digits before its year is cut; a key of the unknown date's is no year of 2024.
TEST(PivotFolds, ADatesKeyIsItsYearOrNone) {
    const auto dates = Cree<CHierarchieTCD>();
    CXError error;
    ASSERT_TRUE(dates->bDefinitTexte(u"orders.day:14..", nullptr, error));
    const Ref<IChampTCD> year = dates->pclCreeChampNiveauDate(ENiveauDate::Annee);
    ASSERT_TRUE(year);
    CValeurVM member;
    bool made = false;
    const size_t refused = test::failOneAllocationInTurn(
        [&] {
            member = CValeurVM::Texte(u"20240315");
            made = false;
            error.Reinitialise();
        },
        [&] { made = year->bCalculeCle(nullptr, member, error); },
        [&](size_t allowed) {
            if (made) {
                EXPECT_EQ(member.Type(), ETypeVM::TexteA) << allowed;
                EXPECT_EQ(member.VueTexteA().value_or("?"), "2024") << allowed;
            } else {
                EXPECT_EQ(member.sEnChaine().Vue(), u"20240315") << allowed;
            }
        });
    EXPECT_GT(refused, 0u);
}

// The first text becomes a decimal, to which the others are added: a first text left as it was would have the next
// ones joined to it, and a fact that failed to be added would be left out. The texts are long enough that the host
// reads them into memory of its own.
TEST(PivotFolds, ASumOfTextsIsTheirTotalOrNone) {
    const CValeurVM facts[] = {CValeurVM::Texte(u"0000000012.5"), CValeurVM::Texte(u"00000000007.25"),
                               CValeurVM::Texte(u"00000000000.25")};
    for (const EAgregation kind : {EAgregation::Somme, EAgregation::Moyenne}) {
        const size_t refused =
            foldWithEachAllocationFailing(kind, facts, "texts", [](const CValeurVM& total, size_t allowed) {
                EXPECT_EQ(total.Type(), ETypeVM::Decimal) << allowed;
                EXPECT_EQ(total.sEnChaine().Vue(), u"20") << allowed;
            });
        EXPECT_GT(refused, 0u);
    }
}

// Two reals are added by the host, which may need memory to do it and answers "out of range" when it has none. A
// real holds any sum of two, or of a real and an integer, even past what 64 bits of integer hold: that answer is memory
// that ran out, not a value that cannot be added.
TEST(PivotFolds, ASumOfLargeRealsIsItsTotalOrNone) {
    const STRappelsValeurs installed = RappelsValeurs();
    const CValeurTemporaire callbacks(RappelsValeurs(), installed);
    static FonctionCalcul* hostAddition;
    hostAddition = installed.addition;
    RappelsValeurs().addition = [](const STChargeValeur* a, uint16_t typeA, const STChargeValeur* b, uint16_t typeB,
                                   STChargeValeur* result, uint16_t* type, uint32_t flags, void* context) {
        try {
            const auto room = std::make_unique<char[]>(64);
        } catch (const std::bad_alloc&) {
            return resultat_valeur::kHorsLimites;
        }
        return hostAddition(a, typeA, b, typeB, result, type, flags, context);
    };
    // Of two reals, or of a real and an integer, which makes a real.
    const struct {
        const char* what;
        std::vector<CValeurVM> facts;
        double total;
    } sums[] = {
        {"two reals", {CValeurVM::Reel(1e19), CValeurVM::Reel(3e19)}, 4e19},
        {"a real, then an integer", {CValeurVM::Reel(1e19), CValeurVM::Entier64(5)}, 1e19 + 5},
        {"an integer, then a real", {CValeurVM::Entier64(5), CValeurVM::Reel(3e19)}, 3e19 + 5},
    };
    for (const auto& [what, facts, total] : sums) {
        const size_t refused = foldWithEachAllocationFailing(
            EAgregation::Somme, facts, what, [&, what = what, total = total](const CValeurVM& sum, size_t allowed) {
                EXPECT_EQ(sum.dEnReel(), total) << what << ' ' << allowed;
            });
        EXPECT_GT(refused, 0u) << what;
    }
}

// The change from one period to the next is a subtraction by the host, which memory may fail as it fails an addition.
TEST(PivotFolds, AChangeBetweenLargeRealsIsTheirDifferenceOrNone) {
    const STRappelsValeurs installed = RappelsValeurs();
    const CValeurTemporaire callbacks(RappelsValeurs(), installed);
    static FonctionCalcul* hostSubtraction;
    hostSubtraction = installed.soustraction;
    RappelsValeurs().soustraction = [](const STChargeValeur* a, uint16_t typeA, const STChargeValeur* b, uint16_t typeB,
                                       STChargeValeur* result, uint16_t* type, uint32_t flags, void* context) {
        try {
            const auto room = std::make_unique<char[]>(64);
        } catch (const std::bad_alloc&) {
            return resultat_valeur::kHorsLimites;
        }
        return hostSubtraction(a, typeA, b, typeB, result, type, flags, context);
    };
    const auto base = Cree<CMesureTCD>();
    const auto change = Cree<CMesureDeriveeTCD>(EDerivation::Ecart, *base);
    // Of two reals, or of a real and an integer, which makes a real.
    const struct {
        const char* what;
        CValeurVM current, previous;
        double difference;
    } changes[] = {
        {"two reals", CValeurVM::Reel(3e19), CValeurVM::Reel(1e19), 2e19},
        {"a real from an integer", CValeurVM::Reel(3e19), CValeurVM::Entier64(5), 3e19 - 5},
        {"an integer from a real", CValeurVM::Entier64(5), CValeurVM::Reel(3e19), 5 - 3e19},
    };
    for (const auto& [what, current, previous, expected] : changes) {
        std::optional<CValeurVM> difference;
        const size_t refused = test::failOneAllocationInTurn(
            [&] { difference.reset(); }, [&] { difference = change->Variation(current, previous); },
            [&](size_t allowed) {
                // Nothing when the subtraction ended in `std::bad_alloc`; an empty change would be one of two values
                // that have none.
                if (!difference) return;
                EXPECT_EQ(difference->dEnReel(), expected)
                    << what << ' ' << allowed << ": memory that ran out is no change";
            });
        EXPECT_GT(refused, 0u) << what;
    }
}

}  // namespace
}  // namespace zo
