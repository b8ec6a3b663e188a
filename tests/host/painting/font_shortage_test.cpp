// tests/host/painting/font_shortage_test.cpp: faces that fontconfig has no memory to look for, which the program makes
// happen with a version of its own of one of fontconfig's calls.
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <hb.h>

#include "abi/painting/drawing_component.h"
#include "graphics/fonts/font_descriptor.h"
#include "host/services/painting/drawing_component.h"
#include "runtime/errors/error.h"

namespace zo {
namespace {

thread_local bool patternsShort = false;
/// While not 0, the pattern asked for that many calls from now is the one that fontconfig finds no memory for.
thread_local int shortPattern = 0;
/// While it holds, HarfBuzz finds no memory for a font.
thread_local bool shapersShort = false;

}  // namespace
}  // namespace zo

// The program's own calls reach this first: while `patternsShort` holds, fontconfig finds no memory for a pattern, nor
// for the one that `shortPattern` counts down to.
extern "C" [[gnu::visibility("default")]] FcPattern* FcPatternCreate() {
    using Create = FcPattern* (*)();
    static const auto create = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "FcPatternCreate"));
    const bool counted = zo::shortPattern != 0 && --zo::shortPattern == 0;
    return zo::patternsShort || counted ? nullptr : create();
}

// Likewise, while `shapersShort` holds, HarfBuzz answers its empty font.
extern "C" [[gnu::visibility("default")]] hb_font_t* hb_font_create(hb_face_t* face) {
    using Create = hb_font_t* (*)(hb_face_t*);
    static const auto create = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "hb_font_create"));
    return zo::shapersShort ? hb_font_get_empty() : create(face);
}

namespace zo {
namespace {

// A face that fontconfig finds no memory to look for is a shortage, which the description tells and which leaves the
// font as it was: never a face that is not installed, which would be remembered. Once memory is back, it is found.
TEST(Fonts, ThatFontconfigRunsShortToFindAreAShortage) {
    const Ref<IMainPnt> drawing = host::newDrawingComponent();
    const Ref<IPeintre> painter =
        drawing->vpiCreePeripherique({4, 4}, EGenrePeripherique::Image, 0, nullptr)->vpiCreePeintre();
    const Ref<IPolice> font = painter->vpclCreePolice();
    font->SetDescription({.nom = CXString(u"Arial"), .taille = 10, .unite = EUniteTaillePolice::Points}, nullptr);
    // A face and style that no other test asks for, so that it is looked for here.
    const CDescPolice face{.nom = CXString(u"Liberation Sans"),
                           .taille = 20,
                           .unite = EUniteTaillePolice::Points,
                           .graisse = 700,
                           .italique = true};

    CXError error;
    patternsShort = true;
    font->SetDescription(face, &error);
    patternsShort = false;
    EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante);
    EXPECT_EQ(font->dGetTaillePoints(), 10) << "a description that ran short changed the font";

    CXError later;
    font->SetDescription(face, &later);
    EXPECT_FALSE(later.bEnErreur());
    EXPECT_EQ(font->dGetTaillePoints(), 20);
    EXPECT_GT(font->GetMetriques(nullptr).taille, 0) << "the face is installed";
}

// Each pattern of a face's first look-up that fontconfig finds no memory for, the one that opens its file too, is told
// as a shortage and leaves the font as it was; the look-up that follows finds the face.
TEST(Fonts, ThatFontconfigRunsShortToOpenAreAShortage) {
    const Ref<IMainPnt> drawing = host::newDrawingComponent();
    const Ref<IPeintre> painter =
        drawing->vpiCreePeripherique({4, 4}, EGenrePeripherique::Image, 0, nullptr)->vpiCreePeintre();
    const Ref<IPolice> font = painter->vpclCreePolice();
    font->SetDescription({.nom = CXString(u"Arial"), .taille = 10, .unite = EUniteTaillePolice::Points}, nullptr);
    // A face and style that no other test asks for, so that its file is opened here.
    const CDescPolice face{.nom = CXString(u"Liberation Mono"),
                           .taille = 20,
                           .unite = EUniteTaillePolice::Points,
                           .graisse = 700,
                           .italique = true};

    int shortages = 0;
    for (int call = 1;; ++call) {
        ASSERT_LT(call, 50) << "the face is never found";
        CXError error;
        shortPattern = call;
        font->SetDescription(face, &error);
        const bool reached = shortPattern == 0;
        shortPattern = 0;
        if (!reached) {
            EXPECT_FALSE(error.bEnErreur()) << call;
            break;
        }
        EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante) << call;
        EXPECT_EQ(font->dGetTaillePoints(), 10) << call;
        ++shortages;
    }
    EXPECT_GE(shortages, 2) << "the face's file was opened without a pattern";
    EXPECT_EQ(font->dGetTaillePoints(), 20);
    EXPECT_GT(font->GetMetriques(nullptr).taille, 0) << "the face is installed";
}

// A face whose file HarfBuzz finds no memory to open is a shortage too, never one kept that draws nothing.
TEST(Fonts, ThatHarfBuzzRunsShortToOpenAreAShortage) {
    const Ref<IMainPnt> drawing = host::newDrawingComponent();
    const Ref<IPeintre> painter =
        drawing->vpiCreePeripherique({4, 4}, EGenrePeripherique::Image, 0, nullptr)->vpiCreePeintre();
    const Ref<IPolice> font = painter->vpclCreePolice();
    font->SetDescription({.nom = CXString(u"Arial"), .taille = 10, .unite = EUniteTaillePolice::Points}, nullptr);
    // A face and style that no other test asks for, so that its file is opened here.
    const CDescPolice face{.nom = CXString(u"Liberation Serif"),
                           .taille = 20,
                           .unite = EUniteTaillePolice::Points,
                           .graisse = 700,
                           .italique = true};

    CXError error;
    shapersShort = true;
    font->SetDescription(face, &error);
    shapersShort = false;
    EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante);
    EXPECT_EQ(font->dGetTaillePoints(), 10);

    CXError later;
    font->SetDescription(face, &later);
    EXPECT_FALSE(later.bEnErreur());
    EXPECT_GT(font->GetMetriques(nullptr).ascension, 0) << "the face is installed";
}

}  // namespace
}  // namespace zo
