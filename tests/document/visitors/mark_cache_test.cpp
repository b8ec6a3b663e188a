// tests/document/visitors/mark_cache_test.cpp: what the layout's cache makes once, and what it lets go.
#include "document/visitors/mark_cache.h"

#include <gtest/gtest.h>

#include "abi/painting/device.h"
#include "abi/painting/painter.h"
#include "graphics/painting/painter_access.h"
#include "graphics/painting/pass_through_painter.h"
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

/// A device that may stop accepting the pictures that were decoded for it, and a painter on it.
struct FickleDevice final : CObjetRefCompte<IPeripheriqueDessin> {
    bool usable = true;

    Ref<IImagePNT> vpiGetImage(CXError*) const override { return nullptr; }
    bool vbImageUtilisable(const IImagePNT&) const override { return usable; }
    Ref<IPeintre> vpiCreePeintre() override { return nullptr; }
    CRectangle2D GetLimitesPath(const CPath&, const CMatrice&) const override { return {}; }
    CCouleur vcrConvertitCouleur(CCouleur colour) const override { return colour; }
    Ref<ICollecteurDestinations> vpiGetCollecteurDestinations() override { return nullptr; }
};

struct PainterOn final : CPeintreNonImplemente {
    explicit PainterOn(Ref<FickleDevice> device) : device_(std::move(device)) {
        SetRappel([](std::string_view) {});
    }
    Ref<IPeripheriqueDessin> piGetPeripheriqueDessin() override { return device_; }

    Ref<FickleDevice> device_;
};

TEST(MarkCache, APictureThatItsDeviceRefusesIsDecodedAgainInItsPlace) {
    const auto device = Cree<FickleDevice>();
    PainterOn painter(device);
    const auto cache = Cree<CCacheGlyphesMarques>();
    const auto first = cache->pclGetImageCache(painter, picture(1));
    ASSERT_TRUE(first);
    EXPECT_EQ(cache->pclGetImageCache(painter, picture(1)), first);

    device->usable = false;
    const auto second = cache->pclGetImageCache(painter, picture(1));
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    device->usable = true;
    EXPECT_EQ(cache->pclGetImageCache(painter, picture(1)), second) << "the refused picture is no longer found";
}

/// A font that memory runs out for once, while it is described.
struct FailingFont final : CObjetRefCompte<IPolice> {
    inline static bool failNext = false;
    bool described = false;

    void SetDescription(const CDescPolice&, CXError* error) override {
        if (std::exchange(failNext, false)) return error->SetErreur(EErreur::MemoireInsuffisante);
        described = true;
    }
    void SetResolution(double) override {}
    double dGetTaillePoints() const override { return 0; }
    STMetriquesPolice GetMetriques(const IPeripheriqueDessin*) const override { return {}; }
};

struct GlyphIn final : CObjetRefCompte<IAnalyseDessinTexte> {
    explicit GlyphIn(IPolice& font) : font(&font) {}
    CSizeF GetTaille() const override { return {}; }
    double dGetPositionX(uint32_t) const override { return 0; }
    STIndexTexte nGetIndexDepuisX(double) const override { return {}; }
    uint32_t nGetNombreCaracteres() const override { return 1; }
    Ref<IPolice> piGetPolice() const override { return font; }

    Ref<IPolice> font;
};

struct FontPainter final : CPeintreNonImplemente {
    FontPainter() {
        SetRappel([](std::string_view) {});
    }
    Ref<IPolice> vpclCreePolice() override { return Cree<FailingFont>(); }
    Ref<IAnalyseDessinTexte> vpiAnalyseDessinTexte(IPolice& font, std::u16string_view, uint32_t) override {
        return Cree<GlyphIn>(font);
    }
};

TEST(MarkCache, KeepsNoFontThatItCouldNotDescribe) {
    FontPainter painter;
    const auto cache = Cree<CCacheGlyphesMarques>();
    FailingFont::failNext = true;
    EXPECT_THROW(cache->pclGetGlyphe(painter, EMarque::Espace), std::bad_alloc);
    const auto glyph = cache->pclGetGlyphe(painter, EMarque::Espace);
    ASSERT_TRUE(glyph);
    EXPECT_TRUE(static_cast<const FailingFont&>(*glyph->piGetPolice()).described);
}

}  // namespace
}  // namespace zo::test
