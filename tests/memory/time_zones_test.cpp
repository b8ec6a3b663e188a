// tests/memory/time_zones_test.cpp: the rules of a time zone that memory runs short for are read again.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/clock.h"
#include "platform/time_zone.h"
#include "tests/memory/heap.h"
#include "tests/support/system_zone.h"

namespace zo::test {
namespace {

constexpr int32_t kBiaisParis = -60;

TEST(TimeZones, RulesThatMemoryRanShortForAreReadAgain) {
    const CHorlogeFixee clock({2024, 7, 0, 1});
    const SystemZone restored("Europe/Paris");
    const size_t refused = failEachAllocationInTurn(
        [] {
            setenv("TZ", "UTC", 1);
            ASSERT_EQ(FuseauHoraireCourant(), STFuseauHoraire{});
            setenv("TZ", "Europe/Paris", 1);
        },
        [] { FuseauHoraireCourant(); },
        [](size_t allowed) { EXPECT_EQ(FuseauHoraireCourant().biais, kBiaisParis) << allowed; });
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace zo::test
