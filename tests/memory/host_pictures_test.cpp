// tests/memory/host_pictures_test.cpp: the outlines of the host's vector pictures, read back when memory runs out.
#include <glib.h>
#include <gtest/gtest.h>

#include <string>

#include "abi/painting/image_object.h"
#include "graphics/painting/painter_access.h"
#include "runtime/text/encoding.h"
#include "tests/memory/heap.h"

namespace zo::test {
namespace {

/// How many times GLib was asked to do what it must not, such as free a parser that is still parsing.
int misuses = 0;

// A shortage while the outlines are read leaves nothing of the reader behind, and says nothing to GLib of its misuse.
TEST(HostPictures, OutlinesReadShortOfMemoryLeaveNoReaderBehind) {
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
        "<g transform='translate(10)'><rect width='5' height='5' fill='red' stroke='blue'/></g>"
        "<circle cx='3' cy='6' r='2' fill='blue'/></svg>";
    const Ref<IImagePNT> picture = piCreeImage();
    ASSERT_TRUE(picture->vbChargeMemoire(EnOctets(svg), nullptr));
    ASSERT_TRUE(picture->vpiGetImageVectorielle());

    const guint handler = g_log_set_handler(
        "GLib", GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING),
        [](const gchar*, GLogLevelFlags, const gchar*, gpointer) { ++misuses; }, nullptr);
    Ref<IImageVectorielle> outlines;
    const size_t refused = failEachAllocationInTurn([&] { outlines = picture->vpiGetImageVectorielle(); },
                                                    [&] {
                                                        outlines = nullptr;
                                                        EXPECT_EQ(misuses, 0);
                                                        misuses = 0;
                                                    });
    g_log_remove_handler("GLib", handler);
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace zo::test
