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

// After a call that memory ran short for, the next call gives the rules of the zone then set: the one that the failed
// call was asked for, or the former one again, which the C library must then read again too.
TEST(TimeZones, RulesThatMemoryRanShortForAreReadAgain) {
    const CHorlogeFixee clock({2024, 7, 0, 1});
    const SystemZone restored("Europe/Paris");
    const struct {
        const char* next;
        int32_t bias;
    } cases[] = {{"Europe/Paris", kBiaisParis}, {"UTC", 0}};
    for (const auto& c : cases) {
        const size_t refused = failEachAllocationInTurn(
            [] {
                setenv("TZ", "UTC", 1);
                ASSERT_EQ(FuseauHoraireCourant(), STFuseauHoraire{});
                setenv("TZ", "Europe/Paris", 1);
            },
            [] { FuseauHoraireCourant(); },
            [&](size_t allowed) {
                setenv("TZ", c.next, 1);
                EXPECT_EQ(FuseauHoraireCourant().biais, c.bias) << c.next << " " << allowed;
            });
        EXPECT_GT(refused, 0u) << c.next;
    }
}

}  // namespace
}  // namespace zo::test
