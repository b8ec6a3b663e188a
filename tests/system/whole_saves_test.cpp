// tests/system/whole_saves_test.cpp: a save that runs out of room, or is killed half way, leaves the earlier file.
#include "tests/support/temporary_folder.h"
#include "tests/system/system.h"

namespace zo::host {
namespace {

using namespace ids::function;
using Words = std::vector<std::string>;

/// No file may grow past 512 bytes. The write that tries fails, as on a full disk, or else kills the program there.
Outcome zohostWithoutRoom(Words arguments, bool killed) {
    // An ignored signal stays ignored across `exec`, so with the trap the oversized write returns
    // an error; without it, the signal ends the program. Core dumps are off so that a killed run
    // leaves none.
    const std::string limits = std::string(killed ? "" : "trap '' XFSZ; ") + R"(ulimit -c 0; ulimit -f 1; exec "$@")";
    // The word after the script becomes `$0`, hence the second "sh"; `"$@"` then begins with the
    // program itself.
    arguments.insert(arguments.begin(), {"sh", "-c", limits, "sh", Library::beside("zohost")});
    return runProgram(arguments);
}

// Maps each path to its content, so comparing two maps reveals changed, missing and additional
// files alike.
std::map<std::string, std::string> filesIn(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files[entry.path()] = test::readFile(entry.path());
    }
    return files;
}

TEST(Saves, AreWholeOrAbsent) {
    const test::TemporaryFolder folder;
    const auto in = [&](const char* name) -> std::string { return folder / name; };
    const Value document = library().create(ETypeModele::Document);
    // The thousand characters alone take the plain text output past the 512 bytes.
    library().call(kAppend, {document, std::string(1000, 'x')}).check();
    library().call(kSave, {document, in("in.docx")}).check();
    test::writeFile(in("password"), "secret");
    test::writeFile(in("in.ics"), "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:20260105T090000\r\nSUMMARY:" +
                                      std::string(1000, 'x') + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");

    // The order matters: later saves read `out.docx` and `out.zvdiag`, which earlier ones make.
    // Two of them write over their own source.
    const Words saves[] = {
        {"doc", in("in.docx"), in("out.docx")},
        {"doc", in("out.docx"), in("out.docx")},
        {"doc", in("in.docx"), in("locked.docx"), "--new-password-file", in("password")},
        {"doc", in("in.docx"), in("out.html")},
        {"doc", in("in.docx"), in("out.txt")},
        {"doc", in("in.docx"), in("out.png")},
        {"diagram", "library:1", in("out.zvdiag")},
        {"diagram", in("out.zvdiag"), in("out.zvdiag")},
        {"diagram", in("out.zvdiag"), in("shapes.png")},
        {"diagram", in("out.zvdiag"), in("shapes.svg")},
        {"ical", in("in.ics"), in("out.ics")},
    };
    for (const Words& save : saves) {
        SCOPED_TRACE(save[1] + " to " + save[2]);
        // Runs with room first, so that there is an earlier file to preserve.
        ASSERT_EQ(zohost(save).status, 0);
        const auto before = filesIn(folder.path());

        const Outcome full = zohostWithoutRoom(save, false);
        EXPECT_EQ(full.status, 1);
        EXPECT_THAT(full.err, testing::HasSubstr(save[2]));
        EXPECT_TRUE(filesIn(folder.path()) == before) << "nothing is changed, and nothing left behind";

        EXPECT_EQ(zohostWithoutRoom(save, true).status, -1);
        // A killed program cannot tidy up after itself, so only the target is compared here and
        // not the whole folder.
        EXPECT_TRUE(test::readFile(save[2]) == before.at(save[2]));
    }
}

}  // namespace
}  // namespace zo::host
