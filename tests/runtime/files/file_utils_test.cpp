// tests/runtime/files/file_utils_test.cpp: whole files and folders.
#include "runtime/files/file_utils.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include "platform/guid.h"
#include "platform/last_error.h"
#include "runtime/errors/error.h"
#include "runtime/scope_exit.h"
#include "runtime/text/encoding.h"
#include "runtime/text/host_string.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temporary_folder.h"

namespace zo {
namespace {

namespace fs = std::filesystem;
using namespace std::literals;
using testing::ElementsAre;

// Checks reading, writing, making and deleting files and folders on a real disk. Most paths are
// written the Windows way and failures are expected as Windows error numbers, while the tests
// prepare and inspect the same files through the standard library. Each test gets its own
// temporary folder and error object. Counting the folder's entries at the end shows whether an
// operation left something behind or created what it should have refused.
class Files : public testing::Test {
protected:
    // The backslash is deliberate: on this system it separates nothing by itself, so the functions
    // under test have to translate it.
    std::u16string in(std::u16string_view name) const { return folder.path().u16string() + u"\\" += name; }
    // The count covers this folder only, not those below it, and a symbolic link counts as an
    // entry.
    ptrdiff_t entries() const { return std::distance(fs::directory_iterator(folder.path()), {}); }

    test::TemporaryFolder folder;
    CXError error;
};

TEST_F(Files, ASaveGoesThroughLinksAndKeepsPermissions) {
    constexpr auto kPermissions = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    test::writeFile(folder / "target", "the old content");
    fs::permissions(folder / "target", kPermissions);
    fs::create_symlink("target", folder / "link");

    ASSERT_TRUE(bEcritFichierEntier(EnOctets("new"sv), in(u"link")));
    EXPECT_EQ(test::readFile(folder / "target"), "new");
    EXPECT_EQ(fs::status(folder / "target").permissions(), kPermissions);
    EXPECT_TRUE(fs::is_symlink(folder / "link"));
    // Only the target and the link may remain, so any temporary file used for the save must be
    // gone.
    EXPECT_EQ(entries(), 2);
}

TEST_F(Files, AReadOnlyFileIsNotReplacedThoughItsFolderAllowsIt) {
    constexpr uid_t kNobody = 65534;
    test::writeFile(folder / "kept", "old");
    fs::permissions(folder / "kept", fs::perms::owner_read | fs::perms::others_read);
    // With the folder open to everyone, putting a new file in place of the old one would be
    // allowed. The refusal must therefore come from the file's own permissions.
    fs::permissions(folder.path(), fs::perms::all);
    {
        const uid_t user = geteuid();
        // Permissions do not hold root back, so the test gives up that identity for the write, and
        // is skipped if it cannot.
        if (user == 0 && seteuid(kNobody) != 0) GTEST_SKIP() << "root may write anything";
        // The identity comes back at the end of this block, before the file is read again and the
        // folder removed.
        const CEnSortie restore([user] { std::ignore = seteuid(user); });
        EXPECT_FALSE(bEcritFichierEntier(EnOctets("new"sv), in(u"kept"), &error));
    }
    EXPECT_EQ(error.nGetErreurSysteme(), kErreurAccesRefuse);
    EXPECT_EQ(test::readFile(folder / "kept"), "old");
}

TEST_F(Files, ASaveThatRunsOutOfRoomLeavesNoTrace) {
    test::writeFile(folder / "old", "old");
    {
        // The limit lies below the 2000 bytes to be written, so both saves fail part of the way.
        // It ends with this block and does not affect the checks.
        const test::FileSizeLimit limit(1000);
        for (const auto name : {u"old", u"new"}) bEcritFichierEntier(std::vector<uint8_t>(2000), in(name), &error);
    }
    // Two saves failed with the same error object, yet there is one message: the second failure
    // replaced the first.
    EXPECT_THAT(error.Champs().messages, ElementsAre(EMessage{28008}));
    EXPECT_EQ(error.nGetErreurSysteme(), kErreurDisquePlein);
    EXPECT_EQ(test::readFile(folder / "old"), "old");
    // The old file is the only entry, so neither "new" nor a partial file was left.
    EXPECT_EQ(entries(), 1);
}

TEST_F(Files, PathsThatNameNoFileAreRefused) {
    // The rows are a missing parent folder, the folder itself, a name with a zero character, a
    // drive, a share and an empty path. The sv suffix keeps the zero inside the name, where a
    // plain literal would end.
    const std::pair<std::u16string, uint32_t> cases[] = {{in(u"missing\\file"), 3}, {in(u""), 5},
                                                         {in(u"a\0b"sv), 123},      {uR"(C:\file)", 3},
                                                         {uR"(\\tmp\file)", 53},    {u"", 3}};
    for (const auto& [path, systemError] : cases) {
        SCOPED_TRACE(sVersUTF8(path));
        EXPECT_FALSE(bEcritFichierEntier({}, path, &error));
        EXPECT_EQ(error.nGetErreurSysteme(), systemError);
        EXPECT_THAT(error.Champs().messages, ElementsAre(EMessage{28140}));

        // Reading must fail with the same system error as writing; only the message tells the two
        // apart.
        CXBuffer bytes;
        EXPECT_FALSE(bLitFichierEntier(bytes, path, &error));
        EXPECT_EQ(error.nGetErreurSysteme(), systemError);
        EXPECT_THAT(error.Champs().messages, ElementsAre(EMessage{28139}));
    }
    EXPECT_EQ(entries(), 0);
}

TEST_F(Files, LiveInDeepFoldersBeyondTheClassicLimit) {
    // Each name is 200 characters long, which a file system accepts, but together they go past the
    // 260 characters of a classic Windows path.
    const std::u16string deep = in(std::u16string(200, u'a') + u"\\é\\" + std::u16string(200, u'c') + u"\\");
    // The second call finds the folder in place and must succeed as well.
    ASSERT_TRUE(bCreeDossier(deep) && bCreeDossier(deep));
    uint32_t attributes = 0;
    EXPECT_TRUE(bGetAttributsFichier(deep, attributes));
    EXPECT_EQ(attributes, kAttributDossier);

    CXBuffer bytes;
    // The zero byte shows that content is handled by length. The empty content comes second, so
    // the buffer must lose what the first read put there.
    for (const auto content : {"a\0b"sv, ""sv}) {
        ASSERT_TRUE(bEcritFichierEntier(EnOctets(content), deep + u"file") && bLitFichierEntier(bytes, deep + u"file"));
        EXPECT_EQ(EnTexte(bytes), content);
    }

    uint32_t systemError = 0;
    EXPECT_TRUE(bSupprimeFichier(deep + u"file"));
    EXPECT_FALSE(bGetAttributsFichier(deep + u"file", attributes, &systemError));
    EXPECT_EQ(systemError, kErreurFichierIntrouvable);
}

TEST_F(Files, SomeFoldersCannotBeMade) {
    test::writeFile(folder / "file", "");
    // A file in the way gives 183 whether it is the last part of the path or stands where a parent
    // folder is needed.
    const std::pair<std::u16string, uint32_t> cases[] = {
        {in(u"file"), 183}, {in(u"file\\a\\b"), 183}, {uR"(C:\)", 5}, {uR"(\\server)", 5}, {uR"(C:\a\b)", 3}};
    for (const auto& [path, systemError] : cases) {
        EXPECT_FALSE(bCreeDossier(path, &error));
        EXPECT_EQ(error.nGetErreurSysteme(), systemError) << sVersUTF8(path);
        EXPECT_THAT(error.Champs().messages, ElementsAre(EMessage{28126}));
    }
}

TEST_F(Files, AShareInItsLongFormIsNoFolderOfTheCurrentOne) {
    // From the temporary folder, where a share taken for a relative path would be made.
    const fs::path before = fs::current_path();
    fs::current_path(folder.path());
    // The current folder belongs to the whole process, so it is put back before the fixture
    // removes the temporary one.
    const CEnSortie back([&] { fs::current_path(before); });
    for (const std::u16string share : {uR"(\\?\UNC\server\share\dir)", uR"(\\?\unc\server\share\dir)"}) {
        EXPECT_FALSE(bCreeDossier(share, &error)) << sVersUTF8(share);
        EXPECT_EQ(error.nGetErreurSysteme(), kErreurCheminReseauIntrouvable) << sVersUTF8(share);
        EXPECT_FALSE(bEcritFichierEntier(EnOctets("x"sv), share + u"\\file"));
    }
    EXPECT_EQ(entries(), 0);
}

TEST_F(Files, AShareWrittenWithSlashesIsNoLocalFolder) {
    // Read as a local path, "//tmp/name" would be the temporary folder itself.
    const std::u16string local = folder.path().u16string();
    // The paths below are built by adding to or replacing one leading slash, so they would not
    // have the intended form if there were none or two.
    ASSERT_TRUE(local.starts_with(u"/") && !local.starts_with(u"//"));
    // For a folder "/tmp/x" the three forms start with two slashes, two backslashes, and a slash
    // followed by a backslash. Each of them has to be taken for a share.
    for (const std::u16string& share :
         {u"/" + local + u"/dir", uR"(\\)" + local.substr(1) + u"/dir", uR"(/\)" + local.substr(1) + uR"(\dir)"}) {
        EXPECT_FALSE(bCreeDossier(share, &error)) << sVersUTF8(share);
        EXPECT_EQ(error.nGetErreurSysteme(), kErreurCheminReseauIntrouvable) << sVersUTF8(share);
        EXPECT_FALSE(bEcritFichierEntier(EnOctets("x"sv), share + u"/file")) << sVersUTF8(share);
    }
    EXPECT_EQ(entries(), 0);
}

TEST_F(Files, TellTheKindOfDriveThatHoldsAFolder) {
    EXPECT_EQ(eGetTypeLecteur(in(u"missing")), ETypeLecteur::SansRacine);
    EXPECT_EQ(eGetTypeLecteur(u"/proc"), ETypeLecteur::Fixe);
    // The path has 306 characters and its x lies beyond the longest length. What counts is "/proc"
    // followed by blanks, which are dropped.
    EXPECT_EQ(eGetTypeLecteur(u"/proc" + std::u16string(300, u' ') + u"x"), ETypeLecteur::Fixe)
        << "what lies past a path's longest length is not part of it";
    if (!fs::is_directory("/dev/shm")) GTEST_SKIP() << "no memory file system at /dev/shm";
    EXPECT_EQ(eGetTypeLecteur(u"/dev/shm  "), ETypeLecteur::Memoire) << "trailing blanks are not part of the path";
}

TEST_F(Files, TheTemporaryFolderIsGivenOnlyWhenAPathCanHoldIt) {
    const test::SystemTemporaryFolder temporary;
    std::u16string given;
    ASSERT_TRUE(bGetDossierTemporaire(given));
    EXPECT_EQ(given, temporary.path().u16string() + u"/");
    // With its final separator, a folder of 259 characters fills a path and one of 260 does not fit.
    setenv("TMPDIR", ("/" + std::string(258, 'd')).c_str(), 1);
    // No folder of this name was made, so the answer depends on the length and not on whether the
    // folder exists.
    EXPECT_TRUE(bGetDossierTemporaire(given));
    EXPECT_EQ(given.size(), 260u);
    setenv("TMPDIR", ("/" + std::string(259, 'd')).c_str(), 1);
    EXPECT_FALSE(bGetDossierTemporaire(given));
    EXPECT_EQ(nDerniereErreur(), kErreurNomTropLong);
}

TEST(Guid, IsNewEachTimeAndWrittenFieldByField) {
    EXPECT_FALSE(NouveauGuid() == NouveauGuid());
    // Each field is written as a number with its leading zeros, so 0xA1 becomes 000000A1 and not
    // its bytes in memory order.
    EXPECT_EQ(sVersUTF8(sGuidEnHexa({0xA1, 0xB2, 0xC3, {1, 2, 3, 4, 5, 6, 7, 0xF8}})),
              "000000A100B200C301020304050607F8");
}

}  // namespace
}  // namespace zo
