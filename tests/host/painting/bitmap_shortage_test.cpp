// tests/host/painting/bitmap_shortage_test.cpp: bitmaps that cairo has no memory for, which the program makes happen
// with versions of its own of two of cairo's calls.
#include <cairo.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string_view>
#include <utility>

#include "abi/painting/brush.h"
#include "abi/painting/image_object.h"
#include "host/services/painting/drawing_component.h"
#include "runtime/errors/error.h"
#include "runtime/text/encoding.h"
#include "runtime/text/host_string.h"

namespace zo {
namespace {

thread_local bool bitmapsShort = false;
thread_local cairo_surface_t* refused = nullptr;
thread_local bool canvasesShort = false;
/// While not 0, so do the canvases that draw on a bitmap of that width.
thread_local int shortCanvasWidth = 0;

template <class Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

/// While it lives, the bitmaps that cairo makes on this thread tell that it found no memory for their pixels.
struct BitmapShortage {
    BitmapShortage() { bitmapsShort = true; }
    ~BitmapShortage() {
        bitmapsShort = false;
        refused = nullptr;
    }
};

}  // namespace
}  // namespace zo

// The program's own calls reach these first; any other surface is cairo's.
extern "C" [[gnu::visibility("default")]] cairo_surface_t* cairo_image_surface_create(cairo_format_t format, int width,
                                                                                      int height) {
    using Create = cairo_surface_t* (*)(cairo_format_t, int, int);
    static const auto create = zo::next<Create>("cairo_image_surface_create");
    cairo_surface_t* surface = create(format, width, height);
    if (zo::bitmapsShort) zo::refused = surface;
    return surface;
}

extern "C" [[gnu::visibility("default")]] cairo_status_t cairo_surface_status(cairo_surface_t* surface) {
    using Status = cairo_status_t (*)(cairo_surface_t*);
    static const auto status = zo::next<Status>("cairo_surface_status");
    return surface && surface == zo::refused ? CAIRO_STATUS_NO_MEMORY : status(surface);
}

// While `canvasesShort` holds, every canvas (or each of `shortCanvasWidth`) tells that cairo found no memory for what
// was last drawn on it.
extern "C" [[gnu::visibility("default")]] cairo_status_t cairo_status(cairo_t* canvas) {
    using Status = cairo_status_t (*)(cairo_t*);
    static const auto status = zo::next<Status>("cairo_status");
    cairo_surface_t* target = cairo_get_target(canvas);
    const bool shortBitmap = zo::shortCanvasWidth != 0 && cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE &&
                             cairo_image_surface_get_width(target) == zo::shortCanvasWidth;
    return zo::canvasesShort || shortBitmap ? CAIRO_STATUS_NO_MEMORY : status(canvas);
}

namespace zo {
namespace {

// A bitmap that cairo finds no memory for is a shortage, and no picture that cannot be read or drawn, nor a size that
// is refused: each operation tells it in its error, and throws nothing back into the library. Once memory is back,
// each works.
TEST(Bitmaps, ThatCairoRunsShortForAreAShortage) {
    const Ref<IMainPnt> drawing = host::newDrawingComponent();
    constexpr std::string_view kSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'/>";
    const Ref<IImagePNT> vector = drawing->vpiCreeImage(nullptr, nullptr);
    ASSERT_TRUE(vector->vbChargeMemoire(EnOctets(kSvg), nullptr));
    CXBuffer png;
    ASSERT_TRUE(vector->vbEncode({}, png, nullptr));
    // Made with memory to spare: what was drawn on it takes a bitmap of its own.
    const Ref<IPeripheriqueDessin> device = drawing->vpiCreePeripherique({8, 4}, EGenrePeripherique::Image, 0, nullptr);
    ASSERT_TRUE(device);

    const std::pair<const char*, std::function<bool(CXError&)>> works[] = {
        {"read", [&](CXError& error) { return drawing->vpiCreeImage(nullptr, &error)->vbChargeMemoire(png, &error); }},
        {"rasterised",
         [&](CXError& error) {
             return vector->vpiRasterise({8, 4}, &error) != nullptr;
         }},
        {"a device",
         [&](CXError& error) {
             return drawing->vpiCreePeripherique({8, 4}, EGenrePeripherique::Image, 0, &error) != nullptr;
         }},
        {"a device's picture", [&](CXError& error) { return device->vpiGetImage(&error) != nullptr; }},
    };
    {
        const BitmapShortage shortage;
        for (const auto& [what, work] : works) {
            CXError error;
            bool done = true;
            EXPECT_NO_THROW(done = work(error)) << what;
            EXPECT_FALSE(done) << what;
            EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante) << what;
        }
    }
    for (const auto& [what, work] : works) {
        CXError error;
        EXPECT_TRUE(work(error)) << what << " once memory is back";
    }
}

// What cairo finds no memory to draw is missing from the picture: the device tells a shortage when its picture is
// taken, then and later, never a picture as if it were whole. Another device is not touched.
TEST(Bitmaps, ThatLostADrawingToCairosShortageAreAShortage) {
    const Ref<IMainPnt> drawing = host::newDrawingComponent();
    const auto device = [&] { return drawing->vpiCreePeripherique({8, 4}, EGenrePeripherique::Image, 0, nullptr); };
    const Ref<IPeripheriqueDessin> lost = device(), other = device();
    const Ref<IPeintre> painter = lost->vpiCreePeintre(), otherPainter = other->vpiCreePeintre();
    canvasesShort = true;
    painter->vRemplitRectangle(CBrosse(kCouleurNoire), nullptr, {0, 0, 4, 4});
    canvasesShort = false;
    otherPainter->vRemplitRectangle(CBrosse(kCouleurNoire), nullptr, {0, 0, 4, 4});
    for (const char* when : {"at once", "later"}) {
        CXError error;
        EXPECT_EQ(lost->vpiGetImage(&error), nullptr) << when;
        EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante) << when;
    }
    CXError error;
    EXPECT_NE(other->vpiGetImage(&error), nullptr);
    EXPECT_FALSE(error.bEnErreur());
}

// A painter's canvas, what a picture draws on a canvas of its own, to be read, rasterised, encoded or traced, and the
// tile of a hatched brush, are a shortage when cairo finds no memory for them: never a picture that cannot be read, nor
// one that lacks what was lost as if it were whole. Once memory is back, each works.
TEST(Bitmaps, WhatCairoRunsShortForOnACanvasOfItsOwnIsAShortage) {
    const Ref<IMainPnt> drawing = host::newDrawingComponent();
    constexpr std::string_view kSvg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'><rect width='5' height='5' fill='red'/></svg>";
    const Ref<IImagePNT> vector = drawing->vpiCreeImage(nullptr, nullptr);
    ASSERT_TRUE(vector->vbChargeMemoire(EnOctets(kSvg), nullptr));
    const auto hatched = [&](CXError& error) {
        const Ref<IPeripheriqueDessin> device =
            drawing->vpiCreePeripherique({16, 16}, EGenrePeripherique::Image, 0, nullptr);
        CBrosse brush(kCouleurNoire);
        brush.genre = EGenreBrosse::Hachuree;
        brush.hachure = EHachure::Croix;
        device->vpiCreePeintre()->vRemplitRectangle(brush, nullptr, {0, 0, 16, 16});
        return device->vpiGetImage(&error) != nullptr;
    };

    const struct {
        const char* what;
        bool allShort;  ///< Else only the canvases on bitmaps as wide as a hatch's tile.
        std::function<bool(CXError&)> work;
    } works[] = {
        {"read", true,
         [&](CXError& error) {
             return drawing->vpiCreeImage(nullptr, &error)->vbChargeMemoire(EnOctets(kSvg), &error);
         }},
        {"rasterised", true,
         [&](CXError& error) {
             return vector->vpiRasterise({8, 4}, &error) != nullptr;
         }},
        {"encoded", true,
         [&](CXError& error) {
             CXBuffer bytes;
             return vector->vbEncode({}, bytes, &error);
         }},
        {"traced", true, [&](CXError& error) { return vector->vpiGetImageVectorielle(&error) != nullptr; }},
        {"a painter", true,
         [&](CXError& error) {
             return drawing->vpiCreeSurfaceVectorielle({0, 0, 8, 4}, &error) != nullptr;
         }},
        {"filled with a hatch", false, hatched},
    };
    for (const auto& [what, allShort, work] : works) {
        CXError error;
        bool done = true;
        canvasesShort = allShort;
        shortCanvasWidth = allShort ? 0 : 8;
        EXPECT_NO_THROW(done = work(error)) << what;
        canvasesShort = false;
        shortCanvasWidth = 0;
        EXPECT_FALSE(done) << what;
        EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante) << what;
        CXError later;
        EXPECT_TRUE(work(later)) << what << " once memory is back";
    }
}

}  // namespace
}  // namespace zo
