// tests/runtime/time/period_test.cpp: periods and their sorted lists.
#include "runtime/time/period.h"

#include <gtest/gtest.h>

#include <vector>

namespace zo {
namespace {

TEST(Period, WithoutADateComesBackEveryDay) {
    const CPeriode mornings(u"00000000080000000", u"00000000120000000", u"");
    EXPECT_TRUE(mornings.bContient(u"20240601120000000"));
    EXPECT_FALSE(mornings.bContient(u"20240601130000000"));
    EXPECT_FALSE(mornings.bContient(u"20240601"));
    EXPECT_TRUE(mornings.bContient(u"19990101080000000"));
    EXPECT_FALSE(mornings.bContient(u"19990101075959999"));
    // Shorter than a date and an hour, it is compared whole, date and all.
    const CPeriode shortTexts(u"000000000800", u"000000001200", u"");
    EXPECT_FALSE(shortTexts.bContient(u"20240601090000000"));
    // Only both bounds without a date make a period of every day: with one dated, the texts are compared whole.
    const CPeriode halfDated(u"00000000080000000", u"20240601120000000", u"");
    EXPECT_TRUE(halfDated.bContient(u"20240601090000000"));
    EXPECT_FALSE(halfDated.bContient(u"20240602090000000"));
    EXPECT_FALSE(CPeriode(u"20240601080000000", u"00000000120000000", u"").bContient(u"20240601090000000"));
    const CPeriode once(u"20240601080000000", u"20240602120000000", u"");
    EXPECT_TRUE(once.bContient(u"20240601130000000"));
    EXPECT_FALSE(once.bContient(u"20240603090000000"));
}

// A category ignores case, and keeps its accents.
TEST(Period, ListsAreOrderedByCategoryThenStart) {
    const std::vector<CPeriode> list{
        {u"2", u"", u"b"}, {u"1", u"", u"ete"}, {u"3", u"", u"ETE"}, {u"1", u"", u"été"}, {u"1", u"", u"f"}};
    EXPECT_EQ(nIndexInsertionPeriode(list, {u"9", u"", u"a"}), 0);
    EXPECT_EQ(nIndexInsertionPeriode(list, {u"2", u"", u"Ete"}), 2);
    EXPECT_EQ(nIndexInsertionPeriode(list, {u"2", u"", u"Été"}), 4);
    EXPECT_EQ(nIndexInsertionPeriode(list, {u"0", u"", u"g"}), 5);
    EXPECT_EQ(nIndexInsertionPeriode(std::span(list).first(1), list[0]), -1);
    EXPECT_EQ(nIndexInsertionPeriode({}, list[0]), -1);
    // One equal to a record that the search meets on its way goes at that record's place.
    EXPECT_EQ(nIndexInsertionPeriode(list, list[2]), 2);
    // Between the last two records compared, a period equal to either goes before the second.
    const std::vector<CPeriode> two{{u"1", u"", u"a"}, {u"1", u"", u"c"}};
    EXPECT_EQ(nIndexInsertionPeriode(two, two[0]), 1);
    EXPECT_EQ(nIndexInsertionPeriode(two, two[1]), 1);
    EXPECT_EQ(nChercheIndexPeriode(list, u"3", u"any end", u"ete"), 2);
    EXPECT_EQ(nChercheIndexPeriode(list, u"1", u"", u"ÉTÉ"), 3);
    EXPECT_EQ(nChercheIndexPeriode(list, u"3", u"", u"été"), -1);
    EXPECT_EQ(nChercheIndexPeriode(list, u"2", u"", u"ete"), -1);
}

// Only case makes no other category: a letter of full width, a ligature, a sharp s or a character of no width does.
TEST(Period, ACategoryDiffersByAllButCase) {
    const struct {
        const char* what;
        std::u16string_view a, b;
        bool bSame;
    } cases[] = {
        {"case", u"\u00C9LISE", u"\u00E9lise", true},
        {"a final sigma", u"\u03A3\u039F\u03A3", u"\u03C3\u03BF\u03C2", true},
        {"a capital sharp s", u"STRA\u1E9EE", u"stra\u00DFe", true},
        {"a capital with its accent apart", u"E\u0301LISE", u"\u00E9lise", true},
        {"an accent", u"Elise", u"\u00C9lise", false},
        {"a letter of full width", u"\uFF25lise", u"Elise", false},
        {"a ligature", u"\uFB01le", u"file", false},
        {"a sharp s", u"Stra\u00DFe", u"Strasse", false},
        {"a character of no width", u"a\u200Bb", u"ab", false},
    };
    for (const auto& c : cases) {
        const CPeriode a(u"1", u"", c.a), b(u"1", u"", c.b);
        const int32_t order = nComparePeriodesParCategorie(a, b);
        EXPECT_EQ(order == 0, c.bSame) << c.what;
        EXPECT_EQ(nComparePeriodesParCategorie(b, a), -order) << c.what;
    }
}

}  // namespace
}  // namespace zo
