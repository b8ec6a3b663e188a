// tests/runtime/containers/range_list_test.cpp: interval lists.
#include "runtime/containers/range_list.h"

#include <gtest/gtest.h>

namespace zo {
namespace {

using Ranges = std::vector<STIntervalle>;
// Checks lists of intervals, each given as a start and a length, where this constant as the length
// stands for a range without end. Most tests go through after(), which builds a list, applies one
// change to it and returns the ranges that result. Their tables therefore read as ranges before, a
// change, and ranges expected.
constexpr uint32_t kEnd = kLongueurJusquALaFin;

template <class Change>
Ranges after(const Ranges& before, Change change) {
    CListePlages list;
    // The starting ranges pass through Ajoute as well, which joins those that overlap, so a row
    // should start from ranges that are apart.
    for (const STIntervalle range : before) list.Ajoute(range);
    change(list);
    return {list.begin(), list.end()};
}

TEST(RangeList, TheHullCoversTwoRangesThatAreNotApart) {
    // The ranges 0 to 5 and 3 to 13 overlap and give {0, 13}. The ranges 0 to 5 and 5 to 10 only
    // touch, which counts as apart here and gives an empty hull.
    const struct {
        STIntervalle a, b, hull;
    } cases[] = {
        {{0, 5}, {3, 10}, {0, 13}}, {{3, 10}, {0, 5}, {0, 13}}, {{2, 2}, {0, 10}, {0, 10}},
        {{0, 5}, {5, 5}, {}},       {{0, 5}, {9, 1}, {}},       {{4, kEnd}, {0, 6}, {0, kEnd}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EnveloppePlages(c.a, c.b), c.hull) << c.a.debut << "+" << c.a.longueur << " " << c.b.debut;
}

TEST(RangeList, ATransferReplacesTheRangesAndEmptiesTheSource) {
    CListePlages source, target;
    source.Ajoute({0, 5});
    source.Ajoute({10, 5});
    target.Ajoute({50, 1});
    target.Transfere(source);
    EXPECT_EQ(Ranges(target.begin(), target.end()), (Ranges{{0, 5}, {10, 5}}));
    EXPECT_TRUE(source.empty());
}

TEST(RangeList, AddsAndRemoves) {
    // In the bridging row the range covers 5 to 15. Adding it joins 0 to 10 and 12 to 20 into {0,
    // 20}, removing it leaves {0, 5} and {15, 5}, and the first position in common is 5. Where
    // nothing is shared, firstCommon is -1.
    const struct {
        const char* what;
        Ranges before;
        STIntervalle range;
        Ranges added, removed;
        int32_t firstCommon;
    } cases[] = {
        {"touching", {{0, 10}}, {10, 5}, {{0, 10}, {10, 5}}, {{0, 10}}, -1},
        {"bridging", {{0, 10}, {12, 8}}, {5, 10}, {{0, 20}}, {{0, 5}, {15, 5}}, 5},
        {"inside", {{0, 10}}, {4, 2}, {{0, 10}}, {{0, 4}, {6, 4}}, 4},
        {"to the end", {{0, 2}, {5, 3}, {20, 1}}, {3, kEnd}, {{0, 2}, {3, kEnd}}, {{0, 2}}, 5},
        {"inside an endless one", {{2, kEnd}}, {4, 2}, {{2, kEnd}}, {{2, 2}, {6, kEnd}}, 4},
        {"on an empty one", {{5, 0}}, {5, 3}, {{5, 3}}, {}, 5},
        // An empty range takes out the work pending at its place, and loses none of the characters around it.
        {"empty, on an empty one", {{5, 0}, {9, 2}}, {5, 0}, {{5, 0}, {9, 2}}, {{9, 2}}, 5},
        {"empty, inside", {{0, 10}}, {5, 0}, {{0, 10}}, {{0, 5}, {5, 5}}, 5},
        {"invalid", {{0, 10}}, {0x80000000, 5}, {{0, 10}}, {{0, 10}}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(after(c.before, [&](auto& list) { list.Ajoute(c.range); }), c.added);
        EXPECT_EQ(after(c.before, [&](auto& list) { list.Retire(c.range); }), c.removed);
        after(c.before, [&](auto& list) { EXPECT_EQ(list.nChercheIntersection(c.range), c.firstCommon); });
    }
}

TEST(RangeList, FollowsAnEdit) {
    // An edit gives a place, the number of characters replaced there and the net change in length.
    // In the shorter replacement, 12 to 22 becomes two characters: the first range keeps 10 to 12
    // and takes in those two, giving {10, 4}, and the endless one now starts at 14. An insertion
    // at a start moves the range, and one at an end leaves it as it was.
    const struct {
        const char* what;
        STModification edit;
        Ranges expected;
    } cases[] = {
        {"insertion at a start", {nullptr, 10, 0, 3}, {{13, 5}, {23, kEnd}}},
        {"insertion inside", {nullptr, 12, 0, 3}, {{10, 8}, {23, kEnd}}},
        {"insertion at an end", {nullptr, 15, 0, 3}, {{10, 5}, {23, kEnd}}},
        {"removal across a start", {nullptr, 8, 4, -4}, {{8, 3}, {16, kEnd}}},
        {"removal of a whole one", {nullptr, 9, 7, -7}, {{13, kEnd}}},
        {"shorter replacement", {nullptr, 12, 10, -8}, {{10, 4}, {14, kEnd}}},
        {"removal of unstated length", {nullptr, 0, kEnd, -2}, {{8, 5}, {18, kEnd}}},
        {"unknown place", {nullptr, kPositionInconnue, 0, 3}, {{10, 5}, {20, kEnd}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(after({{10, 5}, {20, kEnd}}, [&](auto& list) { list.TransfereVers(c.edit); }), c.expected) << c.what;
}

}  // namespace
}  // namespace zo
