// tests/memory/mark_pictures_test.cpp: the layout's cache of pictures, when memory runs out for a new one.
#include <gtest/gtest.h>

#include <string>

#include "document/visitors/mark_cache.h"
#include "graphics/painting/painter_access.h"
#include "runtime/values/value.h"
#include "tests/memory/old_or_new.h"

namespace zo::test {
namespace {

CValeurVM picture(size_t width) {
    const std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" height="1" width=")" + std::to_string(width) + "\"/>";
    return CValeurVM::Buffer({reinterpret_cast<const uint8_t*>(svg.data()), svg.size()});
}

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
                    cache->pclGetImageCache(*painter, picture(width));
                oldest = cache->pclGetImageCache(*painter, picture(past + 1));
                newest = nullptr;
            },
            [&] { newest = cache->pclGetImageCache(*painter, picture(99)); },
            [&] {
                ASSERT_TRUE(oldest);
                // A picture that the cache still holds is given back as it was; one that it let go is decoded anew.
                EXPECT_EQ(cache->pclGetImageCache(*painter, picture(past + 1)) == oldest, !newest)
                    << (newest ? "the oldest stayed beside the new one"
                               : "the oldest went for a picture that was not kept");
            });
    }
}

}  // namespace
}  // namespace zo::test
