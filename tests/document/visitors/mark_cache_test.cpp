// tests/document/visitors/mark_cache_test.cpp: what the layout's cache makes once, and what it lets go.
#include "document/visitors/mark_cache.h"

#include <gtest/gtest.h>

#include <fstream>

#include "abi/painting/device.h"
#include "abi/painting/painter.h"
#include "graphics/fonts/font_descriptor.h"
#include "graphics/painting/painter_access.h"
#include "graphics/painting/pass_through_painter.h"
#include "runtime/values/value.h"
#include "tests/support/svg_value.h"
#include "tests/support/temporary_folder.h"

namespace zo::test {
namespace {

// Asking twice for the same mark must give back the same glyph object, while a mark value of 0 and
// a path to a file that isn't there both give an empty reference instead of an exception.
TEST(MarkCache, KeepsGlyphsAndTheLatestPictures) {
    const auto painter = piCreePeintreMesure();
    const auto cache = Cree<CCacheGlyphesMarques>();
    const auto glyph = cache->pclGetGlyphe(*painter, EMarque::FinParagraphe);
    ASSERT_TRUE(glyph);
    EXPECT_EQ(cache->pclGetGlyphe(*painter, EMarque::FinParagraphe), glyph);
    EXPECT_FALSE(cache->pclGetGlyphe(*painter, EMarque(0)));
    EXPECT_FALSE(cache->pclGetImageCache(*painter, CValeurVM::Texte(u"missing.png")));

    // It holds 21 pictures: the 22nd evicts the oldest.
    const auto first = cache->pclGetImageCache(*painter, SvgValue(1));
    ASSERT_TRUE(first);
    // Each width makes a different value and so a new picture: with width 1 from above, widths 2
    // to 21 bring the count to exactly 21, and nothing has been evicted yet.
    for (size_t width = 2; width <= 21; ++width) {
        EXPECT_EQ(cache->pclGetImageCache(*painter, SvgValue(width))->vnGetLargeur(), int32_t(width));
    }
    // This hit doesn't make picture 1 any younger. The next new picture, 99, still pushes it out,
    // so age counts from when a picture was added and not from when it was last asked for.
    EXPECT_EQ(cache->pclGetImageCache(*painter, SvgValue(1)), first);
    cache->pclGetImageCache(*painter, SvgValue(99));
    // `first` still holds the evicted picture, so the newly decoded one can't land at the same
    // address and the comparison is meaningful.
    EXPECT_NE(cache->pclGetImageCache(*painter, SvgValue(1)), first);
}

/// A file's picture is found again by the text of its path, in a value of its own; a buffer that holds the same bytes
/// is another picture.
TEST(MarkCache, FindsAFileByItsPathAndNotByItsBytes) {
    const TemporaryFolder folder;
    const std::filesystem::path path = folder / "mark.svg";
    const CValeurVM bytes = SvgValue(7);
    // The stream is a temporary that closes at the end of this statement, so the whole file is on
    // disk before the cache reads it. Binary mode keeps the bytes identical to those in `bytes`,
    // which the comparison of `held` and `named` relies on.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.Octets().data()),
               static_cast<std::streamsize>(bytes.Octets().size()));
    const auto painter = piCreePeintreMesure();
    const auto cache = Cree<CCacheGlyphesMarques>();
    const auto named = cache->pclGetImageCache(*painter, CValeurVM::Texte(path.u16string()));
    ASSERT_TRUE(named);
    EXPECT_EQ(cache->pclGetImageCache(*painter, CValeurVM::Texte(path.u16string())), named);
    const auto held = cache->pclGetImageCache(*painter, bytes);
    ASSERT_TRUE(held);
    EXPECT_NE(held, named);
    // A second call to `SvgValue(7)` supplies the key here, so a buffer is matched by its content
    // and needn't be the same value object.
    EXPECT_EQ(cache->pclGetImageCache(*painter, SvgValue(7)), held);
}

/// A device that may stop accepting the pictures that were decoded for it, and a painter on it.
struct FickleDevice final : CObjetRefCompte<IPeripheriqueDessin> {
    bool usable = true;

    Ref<IImagePNT> vpiGetImage(CXError*) const override { return nullptr; }
    // The answer is the same for every picture, so flipping `usable` refuses or accepts all of
    // them at once.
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
    // The test and the painter share this device, so a change to `usable` here is seen by the
    // cache through `piGetPeripheriqueDessin`.
    const auto device = Cree<FickleDevice>();
    PainterOn painter(device);
    const auto cache = Cree<CCacheGlyphesMarques>();
    const auto first = cache->pclGetImageCache(painter, SvgValue(1));
    ASSERT_TRUE(first);
    EXPECT_EQ(cache->pclGetImageCache(painter, SvgValue(1)), first);

    // The key stays the same from here on; only the device's answer changes, so a different
    // picture can only come from that refusal.
    device->usable = false;
    const auto second = cache->pclGetImageCache(painter, SvgValue(1));
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    // Now the device would accept either picture. Getting `second` back shows that it replaced the
    // entry of `first`, and that `first` wasn't just skipped while it was refused.
    device->usable = true;
    EXPECT_EQ(cache->pclGetImageCache(painter, SvgValue(1)), second) << "the refused picture is no longer found";
}

/// A font that memory runs out for once, while it is described.
struct FailingFont final : CObjetRefCompte<IPolice> {
    // Static because the cache has the font created through the painter, so the test has no font
    // object to set up beforehand.
    inline static bool failNext = false;
    bool described = false;

    void SetDescription(const CDescPolice&, CXError* error) override {
        // The exchange reads the flag and clears it in one step, so exactly one description fails.
        // The early return leaves `described` false on that font.
        if (std::exchange(failNext, false)) return error->SetErreur(EErreur::MemoireInsuffisante);
        described = true;
    }
    void SetResolution(double) override {}
    double dGetTaillePoints() const override { return 0; }
    STMetriquesPolice GetMetriques(const IPeripheriqueDessin*) const override { return {}; }
};

// A glyph that keeps a reference to the font it was shaped with, so that a test can reach the font
// through `piGetPolice` and inspect it.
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
    // Each call makes a new font whose `described` is false until a description succeeds.
    Ref<IPolice> vpclCreePolice() override { return Cree<FailingFont>(); }
    Ref<IAnalyseDessinTexte> vpiAnalyseDessinTexte(IPolice& font, std::u16string_view, uint32_t) override {
        return Cree<GlyphIn>(font);
    }
};

/// A font that tells how it was described, and a painter that tells what it shaped.
struct DescribedFont final : CObjetRefCompte<IPolice> {
    CXString name;
    double size = 0;

    void SetDescription(const CDescPolice& description, CXError*) override {
        name = description.nom;
        size = description.taille;
    }
    void SetResolution(double) override {}
    double dGetTaillePoints() const override { return 0; }
    STMetriquesPolice GetMetriques(const IPeripheriqueDessin*) const override { return {}; }
};

struct ShapingPainter final : CPeintreNonImplemente {
    ShapingPainter() {
        SetRappel([](std::string_view) {});
    }
    Ref<IPolice> vpclCreePolice() override {
        ++fonts;
        return Cree<DescribedFont>();
    }
    Ref<IAnalyseDessinTexte> vpiAnalyseDessinTexte(IPolice& font, std::u16string_view text, uint32_t) override {
        // Appending, not assigning, makes any extra shaping visible as extra characters.
        shaped += text;
        return Cree<GlyphIn>(font);
    }

    int fonts = 0;
    std::u16string shaped;
};

TEST(MarkCache, ShapesEachMarkFromItsCharacterInOneFont) {
    const struct {
        EMarque mark;
        char16_t character;
    } marks[] = {
        {EMarque::Espace, u'\u00B7'},
        {EMarque::FinParagraphe, u'\u00B6'},
        {EMarque::SautLigne, u'\u21B5'},
        {EMarque::DoubleFlecheBas, u'\u21D3'},
        {EMarque::DoubleFlecheDroite, u'\u21D2'},
        {EMarque::Tabulation, u'\u2192'},
        {EMarque::DeuxFlechesBas, u'\u21CA'},
    };
    ShapingPainter painter;
    const auto cache = Cree<CCacheGlyphesMarques>();
    // A value past the marks in the table gives an empty reference, as 0 does in the first test.
    EXPECT_FALSE(cache->pclGetGlyphe(painter, EMarque(8)));
    for (const auto& m : marks) {
        // Without this, the text of earlier marks would still be there and the one-character
        // comparison would fail from the second mark on.
        painter.shaped.clear();
        const auto glyph = cache->pclGetGlyphe(painter, m.mark);
        ASSERT_TRUE(glyph);
        EXPECT_EQ(painter.shaped, std::u16string(1, m.character)) << static_cast<int>(m.mark);
        // The cast is valid because `ShapingPainter` creates no other kind of font.
        const auto& font = static_cast<const DescribedFont&>(*glyph->piGetPolice());
        EXPECT_EQ(font.name.Vue(), u"Arial Unicode MS");
        EXPECT_EQ(font.size, 12);
    }
    // Seven glyphs were shaped but one font was created: the cache makes it once and uses it again
    // for every mark.
    EXPECT_EQ(painter.fonts, 1);
}

TEST(MarkCache, KeepsNoFontThatItCouldNotDescribe) {
    FontPainter painter;
    const auto cache = Cree<CCacheGlyphesMarques>();
    // Must be set before the first request, since the font is created and described during that
    // call.
    FailingFont::failNext = true;
    // The out-of-memory error that the font reports through `CXError` reaches the caller as
    // `std::bad_alloc`.
    EXPECT_THROW(cache->pclGetGlyphe(painter, EMarque::Espace), std::bad_alloc);
    const auto glyph = cache->pclGetGlyphe(painter, EMarque::Espace);
    ASSERT_TRUE(glyph);
    // Had the cache kept the font from the failed call, this glyph would carry it and `described`
    // would be false.
    EXPECT_TRUE(static_cast<const FailingFont&>(*glyph->piGetPolice()).described);
}

}  // namespace
}  // namespace zo::test
