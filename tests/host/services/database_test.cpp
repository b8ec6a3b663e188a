// tests/host/services/database_test.cpp: a statement of the database that fails is an error that the caller sees, a
// shortage of SQLite's memory is reported as a shortage, and a value read is the stored one.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/services/database/byte_order.h"
#include "host/services/database/cell_text.h"
#include "host/services/database/database.h"
#include "runtime/errors/error_codes.h"
#include "runtime/text/encoding.h"
#include "tests/memory/database_file.h"
#include "tests/support/temporary_folder.h"

namespace {

/// Inserts `count` records into the file through `sql`, `bind` giving the `i`th its values.
void insertRows(const std::filesystem::path& path, const char* sql, size_t count,
                const std::function<void(sqlite3_stmt*, size_t i)>& bind) {
    sqlite3* connection = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &connection), SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(connection, sql, -1, &insert, nullptr), SQLITE_OK);
    // One transaction for all: each of its own would wait for the disk.
    ASSERT_EQ(sqlite3_exec(connection, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
    for (size_t i = 0; i < count; ++i) {
        bind(insert, i);
        EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_reset(insert);
    }
    EXPECT_EQ(sqlite3_exec(connection, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_finalize(insert);
    sqlite3_close(connection);
}

/// SQLite's calls that a test may refuse.
enum class Call { Step, BindText, ColumnText, ValueText };

/// While it lives, the calls of one kind on the statements whose SQL holds `part` fail without running: a step or a
/// bind answers `status`, a cell as text is none. A value's text, which tells no statement, is refused for any `part`,
/// and its size is then 0, as when SQLite finds no memory for it.
class Refused {
public:
    Refused(Call call, const char* part, int status = SQLITE_NOMEM) {
        call_ = call;
        part_ = part;
        status_ = status;
    }
    ~Refused() { part_ = nullptr; }

    /// What the call answers instead, or SQLITE_OK when it runs.
    static int refusal(Call call, sqlite3_stmt* statement) {
        if (!part_ || call != call_) return SQLITE_OK;
        const char* sql = statement ? sqlite3_sql(statement) : part_;
        return sql && std::strstr(sql, part_) ? status_ : SQLITE_OK;
    }

private:
    static inline Call call_ = Call::Step;
    static inline const char* part_ = nullptr;
    static inline int status_ = SQLITE_OK;
};

template <class Function>
Function* next(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// The program's own calls, which hand on to SQLite's unless a refusal holds.
extern "C" {
int sqlite3_step(sqlite3_stmt* statement) {
    static const auto step = next<int(sqlite3_stmt*)>("sqlite3_step");
    if (const int refused = Refused::refusal(Call::Step, statement)) return refused;
    return step(statement);
}
int sqlite3_bind_text(sqlite3_stmt* statement, int index, const char* text, int size, void (*release)(void*)) {
    static const auto bind = next<int(sqlite3_stmt*, int, const char*, int, void (*)(void*))>("sqlite3_bind_text");
    if (const int refused = Refused::refusal(Call::BindText, statement)) return refused;
    return bind(statement, index, text, size, release);
}
const unsigned char* sqlite3_column_text(sqlite3_stmt* statement, int column) {
    static const auto text = next<const unsigned char*(sqlite3_stmt*, int)>("sqlite3_column_text");
    if (Refused::refusal(Call::ColumnText, statement)) return nullptr;
    return text(statement, column);
}
const unsigned char* sqlite3_value_text(sqlite3_value* value) {
    static const auto text = next<const unsigned char*(sqlite3_value*)>("sqlite3_value_text");
    if (Refused::refusal(Call::ValueText, nullptr)) return nullptr;
    return text(value);
}
int sqlite3_value_bytes(sqlite3_value* value) {
    static const auto bytes = next<int(sqlite3_value*)>("sqlite3_value_bytes");
    if (Refused::refusal(Call::ValueText, nullptr)) return 0;
    return bytes(value);
}
}

namespace zo::host {
namespace {

class DatabaseFailures : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::writeDatabase(path,
                                        "CREATE TABLE p (id INTEGER PRIMARY KEY, name TEXT);"
                                        "CREATE TABLE c (id INTEGER, p INTEGER NOT NULL REFERENCES p(id));"
                                        "CREATE VIEW v AS SELECT * FROM c;"
                                        "INSERT INTO p VALUES (1, 'one'), (2, 'two'); INSERT INTO c VALUES (1, 2);"));
        database.emplace(path);
    }

    /// Whether the last error is a shortage, or another error; none is no failure.
    std::optional<bool> shortage() const {
        if (!database->GetErreur().bEnErreur()) return std::nullopt;
        return database->GetErreur().eGetCode() == EErreur::MemoireInsuffisante;
    }

    test::TemporaryFolder folder;
    const std::filesystem::path path = folder / "file.db";
    std::optional<Database> database;
};

// The questions that the database asks of its file's schema: a table, a view, a link.
TEST_F(DatabaseFailures, AQuestionThatCannotBeAnsweredIsAnErrorAndNoAnswer) {
    ASSERT_TRUE(database->vbAccepteSource(u"c"));
    ASSERT_TRUE(database->vbExisteAutreObjet(u"v"));
    ASSERT_EQ(database->vpiGetServiceLiaisons()->veDecritLiaison(u"c", u"p", u"p", u""), ELiaison::Obligatoire);
    ASSERT_EQ(database->vpiGetServiceLiaisons()->veDecritLiaison(u"c", u"id", u"p", u""), ELiaison::NonDeclaree);
    ASSERT_FALSE(database->GetErreur().bEnErreur());

    // Another program writes the file, and no read may begin until it is done. Each question is asked of a database
    // of its own, opened before, whose last error is its own.
    Database view(path), link(path);
    const auto error = [](const Database& asked) {
        return asked.GetErreur().bEnErreur() && asked.GetErreur().eGetCode() != EErreur::MemoireInsuffisante;
    };
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(database->vbAccepteSource(u"c"));
    EXPECT_TRUE(error(*database)) << "a locked file reads as no such table";
    EXPECT_FALSE(view.vbExisteAutreObjet(u"v"));
    EXPECT_TRUE(error(view)) << "a locked file reads as no such view";
    EXPECT_EQ(link.vpiGetServiceLiaisons()->veDecritLiaison(u"c", u"p", u"p", u""), ELiaison::Echec);
    EXPECT_TRUE(error(link)) << "a locked file reads as an undeclared link";
    sqlite3_close(writer);

    // The same questions when SQLite finds no memory for them: for the statement, for a name bound to it, or for a
    // cell turned into text.
    const struct {
        Call call;
        const char* part;
        bool link;  ///< Whether the question is that of a link, or else that of a table.
    } refusals[] = {{Call::Step, "sqlite_schema", false},
                    {Call::BindText, "sqlite_schema", false},
                    {Call::Step, "pragma_foreign_key_list", true},
                    {Call::ColumnText, "pragma_foreign_key_list", true}};
    for (const auto& [call, part, isLink] : refusals) {
        database.emplace(path);
        const Refused refused(call, part);
        const bool answered =
            isLink ? database->vpiGetServiceLiaisons()->veDecritLiaison(u"c", u"p", u"p", u"") != ELiaison::Echec
                   : database->vbAccepteSource(u"c");
        EXPECT_FALSE(answered) << part << ' ' << static_cast<int>(call);
        EXPECT_EQ(shortage(), true) << part << ' ' << static_cast<int>(call);
    }
}

// Asked whether it holds a table, a file that cannot answer says why rather than that it has none.
TEST_F(DatabaseFailures, ATableThatCannotBeLookedForIsNoMissingTable) {
    EXPECT_TRUE(database->hasTable(u"C"));
    EXPECT_TRUE(database->hasTable(u"v"));
    EXPECT_FALSE(database->hasTable(u"none"));
    {
        const Refused refused(Call::Step, "sqlite_schema");
        EXPECT_THROW(database->hasTable(u"c"), DatabaseShortage);
    }
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    try {
        database->hasTable(u"c");
        ADD_FAILURE() << "a locked file reads as one that has the table or not";
    } catch (const DatabaseShortage&) {
        ADD_FAILURE() << "a locked file reads as a shortage";
    } catch (const DatabaseError& failure) {
        EXPECT_NE(std::string(failure.what()).find("locked"), std::string::npos) << failure.what();
    }
    sqlite3_close(writer);
}

// Each question says its own outcome. A "no" for a table, a view, a column or a record that is not there leaves no
// error, even after a question that failed: the caller reads the error after a "no" to tell a shortage from it. So does
// a "yes", a cursor's answer that it is on a record, and a property read.
TEST_F(DatabaseFailures, AnAnsweredQuestionLeavesNoErrorOfAnEarlierOne) {
    const std::pair<const char*, std::function<bool()>> answers[] = {
        {"no table", [&] { return !database->vbAccepteSource(u"none"); }},
        {"no view", [&] { return !database->vbExisteAutreObjet(u"c"); }},
        {"no column", [&] { return !database->vbRubriqueExiste(u"c", u"none"); }},
        {"no record",
         [&] {
             CValeurVM key = CValeurVM::Entier(7);
             return !database->vbSuitLiaison(u"p", u"id", key);
         }},
        {"a table", [&] { return database->vbAccepteSource(u"C"); }},
        {"a column", [&] { return database->vbRubriqueExiste(u"c", u"P"); }},
        {"on a record", [&] { return database->vbLitPremier(u"p", u"id") && !database->vbEstEnDehors(u"p"); }},
        {"a property",
         [&] {
             CValeurVM connection;
             return database->vbLitPropriete(u"c", EProprieteSource::Connexion, connection);
         }},
    };
    for (const auto& [what, answered] : answers) {
        {
            const Refused refused(Call::Step, "sqlite_schema");
            ASSERT_FALSE(database->vbAccepteSource(u"c"));
            ASSERT_EQ(shortage(), true);
        }
        EXPECT_TRUE(answered()) << what;
        EXPECT_EQ(shortage(), std::nullopt) << what;
    }
}

// The rows of a table, and the version of the file that tells whether they must be read again.
// A name is asked for whole: one that holds a NUL names no table, no view and no link, where SQLite, reading it up to
// the NUL, would find those of the name before it.
TEST_F(DatabaseFailures, ANameThatHoldsANulNamesNothing) {
    using namespace std::string_view_literals;
    const struct {
        std::u16string_view table, view, key, previous;
        bool tableFound, viewFound;
        ELiaison link;
    } names[] = {
        {u"c", u"v", u"p", u"p", true, true, ELiaison::Obligatoire},
        {u"c\0x"sv, u"v\0x"sv, u"p", u"p", false, false, ELiaison::NonDeclaree},
        {u"c", u"v", u"p\0x"sv, u"p", true, true, ELiaison::NonDeclaree},
        {u"c", u"v", u"p", u"p\0x"sv, true, true, ELiaison::NonDeclaree},
    };
    for (const auto& n : names) {
        const auto sizes =
            std::to_string(n.table.size()) + std::to_string(n.key.size()) + std::to_string(n.previous.size());
        EXPECT_EQ(database->vbAccepteSource(n.table), n.tableFound) << sizes;
        EXPECT_EQ(database->vbExisteAutreObjet(n.view), n.viewFound) << sizes;
        EXPECT_EQ(database->vpiGetServiceLiaisons()->veDecritLiaison(n.table, n.key, n.previous, u""), n.link) << sizes;
        EXPECT_EQ(shortage(), std::nullopt) << sizes;
    }
}

TEST_F(DatabaseFailures, AShortageWhileRowsAreReadIsAShortage) {
    // The steps of the statement of the rows or of the version, or the text of a cell once its row is read.
    const struct {
        Call call;
        const char* part;  ///< Of the statement whose calls are refused.
        bool loaded;       ///< Whether the rows were read before.
    } cases[] = {{Call::Step, "SELECT * FROM", false},
                 {Call::Step, "data_version", false},
                 {Call::Step, "data_version", true},
                 {Call::ValueText, "", false}};
    for (const auto& [call, part, loaded] : cases) {
        database.emplace(path);
        ASSERT_TRUE(database->vbOuvre(u"p"));
        if (loaded) {
            ASSERT_TRUE(database->vbLitPremier(u"p", u"name"));
        }
        {
            const Refused refused(call, part);
            EXPECT_FALSE(database->vbOuvre(u"p") && database->vbLitPremier(u"p", u"name")) << part << ' ' << loaded;
            EXPECT_EQ(shortage(), true) << part << ' ' << loaded;
        }
        // Memory is back: the rows are all there.
        ASSERT_TRUE(database->vbOuvre(u"p") && database->vbLitPremier(u"p", u"name"));
        const Ref<IRubriqueHote> name = database->vpiDecritRubrique(u"p", u"name");
        CValeurVM value;
        ASSERT_TRUE(name && name->vbLitValeur(value));
        EXPECT_EQ(value.sEnChaine().Vue(), u"one");
    }

    // A file that another program locks is an error of another kind.
    const Refused refused(Call::Step, "SELECT * FROM", SQLITE_BUSY);
    database.emplace(path);
    EXPECT_FALSE(database->vbOuvre(u"p") && database->vbLitPremier(u"p", u"name"));
    EXPECT_EQ(shortage(), false);
}

// SQLite's own allocations that the limit of its heap refuses, from none spare to all that a question or a read of rows
// needs: each is a shortage, or the answer.
TEST_F(DatabaseFailures, AQuestionAskedShortOfMemoryIsAShortageOrItsAnswer) {
    const std::function<bool(Database&)> questions[] = {
        [](Database& asked) { return asked.vbAccepteSource(u"c"); },
        [](Database& asked) { return asked.vbExisteAutreObjet(u"v"); },
        [](Database& asked) { return asked.vbRubriqueExiste(u"p", u"name"); },
        [](Database& asked) {
            return asked.vpiGetServiceLiaisons()->veDecritLiaison(u"c", u"p", u"p", u"") == ELiaison::Obligatoire;
        },
        [](Database& asked) { return asked.vbOuvre(u"p") && asked.vbLitPremier(u"p", u"name"); },
    };
    // Opening the file comes first: short of memory, it is a shortage, and no file that cannot be read.
    size_t refusedOpenings = 0;
    // A limit of 0 would be none.
    for (sqlite3_int64 spare = 1;; spare += 64) {
        database.reset();
        const sqlite3_int64 before = sqlite3_hard_heap_limit64(sqlite3_memory_used() + spare);
        try {
            database.emplace(path);
            sqlite3_hard_heap_limit64(before);
            break;
        } catch (const DatabaseShortage&) {
            ++refusedOpenings;
        } catch (const DatabaseError& failure) {
            ADD_FAILURE() << spare << ": " << failure.what();
        }
        sqlite3_hard_heap_limit64(before);
    }
    EXPECT_GT(refusedOpenings, 0u);
    for (size_t question = 0; question < std::size(questions); ++question) {
        size_t refused = 0;
        for (sqlite3_int64 spare = 0;; spare += 64) {
            database.emplace(path);
            const sqlite3_int64 before = sqlite3_hard_heap_limit64(sqlite3_memory_used() + spare);
            const bool answer = questions[question](*database);
            sqlite3_hard_heap_limit64(before);
            if (answer) break;
            ASSERT_EQ(shortage(), true) << question << ' ' << spare;
            ++refused;
        }
        EXPECT_GT(refused, 0u) << question;
    }
}

// A cell's bytes come back whole through its wide text, and two cells whose bytes differ make two texts; a text of
// UTF-8 decodes as UTF-8, and the second half of a surrogate pair is a character, not a byte.
TEST(DatabaseValues, ACellsTextKeepsTheBytesThatAreNoUTF8) {
    const std::string cells[] = {"plain",
                                 "caf\xc3\xa9",
                                 "\xf0\x9f\x92\x80",
                                 "a\xff",
                                 "a\xfe",
                                 "a\xc3",
                                 "\xc0\xaf",
                                 "\xed\xa0\x80"
                                 "b",
                                 "\xf4\x90\x80\x80",
                                 "\xe2\x82",
                                 ""};
    std::set<std::u16string> texts;
    for (const std::string& cell : cells) {
        const std::u16string text = wideOfCell(cell);
        EXPECT_EQ(bytesOfCell(text), cell) << testing::PrintToString(cell);
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), std::size(cells));
    EXPECT_EQ(wideOfCell("caf\xc3\xa9"), u"café");
    EXPECT_EQ(bytesOfCell(u"\U0001F480"), "\xf0\x9f\x92\x80");
}

// A value read from a record takes the stored one whole, whatever it held before: the null of one record leaves no
// flag on the number of the next, and integers past the reals' precision come as they are.
TEST(DatabaseValues, AValueReadOverAnotherIsTheStoredOne) {
    test::TemporaryFolder folder;
    const auto path = folder / "values.db";
    ASSERT_TRUE(test::writeDatabase(path,
                                    "CREATE TABLE t (id INTEGER PRIMARY KEY, r REAL, n INTEGER);"
                                    "INSERT INTO t VALUES (1, NULL, NULL), (2, 2.5, 9007199254740993),"
                                    "(3, 0.5, -9007199254740993), (4, NULL, NULL), (5, 7.0, 1);"));
    Database database(path);
    ASSERT_TRUE(database.vbOuvre(u"t") && database.vbLitPremier(u"t", u"id"));
    const Ref<IRubriqueHote> real = database.vpiDecritRubrique(u"t", u"r");
    const Ref<IRubriqueHote> integer = database.vpiDecritRubrique(u"t", u"n");
    ASSERT_TRUE(real && integer);
    CValeurVM readReal = CValeurVM::TexteA("held before"), readInteger = CValeurVM::Reel(1);
    std::vector<std::string> read;
    do {
        ASSERT_TRUE(real->vbLitValeur(readReal) && integer->vbLitValeur(readInteger));
        const auto shown = [](const CValeurVM& value) {
            return value.bEstNulle()
                       ? std::string("null")
                       : std::to_string(static_cast<int>(value.Type())) + ":" + sVersUTF8(value.sEnChaine().Vue());
        };
        read.push_back(shown(readReal) + " " + shown(readInteger));
    } while (database.vbLitSuivant(u"t", u"id", EOptionLecture::Simple) && !database.vbEstEnDehors(u"t"));
    const std::string real64 = std::to_string(static_cast<int>(ETypeVM::Reel64)) + ":";
    const std::string integer64 = std::to_string(static_cast<int>(ETypeVM::Entier64)) + ":";
    EXPECT_EQ(read, (std::vector<std::string>{"null null", real64 + "2.5 " + integer64 + "9007199254740993",
                                              real64 + "0.5 " + integer64 + "-9007199254740993", "null null",
                                              real64 + "7 " + integer64 + "1"}));
}

// A distinct number is held beside its code in two halves: numbers that share one half are still told apart, and each
// integer, whatever its sign and halves, and each real, whatever its bits, reads as stored, also where it comes again.
TEST(DatabaseValues, NumbersThatShareAHalfAreToldApartAndReadAsStored) {
    // Each is an integer, and its bits a real (or a NaN): zero and negative zero, the ends of both ranges, the smallest
    // reals, the infinities, and numbers that share one half. The last pairs share a half and hash to the same place,
    // where only the number tells them apart.
    const uint64_t cells[] = {0,
                              0x8000000000000000,
                              1,
                              0x0000000100000001,
                              0x0000000100000000,
                              0xFFFFFFFFFFFFFFFF,
                              0xFFFFFFFF00000000,
                              0x0000000080000000,
                              0x00000001FFFFFFFF,
                              0x7FFFFFFFFFFFFFFF,
                              0x8000000000000001,
                              0x00000000FFFFFFFF,
                              0x3FF0000000000000,
                              0x4000000000000000,
                              0x3FF0000000000001,
                              0x7FEFFFFFFFFFFFFF,
                              0xFFEFFFFFFFFFFFFF,
                              0x7FF0000000000000,
                              0xFFF0000000000000,
                              0x3FF1672680000001,
                              0x3FF22F6780000001,
                              0x3FF000003FF033B8,
                              0x3FF000003FF121CE,
                              0x800000007FFF31BF,
                              0x800000007FFF6EC9};
    constexpr size_t kEach = std::size(cells);
    test::TemporaryFolder folder;
    const auto path = folder / "numbers.db";
    ASSERT_TRUE(test::writeDatabase(path, "CREATE TABLE t (id INTEGER PRIMARY KEY, n INTEGER, r)"));
    // A column of no type keeps a real's own bits, which a column of reals would store as the integer it equals. Each
    // twice, the second time after all the others, so that the second is found among those held.
    ASSERT_NO_FATAL_FAILURE(
        insertRows(path, "INSERT INTO t VALUES (?, ?, ?)", 2 * kEach, [&](sqlite3_stmt* insert, size_t i) {
            sqlite3_bind_int64(insert, 1, static_cast<int64_t>(i) + 1);
            sqlite3_bind_int64(insert, 2, static_cast<int64_t>(cells[i % kEach]));
            sqlite3_bind_double(insert, 3, std::bit_cast<double>(cells[i % kEach]));
        }));
    Database database(path);
    ASSERT_TRUE(database.vbOuvre(u"t") && database.vbLitPremier(u"t", u"id"));
    const Ref<IRubriqueHote> integer = database.vpiDecritRubrique(u"t", u"n"),
                             real = database.vpiDecritRubrique(u"t", u"r");
    ASSERT_TRUE(integer && real);
    size_t i = 0;
    for (; !database.vbEstEnDehors(u"t"); ++i) {
        CValeurVM readInteger, readReal;
        ASSERT_TRUE(integer->vbLitValeur(readInteger) && real->vbLitValeur(readReal)) << i;
        EXPECT_EQ(static_cast<uint64_t>(readInteger.Charge().Lit<int64_t>()), cells[i % kEach]) << i;
        // SQLite keeps no NaN: it stores a null.
        if (std::isnan(std::bit_cast<double>(cells[i % kEach])))
            EXPECT_TRUE(readReal.bEstNulle()) << i;
        else
            EXPECT_EQ(std::bit_cast<uint64_t>(readReal.Charge().Lit<double>()), cells[i % kEach]) << i;
        ASSERT_TRUE(database.vbLitSuivant(u"t", u"id", EOptionLecture::Simple));
    }
    EXPECT_EQ(i, 2 * kEach);
}

// A text without a digit that stands for no value in a column of numbers, which the VM's collation puts before or after
// every number, or between the negative ones and the others, leaves the numbers as they are: read as numbers, browsed
// in their order, found and filtered by a number.
TEST(DatabaseValues, NumbersBesideATextWithoutADigitStayNumbers) {
    for (const char* placeholder : {"-", ".", "+", "--", "-x", "n/a"}) {
        test::TemporaryFolder folder;
        const auto path = folder / "placeholder.db";
        const std::string sql = "CREATE TABLE t (id INTEGER PRIMARY KEY, n); INSERT INTO t (n) VALUES (10), (2), ('" +
                                std::string(placeholder) + "'), (-3), (9), (30), (0.5), (4), (-12)";
        ASSERT_TRUE(test::writeDatabase(path, sql.c_str()));
        Database database(path);
        ASSERT_TRUE(database.vbOuvre(u"t"));
        const Ref<IRubriqueHote> n = database.vpiDecritRubrique(u"t", u"n");
        ASSERT_TRUE(n);
        const auto browsed = [&] {
            std::string numbers;
            for (bool read = database.vbLitPremier(u"t", u"n"); read && !database.vbEstEnDehors(u"t");
                 read = database.vbLitSuivant(u"t", u"n", EOptionLecture::Simple)) {
                CValeurVM value;
                EXPECT_TRUE(n->vbLitValeur(value));
                if (!value.bEstTexte()) numbers += sVersUTF8(value.sEnChaine().Vue()) + ' ';
            }
            return numbers;
        };
        EXPECT_EQ(browsed(), "-12 -3 0.5 2 4 9 10 30 ") << placeholder;
        for (const int64_t key : {-3, 4, 9, 30}) {
            database.vbCherche(u"t", u"n", CValeurVM::Entier64(key));
            EXPECT_TRUE(database.vbEstTrouve(u"t")) << placeholder << ' ' << key;
        }
        ASSERT_TRUE(database.vbFiltre(u"t", u"n", CValeurVM::Entier64(3), CValeurVM::Entier64(12)));
        EXPECT_EQ(browsed(), "4 9 10 ") << placeholder;
    }
}

// The VM writes minus infinity "-inf", which comes after the texts of the other negative numbers: a text that comes
// between those and it, or is it, would break the order, and makes the column one of texts. Each value browsed comes
// after or with those before it.
TEST(DatabaseValues, ATextBesideMinusInfinityKeepsTheOrderOfTheColumn) {
    for (const char* mark : {"-a", "-i", "-inf", "-Inf", "-x", "-infinity", "-"}) {
        test::TemporaryFolder folder;
        const auto path = folder / "infinite.db";
        const std::string sql = "CREATE TABLE t (n); INSERT INTO t VALUES (-1), (-9e999), ('" + std::string(mark) +
                                "'), (5), (-30), (9e999)";
        ASSERT_TRUE(test::writeDatabase(path, sql.c_str()));
        Database database(path);
        ASSERT_TRUE(database.vbOuvre(u"t"));
        const Ref<IRubriqueHote> n = database.vpiDecritRubrique(u"t", u"n");
        ASSERT_TRUE(n);
        std::vector<CValeurVM> browsed;
        for (bool read = database.vbLitPremier(u"t", u"n"); read && !database.vbEstEnDehors(u"t");
             read = database.vbLitSuivant(u"t", u"n", EOptionLecture::Simple)) {
            ASSERT_TRUE(n->vbLitValeur(browsed.emplace_back()));
        }
        ASSERT_EQ(browsed.size(), 6u) << mark;
        for (size_t i = 0; i < browsed.size(); ++i) {
            for (size_t j = i + 1; j < browsed.size(); ++j) {
                int32_t order = 0;
                CValeurVM::nCompare(browsed[i], browsed[j], order);
                EXPECT_LE(order, 0) << mark << ": " << sVersUTF8(browsed[i].sEnChaine().Vue()) << " before "
                                    << sVersUTF8(browsed[j].sEnChaine().Vue());
            }
        }
    }
}

// A distinct text is found by its first eight bytes and its size, and a longer one by the rest of its bytes: texts that
// share their first eight bytes, and their size and most of their hash too, or their first and last eight bytes, or
// that differ by a trailing NUL, are told apart, before and after the table of those known grows; each reads as stored
// where it comes again, and is found again as the value kept for it rather than kept a second time.
TEST(DatabaseValues, TextsThatShareTheirFirstBytesAreToldApart) {
    using namespace std::string_literals;
    // The first two also share the high bits of their hash and its last six, which the first places of the table take;
    // so does the third with "abcdefgh", which comes later and whose first bytes are all of its own: only their sizes
    // tell them apart. So do the two that share their first and last eight bytes, and the last two, too long for a
    // place to tell their sizes, of which the second begins the first.
    const std::string cells[] = {"abcdefgh0045448"s,
                                 "abcdefgh0047165"s,
                                 "abcdefgh0001hWy2"s,
                                 ""s,
                                 "\0"s,
                                 "ab"s,
                                 "ab\0"s,
                                 "abcdefg"s,
                                 "abcdefg\0"s,
                                 "abcdefgh"s,
                                 "abcdefgh1"s,
                                 "abcdefgh2"s,
                                 "abcdefghij1"s,
                                 "abcdefghij2"s,
                                 "abcdefgh002415912345678"s,
                                 "abcdefgh007648312345678"s,
                                 "abcdefgh\0"s,
                                 "abcdefgh\0\0"s,
                                 std::string(300, 'a'),
                                 std::string(300, 'a') + "b",
                                 std::string(299, 'a') + "b",
                                 std::string(256, 'a') + "0005gWU7zzzzzzzz",
                                 std::string(256, 'a') + "0005gWU7"};
    // Enough others after them for the table to grow several times over those already known.
    constexpr int kOthers = 500;
    const auto cell = [&](size_t i) {
        const size_t each = std::size(cells);
        if (i < each) return cells[i];
        if (i < each + kOthers) return "abcdefgh" + std::to_string(i) + (i % 2 ? "" : std::string(20, 'z'));
        return cells[(i - each - kOthers) % each];
    };
    const size_t records = 2 * std::size(cells) + kOthers;
    test::TemporaryFolder folder;
    const auto path = folder / "texts.db";
    ASSERT_TRUE(test::writeDatabase(path, "CREATE TABLE t (id INTEGER PRIMARY KEY, s TEXT)"));
    ASSERT_NO_FATAL_FAILURE(
        insertRows(path, "INSERT INTO t VALUES (?, ?)", records, [&](sqlite3_stmt* insert, size_t i) {
            const std::string text = cell(i);
            sqlite3_bind_int64(insert, 1, static_cast<int64_t>(i) + 1);
            sqlite3_bind_text(insert, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }));
    Database database(path);
    ASSERT_TRUE(database.vbOuvre(u"t") && database.vbLitPremier(u"t", u"id"));
    const Ref<IRubriqueHote> text = database.vpiDecritRubrique(u"t", u"s");
    ASSERT_TRUE(text);
    // A text kept once is read as the same block of bytes wherever it comes.
    std::map<std::string, const char*> blocks;
    size_t i = 0;
    for (; !database.vbEstEnDehors(u"t"); ++i) {
        CValeurVM read;
        ASSERT_TRUE(text->vbLitValeur(read)) << i;
        EXPECT_EQ(read.bEstNulle() ? std::u16string() : std::u16string(read.sEnChaine().Vue()), wideOfCell(cell(i)))
            << i;
        if (read.Type() == ETypeVM::ChaineA) {
            const char* bytes = read.Charge().Lit<const char*>();
            EXPECT_EQ(blocks.try_emplace(cell(i), bytes).first->second, bytes) << i;
        }
        ASSERT_TRUE(database.vbLitSuivant(u"t", u"id", EOptionLecture::Simple));
    }
    EXPECT_EQ(i, records);
}

// Texts and dates too, read over a value of the same type that holds a flag, over one of another type and over each
// other: each comes as the stored one, and a text that the next record shares stays as it was read.
TEST(DatabaseValues, TextsAndDatesReadOverOthersAreTheStoredOnes) {
    test::TemporaryFolder folder;
    const auto path = folder / "texts.db";
    ASSERT_TRUE(
        test::writeDatabase(path,
                            "CREATE TABLE t (id INTEGER PRIMARY KEY, s TEXT, d DATE);"
                            "INSERT INTO t VALUES (1, 'abc', '2020-01-02'), (2, 'abc', NULL),"
                            "(3, NULL, '2021-03-04'), (4, 'caf\u00e9', '2021-03-04'), (5, 'xyz', '1999-12-31');"));
    Database database(path);
    ASSERT_TRUE(database.vbOuvre(u"t") && database.vbLitPremier(u"t", u"id"));
    const Ref<IRubriqueHote> text = database.vpiDecritRubrique(u"t", u"s");
    const Ref<IRubriqueHote> date = database.vpiDecritRubrique(u"t", u"d");
    ASSERT_TRUE(text && date);
    CValeurVM readText = CValeurVM::TexteA("held before", ETypeVM::ChaineA), readDate = readText;
    readText.SetDrapeaux(kDrapeauValeurNulle);
    std::vector<CValeurVM> kept;
    std::vector<std::string> read;
    const auto shown = [](const CValeurVM& value) {
        return value.bEstNulle()
                   ? std::string("null")
                   : std::to_string(static_cast<int>(value.Type())) + ":" + sVersUTF8(value.sEnChaine().Vue());
    };
    do {
        ASSERT_TRUE(text->vbLitValeur(readText) && date->vbLitValeur(readDate));
        kept.push_back(readText);
        read.push_back(shown(readText) + " " + shown(readDate));
    } while (database.vbLitSuivant(u"t", u"id", EOptionLecture::Simple) && !database.vbEstEnDehors(u"t"));
    const std::string ascii = std::to_string(static_cast<int>(ETypeVM::ChaineA)) + ":";
    const std::string wide = std::to_string(static_cast<int>(ETypeVM::Chaine)) + ":";
    const std::string day = std::to_string(static_cast<int>(ETypeVM::DateA)) + ":";
    EXPECT_EQ(read, (std::vector<std::string>{ascii + "abc " + day + "20200102", ascii + "abc null",
                                              "null " + day + "20210304", wide + "caf\u00e9 " + day + "20210304",
                                              ascii + "xyz " + day + "19991231"}));
    std::vector<std::string> after;
    for (const CValeurVM& value : kept) after.push_back(shown(value));
    EXPECT_EQ(after,
              (std::vector<std::string>{ascii + "abc", ascii + "abc", "null", wide + "caf\u00e9", ascii + "xyz"}));
}

// A table of more distinct values than the loader finds at once: each cell, read record after record, is the stored
// one, whether its value came in a record of its own, a few records before or long before, or is a null.
TEST(DatabaseValues, ManyDistinctValuesAreReadAsStored) {
    constexpr int kRecords = 70'000;
    test::TemporaryFolder folder;
    const auto path = folder / "many.db";
    const std::string sql =
        "CREATE TABLE t (id INTEGER PRIMARY KEY, s TEXT, r REAL, n INTEGER);"
        "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < " +
        std::to_string(kRecords) +
        ") INSERT INTO t SELECT i,"
        " CASE WHEN i % 7 = 0 THEN NULL WHEN i % 5 = 0 THEN 'k' || (i - 3) WHEN i % 11 = 0 THEN 'caf\u00e9' || i"
        "  WHEN i % 17 = 0 THEN 'k' || (i / 1000) ELSE 'k' || i END,"
        " CASE WHEN i % 13 = 0 THEN NULL WHEN i % 5 = 0 THEN (i - 2) / 4.0 ELSE i / 4.0 END,"
        " CASE WHEN i % 5 = 0 THEN i - 1 ELSE i * 3 END FROM c;";
    ASSERT_TRUE(test::writeDatabase(path, sql.c_str()));
    const auto text = [](int i) -> std::optional<std::string> {
        if (i % 7 == 0) return std::nullopt;
        if (i % 5 == 0) return "k" + std::to_string(i - 3);
        if (i % 11 == 0) return "caf\u00e9" + std::to_string(i);
        return "k" + std::to_string(i % 17 == 0 ? i / 1000 : i);
    };
    Database database(path);
    ASSERT_TRUE(database.vbOuvre(u"t") && database.vbLitPremier(u"t", u"id"));
    const Ref<IRubriqueHote> s = database.vpiDecritRubrique(u"t", u"s"), r = database.vpiDecritRubrique(u"t", u"r"),
                             n = database.vpiDecritRubrique(u"t", u"n");
    ASSERT_TRUE(s && r && n);
    int wrong = 0, i = 1;
    for (; i <= kRecords && !database.vbEstEnDehors(u"t"); ++i) {
        CValeurVM readText, readReal, readInteger;
        ASSERT_TRUE(s->vbLitValeur(readText) && r->vbLitValeur(readReal) && n->vbLitValeur(readInteger));
        const std::optional<double> real = i % 13 == 0 ? std::nullopt : std::optional((i % 5 == 0 ? i - 2 : i) / 4.0);
        const bool right = (text(i) ? !readText.bEstNulle() && sVersUTF8(readText.sEnChaine().Vue()) == *text(i)
                                    : readText.bEstNulle()) &&
                           (real ? readReal.Type() == ETypeVM::Reel64 && !readReal.bEstNulle() &&
                                       readReal.Charge().Lit<double>() == *real
                                 : readReal.bEstNulle()) &&
                           readInteger.Type() == ETypeVM::Entier64 &&
                           readInteger.Charge().Lit<int64_t>() == (i % 5 == 0 ? i - 1 : int64_t{i} * 3);
        if (!right && ++wrong <= 3) ADD_FAILURE() << "record " << i;
        ASSERT_TRUE(database.vbLitSuivant(u"t", u"id", EOptionLecture::Simple));
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(i, kRecords + 1);
    EXPECT_TRUE(database.vbEstEnDehors(u"t"));
}

// Texts that lie side by side come out in the order of their bytes, as unsigned ones, a text before those that it
// begins, each with its code: whatever they all begin with, and whether they differ past their first eight bytes there,
// by a trailing NUL or by a byte past ASCII.
TEST(DatabaseTexts, AreSortedByTheirBytes) {
    using namespace std::string_literals;
    std::vector<std::string> many;
    uint32_t seed = 1;
    for (int i = 0; i < 20'000; ++i) {
        std::string text = "shared ";
        for (size_t length = (seed = seed * 1'103'515'245 + 12'345) >> 27; length > 0; --length)
            text += "\0a\x80\xff"s[(seed = seed * 1'103'515'245 + 12'345) >> 30];
        many.push_back(text);
    }
    const struct {
        const char* what;
        std::vector<std::string> texts;
    } cases[] = {
        {"one", {"a"}},
        {"short ones and the empty one", {"b", "", "a", "ab", "\x80", "\x7f"}},
        {"beginning alike past eight bytes", {"order number 12", "order number 1", "order number 2", "order number "}},
        {"alike in eight bytes past those", {"kabcdefgh2", "kabcdefgh10", "kabcdefgh1", "kb", "kabcdefgh"}},
        {"a trailing NUL", {"k5\0"s, "k5", "k4\0\0"s, "k4\0"s, "k4"}},
        {"bytes past ASCII", {"caf\xc3\xa9", "cafe", "caf\xff", "caf\x01", "cafe\x80"}},
        {"many of a few bytes", many},
    };
    for (const auto& c : cases) {
        std::string bytes;
        std::vector<HeldText> held;
        for (const std::string& text : c.texts) {
            held.push_back({bytes.size(), static_cast<uint32_t>(text.size()), static_cast<uint32_t>(held.size())});
            bytes += text;
        }
        sortByBytes(held, bytes);
        std::vector<std::string> expected = c.texts, sorted;
        std::ranges::sort(expected);
        bool carried = true;
        for (const HeldText& text : held) {
            sorted.push_back(bytes.substr(text.start, text.size));
            carried = carried && text.code < c.texts.size() && c.texts[text.code] == sorted.back();
        }
        EXPECT_TRUE(sorted == expected) << c.what;
        EXPECT_TRUE(carried) << c.what;
    }
}

// A column of many distinct values makes their texts once its cells are read, in the order of their bytes, with codes
// of their own: each record still reads as stored, whether it holds a number, a null, a text of other characters, a
// text that differs from others only past its first sixteen bytes or by a trailing NUL, or a value of a record long
// before; a browse by the column gives every record, each value after or with the one before, and a search finds a
// value's records.
TEST(DatabaseValues, ManyDistinctTextsBesideOtherValuesAreReadAsStoredAndInOrder) {
    using namespace std::string_literals;
    constexpr int kRecords = 50'000;
    struct Cell {
        enum { Null, Integer, Real, Text } kind;
        int64_t integer = 0;
        double real = 0;
        std::string text;
    };
    const std::function<Cell(int)> cell = [&](int i) -> Cell {
        const std::string number = std::to_string(i);
        switch (i % 9) {
            case 0: return {Cell::Null};
            case 1: return {Cell::Integer, int64_t{i} * 7};
            case 2: return {Cell::Real, 0, i / 8.0};
            case 3: return {Cell::Text, 0, 0, "caf\u00e9 " + number};
            case 4: return {Cell::Text, 0, 0, "order number " + std::string(8 - number.size(), '0') + number};
            case 5: return {Cell::Text, 0, 0, "k" + number};
            case 6: return {Cell::Text, 0, 0, "k" + std::to_string(i - 1) + "\0"s};
            case 7: return cell(i / 3);
            default: return {Cell::Text, 0, 0, "abcdefghijklmnop" + number};
        }
    };
    test::TemporaryFolder folder;
    const auto path = folder / "mixed.db";
    ASSERT_TRUE(test::writeDatabase(path, "CREATE TABLE t (id INTEGER PRIMARY KEY, v)"));
    ASSERT_NO_FATAL_FAILURE(
        insertRows(path, "INSERT INTO t VALUES (?, ?)", kRecords, [&](sqlite3_stmt* insert, size_t i) {
            const Cell stored = cell(static_cast<int>(i));
            sqlite3_bind_int64(insert, 1, static_cast<int64_t>(i) + 1);
            switch (stored.kind) {
                case Cell::Null: sqlite3_bind_null(insert, 2); break;
                case Cell::Integer: sqlite3_bind_int64(insert, 2, stored.integer); break;
                case Cell::Real: sqlite3_bind_double(insert, 2, stored.real); break;
                case Cell::Text:
                    sqlite3_bind_text(insert, 2, stored.text.data(), static_cast<int>(stored.text.size()),
                                      SQLITE_TRANSIENT);
            }
        }));
    const auto shown = [](const CValeurVM& value) {
        if (value.bEstNulle()) return "null"s;
        if (value.Type() == ETypeVM::Entier64) return "integer " + std::to_string(value.Charge().Lit<int64_t>());
        if (value.Type() == ETypeVM::Reel64) return "real " + std::to_string(value.Charge().Lit<double>());
        return "text " + sVersUTF8(value.sEnChaine().Vue());
    };
    const auto expected = [&](const Cell& stored) {
        switch (stored.kind) {
            case Cell::Null: return "null"s;
            case Cell::Integer: return "integer " + std::to_string(stored.integer);
            case Cell::Real: return "real " + std::to_string(stored.real);
            case Cell::Text: return "text " + sVersUTF8(wideOfCell(stored.text));
        }
        return ""s;
    };
    Database database(path);
    ASSERT_TRUE(database.vbOuvre(u"t") && database.vbLitPremier(u"t", u"id"));
    const Ref<IRubriqueHote> v = database.vpiDecritRubrique(u"t", u"v");
    ASSERT_TRUE(v);
    std::map<std::string, int> stored;
    int wrong = 0, i = 0;
    for (; i < kRecords && !database.vbEstEnDehors(u"t"); ++i) {
        CValeurVM read;
        ASSERT_TRUE(v->vbLitValeur(read));
        ++stored[expected(cell(i))];
        if (shown(read) != expected(cell(i)) && ++wrong <= 3)
            ADD_FAILURE() << "record " << i << ": " << shown(read) << " for " << expected(cell(i));
        ASSERT_TRUE(database.vbLitSuivant(u"t", u"id", EOptionLecture::Simple));
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(i, kRecords);

    std::map<std::string, int> browsed;
    CValeurVM before;
    int unordered = 0;
    for (bool read = database.vbLitPremier(u"t", u"v"); read && !database.vbEstEnDehors(u"t");
         read = database.vbLitSuivant(u"t", u"v", EOptionLecture::Simple)) {
        CValeurVM value;
        ASSERT_TRUE(v->vbLitValeur(value));
        ++browsed[shown(value)];
        int32_t order = 0;
        if (!before.bEstVide()) CValeurVM::nCompare(before, value, order);
        if (order > 0 && ++unordered <= 3) ADD_FAILURE() << shown(before) << " before " << shown(value);
        before = value;
    }
    EXPECT_EQ(unordered, 0);
    EXPECT_EQ(browsed, stored);

    for (const int record : {12, 13, 14, 15, 17, 39}) {
        const Cell sought = cell(record);
        ASSERT_EQ(sought.kind, Cell::Text) << record;
        database.vbCherche(u"t", u"v", CValeurVM::Texte(wideOfCell(sought.text)));
        ASSERT_TRUE(database.vbEstTrouve(u"t")) << record;
        CValeurVM found;
        ASSERT_TRUE(v->vbLitValeur(found));
        EXPECT_EQ(shown(found), expected(sought)) << record;
    }
}

// Around the sizes at which the loader changes how it finds cells: no record, one, fewer than a browse reads ahead, and
// as many distinct values as a column finds at once besides its null, give or take a few, with as many cells held as
// wait, one more, and many. After the first records, values come again a record later or long after, texts outgrow a
// string's own room and a block, and nulls come between. Each record reads as stored through a browse from the first,
// a filter on the last few, and a browse from the last.
TEST(DatabaseValues, RecordsAroundTheLoadersSizesAreReadAsStored) {
    constexpr int kAtOnce = 32'767;
    const struct {
        const char* what;
        int head, records;
    } cases[] = {{"no record", 0, 0},
                 {"one record", 1, 1},
                 {"fewer than read ahead", 3, 13},
                 {"just under", kAtOnce - 1, kAtOnce},
                 {"at", kAtOnce, kAtOnce},
                 {"one held", kAtOnce, kAtOnce + 1},
                 {"as many held as wait", kAtOnce, kAtOnce + 8},
                 {"one more", kAtOnce, kAtOnce + 9},
                 {"crossed halfway", kAtOnce - 40, kAtOnce + 300}};
    const auto longText = [](int i) { return "x" + std::to_string(i) + std::string(i % 7 == 0 ? 5000 : 14, '0'); };
    for (const auto& [what, head, records] : cases) {
        const auto text = [&](int i) -> std::optional<std::string> {
            if (i <= head) return "k" + std::to_string(i);
            switch (i % 6) {
                case 0: return std::nullopt;
                case 1: return "k" + std::to_string(i - head);
                case 2: return longText(i);
                case 3: return longText(i - 1);
                case 4: return "n" + std::to_string(i);
                default: return "k1";
            }
        };
        const auto real = [&](int i) -> std::optional<double> {
            if (i <= head) return i / 4.0;
            if (i % 4 == 0) return std::nullopt;
            return i % 4 == 1 ? (i - head) / 4.0 : (i % 4 == 2 ? i : i - 1) / 4.0 + 0.125;
        };
        const auto integer = [&](int i) -> std::optional<int64_t> {
            if (i <= head) return int64_t{i} * 3;
            if (i % 4 == 0) return std::nullopt;
            return i % 4 == 1 ? int64_t{i - head} * 3 : -(i % 4 == 2 ? i : i - 1);
        };
        test::TemporaryFolder folder;
        const auto path = folder / "edges.db";
        const std::string h = std::to_string(head), longSql =
                                                        "('x' || j || substr(hex(zeroblob(2500)), 1, CASE "
                                                        "WHEN j % 7 = 0 THEN 5000 ELSE 14 END))";
        const auto longOf = [&](const char* j) {
            std::string sql = longSql;
            for (size_t at; (at = sql.find('j')) != sql.npos;) sql.replace(at, 1, j);
            return sql;
        };
        const std::string sql =
            "CREATE TABLE t (id INTEGER PRIMARY KEY, s TEXT, r REAL, n INTEGER);"
            "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < " +
            std::to_string(records) + ") INSERT INTO t SELECT i, CASE WHEN i <= " + h +
            " THEN 'k' || i WHEN i % 6 = 0 " + "THEN NULL WHEN i % 6 = 1 THEN 'k' || (i - " + h +
            ") WHEN i % 6 = 2 THEN " + longOf("i") + " WHEN i % 6 = 3 THEN " + longOf("(i - 1)") +
            " WHEN i % 6 = 4 THEN 'n' || i ELSE 'k1' END, CASE WHEN i <= " + h +
            " THEN i / 4.0 WHEN i % 4 = 0 THEN NULL WHEN i % 4 = 1 THEN (i - " + h +
            ") / 4.0 WHEN i % 4 = 2 THEN i / 4.0 + 0.125 ELSE (i - 1) / 4.0 + 0.125 END, CASE WHEN i <= " + h +
            " THEN i * 3 WHEN i % 4 = 0 THEN NULL WHEN i % 4 = 1 THEN (i - " + h +
            ") * 3 WHEN i % 4 = 2 THEN -i ELSE 1 - i END FROM c WHERE " + std::to_string(records) + " > 0;";
        ASSERT_TRUE(test::writeDatabase(path, sql.c_str())) << what;
        Database database(path);
        ASSERT_TRUE(database.vbOuvre(u"t")) << what;
        const Ref<IRubriqueHote> s = database.vpiDecritRubrique(u"t", u"s"), r = database.vpiDecritRubrique(u"t", u"r"),
                                 n = database.vpiDecritRubrique(u"t", u"n");
        ASSERT_TRUE(s && r && n) << what;
        int wrong = 0;
        const auto check = [&](int i) {
            CValeurVM readText, readReal, readInteger;
            const bool read = s->vbLitValeur(readText) && r->vbLitValeur(readReal) && n->vbLitValeur(readInteger);
            const bool right =
                read &&
                (text(i) ? !readText.bEstNulle() && sVersUTF8(readText.sEnChaine().Vue()) == *text(i)
                         : readText.bEstNulle()) &&
                (real(i) ? !readReal.bEstNulle() && readReal.Charge().Lit<double>() == *real(i)
                         : readReal.bEstNulle()) &&
                (integer(i) ? !readInteger.bEstNulle() && readInteger.Charge().Lit<int64_t>() == *integer(i)
                            : readInteger.bEstNulle());
            if (!right && ++wrong <= 3) ADD_FAILURE() << what << ": record " << i;
        };
        const auto browse = [&](int from, int to) {
            int i = from;
            for (; !database.vbEstEnDehors(u"t"); ++i) {
                check(i);
                ASSERT_TRUE(database.vbLitSuivant(u"t", u"id", EOptionLecture::Simple)) << what;
            }
            EXPECT_EQ(i, to + 1) << what << " from " << from;
        };
        ASSERT_TRUE(database.vbLitPremier(u"t", u"id")) << what;
        browse(1, records);
        const int last = std::max(1, records - 4);
        ASSERT_TRUE(database.vbFiltre(u"t", u"id", CValeurVM::Entier64(last), CValeurVM::Entier64(records - 1)));
        ASSERT_TRUE(database.vbLitPremier(u"t", u"id")) << what;
        browse(last, std::max(records - 1, last - 1));
        ASSERT_TRUE(database.vbOuvre(u"t") && database.vbLitDernier(u"t", u"id")) << what;
        browse(std::max(records, 1), records);
        EXPECT_EQ(wrong, 0) << what;
    }
}

// A saved position comes back to its record, unless the rows that it was saved on have gone since: a source opened
// after its file changed reads its rows again, and a query run again has a result of its own. The position is then
// out of the rows, and nothing of the old ones is read.
TEST(DatabaseValues, APositionSavedOnRowsThatHaveGoneIsOutOfThemWhenRestored) {
    test::TemporaryFolder folder;
    const auto path = folder / "positions.db";
    ASSERT_TRUE(test::writeDatabase(path,
                                    "CREATE TABLE t (k INTEGER, v TEXT, w TEXT);"
                                    "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 50) "
                                    "INSERT INTO t SELECT i, 'v' || i, 'w' || i FROM c"));
    constexpr std::u16string_view kQuery = u"SELECT t.k AS k, t.v AS v FROM t WHERE k>=1";
    Ref<IRubriqueHote> late;  ///< A column named after the change.
    const struct {
        const char* what;
        std::u16string source, key;
        std::function<bool(Database&)> change;
        bool gone;
    } cases[] = {
        {"a table read from the same rows", u"t", u"k", [](Database& d) { return d.vbLitPremier(u"t", u"k"); }, false},
        {"a table whose file changed", u"t", u"k",
         [&](Database& d) {
             return test::writeDatabase(path, "DELETE FROM t WHERE k > 3") && d.vbOuvre(u"t") &&
                    d.vbLitPremier(u"t", u"k");
         },
         true},
        // Its rows are still held, but the next read replaces them, and a column named since has none of their values.
        {"a table opened after its file changed, before its rows are read again", u"t", u"k",
         [&](Database& d) {
             return test::writeDatabase(path, "DELETE FROM t WHERE k > 3") && d.vbOuvre(u"t") &&
                    (late = d.vpiDecritRubrique(u"t", u"w")) != nullptr;
         },
         true},
        {"a query run again",
         u"q",
         {},
         [](Database& d) { return d.vbExecuteRequete(u"q", u"SELECT t.k AS k, t.v AS v FROM t WHERE k>=2"); },
         true},
        {"a query of other columns",
         u"q",
         {},
         [](Database& d) { return d.vbExecuteRequete(u"q", u"SELECT t.v AS v, t.k AS n FROM t WHERE n>=1"); },
         true},
    };
    for (const auto& [what, source, key, change, gone] : cases) {
        late = nullptr;
        ASSERT_TRUE(test::writeDatabase(path,
                                        "DELETE FROM t; WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                        "FROM c WHERE i < 50) INSERT INTO t SELECT i, 'v' || i, 'w' || i FROM c"));
        Database database(path);
        ASSERT_TRUE(source == u"q" ? database.vbExecuteRequete(u"q", kQuery) : database.vbOuvre(u"t")) << what;
        const Ref<IRubriqueHote> v = database.vpiDecritRubrique(source, u"v");
        ASSERT_TRUE(v && database.vbLitPremier(source, key)) << what;
        for (int i = 0; i < 2; ++i) ASSERT_TRUE(database.vbLitSuivant(source, key, EOptionLecture::Simple)) << what;
        const auto position = database.vnSauvePosition(source, key);
        ASSERT_TRUE(position) << what;
        ASSERT_TRUE(change(database)) << what;
        database.vRetourPosition(*position, ERetourPosition::Restaure);
        EXPECT_EQ(database.vbEstEnDehors(source), gone) << what;
        CValeurVM value;
        if (late) {
            EXPECT_FALSE(late->vbLitValeur(value)) << what;
        }
        if (gone) continue;
        ASSERT_TRUE(v->vbLitValeur(value)) << what;
        EXPECT_EQ(sVersUTF8(value.sEnChaine().Vue()), "v3") << what;
    }
}

// A query's result names rows of its one run: opening it after its file has changed keeps them.
TEST(DatabaseValues, AQueryOpenedAfterItsFileChangedKeepsTheRowsOfItsRun) {
    test::TemporaryFolder folder;
    const auto path = folder / "query.db";
    ASSERT_TRUE(test::writeDatabase(path,
                                    "CREATE TABLE t (k INTEGER, v TEXT);"
                                    "INSERT INTO t VALUES (1, 'a'), (2, 'b'), (3, 'c'), (4, 'd')"));
    Database database(path);
    ASSERT_TRUE(database.vbExecuteRequete(u"q", u"SELECT t.k AS k, t.v AS v FROM t WHERE k>=2"));
    const Ref<IRubriqueHote> v = database.vpiDecritRubrique(u"q", u"v");
    ASSERT_TRUE(v);
    // Other rows then stand at the numbers of the rows that it selected.
    ASSERT_TRUE(
        test::writeDatabase(path, "DELETE FROM t WHERE k > 1; INSERT INTO t VALUES (5, 'e'), (6, 'f'), (7, 'g')"));
    ASSERT_TRUE(database.vbOuvre(u"q"));
    std::string read;
    for (bool more = database.vbLitPremier(u"q", {}); more && !database.vbEstEnDehors(u"q");
         more = database.vbLitSuivant(u"q", {}, EOptionLecture::Simple)) {
        CValeurVM value;
        ASSERT_TRUE(v->vbLitValeur(value));
        read += sVersUTF8(value.sEnChaine().Vue());
    }
    EXPECT_EQ(read, "bcd");
}

// Sources whose names differ only in their last character, named in turn, each move their own records.
TEST(DatabaseValues, SourcesNamedInTurnEachMoveTheirOwnRecords) {
    test::TemporaryFolder folder;
    const auto path = folder / "sources.db";
    ASSERT_TRUE(
        test::writeDatabase(path,
                            "CREATE TABLE ta (id INTEGER PRIMARY KEY, v TEXT);"
                            "CREATE TABLE tb (id INTEGER PRIMARY KEY, v TEXT);"
                            "INSERT INTO ta VALUES (1, 'a1'), (2, 'a2'); INSERT INTO tb VALUES (1, 'b1'), (2, 'b2');"));
    Database database(path);
    ASSERT_TRUE(database.vbOuvre(u"ta") && database.vbOuvre(u"tb"));
    const Ref<IRubriqueHote> a = database.vpiDecritRubrique(u"ta", u"v"), b = database.vpiDecritRubrique(u"tb", u"v");
    ASSERT_TRUE(a && b);
    const auto read = [](IRubriqueHote& item) {
        CValeurVM value;
        return item.vbLitValeur(value) ? sVersUTF8(value.sEnChaine().Vue()) : "none";
    };
    ASSERT_TRUE(database.vbLitPremier(u"ta", u"id") && database.vbLitPremier(u"tb", u"id"));
    EXPECT_EQ(read(*a) + " " + read(*b), "a1 b1");
    ASSERT_TRUE(database.vbLitSuivant(u"tb", u"id", EOptionLecture::Simple));
    EXPECT_EQ(read(*a) + " " + read(*b), "a1 b2");
    ASSERT_TRUE(database.vbLitSuivant(u"ta", u"id", EOptionLecture::Simple));
    EXPECT_EQ(read(*a) + " " + read(*b), "a2 b2");
}

// A table that another program makes again under its name is read with its new columns, also through an item described
// before: a column's type and place are those of the file, one that went reads as nulls, and one that came is found.
TEST(DatabaseValues, ATableMadeAgainIsReadWithItsNewColumns) {
    test::TemporaryFolder folder;
    const auto path = folder / "again.db";
    ASSERT_TRUE(test::writeDatabase(path,
                                    "CREATE TABLE t (k INTEGER, d DATE, gone TEXT);"
                                    "INSERT INTO t VALUES (1, '2024-01-02', 'a')"));
    Database database(path);
    const auto first = [&](const Ref<IRubriqueHote>& item) {
        CValeurVM value;
        EXPECT_TRUE(database.vbOuvre(u"t") && database.vbLitPremier(u"t", {}) && item->vbLitValeur(value));
        return sVersUTF8(value.sEnChaine().Vue());
    };
    const Ref<IRubriqueHote> d = database.vpiDecritRubrique(u"t", u"d");
    const Ref<IRubriqueHote> gone = database.vpiDecritRubrique(u"t", u"gone");
    ASSERT_TRUE(d && gone);
    EXPECT_EQ(first(d), "20240102");
    EXPECT_EQ(d->veGetType(), ETypeRubrique::Date);

    ASSERT_TRUE(test::writeDatabase(path,
                                    "DROP TABLE t; CREATE TABLE t (d REAL, k TEXT, came INTEGER);"
                                    "INSERT INTO t VALUES (2.5, 'x', 7)"));
    EXPECT_EQ(first(d), "2.5");
    EXPECT_EQ(d->veGetType(), ETypeRubrique::Reel);
    EXPECT_EQ(first(database.vpiDecritRubrique(u"t", u"k")), "x");
    EXPECT_EQ(first(gone), "");
    const Ref<IRubriqueHote> came = database.vpiDecritRubrique(u"t", u"came");
    ASSERT_TRUE(came);
    EXPECT_EQ(first(came), "7");
    EXPECT_EQ(came->veGetType(), ETypeRubrique::Entier);
}

}  // namespace
}  // namespace zo::host
