// tests/host/painting/picture_test.cpp: loading, drawing, saving and replaying pictures.
#include <gtest/gtest.h>

#include "abi/model_types.h"
#include "abi/painting/image_object.h"
#include "host/vm/machine.h"
#include "runtime/errors/error.h"
#include "runtime/text/encoding.h"
#include "tests/support/bitmap_canvas.h"
#include "tests/support/recording_painter.h"
#include "tests/support/temporary_folder.h"

namespace zo {
namespace {

using namespace std::string_literals;
using test::BitmapCanvas;
// Checks that pictures survive encoding, refuse bad bytes, draw where asked and replay as paths.
// Tests start from the small picture that flag() paints or from a document that svg() wraps;
// encoded() and decoded() carry them through bytes. Results are then read back from a
// BitmapCanvas, as pixels or as the box of the ink, or from the calls that a RecordingPainter
// kept. Colours hold red in the low byte, so 0x0000FF is red and 0xFF0000 blue.
constexpr CCouleur kRed = 0x0000FF, kBlue = 0xFF0000, kNone = kCouleurTransparente;

/// 48 x 16: a red, a blue and a transparent square.
Ref<IImagePNT> flag() {
    const BitmapCanvas canvas(CXSize{48, 16});
    canvas.painter->vRemplitRectangle(CBrosse(kRed), nullptr, {0, 0, 16, 16});
    // The four numbers are edges, not a width and a height: blue stops at x = 32, and 32 to 48
    // stays unpainted.
    canvas.painter->vRemplitRectangle(CBrosse(kBlue), nullptr, {16, 0, 32, 16});
    return canvas.device->vpiGetImage(nullptr);
}

std::string encoded(const STOptionsEncodage& options) {
    CXBuffer bytes;
    EXPECT_TRUE(flag()->vbEncode(options, bytes, nullptr));
    return std::string(EnTexte(bytes));
}

// A failed load is reported but does not stop the test, which goes on with the picture as it is.
Ref<IImagePNT> decoded(std::string_view bytes) {
    auto picture = piCreeImage();
    EXPECT_TRUE(picture->vbChargeMemoire(EnOctets(bytes), nullptr));
    return picture;
}

std::string svg(std::string_view content) {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>" + std::string(content) + "</svg>";
}

TEST(Pictures, ComeBackFromEachFormat) {
    const struct {
        EFormatImage format;
        std::u16string_view name;
        // What the transparent square reads as afterwards: still transparent from PNG, white from
        // JPEG, the default key colour from BMP.
        CCouleur hole;
        // At 96 pixels an inch, 48 pixels are half an inch, 12700 micrometres, and 16 are 4233.
        // BMP is expected to give no physical size.
        std::optional<CXSize> micrometres;
    } cases[] = {
        {EFormatImage::Png, u"PNG", kNone, CXSize{12700, 4233}},
        {EFormatImage::Jpeg, u"JPEG", kCouleurBlanche, CXSize{12700, 4233}},
        {EFormatImage::Bmp, u"BMP", kCouleurCleDefaut, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto picture = decoded(encoded({c.format, 96}));
        EXPECT_EQ(picture->vsGetFormat(), c.name);
        EXPECT_EQ(picture->vGetTaillePhysique(), c.micrometres);
        // The margin of 2 allows for JPEG, which does not keep colours exactly.
        EXPECT_NEAR(BitmapCanvas(*picture).pixel(8, 8).rouge, 255, 2);
        EXPECT_EQ(BitmapCanvas(*picture).at(42, 8), c.hole);
    }
}

TEST(Pictures, BadBytesAreAnErrorAndChangeNothing) {
    std::string hugeBmp = encoded({EFormatImage::Bmp});
    // A BMP holds its width and height at bytes 18 and 22, low byte first: 30 75 00 00 is 0x7530,
    // or 30,000. The s suffix keeps the zero bytes in the string.
    hugeBmp.replace(18, 8, "\x30\x75\0\0\x30\x75\0\0"s);
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"not a picture", "hello"},
        {"cut short", encoded({}).substr(0, 60)},
        {"30,000 pixels a side", hugeBmp},
        {"huge GIF", "GIF89a\xFF\xFF\xFF\xFF\0\0\0;"s},
        {"huge SVG", "<svg xmlns='http://www.w3.org/2000/svg' width='1e9' height='1e9'/>"},
    };
    for (const auto& [what, bytes] : cases) {
        // It already holds a picture, so a load that fails halfway would show as a width other
        // than 48.
        const auto picture = flag();
        CXError error;
        EXPECT_FALSE(picture->vbChargeMemoire(EnOctets(bytes), &error)) << what;
        EXPECT_TRUE(error.bEnErreur()) << what;
        EXPECT_EQ(picture->vnGetLargeur(), 48) << what;
    }
}

TEST(Pictures, AnSvgReachesNoOtherFile) {
    const test::TemporaryFolder folder;
    // The image must really exist, or the empty ink below would prove nothing.
    ASSERT_TRUE(flag()->vbSauveFichier((folder / "flag.png").u16string(), EFormatImage::Png, nullptr));
    test::writeFile(folder / "a.svg",
                    svg("<image width='20' height='10' href='file://" + (folder / "flag.png").string() + "'/>"));
    const auto picture = piCreeImage();
    ASSERT_TRUE(picture->vbChargeFichier((folder / "a.svg").u16string(), nullptr));
    EXPECT_EQ(BitmapCanvas(*picture).ink(), CXRect());
}

TEST(Pictures, AreCroppedMirroredFittedAndClipped) {
    CStyleImage mirrored(kImageEtiree | kImageHauteQualite);
    mirrored.vSetMiroirs(true, false);
    const struct {
        CStyleImage style;
        CXRect ink;
        CCouleur left;
        uint8_t opacity;
    } cases[] = {
        {CStyleImage(kImageEtiree), {4, 2, 40, 66}, kRed, 255},
        {mirrored, {4, 2, 40, 66}, kBlue, 255},
        {CStyleImage(kImageHomothetique, 128), {4, 18, 40, 50}, kRed, 128},
        {CStyleImage(), {4, 2, 36, 18}, kRed, 255},
    };
    for (const auto& c : cases) {
        const BitmapCanvas canvas(CXSize{70, 70});
        // Made before the clip is set, this draw must leave no mark: ink near (60, 60) would
        // stretch the box beyond x = 40.
        canvas.painter->vDessineImageStyle(*flag(), c.style, CRectF{60, 60, 1e-9, 1e-9});
        canvas.painter->vClipRectangle({0, 0, 40, 70}, EClippingMode::Intersection);
        // The source keeps the red and blue squares, 32 x 16. Stretched, they fill 4 to 68 across,
        // cut at 40 by the clip. Kept in proportion, they double to 64 x 32 and are centred: 2 +
        // (64 - 32) / 2 = 18 down to 50. Mirroring applies to the cropped part, so blue comes
        // first, not the transparent square.
        canvas.painter->vDessineImageStyle(*flag(), c.style, {0, 0, 32, 16}, CRectangle2D{4, 2, 64, 64});
        EXPECT_EQ(canvas.ink(), c.ink) << &c - cases;
        EXPECT_EQ(canvas.at(4, c.ink.haut), c.left) << &c - cases;
        EXPECT_EQ(canvas.pixel(4, c.ink.haut).opacite, c.opacity) << &c - cases;
    }
}

TEST(Pictures, AVectorOneReplaysItsPathsInPlace) {
    const auto picture = decoded(
        svg("<g transform='translate(10)'><rect width='5' height='5' fill='red' stroke='blue' stroke-width='0.5'/></g>"
            "<g opacity='0.5'><circle cx='3' cy='6' r='2' fill='blue'/></g>"));
    test::RecordingPainter painter;
    picture->vpiGetImageVectorielle(nullptr)->vDessine(painter, CStyleImage(kImageHomothetique), {0, 0, 100, 100},
                                                       nullptr);

    ASSERT_EQ(painter.sequence(), "path path path");
    const auto &fill = painter.calls[0], &stroke = painter.calls[1], &circle = painter.calls[2];
    // The 20 x 10 drawing grows five times to 100 x 50 and is centred 25 down. The rectangle,
    // moved to x = 10, lands at 50, 25; the pen grows from 0.5 to 2.5; the circle's box, from 1,
    // 4, lands at 5, 45.
    EXPECT_EQ(ArrondiRectangle(fill.box), (CRectangle2D{50, 25, 25, 25}));
    EXPECT_EQ(fill.fill->couleur, kRed);
    EXPECT_TRUE(stroke.path.bMemeTrace(fill.path));
    EXPECT_EQ(stroke.pen->couleur, kBlue);
    EXPECT_NEAR(stroke.pen->dGetEpaisseur(), 2.5, 1e-3);
    EXPECT_EQ(ArrondiRectangle(circle.box), (CRectangle2D{5, 45, 20, 20}));
    CXError error;
    // Callers tell this plain absence from a failure by the error, which must stay unset.
    EXPECT_FALSE(flag()->vpiGetImageVectorielle(&error));
    EXPECT_FALSE(error.bEnErreur()) << "a picture made of pixels is no shortage";
}

TEST(ImageObject, ACopyKeepsItsOwnPicture) {
    CXError error;
    const auto original = host::machine().pclCreeObjetEtranger(kDescripteurImage, &error);
    const auto picture = flag();
    original->vpiGetBase()->vpiImage()->vSetImage(picture);
    const auto copy = original->vpiDuplique({&host::machine(), error});
    // Were the copy still tied to this picture, its width would now read 20, as svg() writes it.
    picture->vbChargeMemoire(EnOctets(svg("")), nullptr);
    EXPECT_EQ(copy->vpiGetBase()->vpiImage()->vpiGetImage()->vnGetLargeur(), 48);
}

}  // namespace
}  // namespace zo
