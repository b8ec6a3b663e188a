// The percentage that a computation reading in key order reports, from the key's place in its range.
#include "pivot/facts/progress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/clock.h"
#include "runtime/time/date_time.h"
#include "runtime/values/decimal.h"

namespace zo::test {
namespace {

/// A reader in key order that holds only its range and its current key.
class KeyedReader final : public ILecteurTableFait {
public:
    KeyedReader(CValeurVM min, CValeurVM max, ETypeRubrique type) : m_bornes{std::move(min), std::move(max), type} {}
    // Without a range, for the cases that count rows; those also set `parCle` to false.
    KeyedReader() = default;

    bool bChoisitChampParcours(Dimensions&, CXError&) override { return true; }
    bool bOuvre(CXError&) override { return true; }
    bool bParcoursParCle() const override { return parCle; }
    STBornesProgression GetBornesProgression() override { return m_bornes; }
    CValeurVM GetValeurCle() const override { return cle; }
    bool vbGetValParamFoncQK(const CParametreProcedure&, CValeurVM&, CXError&) override { return false; }

    // The test moves this key by hand between calls of bContinue, in place of reading rows.
    CValeurVM cle;
    bool parCle = true;

protected:
    bool vbInit(CXError&) override { return true; }
    // No batch is ever read: the tests call bContinue themselves, with the number of rows they
    // choose.
    ELecture veLitLot(bool, CSuiviProgressionTCD&, CXError&) override { return ELecture::Fin; }
    bool vbLitColonne(size_t, CValeurVM&, CXError&) override { return false; }

private:
    STBornesProgression m_bornes;
};

// Keeps every report, repeated ones included, so a comparison with `seen` checks how many reports
// came as well as their values. Returning true lets the computation go on.
struct Reports final : IProgressionTCD {
    bool vbSignale(int32_t pourcentage) override {
        seen.push_back(pourcentage);
        return true;
    }
    std::vector<int32_t> seen;
};

// Takes millionths: -1'500'000 is -1.5. The result of the conversion is dereferenced unchecked, so
// the number has to be one that STDecimal can hold.
CValeurVM decimal(int64_t millioniemes) {
    return CValeurVM::Decimal(*STDecimal::DepuisMillioniemes(millioniemes));
}

CValeurVM dateTime(int32_t annee, int32_t mois, int32_t jour, int32_t heure = 0) {
    return CValeurVM::DateHeure(STDateHeure::De(annee, mois, jour, heure));
}

CValeurVM natural64(uint64_t n) {
    return CValeurVM::DepuisNatif(ETypeVM::Naturel64, n);
}

TEST(PivotProgress, TheKeysPlaceInItsRangeIsThePercentage) {
    // The distance between these two is 2^64 - 1, which no int64_t holds, so the place of a key
    // between them cannot come from a plain signed subtraction.
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min(), kMax = std::numeric_limits<int64_t>::max();
    constexpr double kInfini = std::numeric_limits<double>::infinity();
    // The percentage is the key's distance from the smaller end over the width of the range: -125
    // in -200 to -100 is 75 of 100. Reversed ends count the same way, so 12 between 20 and 10
    // gives 20 and not 80. A range of one key has no width and gives 0. The date-times go by their
    // days: 3 of 10 is 30, while the hours, 71 of 241, would give 29.
    const struct {
        const char* what;
        CValeurVM min, max, key;
        ETypeRubrique type;
        int32_t expected;
    } cases[] = {
        {"integers", CValeurVM::Entier(10), CValeurVM::Entier(20), CValeurVM::Entier(15), ETypeRubrique::Entier, 50},
        {"negative", CValeurVM::Entier(-200), CValeurVM::Entier(-100), CValeurVM::Entier(-125), ETypeRubrique::Entier,
         75},
        {"reversed", CValeurVM::Entier(20), CValeurVM::Entier(10), CValeurVM::Entier(12), ETypeRubrique::Entier, 20},
        {"a single key", CValeurVM::Entier(7), CValeurVM::Entier(7), CValeurVM::Entier(7), ETypeRubrique::Entier, 0},
        {"the widest range", CValeurVM::Entier64(kMin), CValeurVM::Entier64(kMax), CValeurVM::Entier64(0),
         ETypeRubrique::Entier, 50},
        {"naturals past 63 bits", natural64(0), natural64(std::numeric_limits<uint64_t>::max()),
         natural64(uint64_t{1} << 63), ETypeRubrique::Entier, 50},
        {"reals", CValeurVM::Reel(-1.5), CValeurVM::Reel(2.5), CValeurVM::Reel(1.5), ETypeRubrique::Reel, 75},
        // Reals further apart than a double holds, and an infinite end, which tells nothing of the key's place.
        {"reals past half the doubles", CValeurVM::Reel(-1e308), CValeurVM::Reel(1e308), CValeurVM::Reel(5e307),
         ETypeRubrique::Reel, 75},
        {"an infinite end", CValeurVM::Reel(-kInfini), CValeurVM::Reel(1), CValeurVM::Reel(0), ETypeRubrique::Reel, 0},
        {"an infinite key", CValeurVM::Reel(0), CValeurVM::Reel(kInfini), CValeurVM::Reel(kInfini), ETypeRubrique::Reel,
         0},
        {"a key that is no number", CValeurVM::Reel(0), CValeurVM::Reel(1), CValeurVM::Reel(std::nan("")),
         ETypeRubrique::Reel, 0},
        {"decimals", decimal(-1'500'000), decimal(2'500'000), decimal(1'500'000), ETypeRubrique::Reel, 75},
        {"texts", CValeurVM::Texte(u"a"), CValeurVM::Texte(u"c"), CValeurVM::Texte(u"b"), ETypeRubrique::Texte, 50},
        {"texts that are dates", CValeurVM::Texte(u"20240101"), CValeurVM::Texte(u"20240111"),
         CValeurVM::Texte(u"20240104"), ETypeRubrique::Texte, 30},
        {"dates", dateTime(2024, 1, 1), dateTime(2024, 1, 11), dateTime(2024, 1, 4), ETypeRubrique::Date, 30},
        {"date-times", dateTime(2024, 1, 1, 1), dateTime(2024, 1, 11, 2), dateTime(2024, 1, 4, 0),
         ETypeRubrique::DateHeure, 30},
    };
    for (const auto& c : cases) {
        // The clock is fixed before the progress is built, so the time between reports is only
        // what the test adds.
        CHorlogeFixee clock{{.annee = 2024, .mois = 3, .jour = 5}};
        KeyedReader reader(c.min, c.max, c.type);
        Reports reports;
        CSuiviProgressionTCD progress(reader, &reports);
        reader.cle = c.key;
        // Reports come at least a tenth of a second apart; a whole second makes the first one due.
        clock.Avance(1000);
        CXError error;
        ASSERT_TRUE(progress.bContinue(1, error)) << c.what;
        // A list of exactly one value: the single call must report once, with the key's
        // percentage. The one row passed to it has no part in that figure.
        EXPECT_EQ(reports.seen, std::vector<int32_t>{c.expected}) << c.what;
    }
}

// Out of key order the percentage creeps on with the rows read; either way it never falls back, reports at most ten
// times a second, and stops short of 100 until the end.
TEST(PivotProgress, ThePercentageFollowsTheRowsAndNeverFallsBack) {
    // Below ten thousand rows each full thousand is one percent, cut and not rounded, so 9999
    // gives 9; fewer than a thousand still give 1. Beyond that the gain shrinks: ten thousand more
    // rows lift 10 to 54, the next eighty thousand only to 90. After 90, the 5000 rows that alone
    // would give 5 report 90 again.
    const struct {
        const char* what;
        std::vector<int64_t> rows;
        std::vector<int32_t> expected;
    } cases[] = {
        {"a first thousand", {1, 999}, {1, 1}},
        {"up to ten thousand", {1000, 5000, 9999}, {1, 5, 9}},
        {"from ten thousand on", {10'000, 20'000, 100'000}, {10, 54, 90}},
        {"never 100", {1'000'000'000}, {99}},
        {"never back", {100'000, 5000}, {90, 90}},
    };
    for (const auto& c : cases) {
        CHorlogeFixee clock{{.annee = 2024, .mois = 3, .jour = 5}};
        KeyedReader reader;
        // Makes the row count decide, since this reader has neither a range nor a key.
        reader.parCle = false;
        Reports reports;
        CSuiviProgressionTCD progress(reader, &reports);
        CXError error;
        for (const int64_t rows : c.rows) {
            // 100 ms after the last report, or after the start, the next one is due.
            clock.Avance(100);
            ASSERT_TRUE(progress.bContinue(rows, error)) << c.what;
            // 99 ms is one too few: the call must still return true but report nothing. After 9999
            // rows, the 10,000 passed here would otherwise add a 10 to the expected 1, 5, 9.
            clock.Avance(99);
            ASSERT_TRUE(progress.bContinue(rows + 1, error)) << c.what << ": too soon to tell";
        }
        EXPECT_EQ(reports.seen, c.expected) << c.what;
    }

    // In key order too: a key past the largest stops short of 100, and an earlier one takes nothing back.
    CHorlogeFixee clock{{.annee = 2024, .mois = 3, .jour = 5}};
    KeyedReader reader(CValeurVM::Entier(0), CValeurVM::Entier(10), ETypeRubrique::Entier);
    Reports reports;
    CSuiviProgressionTCD progress(reader, &reports);
    CXError error;
    // In a range from 0 to 10, key 5 gives 50, key 30 would give 300 and is held at 99, and key 2
    // would give 20 but stays at 99.
    for (const int32_t key : {5, 30, 2}) {
        reader.cle = CValeurVM::Entier(key);
        clock.Avance(100);
        // The row count stays at 1, so any change in the percentage comes from the key.
        ASSERT_TRUE(progress.bContinue(1, error));
    }
    EXPECT_EQ(reports.seen, (std::vector<int32_t>{50, 99, 99}));
}

}  // namespace
}  // namespace zo::test
