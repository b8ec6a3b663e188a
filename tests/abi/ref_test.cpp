// tests/abi/ref_test.cpp: reference counting.
#include "abi/ref.h"

#include <gtest/gtest.h>

namespace zo {
namespace {

// Checks intrusive reference counting by having each Counted add one to a caller's counter as it
// dies, so that a test sees when the last reference went.
struct IFirst : IObjetRefCompte {};
struct ISecond : IObjetRefCompte {};

struct Counted : CAvecInterfaces<CObjetRefCompte<IFirst>, ISecond> {
    explicit Counted(int& deaths) : deaths(deaths) {}
    ~Counted() override { ++deaths; }
    int& deaths;
    Ref<Counted> next;
};

TEST(Ref, AllInterfacesShareOneCount) {
    int deaths = 0;
    Ref<IFirst> first = Cree<Counted>(deaths);
    Ref<ISecond> second = RefVers<ISecond>(first);
    first = nullptr;
    EXPECT_EQ(deaths, 0);
    second = nullptr;
    EXPECT_EQ(deaths, 1);
}

TEST(Ref, SurvivesAssignmentFromWhatItOwns) {
    int deaths = 0;
    auto head = Cree<Counted>(deaths);
    head->next = Cree<Counted>(deaths);
    // The old head holds the other reference to the new one, which must therefore be taken before
    // the old head is released.
    head = head->next;
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(head->bEstPartage());
}

TEST(Ref, NeverDeletesAnObjectOnTheStack) {
    int deaths = 0;
    Counted local(deaths);
    EXPECT_TRUE(Ref(&local)->bEstPartage());
    EXPECT_EQ(deaths, 0);
}

}  // namespace
}  // namespace zo
