// tests/runtime/restore_list_test.cpp: restore records.
#include "runtime/restore_list.h"

#include <gtest/gtest.h>

#include <memory>

namespace zo {
namespace {

TEST(RestoreList, RestoresBackwardsOnceAndSkipsWhatIsGone) {
    struct Target : CCiblePoignee {};
    Target kept;
    auto gone = std::make_unique<Target>();
    std::string order;

    const auto inner = Cree<CListeRestauration>();
    inner->Ajoute(kept, [&](Target&) { order += '2'; });
    inner->Ajoute(*gone, [&](Target&) { order += 'x'; });
    CListeRestauration list;
    list.Ajoute([&, owned = std::make_unique<char>('1')] { order += *owned; });
    list.Ajoute(inner);
    list.Ajoute(nullptr);
    list.Ajoute([&] { order += '3'; });

    gone.reset();
    list.Restaure();
    list.Restaure();
    EXPECT_EQ(order, "321");
}

}  // namespace
}  // namespace zo
