// tests/document/visitors/mark_cache_test.cpp: what the layout's cache makes once, and what it lets go.
#include "document/visitors/mark_cache.h"

#include <gtest/gtest.h>

#include "abi/painting/painter.h"
#include "graphics/painting/painter_access.h"
#include "runtime/values/value.h"

namespace zo::test {
namespace {

CValeurVM picture(size_t width) {
    const std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" height="1" width=")" + std::to_string(width) + "\"/>";
    return CValeurVM::Buffer({reinterpret_cast<const uint8_t*>(svg.data()), svg.size()});
}

TEST(MarkCache, KeepsGlyphsAndTheLatestPictures) {
    const auto painter = piCreePeintreMesure();
    const auto cache = Cree<CCacheGlyphesMarques>();
    const auto glyph = cache->pclGetGlyphe(*painter, EMarque::FinParagraphe);
    ASSERT_TRUE(glyph);
    EXPECT_EQ(cache->pclGetGlyphe(*painter, EMarque::FinParagraphe), glyph);
    EXPECT_FALSE(cache->pclGetGlyphe(*painter, EMarque(0)));
    EXPECT_FALSE(cache->pclGetImageCache(*painter, CValeurVM::Texte(u"missing.png")));

    const auto first = cache->pclGetImageCache(*painter, picture(1));
    ASSERT_TRUE(first);
    for (size_t width = 2; width <= CCacheGlyphesMarques::kImagesMax; ++width) {
        EXPECT_EQ(cache->pclGetImageCache(*painter, picture(width))->vnGetLargeur(), int32_t(width));
    }
    EXPECT_EQ(cache->pclGetImageCache(*painter, picture(1)), first);
    cache->pclGetImageCache(*painter, picture(99));
    EXPECT_NE(cache->pclGetImageCache(*painter, picture(1)), first);
}

}  // namespace
}  // namespace zo::test
