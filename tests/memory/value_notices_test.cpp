// tests/memory/value_notices_test.cpp: a change to a colour, a line or a frame is heard by every listener even when
// memory has run out, and a listener of the library lets no exception reach the host that tells it.
#include <gtest/gtest.h>

#include "abi/drawing_values.h"
#include "abi/model_types.h"
#include "document/objects/document_vm.h"
#include "host/vm/machine.h"
#include "runtime/values/listened_value.h"
#include "tests/document/support/document_fixture.h"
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

TEST(ValueNotices, OfTheDocumentsBackgroundReachTheHostAsAnError) {
    std::optional<test::Document> doc;
    Ref<CDocumentVM> object;
    Ref<ICouleurVM> colour;
    uint32_t before = 0;
    const size_t refused = test::failEachHostCallInTurn(
        [&] {
            doc.emplace("<p>{x}</p>");
            object = Cree<CDocumentVM>(Ref<CDocument>(doc->get()));
            CXError error;
            const Ref<IElementVM> made = object->pclGetCouleurFond({&machine(), error});
            colour = piModeleDe<ICouleurVM>(made.get());
            ASSERT_TRUE(colour);
            before = colour->vnGetCouleur();
        },
        [&] { colour->vSetCouleur(0x445566, 255); },
        [&](size_t allowed, bool escaped) {
            EXPECT_FALSE(escaped) << allowed;
            const uint32_t held = (*doc)->pclGetPaquet()->nGetCouleurFond();
            EXPECT_EQ(held, (*doc)->Annulation().nGetNbAnnulations() == 1 ? 0x445566u : before) << allowed;
            EXPECT_EQ(colour->vnGetCouleur(), held) << allowed;
        });
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace zo::host
