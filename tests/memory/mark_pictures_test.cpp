// tests/memory/mark_pictures_test.cpp: the layout's cache of pictures, when memory runs out for a new one.
#include <gtest/gtest.h>

#include "document/visitors/mark_cache.h"
#include "graphics/painting/painter_access.h"
#include "tests/memory/old_or_new.h"
#include "tests/support/svg_value.h"

namespace zo::test {
namespace {

/// A full cache lets its oldest picture go only once the new one is kept. It is filled past full by ever more
/// pictures, so that in some of the runs the new one's place needs memory of its own.
TEST(MarkPictures, AFullCacheKeepsItsOldestUntilTheNewOneIsKept) {
    const auto painter = piCreePeintreMesure();
    for (size_t past = 0; past < 48; ++past) {
        SCOPED_TRACE(past);
        Ref<CCacheGlyphesMarques> cache;
        Ref<IImagePNT> oldest;
        Ref<IImagePNT> newest;
        checkAfterEachFailure(
            [&] {
                cache = Cree<CCacheGlyphesMarques>();
                for (size_t width = 1; width <= CCacheGlyphesMarques::kImagesMax + past; ++width)
                    cache->pclGetImageCache(*painter, SvgValue(width));
                oldest = cache->pclGetImageCache(*painter, SvgValue(past + 1));
                newest = nullptr;
            },
            [&] { newest = cache->pclGetImageCache(*painter, SvgValue(99)); },
            [&] {
                ASSERT_TRUE(oldest);
                // A picture that the cache still holds is given back as it was; one that it let go is decoded anew.
                EXPECT_EQ(cache->pclGetImageCache(*painter, SvgValue(past + 1)) == oldest, !newest)
                    << (newest ? "the oldest stayed beside the new one"
                               : "the oldest went for a picture that was not kept");
            });
    }
}

}  // namespace
}  // namespace zo::test
