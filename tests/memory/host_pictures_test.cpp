// tests/memory/host_pictures_test.cpp: the outlines of the host's vector pictures, read back when memory runs out.
#include <cairo-svg.h>
#include <dlfcn.h>
#include <glib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <optional>

#include <string>
#include <utility>

#include "abi/painting/image_object.h"
#include "diagram/drawing/path_recorder.h"
#include "diagram/model/group.h"
#include "graphics/painting/painter_access.h"
#include "runtime/errors/error.h"
#include "runtime/text/encoding.h"
#include "tests/memory/heap.h"
#include "tests/support/recording_painter.h"

namespace {

/// The pictures that cairo writes as SVG for this program and has not yet let go.
std::atomic<int> documents;
const cairo_user_data_key_t kCounted{};

}  // namespace

/// Stands before cairo's own, to count what it makes.
extern "C" cairo_surface_t* cairo_svg_surface_create_for_stream(cairo_write_func_t write, void* closure, double width,
                                                                double height) {
    using Make = cairo_surface_t* (*)(cairo_write_func_t, void*, double, double);
    static const auto made = reinterpret_cast<Make>(dlsym(RTLD_NEXT, "cairo_svg_surface_create_for_stream"));
    cairo_surface_t* surface = made(write, closure, width, height);
    if (cairo_surface_set_user_data(surface, &kCounted, &documents, [](void*) { --documents; }) == CAIRO_STATUS_SUCCESS)
        ++documents;
    return surface;
}

namespace zo::test {
namespace {

/// How many times GLib was asked to do what it must not, such as free a parser that is still parsing.
int misuses = 0;

// A shortage while the outlines are written and read leaves nothing of the writer or the reader behind, tells GLib of
// no misuse, and reaches the library as a shortage told, never as an exception.
TEST(HostPictures, OutlinesReadShortOfMemoryLeaveNoReaderBehind) {
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
        "<g transform='translate(10)'><rect width='5' height='5' fill='red' stroke='blue'/></g>"
        "<circle cx='3' cy='6' r='2' fill='blue'/></svg>";
    const Ref<IImagePNT> picture = piCreeImage();
    ASSERT_TRUE(picture->vbChargeMemoire(EnOctets(svg), nullptr));
    // What the outlines draw: the rectangle's fill and stroke, and the circle.
    const auto drawn = [](IImageVectorielle& outlines) {
        RecordingPainter painter;
        outlines.vDessine(painter, CStyleImage(kImageHomothetique), {0, 0, 100, 100}, nullptr);
        return painter.sequence();
    };
    ASSERT_EQ(drawn(*picture->vpiGetImageVectorielle(nullptr)), "path path path");
    ASSERT_EQ(documents, 0);

    const guint handler = g_log_set_handler(
        "GLib", GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING),
        [](const gchar*, GLogLevelFlags, const gchar*, gpointer) { ++misuses; }, nullptr);
    Ref<IImageVectorielle> outlines;
    std::optional<CXError> error;
    bool escaped = false;
    const auto work = [&] {
        error.emplace();
        try {
            outlines = picture->vpiGetImageVectorielle(&*error);
        } catch (...) {
            escaped = true;
        }
    };
    // None is a shortage, told as one: the picture has figures.
    const auto check = [&](size_t allowed) {
        EXPECT_FALSE(std::exchange(escaped, false)) << "an exception came out, " << allowed << " allowed";
        if (outlines) {
            EXPECT_EQ(drawn(*outlines), "path path path") << allowed;
        } else {
            EXPECT_EQ(error->eGetCode(), EErreur::MemoireInsuffisante) << allowed;
        }
        outlines = nullptr;
        EXPECT_EQ(std::exchange(misuses, 0), 0) << allowed;
        EXPECT_EQ(documents, 0) << allowed;
    };
    // Memory that runs out for good, and one allocation refused alone, after which the work goes on.
    EXPECT_GT(failEachAllocationInTurn([] {}, work, check), 0u);
    EXPECT_GT(failOneAllocationInTurn([] {}, work, check), 0u);
    g_log_remove_handler("GLib", handler);
}

// Outlines played on the library's recorder when memory runs out, the host's or the recorder's own: no exception comes
// out of the host's code, a shortage of the host's is told, and the recorder's is told once the host has returned.
// What is not told as a shortage comes out whole.
TEST(HostPictures, OutlinesPlayedShortOfMemoryTellItAndThrowNothing) {
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
        "<rect width='5' height='5' fill='red' stroke='blue'/><circle cx='13' cy='6' r='2' fill='blue'/></svg>";
    const Ref<IImagePNT> picture = piCreeImage();
    ASSERT_TRUE(picture->vbChargeMemoire(EnOctets(svg), nullptr));
    const Ref<IImageVectorielle> outlines = picture->vpiGetImageVectorielle(nullptr);
    ASSERT_TRUE(outlines);
    const CStyleImage style(kImageHomothetique);
    // The number of shapes that the recorder makes, with memory to spare: the rectangle's fill and line are one.
    const auto shapesOf = [](CDiagForme& assembled) {
        const CDiagGroupe* group = assembled.vpclCommeGroupe();
        return group ? group->Enfants().size() : size_t{1};
    };
    size_t whole = 0;
    {
        CPeintreEnregistreur recorder;
        outlines->vDessine(recorder, style, recorder.Surface(), nullptr);
        whole = shapesOf(*recorder.pclAssembleFormes());
    }
    ASSERT_EQ(whole, 2u);

    std::optional<CPeintreEnregistreur> recorder;
    std::optional<CXError> error;
    size_t toldByTheHost = 0;
    const auto prepare = [&] {
        recorder.emplace();
        error.emplace();
    };
    const auto play = [&] { outlines->vDessine(*recorder, style, recorder->Surface(), &*error); };
    const auto check = [&](size_t allowed, bool escaped) {
        EXPECT_FALSE(escaped) << "an exception came out of the host's code, " << allowed << " allowed";
        if (error->bEnErreur()) {
            EXPECT_EQ(error->eGetCode(), EErreur::MemoireInsuffisante) << allowed;
            ++toldByTheHost;
            return;
        }
        try {
            const Ref<CDiagForme> assembled = recorder->pclAssembleFormes();
            ASSERT_TRUE(assembled) << allowed;
            EXPECT_EQ(shapesOf(*assembled), whole) << allowed;
        } catch (const std::bad_alloc&) {
            // The recorder's own shortage, which the import throws.
        }
    };
    EXPECT_GT(failEachHostCallInTurn(prepare, play, check), 0u);
    EXPECT_GT(toldByTheHost, 0u);
    recorder.reset();
}

}  // namespace
}  // namespace zo::test
