// tests/runtime/containers/arrays_test.cpp: arrays, sorted arrays and the sort.
#include <gmock/gmock.h>

#include <array>
#include <random>

#include "runtime/containers/bitset.h"
#include "runtime/containers/byte_buffer.h"
#include "runtime/containers/dynamic_array.h"
#include "runtime/containers/index_sort.h"
#include "runtime/containers/sorted_keys.h"
#include "runtime/containers/stack.h"

namespace zo {
namespace {

using testing::ElementsAre;

TEST(DynamicArray, ReportsItsCapacityBySteps) {
    CTableauDynamique<int> byOne(1), byTen(10);
    for (int i = 0; i < 102; ++i) byOne.Ajoute(i);
    EXPECT_EQ(byOne.nCapacite(), 121u);
    // Room asked for beyond a large array of small elements comes twenty at a time, as appending does.
    byOne.Reserve(20);
    EXPECT_EQ(byOne.nCapacite(), 141u);
    byOne.Reserve(39);
    EXPECT_EQ(byOne.nCapacite(), 141u);
    byTen.Init(7, 3);
    byTen.Reserve(5);
    EXPECT_EQ(byTen.nCapacite(), 13u);
    EXPECT_THROW(byTen.Reserve(SIZE_MAX / 2), std::length_error);
    EXPECT_THAT(byTen, ElementsAre(7, 7, 7));
    byOne.Transfere(byTen);
    EXPECT_EQ(std::tuple(byOne.size(), byTen.size(), byTen.nCapacite()), std::tuple(3u, 0u, 0u));
}

TEST(DynamicArray, ACopyHasRoomForItsElementsOnlyAndNoneOfTheSourcesRoom) {
    CTableauDynamique<int> source(10), copy(1);
    for (int i : {1, 2, 3}) source.Ajoute(i);
    for (int i = 0; i < 5; ++i) copy.Ajoute(9);
    copy.Copie(source);
    EXPECT_EQ(std::tuple(copy.size(), copy.nCapacite()), std::tuple(3u, 3u));
    copy[0] = 7;
    copy.Echange(0, 2);
    EXPECT_THAT(copy, ElementsAre(3, 2, 7));
    EXPECT_THAT(source, ElementsAre(1, 2, 3));
    EXPECT_EQ(copy.Supprime(2), 2u);
    EXPECT_EQ(copy.Supprime(0), 1u);
    EXPECT_THAT(copy, ElementsAre(2));
    copy.Copie(CTableauDynamique<int>());
    EXPECT_EQ(std::tuple(copy.size(), copy.nCapacite()), std::tuple(0u, 0u));
}

template <size_t kSize>
size_t capacityAfter(size_t appends) {
    CTableauDynamique<std::array<char, kSize>> array(1);
    for (size_t i = 0; i < appends; ++i) array.Ajoute({});
    return array.nCapacite();
}

TEST(DynamicArray, OnlySmallElementsOutgrowAStepOfOne) {
    EXPECT_EQ(capacityAfter<256>(101), 101u);
    EXPECT_EQ(capacityAfter<256>(102), 121u);
    EXPECT_EQ(capacityAfter<257>(102), 102u);
    EXPECT_EQ(capacityAfter<257>(150), 150u);
}

TEST(DynamicArray, MovesElementsBothWays) {
    CTableauDynamique<int> array;
    for (int i : {0, 1, 3, 4}) array.Ajoute(i);
    array.Insere(2, 2);
    array.Deplace(0, 3);
    EXPECT_THAT(array, ElementsAre(1, 2, 3, 0, 4));
    array.Deplace(4, 1);
    EXPECT_THAT(array, ElementsAre(1, 4, 2, 3, 0));
}

TEST(DynamicArray, CompactsToItsCountAndReleasesItsObjects) {
    CTableauDynamique<int> array(10);
    array.Ajoute(1);
    array.Ajoute(2);
    EXPECT_EQ(array.nCapacite(), 10u);
    EXPECT_EQ(array.nCompacte(), 2u);
    EXPECT_EQ(array.nCapacite(), 2u);
    array.Libere();
    EXPECT_EQ(array.nCompacte(), 0u);
    EXPECT_EQ(array.nCapacite(), 0u);

    struct Counted : CObjetRefCompte<> {
        explicit Counted(int& alive) : alive_(alive) { ++alive_; }
        ~Counted() override { --alive_; }
        int& alive_;
    };
    int alive = 0;
    CTableauDynamique<Ref<Counted>> objects;
    const Ref<Counted> kept = Cree<Counted>(alive);
    objects.Ajoute(kept);
    objects.Ajoute(nullptr);
    objects.Ajoute(Cree<Counted>(alive));
    LibereTableauObjetsRef(objects);
    EXPECT_EQ(std::tuple(objects.size(), objects.nCapacite(), alive), std::tuple(0u, 0u, 1));
    EXPECT_FALSE(kept->bEstPartage());
}

TEST(SizedArrays, NewSlotsAreZeroOrNull) {
    CTableauPaires32 pairs{{1, 2}};
    pairs.SetTaille(3);
    EXPECT_THAT(pairs, ElementsAre(STPaire{1, 2}, STPaire{}, STPaire{}));
    pairs.SetTaille(0);
    EXPECT_TRUE(pairs.empty());

    int a = 0, b = 0;
    CTableauPointeurs<int> pointers;
    EXPECT_EQ(pointers.Ajoute(&a), 0u);
    EXPECT_EQ(pointers.Ajoute(&b), 1u);
    pointers.SetTaille(3);
    EXPECT_THAT(pointers, ElementsAre(&a, &b, nullptr));
}

TEST(BitsAndBytes, ResizingKeepsOrClearsTheContents) {
    CBitset bits;
    bits.SetTaille(64);
    bits[0] = bits[63] = true;
    bits.Redimensionne(200);
    EXPECT_TRUE(bits[0] && bits[63]);
    EXPECT_EQ(std::count(bits.begin(), bits.end(), true), 2);
    bits[150] = true;
    bits.Redimensionne(90);
    EXPECT_EQ(std::tuple(bits.size(), bits[0], bits[63]), std::tuple(90u, true, true));
    bits.SetTaille(90);
    EXPECT_EQ(std::count(bits.begin(), bits.end(), true), 0);

    CTamponOctets bytes;
    bytes.CopieDepuis(std::array<uint8_t, 3>{1, 2, 3});
    bytes.SetTaille(3);
    EXPECT_THAT(bytes, ElementsAre(1, 2, 3));
    bytes.SetTaille(4);
    EXPECT_THAT(bytes, ElementsAre(0, 0, 0, 0));
}

TEST(PairArray, KeysAreUniqueAndUnsigned) {
    CTableauPaires pairs;
    EXPECT_TRUE(pairs.bInsereTrie({0x80000000, 1}) && pairs.bInsereTrie({0x7FFFFFFF, 2}));
    EXPECT_FALSE(pairs.bInsereTrie({0x80000000, 3}));
    EXPECT_THAT(pairs, ElementsAre(STPaire{0x7FFFFFFF, 2}, STPaire{0x80000000, 1}));
}

TEST(Stack, PopsTheLastPushed) {
    CPileBlocs<int> stack;
    int* bottom = stack.pEmpile(1);
    stack.pEmpile(2);
    int top = 0;
    EXPECT_TRUE(stack.bDepileVers(top));
    EXPECT_EQ(stack.pSommet(), bottom);
    EXPECT_TRUE(stack.bDepile());
    EXPECT_FALSE(stack.bDepileVers(top));
    EXPECT_EQ(top, 2);
}

TEST(ChunkedArray, BehavesAsAVector) {
    std::mt19937 random(1);
    CTableauParBlocs<int> array;
    std::vector<int> model;
    for (int i = 0; i < 3000; ++i) {
        const size_t index = random() % (model.size() + 1);
        array.Insere(i, index);
        model.insert(model.begin() + index, i);
    }
    while (!model.empty()) {
        const size_t index = random() % model.size();
        ASSERT_EQ(array.size(), model.size());
        ASSERT_EQ(array[index], model[index]);
        array.Supprime(index);
        model.erase(model.begin() + index);
    }
}

TEST(SortedKeys, OrderByColumnsAndSkipTheNullOnes) {
    const ComparateurCles compare = [](size_t, const CValeurVM& a, const CValeurVM& b) {
        return nCompareValeurCle(a, b);
    };
    const CValeurVM one = CValeurVM::Entier(1), two = CValeurVM::Entier(2);
    CValeurVM null = CValeurVM::Entier(9);
    null.SetDrapeaux(kDrapeauValeurNulle);
    using Key = std::array<const CValeurVM*, 2>;

    CTableauTrieCles keys;
    EXPECT_FALSE(keys.bCherche(Key{&one, &one}, compare));
    EXPECT_FALSE(keys.bSupprime(Key{&one, &one}, compare));
    for (const Key key : {Key{&two, &one}, Key{&one, &two}, Key{&null, &two}, Key{&one, &one}})
        keys.Insere(key, compare);
    std::vector<int> order;
    for (size_t i = 0; i < keys.size(); ++i) order.push_back(keys[i][0]->nEnEntier() * 10 + keys[i][1]->nEnEntier());
    EXPECT_THAT(order, ElementsAre(92, 11, 12, 21));

    size_t index = 0;
    EXPECT_TRUE(keys.bCherche(Key{&two, nullptr}, compare, &index));
    EXPECT_EQ(index, 3u);
    EXPECT_TRUE(keys.bSupprime(Key{&one, &two}, compare));
    EXPECT_FALSE(keys.bCherche(Key{&one, &two}, compare));

    // A copy takes the records in their order, in place of its own.
    CTableauTrieCles copy;
    copy.Insere(Key{&two, &two}, compare);
    copy.Copie(std::vector{keys[0], keys[1], keys[2]});
    order.clear();
    for (size_t i = 0; i < copy.size(); ++i) order.push_back(copy[i][0]->nEnEntier() * 10 + copy[i][1]->nEnEntier());
    EXPECT_THAT(order, ElementsAre(92, 11, 21));
    EXPECT_TRUE(copy.bCherche(Key{&two, &one}, compare, &index));
    EXPECT_EQ(index, 2u);
}

TEST(SortedKeys, AnEqualKeyGoesRightAfterTheOneThatTheSearchMeets) {
    // The second column tells the records apart, and is not compared.
    const ComparateurCles firstColumn = [](size_t column, const CValeurVM& a, const CValeurVM& b) {
        return column == 0 ? nCompareValeurCle(a, b) : 0;
    };
    const CValeurVM values[] = {CValeurVM::Entier(0), CValeurVM::Entier(1), CValeurVM::Entier(2), CValeurVM::Entier(3)};
    using Key = std::array<const CValeurVM*, 2>;
    CTableauTrieCles keys;
    for (const Key key : {Key{&values[3], &values[0]}, Key{&values[1], &values[0]}, Key{&values[2], &values[0]},
                          Key{&values[2], &values[1]}, Key{&values[1], &values[2]}, Key{&values[3], &values[3]}})
        keys.Insere(key, firstColumn);
    std::vector<int> order;
    for (size_t i = 0; i < keys.size(); ++i) order.push_back(keys[i][0]->nEnEntier() * 10 + keys[i][1]->nEnEntier());
    EXPECT_THAT(order, ElementsAre(10, 12, 20, 21, 30, 33));
}

struct Items {
    std::vector<int> values;
    std::function<int(int, int)> order = [](int a, int b) { return a - b; };
    int nCompare(size_t i, size_t j) { return order(values.at(i), values.at(j)); }
    void Echange(size_t i, size_t j) { std::swap(values.at(i), values.at(j)); }
};

TEST(IndexSort, SortsEveryShapeOfInput) {
    std::mt19937 random(2);
    const std::function<int(int)> shapes[] = {[](int i) { return i; }, [](int i) { return -i; }, [](int) { return 0; },
                                              [&](int) { return random() % 5; }, [&](int) { return random() % 9999; }};
    for (const auto& shape : shapes) {
        for (const int size : {0, 1, 7, 8, 9, 1000}) {
            Items items;
            for (int i = 0; i < size; ++i) items.values.push_back(shape(i));
            std::vector<int> expected = items.values;
            std::ranges::sort(expected);
            TrieParRappels(items, size);
            EXPECT_EQ(items.values, expected);
        }
    }
}

TEST(IndexSort, LeavesEqualItemsInAFixedOrder) {
    Items items{{0, 1, 2, 3, 4, 5, 6, 7}, [](int, int) { return 0; }};
    TrieParRappels(items, 8);
    EXPECT_THAT(items.values, ElementsAre(0, 6, 5, 4, 3, 2, 1, 7));

    // Partitioned twice, where the items equal to the pivot that lie between the two parts stay where they are.
    const struct {
        int keys;
        std::vector<int> order;
    } cases[] = {
        {1, {14, 12, 13, 15, 0, 16, 17, 18, 11, 10, 9, 1, 2, 3, 4, 5, 6, 7, 8, 19}},
        {3, {9, 12, 6, 15, 3, 18, 0, 13, 16, 10, 1, 4, 7, 19, 5, 14, 8, 2, 17, 11}},
    };
    for (const auto& c : cases) {
        Items twenty{{}, [&](int a, int b) { return a % c.keys - b % c.keys; }};
        for (int i = 0; i < 20; ++i) twenty.values.push_back(i);
        TrieParRappels(twenty, 20);
        EXPECT_EQ(twenty.values, c.order) << c.keys;
    }
}

TEST(IndexSort, StaysInBoundsUnderAnInconsistentOrder) {
    for (const int answer : {-1, 1}) {
        Items items{std::vector<int>(100), [=](int, int) { return answer; }};
        EXPECT_NO_THROW(TrieParRappels(items, 100));
    }
}

}  // namespace
}  // namespace zo
