// tests/runtime/files/path_test.cpp: the text rules of paths.
#include "runtime/files/path.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/code_pages.h"

namespace zo {
namespace {

TEST(Path, JoinsWithOneSeparator) {
    const struct {
        const char16_t *path, *element;
        const char* joined;
    } cases[] = {{uR"(C:\dir\)", u"file", R"(C:\dir\file)"},
                 {uR"(C:\dir)", uR"(\file)", R"(C:\dir\file)"},
                 {u"/dir", u"file", R"(/dir\file)"},
                 {u"", u"file", "file"},
                 {u"dir", u"", "dir"}};
    for (const auto& c : cases) {
        CChemin path(c.path);
        path.AjouteElement(c.element);
        EXPECT_EQ(sVersUTF8(path), c.joined);
    }
    CChemin path(u"long enough to move");
    path.AjouteElement(path);
    EXPECT_EQ(sVersUTF8(path), R"(long enough to move\long enough to move)");
}

TEST(Path, FindsNameAndExtension) {
    const struct {
        const char16_t* path;
        const char *name, *extension;
    } cases[] = {{uR"(C:\a.b\file)", "file", ""},
                 {u"a/name.tar.gz", "name.tar.gz", ".gz"},
                 {u"C:x.y", "x.y", ".y"},
                 {u"1:x.y", "1:x.y", ".y"},
                 {u"dir/", "", ""}};
    for (const auto& c : cases) {
        CChemin path;
        path.SetChemin(c.path);
        EXPECT_EQ(sVersUTF8(path.pszGetNomFichier()), c.name);
        EXPECT_EQ(sVersUTF8(path.pszGetExtension()), c.extension);
        path.SupprimeExtension();
        EXPECT_EQ(path.GetChaine().size() + std::string_view(c.extension).size(), std::u16string_view(c.path).size());
        EXPECT_TRUE(std::u16string_view(c.path).starts_with(path.GetChaine())) << c.name;
    }
}

TEST(Path, ResolvesAgainstABaseByWholeElements) {
    const struct {
        const char16_t *path, *base;
        const char* resolved;
    } cases[] = {
        {u".", uR"(C:\a)", R"(C:\a)"},
        {u"./x", uR"(C:\a)", R"(C:\a\x)"},
        {u"./x", u"/a/", "/a/x"},
        {u".\\", uR"(C:\a\)", R"(C:\a\)"},
        // Without a base, the path stays one of the current folder.
        {u"./x", u"", "x"},
        {u".\\x\\", u"", R"(x\)"},
        {u"../x", u"", R"(..\x)"},
        {u"../x/y", uR"(C:\a\b)", R"(C:\a\x\y)"},
        {u"..", uR"(C:\a\b)", R"(C:\a\)"},
        {u"..x", uR"(C:\a\b)", R"(C:\a\b\..x)"},
        // A root is its own parent, and a relative base keeps what it cannot go above.
        {u"../../x", uR"(C:\a)", R"(C:\x)"},
        {u"../../x", u"C:", R"(C:\x)"},
        {u"../x", u"1:", "x"},
        {u"1:x", u"/a", R"(/a\1:x)"},
        {u"1:", u"/a", "1:"},
        {u"../../../x", uR"(\\server\share\a)", R"(\\server\share\x)"},
        {u"../x", uR"(\\server)", R"(\\server\x)"},
        {u"../../../x", u"/a", "/x"},
        {u"../../x", u"a/", R"(..\x)"},
        {u"../../../x", u"a", R"(..\..\x)"},
        {u"/x/y", u"/a", "/x/y"},
        // "." stands for the folder that holds it.
        {u"../x", uR"(C:\a\b\.)", R"(C:\a\x)"},
        {u"../x", u"a/./", "x"},
        {u"../x", u"./", R"(..\x)"},
        {u"../x", uR"(C:\.)", R"(C:\x)"},
        {u"../x", u"/a/b/..", R"(/a/b/..\..\x)"},
        {u"../x", u"/a/b//", "/a/x"},
    };
    for (const auto& c : cases) {
        CChemin path(c.path);
        path.Normalise(c.base);
        EXPECT_EQ(sVersUTF8(path), c.resolved);
    }
}

TEST(Path, TheFullFormIsPrefixedOnceWhenLong) {
    CChemin path;
    EXPECT_TRUE(path.bSetCheminComplet(uR"(a\..\b/c)"));
    EXPECT_EQ(sVersUTF8(path), std::filesystem::current_path() / "b/c");

    path.SetCheminComplet(u"/" + std::u16string(259, u'x'));
    EXPECT_EQ(path.GetChaine().size(), 260u);
    for (int pass = 0; pass < 2; ++pass) {
        path.SetCheminComplet(path, kLongueurMaxDossier);
        EXPECT_EQ(sVersUTF8(path), R"(\\?\/)" + std::string(259, 'x'));
    }
    EXPECT_FALSE(path.bSetCheminComplet(u""));

    // A share takes the long form of shares, which opening then refuses as a share.
    const std::u16string share = uR"(server\share\)" + std::u16string(260, u'x');
    for (int pass = 0; pass < 3; ++pass) {
        path.SetCheminComplet(pass == 0 ? u"\\\\" + share : pass == 1 ? path.GetChaine() : u"//" + share);
        EXPECT_EQ(path.GetChaine(), uR"(\\?\UNC\)" + share) << pass;
    }
    path.SetCheminComplet(uR"(\\server\share\x)");
    EXPECT_EQ(path.GetChaine(), uR"(\\server\share\x)");
}

TEST(Path, ComparesAsFileNamesDo) {
    EXPECT_TRUE(bCheminsEgaux(u"a/b", uR"(a\b)"));
    EXPECT_FALSE(bCheminsEgaux(u"a/b", u"a/B"));
    EXPECT_FALSE(bCheminsEgaux(u"a/b  ", uR"(a\b)"));
}

TEST(Path, IsRelativeUnlessItStartsAtARootOrNamesADrive) {
    const std::pair<std::u16string_view, bool> cases[] = {
        {u"", true},    {u"a\\b", true}, {u"1:x", true},  {u"..\\a", true}, {uR"(\a)", false},
        {u"/a", false}, {u"C:", false},  {u"c:x", false}, {u"dir:", false},
    };
    for (const auto& [path, relative] : cases) EXPECT_EQ(bEstCheminRelatif(path), relative) << sVersUTF8(path);
}

TEST(Path, BuildsAPicturePathUpToTheLimit) {
    EXPECT_EQ(sVersUTF8(ConstruitCheminFichier(uR"(C:\x)", u"img1")), R"(C:\x\img1.png)");
    EXPECT_EQ(ConstruitCheminFichier(u"x\\", std::u16string(254, u'n')).size(), 260u);
    EXPECT_EQ(ConstruitCheminFichier(u"x\\", std::u16string(255, u'n')).size(), 0u);
}

}  // namespace
}  // namespace zo
