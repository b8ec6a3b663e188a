// tests/system/library_test.cpp: what holds of the built library and of zohost, whichever families they carry.
#include <regex>
#include <set>

#include "tests/support/temporary_folder.h"
#include "tests/system/system.h"

namespace zo::host {
namespace {

using testing::HasSubstr;

// Collects the first capture group of each match, in order; the default-constructed iterator marks
// the end. The strings are copies, so a temporary output may be passed as the text.
std::vector<std::string> matches(const std::string& text, const std::regex& pattern) {
    return {std::sregex_token_iterator(text.begin(), text.end(), pattern, 1), {}};
}

TEST(LibraryFile, ExportsItsTenEntryPointsAndNeedsOnlyTheRuntime) {
    const std::string file = Library::beside("libzo270dir64.so");
    // The pattern takes the last word before each line break, which drops the address and type
    // letter that nm prints ahead of a symbol's name.
    EXPECT_THAT(matches(runProgram({"nm", "-D", "--defined-only", file}).out, std::regex(R"((\S+)\n)")),
                testing::UnorderedElementsAre("CheckVersion", "CommandeComposante", "DeclareProxy", "Execution",
                                              "ExternalTermLibrary", "InfoComposante", "bExternalInitLibrary",
                                              "bInitQKCalcFromVM", "bInitQKConvFromVM", "pQueryProxy"));
    const auto needed = matches(runProgram({"objdump", "-p", file}).out, std::regex(R"(NEEDED\s+(\S+))"));
    // Each holds for an empty list too, so without this check a failed objdump run would pass the
    // next line.
    EXPECT_FALSE(needed.empty());
    EXPECT_THAT(needed, testing::Each(testing::ContainsRegex(R"(^(ld-linux|lib(stdc\+\+|gcc_s|m|c|[a-z]+san)\.so))")));
}

TEST(Descriptor, NumbersMembersWithoutGapsAndListsNothingTwice) {
    // The lowest number still free. A type numbered 5 with two methods and one property gives them
    // 6, 7 and 8, so the next type needs at least 9. Gaps are allowed between types, but not
    // inside one.
    uint64_t next = 0;
    for (const STDescripteurType* type : library().types()) {
        SCOPED_TRACE(type->descripteur);
        EXPECT_GE(type->id, next);
        EXPECT_GE(type->nbConstructeurs, 1u);
        next = type->id + 1;
        for (const auto* link : std::span(type->methodes, type->nbMethodes)) EXPECT_EQ(link->id, next++);
        for (const auto& row : std::span(type->proprietes, type->nbProprietes)) EXPECT_EQ(row.id, next++);
        for (const auto& row : std::span(type->enumerateurs, type->nbEnumerateurs)) EXPECT_EQ(row.id, next++);
    }
    std::set<uint64_t> functions;
    for (const STFonctionGlobale& function : library().functions())
        EXPECT_TRUE(functions.insert(function.id).second) << function.id;
}

TEST(Zohost, TellsSuccessFromWrongUsage) {
    const struct {
        std::vector<std::string> arguments;
        int status;
        const char* says;
    } cases[] = {
        {{"info"}, 0, "ZO270DIR, family 70"},
        {{"info"}, 0, " overloads\n"},
        {{"--help"}, 0, "  info "},
        {{"info", "--help"}, 0, "usage: zohost info"},
        {{}, 2, "usage: zohost COMMAND"},
        {{"frobnicate"}, 2, "usage: zohost COMMAND"},
        {{"info", "extra"}, 2, "too many arguments"},
        {{"info", "--all"}, 2, "unexpected option --all"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = zohost(c.arguments);
        EXPECT_EQ(outcome.status, c.status) << c.says;
        // A wrong usage must explain itself on the error stream and a success on the standard
        // output, so the status chooses which text is searched.
        EXPECT_THAT(c.status ? outcome.err : outcome.out, HasSubstr(c.says));
    }
}

TEST(Zohost, SaysInOneLineThatItHasNoLibrary) {
    // A folder of its own below the temporary one, since the program also looks for the library in its parent.
    const test::TemporaryFolder folder;
    const std::filesystem::path bin = folder.path() / "bin";
    std::filesystem::create_directory(bin);
    std::filesystem::copy(Library::beside("zohost"), bin);
    const Outcome outcome = runProgram({bin / "zohost", "info"});
    EXPECT_EQ(outcome.status, 1);
    // MatchesRegex has to match the whole text, and no part of the pattern but its end accepts a
    // line break, so a second line of output fails the test.
    EXPECT_THAT(outcome.err, testing::MatchesRegex("zohost: error 1001: [^\n]*libzo270dir64.so[^\n]*\n"));
}

}  // namespace
}  // namespace zo::host
