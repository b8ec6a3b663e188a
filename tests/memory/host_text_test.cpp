// tests/memory/host_text_test.cpp: the host's text laid out when memory runs out.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <pango/pango-layout.h>

#include <atomic>

#include "graphics/fonts/font_descriptor.h"
#include "graphics/painting/painter_access.h"
#include "tests/memory/heap.h"

namespace {

/// The layouts that pango made for this program and has not yet let go.
std::atomic<int> layouts;

}  // namespace

/// Stands before pango's own, to count what it makes.
extern "C" PangoLayout* pango_layout_new(PangoContext* context) {
    static const auto made = reinterpret_cast<PangoLayout* (*)(PangoContext*)>(dlsym(RTLD_NEXT, "pango_layout_new"));
    PangoLayout* layout = made(context);
    ++layouts;
    g_object_weak_ref(
        G_OBJECT(layout), [](gpointer, GObject*) { --layouts; }, nullptr);
    return layout;
}

namespace zo::test {
namespace {

// A layout that is refused memory half-way keeps none of what it had made.
TEST(HostText, ALayoutThatRunsOutOfMemoryLeavesNothingBehind) {
    const Ref<IPeintre> painter = piCreePeintreMesure();
    const Ref<IPolice> font = painter->vpclCreePolice();
    DecritPolice(*font, {.nom = u"Arial", .taille = 12});
    const CFormatTexte format;
    const auto layOut = [&] {
        return painter->vpiAgenceTexte(u"words long enough to be laid out", *font, &format, nullptr, 0);
    };
    Ref<IAgencementTexte> laidOut = layOut();
    ASSERT_TRUE(laidOut);
    ASSERT_EQ(layouts, 1);
    laidOut = nullptr;

    const size_t refused = failEachAllocationInTurn([&] { laidOut = layOut(); },
                                                    [&] {
                                                        laidOut = nullptr;
                                                        EXPECT_EQ(layouts, 0);
                                                    });
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace zo::test
