// tests/system/pivot_test.cpp: `zohost pivot`, and positions from the language.
#include <gmock/gmock.h>

#include "abi/pivot/model.h"
#include "tests/support/temporary_folder.h"
#include "tests/system/system.h"

namespace zo::host {
namespace {

TEST(PivotCommand, PrintsCellsAndTotalsAndRefusesWhatIsNotThere) {
    const test::TemporaryFolder folder;
    const std::string file = folder / "facts.sqlite", text = folder / "text";
    // Two hundred bytes of plain text make a file that exists and can be read but is no database,
    // for the "not a database" refusal.
    test::writeFile(text, std::string(200, 'x'));
    // The sqlite3 program builds the facts. If it fails the test stops here, since the outputs
    // below would say nothing about the pivot.
    ASSERT_EQ(runProgram({"sqlite3", file,
                          "CREATE TABLE t (k TEXT, d DATETIME, n INTEGER);"
                          "INSERT INTO t VALUES ('a', '2024-01-02 10:00:00', 1), ('a', '2024-01-02 11:30:00', 2);"
                          // b has no cell in 2023, and c none in 2024: cells come row after row all the same.
                          "CREATE TABLE s (k TEXT, d DATETIME, n INTEGER);"
                          "INSERT INTO s VALUES ('c', '2023-05-01', 8), ('b', '2024-03-01', 2), ('a', '2024-01-01', 4),"
                          "('a', '2023-01-01', 1);"
                          // Names that a field's path would read as other parts of it.
                          "CREATE TABLE \"t.k\" (d DATETIME, n INTEGER); INSERT INTO \"t.k\" VALUES ('2024-05-05', 16);"
                          "CREATE TABLE \":t\" (k TEXT, d DATETIME, n INTEGER);"
                          "CREATE TABLE w (\"k.d\" TEXT, \"k:8\" TEXT, \"k[1]\" TEXT, k TEXT, d DATETIME, n INTEGER)"})
                  .status,
              0);
    // The column is fixed to the year of `d`, so a case varies only the database, the table, the
    // row field and the summed field.
    const auto pivot = [](const std::string& database, const char* table, const char* row, const char* sum) {
        return zohost({"pivot", database, table, "--row", row, "--column", "d:year", "--sum", sum});
    };
    // A line is row, column and sum, parted by tabs, with "*" for a total over that axis. Both
    // facts fall in 2024, so the single cell holds 1 + 2 = 3.
    EXPECT_EQ(pivot(file, "t", "k", "n").out, "a\t2024\t3\na\t*\t3\n*\t2024\t3\n*\t*\t3\n");
    // Rows come out sorted although "c" was inserted first, and a cell without facts has no line.
    // The totals add up by year as 1 + 8 = 9 and 4 + 2 = 6, and overall to 15.
    EXPECT_EQ(pivot(file, "s", "k", "n").out,
              "a\t2023\t1\na\t2024\t4\na\t*\t5\nb\t2024\t2\nb\t*\t2\nc\t2023\t8\nc\t*\t8\n"
              "*\t2023\t9\n*\t2024\t6\n*\t*\t15\n");

    // The commands run while this array is built; the loop only looks at the outcomes. Table "t.k"
    // has no `k`, so its row field is `n`: the columns asked for exist, and the name of the table
    // is what is refused.
    const std::pair<Outcome, const char*> refusals[] = {
        {pivot(file, "u", "k", "n"), "no such table"},
        {pivot(file, "t", "x", "n"), "700017"},
        {pivot(file, "t", "k", "x"), "700026"},
        {pivot(file, "t", "k:year", "n"), "t.k is not a date"},
        {pivot(text, "t", "k", "n"), "not a database"},
        {pivot(file, "t.k", "n", "n"), "the table 't.k' cannot be named"},
        {pivot(file, ":t", "k", "n"), "the table ':t' cannot be named"},
        {pivot(file, "w", "k.d", "n"), "the column 'k.d' cannot be"},
        {pivot(file, "w", "k:8", "n"), "the column 'k:8' cannot be"},
        {pivot(file, "w", "k[1]", "n"), "the column 'k[1]' cannot be"}};
    for (const auto& [outcome, reason] : refusals) {
        EXPECT_EQ(outcome.status, 1);
        // The reason is looked for on the error stream, as a part of the message, so the wording
        // around it may change.
        EXPECT_THAT(outcome.err, testing::HasSubstr(reason));
    }
}

TEST(PivotCommand, EscapesWhatWouldSplitALineOrItsFields) {
    const test::TemporaryFolder folder;
    const std::string file = folder / "facts.sqlite";
    // char(9) is a tab, char(10) a line feed and char(13) a carriage return. The C++ "\\" puts one
    // backslash into the stored text.
    ASSERT_EQ(runProgram({"sqlite3", file,
                          "CREATE TABLE t (k TEXT, c TEXT, n INTEGER);"
                          "INSERT INTO t VALUES ('a' || char(9) || 'b', 'x' || char(10) || 'y', 1),"
                          "('c' || char(13) || char(10) || 'd', 'w\\z', 2)"})
                  .status,
              0);
    // In these literals "\\t" is the two characters written for a tab inside a key, while "\t" is
    // the real separator between fields. The backslash stored in the key w\z is written as it is,
    // not doubled.
    EXPECT_EQ(zohost({"pivot", file, "t", "--row", "k", "--column", "c", "--sum", "n"}).out,
              "a\\tb\tx\\ny\t1\na\\tb\t*\t1\n"
              "c\\r\\nd\tw\\z\t2\nc\\r\\nd\t*\t2\n"
              "*\tw\\z\t2\n*\tx\\ny\t1\n*\t*\t3\n");
}

// A key whose bytes are no UTF-8 is one of its own, and is written back as it was stored.
TEST(PivotCommand, WritesKeysThatAreNoUTF8AsTheyAreStored) {
    const test::TemporaryFolder folder;
    const std::string file = folder / "facts.sqlite";
    // The casts store the bytes 61 FF and 61 FE as text, and char(65533) is U+FFFD, the character
    // that decoders put in place of bad bytes. Replacing bad bytes would merge the three keys. The
    // amounts 1, 2 and 4 give a different sum for each way of merging them.
    ASSERT_EQ(runProgram({"sqlite3", file,
                          "CREATE TABLE t (k TEXT, c TEXT, n INTEGER);"
                          "INSERT INTO t VALUES (CAST(x'61ff' AS TEXT), 'x', 1), (CAST(x'61fe' AS TEXT), 'x', 2),"
                          "('a' || char(65533), 'x', 4)"})
                  .status,
              0);
    // EF BF BD is U+FFFD in UTF-8. Its key keeps its own 4 beside the 2 and the 1, and the grand
    // total is 7.
    EXPECT_EQ(zohost({"pivot", file, "t", "--row", "k", "--column", "c", "--sum", "n"}).out,
              "a\xfe\tx\t2\na\xfe\t*\t2\na\xff\tx\t1\na\xff\t*\t1\n"
              "a\xef\xbf\xbd\tx\t4\na\xef\xbf\xbd\t*\t4\n*\tx\t7\n*\t*\t7\n");
}

TEST(PivotExample, PrintsItsTable) {
    const test::TemporaryFolder folder;
    // The whole output is compared, so the column widths count as well as the sums, such as 430 +
    // 335 = 765 and 515 + 680 = 1195.
    EXPECT_EQ(runProgram({Library::beside("bin/pivot"), folder / "out"}).out,
              "              2025     2026    Total\n"
              "  Harbour      430      335      765\n"
              "  Islands       85      345      430\n"
              "    Total      515      680     1195\n");
}

// Values left out count on from the one before: kAllMembers is 376 and kHeaders is 379. 377 is
// skipped, which is why kFlag has a number of its own.
enum : uint32_t { kValue = 375, kAllMembers, kFlag = 378, kHeaders };
// The first argument of a header's subscript: kFind leaves a missing name missing, while
// kFindOrCreate adds a header for it.
constexpr int32_t kFind = 1, kFindOrCreate = 0;

TEST(PivotPosition, HoldsAHeaderForEachName) {
    const Value position = library().create(ETypeModele::TcdPosition),
                copy = library().create(ETypeModele::TcdPosition);
    const Value headers = position.get(kHeaders);
    // Looks a name up with kFind, so that asking whether a header exists does not create it.
    const auto found = [](const Value& holder, const char* name) {
        return holder.get(kHeaders).subscript(kFind, {name});
    };
    EXPECT_FALSE(found(position, "Year").despiteError().object());
    // `year` is a handle on the new header, kept and used again after the position is reset. A new
    // header starts as "*", for all members.
    const Value year = headers.subscript(kFindOrCreate, {"Year"});
    EXPECT_EQ(year.get(kValue).utf8(), "*");
    year.set(kValue, 2024).check();
    position.set(kFlag, true).check();

    // A header that `position` lacks, to show below that assignment replaces the headers of the
    // target and does not merge them.
    copy.get(kHeaders).subscript(kFindOrCreate, {"Other"}).check();
    // A position assigned to itself has to keep its headers. If it emptied itself first, the copy
    // taken next would have no 2024 to find.
    position.assign(position).check();
    copy.assign(position).check();
    // Resetting after the copy was made shows that the two share nothing: the copy must keep both
    // its header and its flag.
    position.reset().check();
    // The handle still works after the reset has removed its header from the position, and the
    // change does not reach the copy.
    year.set(kAllMembers, true).check();
    EXPECT_EQ(year.get(kValue).utf8(), "*");
    // Names are matched without regard to case: "YEAR" finds "Year", still with the 2024 that it
    // had when it was copied.
    EXPECT_EQ(found(copy, "YEAR").get(kValue).integer(), 2024);
    EXPECT_FALSE(found(copy, "Yéar").despiteError().object()) << "an accent makes another name";
    EXPECT_TRUE(copy.get(kFlag).boolean() && !position.get(kFlag).boolean());
    // "Other" went with the assignment and "Year" with the reset.
    EXPECT_FALSE(found(copy, "Other").despiteError().object() || found(position, "Year").despiteError().object());
}

TEST(PivotPosition, TakesOnlyTheNamesThatItsControlKnows) {
    // Stands for the control that checks names. It knows "Year" alone and answers nullptr for
    // another name, which makes the library refuse the header.
    struct Names : CObjetRefCompte<IValidateurNoms> {
        ElementMembre vpChercheNom(std::u16string_view name) override { return name == u"Year" ? this : nullptr; }
    };
    // The proxy hands over a reference with the factory, and Adopte takes it without adding
    // another.
    const auto model = Ref<IFabriqueElementsTCD>::Adopte(library().proxy()->piFabriqueTCD())->pclCreeModele();
    // This position is built straight from the model, because library().create, used for `other`
    // below, gives one without these checks.
    const Value position = Value(model->pclCreePosition(Cree<Names>().get())->pclElement().get());
    const Value headers = position.get(kHeaders);
    EXPECT_TRUE(headers.subscript(kFindOrCreate, {"Year"}).ok());
    EXPECT_EQ(headers.subscript(kFindOrCreate, {"Month"}).errorCode(), 700045u);

    // An assignment that would bring a name that the control does not know fails with it, and changes nothing.
    const Value other = library().create(ETypeModele::TcdPosition);
    // `other` has no control behind it, so it accepts "Month" as well as "Year".
    other.get(kHeaders).subscript(kFindOrCreate, {"Year"}).check();
    other.get(kHeaders).subscript(kFindOrCreate, {"Month"}).check();
    // "Year" alone would be acceptable, but "Month" makes the whole assignment fail. The lookups
    // after it show that no header was added and that the one already there stayed.
    EXPECT_EQ(position.assign(other).errorCode(), 700045u);
    EXPECT_FALSE(headers.subscript(kFind, {"Month"}).despiteError().object());
    EXPECT_TRUE(headers.subscript(kFind, {"Year"}).object());
}

}  // namespace
}  // namespace zo::host
