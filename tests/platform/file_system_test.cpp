// tests/platform/file_system_test.cpp: the paths that the system's calls are given.
#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/last_error.h"

namespace zo {
namespace {

TEST(Paths, ANameThatNoFileHereCanHaveIsRefused) {
    const struct {
        std::u16string_view path;
        std::optional<std::string> native;
    } cases[] = {
        {u"dir\\caf\u00E9.txt", "dir/caf\xC3\xA9.txt"},
        {u"a\U0001F600.txt", "a\xF0\x9F\x98\x80.txt"},
        {std::u16string_view(u"a\0b.txt", 7), std::nullopt},
        {u"a\xD800.txt", std::nullopt},
        {u"a\xDC00", std::nullopt},
        {u"a\xD800", std::nullopt},
    };
    for (const auto& c : cases) {
        SetDerniereErreur(0);
        EXPECT_EQ(sCheminNatif(c.path), c.native) << testing::PrintToString(std::u16string(c.path));
        EXPECT_EQ(nDerniereErreur(), c.native ? 0 : kErreurNomInvalide);
    }
}

// "1:" is a folder's name here, as any other: a drive is a letter and a colon.
TEST(Paths, OnlyALetterAndAColonMakeADrive) {
    EXPECT_EQ(sCheminNatif(uR"(1:\x)"), "1:/x");
    EXPECT_EQ(sCheminAbsolu(uR"(1:\x)"), (std::filesystem::current_path() / "1:/x").u16string());
    EXPECT_EQ(sCheminNatif(uR"(C:\x)"), std::nullopt);
    EXPECT_EQ(sCheminAbsolu(uR"(C:\x)"), uR"(C:\x)");
}

}  // namespace
}  // namespace zo
