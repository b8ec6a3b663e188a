// tests/host/painting/font_shortage_test.cpp: faces that fontconfig has no memory to look for, which the program makes
// happen with a version of its own of one of fontconfig's calls.
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "abi/painting/drawing_component.h"
#include "graphics/fonts/font_descriptor.h"
#include "host/services/painting/drawing_component.h"
#include "runtime/errors/error.h"

namespace zo {
namespace {

thread_local bool patternsShort = false;

}  // namespace
}  // namespace zo

// The program's own calls reach this first: while `patternsShort` holds, fontconfig finds no memory for a pattern.
extern "C" [[gnu::visibility("default")]] FcPattern* FcPatternCreate() {
    using Create = FcPattern* (*)();
    static const auto create = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "FcPatternCreate"));
    return zo::patternsShort ? nullptr : create();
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

}  // namespace
}  // namespace zo
