// tests/memory/value_notices_test.cpp: a change to a colour, a line or a frame is heard by every listener even when
// memory has run out.
#include <gtest/gtest.h>

#include "abi/drawing_values.h"
#include "abi/model_types.h"
#include "host/vm/machine.h"
#include "runtime/values/listened_value.h"
#include "tests/memory/heap.h"

namespace zo::host {
namespace {

TEST(ValueNotices, NeedNoMemory) {
    const auto colour = piModeleDe<ICouleurVM>(machine().pclCreeObjetEtranger(kDescripteurCouleur, nullptr).get());
    ASSERT_TRUE(colour);
    int heard[3] = {};
    CVeilleValeur<ICouleurVM> first([&](ICouleurVM&) { ++heard[0]; }), second([&](ICouleurVM&) { ++heard[1]; }),
        third([&](ICouleurVM&) { ++heard[2]; });
    for (auto* watch : {&first, &second, &third}) watch->Ecoute(*colour);
    bool threw = false;
    {
        const test::MemoryShortage shortage(0);
        try {
            colour->vSetCouleur(0x123456, 255);
        } catch (...) {
            threw = true;
        }
    }
    EXPECT_FALSE(threw);
    EXPECT_EQ(colour->vnGetCouleur(), 0x123456u);
    EXPECT_EQ(std::vector(std::begin(heard), std::end(heard)), std::vector({1, 1, 1}));
}

}  // namespace
}  // namespace zo::host
