// tests/runtime/callbacks_test.cpp: callback lists.
#include "runtime/callbacks.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace zo {
namespace {

TEST(Callbacks, ListenersMayChangeTheListWhileTheyRun) {
    CListeRappels<char> list;
    std::string calls;
    CAbonnement first, second, late;
    first = list.Abonne([&](char event) {
        first.Resilie();
        second.Resilie();
        late = list.Abonne([&](char next) { calls += {'L', next}; });
        calls += {'1', event};
    });
    second = list.Abonne([&](char) { calls += '2'; });
    const CAbonnement third = list.Abonne([&](char event) { calls += {'3', event}; });
    list.Diffuse('a');
    list.Diffuse('b');
    EXPECT_EQ(calls, "1a3a3bLb");
}

TEST(Callbacks, ARecordHoldsItsTargetAndBelongsToOneList) {
    struct Target : CObjetRefCompte<> {
        void deleted() { ++calls; }
        int calls = 0;
    };
    const auto target = Cree<Target>();
    CListeRappels<> list, other;
    CRappelInscrit* record = pclAjouteRappelSuppression(list, target, &Target::deleted).get();
    pclAjouteRappelSuppression(list, target, &Target::deleted);
    // Without a target or a member, firing calls nothing.
    pclAjouteRappelSuppression(list, Ref<Target>(), &Target::deleted);
    pclAjouteRappelSuppression<Target>(list, target, nullptr);
    EXPECT_FALSE(other.bRetireRappelListe(record));
    list.Diffuse();
    EXPECT_TRUE(list.bRetireRappelListe(record));
    list.Diffuse();
    EXPECT_EQ(target->calls, 3);
    EXPECT_TRUE(target->bEstPartage());
    list.Vide();
    EXPECT_FALSE(target->bEstPartage());
}

TEST(Callbacks, ASubscriptionMayOutliveItsList) {
    auto list = std::make_unique<CListeRappels<>>();
    const CAbonnement subscription = list->Abonne([] {});
    EXPECT_TRUE(subscription);
    list.reset();
    EXPECT_FALSE(subscription);
}

TEST(Callbacks, ThreadsRegisterWhileOthersBroadcast) {
    CListeRappels<> list;
    std::atomic<int> calls = 0;
    const auto churn = [&] {
        for (int i = 0; i < 500; ++i) {
            const CAbonnement subscription = list.Abonne([&] { ++calls; });
            list.Diffuse();
        }
    };
    { const std::jthread a(churn), b(churn); }
    EXPECT_GE(calls, 1000);
    EXPECT_TRUE(list.bEstVide());
}

}  // namespace
}  // namespace zo
