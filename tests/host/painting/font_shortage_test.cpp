// tests/host/painting/font_shortage_test.cpp: faces that fontconfig or HarfBuzz has no memory to look for, to open or
// to shape with, which the program makes happen with versions of its own of their calls.
//
// A face is looked for and its file opened once in a process, and remembered: each test runs in a process of its own,
// so that it holds in any order and in every round of a repeated run.
#include <dlfcn.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <hb.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <vector>

#include "abi/painting/drawing_component.h"
#include "graphics/fonts/font_descriptor.h"
#include "host/services/painting/drawing_component.h"
#include "host/services/painting/text/font.h"
#include "host/services/painting/text/typeface.h"
#include "runtime/errors/error.h"
#include "runtime/scope_exit.h"
#include "tests/support/fresh_process.h"

namespace zo {
namespace {

/// While it holds, fontconfig finds no memory for a pattern.
thread_local bool patternsShort = false;
/// While not 0, the pattern asked for that many calls from now is the one that fontconfig finds no memory for.
thread_local int shortPattern = 0;
/// While it holds, fontconfig finds the best face but no memory for the pattern that it answers.
thread_local bool matchesShort = false;
/// While it holds, fontconfig prefers a face that HarfBuzz cannot read, then finds no memory to sort the others.
thread_local bool sortsShort = false;
/// While it holds, HarfBuzz finds no memory for a font.
thread_local bool shapersShort = false;
/// While it holds, HarfBuzz finds no memory for the bytes of a file.
thread_local bool bytesShort = false;
/// While it holds, HarfBuzz finds no memory for the glyphs of a text.
thread_local bool buffersShort = false;

template <class Function>
Function* next(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

}  // namespace
}  // namespace zo

// The program's own calls reach these first.
extern "C" [[gnu::visibility("default")]] FcPattern* FcPatternCreate() {
    static const auto create = zo::next<FcPattern*()>("FcPatternCreate");
    const bool counted = zo::shortPattern != 0 && --zo::shortPattern == 0;
    return zo::patternsShort || counted ? nullptr : create();
}

// fontconfig tells a match that it found no memory to answer by none, with a result that says that it matched.
extern "C" [[gnu::visibility("default")]] FcPattern* FcFontMatch(FcConfig* config, FcPattern* wanted,
                                                                 FcResult* result) {
    static const auto match = zo::next<FcPattern*(FcConfig*, FcPattern*, FcResult*)>("FcFontMatch");
    FcPattern* found = match(config, wanted, result);
    if (zo::sortsShort && found) {
        FcPatternDel(found, FC_FONTFORMAT);
        FcPatternAddString(found, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("Type 1"));
    }
    if (!zo::matchesShort || !found) return found;
    FcPatternDestroy(found);
    return nullptr;
}

// fontconfig tells a sort that it found no memory for by none, with a result that says that nothing matched.
extern "C" [[gnu::visibility("default")]] FcFontSet* FcFontSort(FcConfig* config, FcPattern* wanted, FcBool trim,
                                                                FcCharSet** characters, FcResult* result) {
    static const auto sort = zo::next<FcFontSet*(FcConfig*, FcPattern*, FcBool, FcCharSet**, FcResult*)>("FcFontSort");
    if (!zo::sortsShort) return sort(config, wanted, trim, characters, result);
    *result = FcResultNoMatch;
    return nullptr;
}

extern "C" [[gnu::visibility("default")]] hb_font_t* hb_font_create(hb_face_t* face) {
    static const auto create = zo::next<hb_font_t*(hb_face_t*)>("hb_font_create");
    return zo::shapersShort ? hb_font_get_empty() : create(face);
}

// HarfBuzz answers its empty blob both for a file that it cannot read and for one that it finds no memory to hold.
extern "C" [[gnu::visibility("default")]] hb_blob_t* hb_blob_create_from_file(const char* path) {
    static const auto create = zo::next<hb_blob_t*(const char*)>("hb_blob_create_from_file");
    return zo::bytesShort ? hb_blob_get_empty() : create(path);
}

extern "C" [[gnu::visibility("default")]] hb_buffer_t* hb_buffer_create() {
    static const auto create = zo::next<hb_buffer_t*()>("hb_buffer_create");
    return zo::buffersShort ? hb_buffer_get_empty() : create();
}

namespace zo {
namespace {

/// A font described as 10-point Arial, and a description that asks for a face and style that no other test asks for.
struct FontAndFace {
    explicit FontAndFace(const char16_t* family) {
        font->SetDescription({.nom = CXString(u"Arial"), .taille = 10, .unite = EUniteTaillePolice::Points}, nullptr);
        face = {.nom = CXString(family),
                .taille = 20,
                .unite = EUniteTaillePolice::Points,
                .graisse = 700,
                .italique = true};
    }

    const Ref<IMainPnt> drawing = host::newDrawingComponent();
    const Ref<IPeintre> painter =
        drawing->vpiCreePeripherique({4, 4}, EGenrePeripherique::Image, 0, nullptr)->vpiCreePeintre();
    const Ref<IPolice> font = painter->vpclCreePolice();
    CDescPolice face;
};

/// The description of `face` that `whileShort` runs is told as a shortage and leaves the font as it was: never a face
/// that is not installed or that draws nothing, which would be remembered. Once the shortage is over, the face is
/// found.
void describeWhileShort(const char16_t* family, const std::function<void(const std::function<void()>&)>& whileShort) {
    FontAndFace given(family);
    CXError error;
    whileShort([&] { given.font->SetDescription(given.face, &error); });
    EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante);
    EXPECT_EQ(given.font->dGetTaillePoints(), 10) << "a description that ran short changed the font";

    CXError later;
    given.font->SetDescription(given.face, &later);
    EXPECT_FALSE(later.bEnErreur());
    EXPECT_EQ(given.font->dGetTaillePoints(), 20);
    EXPECT_GT(given.font->GetMetriques(nullptr).taille, 0) << "the face is installed";
    // Its metrics cannot tell: HarfBuzz makes them up for a face without glyphs.
    EXPECT_TRUE(dynamic_cast<host::Font&>(*given.font).family().typeface().has(U'a')) << "the face draws";
}

/// The same, while `shortage` holds.
void describeWhileShort(const char16_t* family, bool& shortage) {
    describeWhileShort(family, [&](const std::function<void()>& describe) {
        const CValeurTemporaire short_(shortage, true);
        describe();
    });
}

/// Takes every descriptor that the process may still open, until it leaves the scope.
class AllDescriptorsTaken {
public:
    AllDescriptorsTaken() {
        // A limit of its own, so that few are taken however many the system allows.
        getrlimit(RLIMIT_NOFILE, &limit_);
        rlimit lowered = limit_;
        lowered.rlim_cur = std::min<rlim_t>(limit_.rlim_cur, 256);
        setrlimit(RLIMIT_NOFILE, &lowered);
        for (int taken; (taken = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) taken_.push_back(taken);
        EXPECT_EQ(errno, EMFILE);
    }
    AllDescriptorsTaken(const AllDescriptorsTaken&) = delete;
    AllDescriptorsTaken& operator=(const AllDescriptorsTaken&) = delete;
    ~AllDescriptorsTaken() {
        for (const int taken : taken_) ::close(taken);
        setrlimit(RLIMIT_NOFILE, &limit_);
    }

private:
    rlimit limit_{};
    std::vector<int> taken_;
};

TEST(Fonts, ThatFontconfigRunsShortToFindAreAShortage) {
    test::inFreshProcess([] { describeWhileShort(u"Liberation Sans", patternsShort); });
}

TEST(Fonts, ThatFontconfigMatchesWithoutMemoryToAnswerAreAShortage) {
    test::inFreshProcess([] { describeWhileShort(u"Liberation Sans", matchesShort); });
}

TEST(Fonts, ThatFontconfigSortsWithoutMemoryAreAShortage) {
    test::inFreshProcess([] { describeWhileShort(u"Liberation Sans", sortsShort); });
}

TEST(Fonts, ThatHarfBuzzRunsShortToOpenAreAShortage) {
    test::inFreshProcess([] { describeWhileShort(u"Liberation Serif", shapersShort); });
}

TEST(Fonts, ThatHarfBuzzRunsShortToReadAreAShortage) {
    test::inFreshProcess([] { describeWhileShort(u"Liberation Serif", bytesShort); });
}

// A word that HarfBuzz finds no memory to shape is a shortage, never one remembered as drawing nothing.
TEST(Fonts, ThatHarfBuzzRunsShortToShapeAreAShortage) {
    test::inFreshProcess([] {
        FontAndFace given(u"Liberation Sans");
        given.font->SetDescription(given.face, nullptr);
        const std::u16string_view word = u"shaped once";
        {
            const CValeurTemporaire short_(buffersShort, true);
            EXPECT_FALSE(given.painter->vpiAnalyseDessinTexte(*given.font, word, kAnalyseTexteCourant));
        }
        const Ref<IAnalyseDessinTexte> shaped =
            given.painter->vpiAnalyseDessinTexte(*given.font, word, kAnalyseTexteCourant);
        ASSERT_TRUE(shaped);
        EXPECT_GT(shaped->GetTaille().largeur, 0);
        EXPECT_GT(shaped->dGetPositionX(static_cast<uint32_t>(word.size())), shaped->dGetPositionX(1));
    });
}

// Each pattern of a face's first look-up that fontconfig finds no memory for, the one that opens its file too, is told
// as a shortage and leaves the font as it was; the look-up that follows finds the face.
TEST(Fonts, ThatFontconfigRunsShortToOpenAreAShortage) {
    test::inFreshProcess([] {
        FontAndFace given(u"Liberation Mono");
        int shortages = 0;
        for (int call = 1;; ++call) {
            ASSERT_LT(call, 50) << "the face is never found";
            CXError error;
            bool reached = false;
            {
                const CEnSortie stop([&] { reached = std::exchange(shortPattern, 0) == 0; });
                shortPattern = call;
                given.font->SetDescription(given.face, &error);
            }
            if (!reached) {
                EXPECT_FALSE(error.bEnErreur()) << call;
                break;
            }
            EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante) << call;
            EXPECT_EQ(given.font->dGetTaillePoints(), 10) << call;
            ++shortages;
        }
        EXPECT_GE(shortages, 2) << "the face's file was opened without a pattern";
        EXPECT_EQ(given.font->dGetTaillePoints(), 20);
        EXPECT_GT(given.font->GetMetriques(nullptr).taille, 0) << "the face is installed";
    });
}

// A file that cannot be read is no shortage: it gives a face without glyphs, for which others stand in.
TEST(Fonts, ThatCannotBeReadAreNoShortage) {
    const host::Typeface unreadable({.path = "/nonexistent/face.ttf"});
    EXPECT_FALSE(unreadable.has(U'a'));
}

/// The file of the face that fontconfig finds for a family.
std::string fileOf(const char* family) {
    const host::Owned<FcPattern, FcPatternDestroy> wanted(FcNameParse(reinterpret_cast<const FcChar8*>(family)));
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    const host::Owned<FcPattern, FcPatternDestroy> found(FcFontMatch(nullptr, wanted.get(), &result));
    FcChar8* file = nullptr;
    return found && FcPatternGetString(found.get(), FC_FILE, 0, &file) == FcResultMatch ? reinterpret_cast<char*>(file)
                                                                                        : "";
}

// A file that the process has no descriptor left to read is a shortage, not one that cannot be read. (Only the face is
// opened while they are all taken, since the sanitizers need descriptors of their own to check what the program does.)
TEST(Fonts, ThatFindNoDescriptorToBeReadAreAShortage) {
    test::inFreshProcess([] {
        const host::FontFile file{.path = fileOf("Liberation Serif")};
        ASSERT_FALSE(file.path.empty());
        {
            const AllDescriptorsTaken taken;
            EXPECT_THROW(host::Typeface{file}, std::bad_alloc);
        }
        EXPECT_TRUE(host::Typeface(file).has(U'a'));
    });
}

}  // namespace
}  // namespace zo
