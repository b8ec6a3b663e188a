// tests/runtime/containers/hash_table_test.cpp: hash tables.
#include "runtime/containers/hash_table.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>

#include "runtime/containers/text_tables.h"

namespace zo {
namespace {

// Runs the hash tables against standard containers and literal results. The first test applies
// 20000 random steps from a fixed seed to a table with repeated keys, and mirrors each step in a
// map of value lists and in a list of places, so that look-ups and walks can both be compared. The
// later tests cover removal during a walk, use after emptying, and whether letter case counts in
// the text tables.
TEST(HashTable, KeepsEqualKeysNewestFirstThroughRemovalsAndGrowth) {
    std::mt19937 random(3);
    CTableHachageEntier<int> table;
    std::map<uint32_t, std::vector<int>> model;
    // The walk's order: each entry in the place that it took, a new one in the place last freed.
    std::vector<std::optional<std::pair<uint32_t, int>>> places;
    std::vector<size_t> freed;
    const auto walked = [&] {
        std::vector<std::pair<uint32_t, int>> entries;
        for (const auto& [key, value] : table) entries.emplace_back(key, value);
        return entries;
    };
    const auto expected = [&] {
        std::vector<std::pair<uint32_t, int>> entries;
        for (const auto& place : places)
            if (place) entries.push_back(*place);
        return entries;
    };
    for (int step = 0; step < 20000; ++step) {
        const uint32_t key = random() % 1500;
        std::vector<int>& values = model[key];
        if (random() % 3 != 0) {
            // The step number serves as the value, so no key and value pair occurs twice and the
            // search for a victim's place below has a single answer.
            table.pAjoute(key, step);
            values.insert(values.begin(), step);
            if (freed.empty()) {
                places.emplace_back(std::pair(key, step));
            } else {
                places[freed.back()] = std::pair(key, step);
                freed.pop_back();
            }
        } else if (values.empty()) {
            ASSERT_FALSE(table.bSupprime(key));
        } else {
            const auto victim = values.begin() + random() % values.size();
            ASSERT_TRUE(table.bSupprimePaire(key, *victim));
            const auto place = std::ranges::find(places, std::optional(std::pair(key, *victim)));
            // The place is emptied and not erased, because the indexes in freed must stay valid.
            // The victim leaves values only after this, as the search still reads through its
            // iterator.
            place->reset();
            freed.push_back(place - places.begin());
            values.erase(victim);
        }
        ASSERT_EQ(table.ValeursDe(key), values);
        if (step % 1000 == 0) {
            ASSERT_EQ(walked(), expected()) << "at step " << step;
            ASSERT_EQ(table.size(), places.size() - freed.size());
        }
    }
    // The last step, 19999, is no multiple of 1000, so the final state has yet to be compared.
    EXPECT_EQ(walked(), expected());
}

TEST(HashTable, WalksInInsertionOrderAndAllowsRemovalMeanwhile) {
    CTableHachage64<> set;
    const std::vector<uint64_t> keys{1ull << 40, 7, 0, 99, 3, 1ull << 63, 12, 11, 10};
    for (const uint64_t key : keys) *set.pclTrouveOuAjoute(key) = true;
    // Asking again for a key that is present must neither add a second entry nor move the first,
    // or seen would differ from keys.
    set.pclTrouveOuAjoute(7);
    std::vector<uint64_t> seen;
    for (const auto& [key, value] : set) {
        seen.push_back(key);
        // The entry under the iterator goes away here, and the walk must still reach the next one.
        set.bSupprime(key);
    }
    EXPECT_EQ(seen, keys);
    EXPECT_TRUE(set.empty());

    // Emptied, it finds none of the keys that it had, and takes new ones as a new table does.
    for (const uint64_t key : keys) set.pAjoute(key);
    set.Vide();
    EXPECT_FALSE(set.bContient(7));
    set.pAjoute(12);
    EXPECT_TRUE(set.bContient(12));
    EXPECT_FALSE(set.bContient(7));
    EXPECT_EQ(set.size(), 1u);
}

TEST(TextTables, IgnoreCaseOnlyWhereTheySaySo) {
    CEnsembleChaines styles;
    styles.pAjoute(u"Été", 1);
    styles.pAjoute(u"éTÉ", 2);
    uint32_t level = 0;
    EXPECT_TRUE(styles.bCherche(u"ÉTÉ", level));
    EXPECT_EQ(level, 2u);
    // Case is ignored but accents count, so "ete" is another text than "Été".
    EXPECT_FALSE(styles.bContient(u"ete"));

    CTableHachageChaines parameters;
    *parameters.pclTrouveOuAjoute("tzid") = "Europe/Paris";
    EXPECT_TRUE(*parameters.pclTrouveOuAjoute("TZID") == "Europe/Paris");

    CTableHachageChaineValeur switches;
    switches.pAjoute(u"o", u"1-3");
    EXPECT_TRUE(switches.bContient(u"o"));
    EXPECT_FALSE(switches.bContient(u"O"));
}

}  // namespace
}  // namespace zo
