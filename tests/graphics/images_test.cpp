// tests/graphics/images_test.cpp: the image holder and the icons.
#include <gtest/gtest.h>

#include <set>

#include "graphics/images/icon_atlas.h"
#include "graphics/images/image_holder.h"
#include "host/vm/machine.h"
#include "runtime/text/encoding.h"
#include "tests/support/bitmap_canvas.h"
#include "tests/support/replaced_component.h"
#include "tests/support/temporary_folder.h"

namespace zo {
namespace {

// Gives fixed bytes and reports failure when the text is empty, which lets a test stage a source
// that yields nothing. It keeps only a view, so the text must outlive it; the string literals used
// here do.
struct Source final : CObjetRefCompte<ISourceOctets> {
    explicit Source(std::string_view given) : text(given) {}
    bool vbGetOctets(CXBuffer& bytes) override {
        bytes = EnOctets(text);
        return !text.empty();
    }
    std::string_view text;
};

// Copies the bytes into a string that can be compared. A failed load reads as "nothing", so both
// results fit one check.
std::string loaded(CImage& image, IChargeurImage* loader = nullptr) {
    return image.bCharge(loader) ? std::string(EnTexte(image.GetOctets())) : "nothing";
}

// Each holder copies the one before and adds one more way to load, so its result shows which way
// wins: the callback, then the byte source, then the secondary source, then the picture. The first
// holder has only ways that fail.
TEST(ImageHolder, TakesTheFirstWayThatGivesBytes) {
    CImage image;
    image.SetNom(u"/no/such/picture");
    image.SetRappelChargement([](CImage&) {});
    image.SetSourceOctets(Cree<Source>(""));
    EXPECT_EQ(loaded(image), "nothing");

    CImage drawn = image;
    drawn.SetSource(test::BitmapCanvas(CXSize{2, 2}).device->vpiGetImage(nullptr));
    CImage second = drawn;
    second.SetSourceSecondaire(Cree<Source>("second"));
    CImage first = second;
    first.SetSourceOctets(Cree<Source>("first"));
    CImage called = first;
    called.SetRappelChargement([](CImage& holder) { holder.SetOctets(EnOctets("called")); });
    EXPECT_EQ(second.piGetSource(), drawn.piGetSource()) << "a copy shares the picture";

    // Loading turns the picture into PNG bytes and then lets go of it, so the check that copies
    // share the picture has to come first.
    EXPECT_TRUE(loaded(drawn).starts_with("\x89PNG"));
    EXPECT_FALSE(drawn.piGetSource());
    EXPECT_EQ(loaded(second), "second");
    EXPECT_EQ(loaded(first), "first");
    // The byte source that was used is no longer flagged, while the secondary source, which was
    // not needed, still is.
    EXPECT_EQ(first.nGetDrapeaux(), CImage::kOctetsCharges | CImage::kAvecSourceSecondaire);
    EXPECT_EQ(loaded(called), "called");
    EXPECT_EQ(called.sGetNom(), u"/no/such/picture");
    const CImage copy = called;
    EXPECT_TRUE(copy.bEstChargee());
    EXPECT_EQ(copy.GetOctets().data(), called.GetOctets().data()) << "a copy shares the bytes";
}

TEST(ImageHolder, ReadsANameOnceThroughTheLoaderOrAsAPath) {
    const test::TemporaryFolder folder;
    test::writeFile(folder / "logo", "on disk");
    CImage file;
    file.SetNom((folder / "logo").u16string());
    CImage compiled = file;
    // The same name leads to different bytes in the application and on disk, so the result tells
    // which of the two was read.
    host::machine().application.files[file.sGetNom()] = {'i', 'n'};

    EXPECT_EQ(loaded(compiled, host::machine().pGetContexteImage()), "in");
    EXPECT_EQ(loaded(file), "on disk");
    // The name is cleared once it has been read, so the second load has to answer from the bytes
    // already held.
    EXPECT_EQ(file.sGetNom(), u"");
    EXPECT_EQ(loaded(file), "on disk");
}

TEST(Icons, AreCutRowByRowAtTheFirstScaleAsked) {
    CIconesModule icons;
    // The first icon of every row is a cross in the row's colour; the second is a dash.
    const auto armOf = [&](int32_t number) {
        // At scale 2 an icon is 48 pixels wide, so this point lies on the middle column, above the
        // centre: the upright of a cross covers it and a dash does not.
        return test::BitmapCanvas(*icons.vpiGetIconeEchelle(number, 2)).at(24, 14);
    };
    EXPECT_EQ(armOf(1), CouleurRVB(0x37, 0x47, 0x4F));
    EXPECT_EQ(armOf(2), kCouleurTransparente);
    EXPECT_EQ(armOf(13), CouleurRVB(0x15, 0x65, 0xC0));
    EXPECT_EQ(test::BitmapCanvas(*icons.vpiGetIcone(INT32_MAX)).ink(), CXRect());
    // The first request was for scale 2, and the module keeps to it: 24 times 2 is 48. A new
    // module that was never given a scale uses 96.
    EXPECT_EQ(icons.vpiGetIcone(1)->vnGetLargeur(), 48);
    EXPECT_EQ(CIconesModule().vpiGetIcone(1)->vnGetLargeur(), 96);

    // Equal pictures would give equal PNG bytes and merge in the set, so 48 entries prove that no
    // two icons are alike.
    std::set<std::string> distinct;
    for (int32_t number = 1; number <= 48; ++number) {
        CXBuffer png;
        icons.vpiGetIcone(number)->vbEncode({}, png, nullptr);
        distinct.emplace(EnTexte(png));
    }
    EXPECT_EQ(distinct.size(), 48u);
}

TEST(Icons, NeedTheDrawingComponent) {
    CIconesModule icons;
    {
        const test::ReplacedComponent<IMainPnt> missing(nullptr);
        EXPECT_FALSE(icons.vpiGetIconeEchelle(1, 1));
    }
    // The component is back once the block ends. The failed request must not have fixed the scale
    // at 1 or left an empty result behind: scale 3 gives 72.
    EXPECT_EQ(icons.vpiGetIconeEchelle(1, 3)->vnGetLargeur(), 72);
}

}  // namespace
}  // namespace zo
