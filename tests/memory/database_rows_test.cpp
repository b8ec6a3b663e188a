// tests/memory/database_rows_test.cpp: a source of the stand-in's database that ran out of memory while its rows were
// read, or while the index of a key was made, gives all of them the next time, in their order; a column read after
// the rows are is read from those very rows.
#include <gtest/gtest.h>

#include "host/services/database/database.h"
#include "runtime/text/encoding.h"
#include "tests/memory/database_file.h"
#include "tests/memory/heap.h"
#include "tests/support/temporary_folder.h"

namespace zo {
namespace {

TEST(DatabaseRows, AreAllReadAgainAfterAReadOrAnIndexThatRanOutOfMemory) {
    test::TemporaryFolder folder;
    const auto path = folder / "rows.db";
    ASSERT_TRUE(test::writeDatabase(path,
                                    "CREATE TABLE t (name TEXT, n INTEGER);"
                                    "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 100) "
                                    "INSERT INTO t SELECT 'row ' || i, i FROM k"));

    std::optional<host::Database> database;
    // In the table's order, or in that of a key, which its index gives.
    std::u16string key;
    const auto names = [&] {
        std::vector<std::string> read;
        EXPECT_TRUE(database->vbOuvre(u"t"));
        const Ref<IRubriqueHote> name = database->vpiDecritRubrique(u"t", u"name");
        for (bool more = database->vbLitPremier(u"t", key); more && !database->vbEstEnDehors(u"t");
             more = database->vbLitSuivant(u"t", key, EOptionLecture::Simple)) {
            CValeurVM value;
            EXPECT_TRUE(name->vbLitValeur(value));
            read.push_back(sVersUTF8(value.sEnChaine().Vue()));
        }
        return read;
    };
    database.emplace(path);
    const std::vector<std::string> all = names();
    ASSERT_EQ(all.size(), 100u);

    for (const std::u16string_view by : {u"", u"n"}) {
        key = by;
        const size_t refused = test::failEachAllocationInTurn(
            [&] { database.emplace(path); }, [&] { names(); },
            [&](size_t allowed) { EXPECT_EQ(names(), all) << sVersUTF8(key) << ' ' << allowed; });
        EXPECT_GT(refused, 0u);
    }
}

// A column of numbers and texts of numbers gives all of them as texts once its rows are read. A read that ran out of
// memory while its numbers became texts gives them all as texts, in their order, the next time.
TEST(DatabaseRows, AColumnOfNumbersAndTextsIsReadAsTextsAfterARefusedRead) {
    test::TemporaryFolder folder;
    const auto path = folder / "mixed.db";
    ASSERT_TRUE(test::writeDatabase(path,
                                    "CREATE TABLE t (k); INSERT INTO t VALUES (10), ('9'), (2.5), (NULL), ('1x'), "
                                    "(-3), (-1234567890123456789), (0.1 + 0.2), ('long text of a number 9')"));
    std::optional<host::Database> database;
    const auto keys = [&] {
        std::vector<std::string> read;
        EXPECT_TRUE(database->vbOuvre(u"t"));
        const Ref<IRubriqueHote> key = database->vpiDecritRubrique(u"t", u"k");
        for (bool more = database->vbLitPremier(u"t", u"k"); more && !database->vbEstEnDehors(u"t");
             more = database->vbLitSuivant(u"t", u"k", EOptionLecture::Simple)) {
            CValeurVM value;
            EXPECT_TRUE(key->vbLitValeur(value));
            read.push_back((value.bEstTexte() ? "" : "not a text: ") + sVersUTF8(value.sEnChaine().Vue()));
        }
        return read;
    };
    database.emplace(path);
    const std::vector<std::string> all{"",  "-1234567890123456789",   "-3", "0.30000000000000004", "10", "1x", "2.5",
                                       "9", "long text of a number 9"};
    ASSERT_EQ(keys(), all);
    const size_t refused = test::failEachAllocationInTurn([&] { database.emplace(path); }, [&] { keys(); },
                                                          [&](size_t allowed) { EXPECT_EQ(keys(), all) << allowed; });
    EXPECT_GT(refused, 0u);
}

// Past as many distinct values as the loader finds at once, each cell waits a few rows, with a copy of its text, before
// its value is found. An allocation of the read that is refused, alone, fails it with a shortage, after which the next
// read gives every value as stored; a read that answers is right. The first values are numbers, which take no memory
// each, so that the texts that follow are among few allocations.
TEST(DatabaseRows, AreAllReadAgainAfterTheCellsThatWaitRanOutOfMemory) {
    constexpr int kNumbers = 32'767, kRecords = kNumbers + 40;
    test::TemporaryFolder folder;
    const auto path = folder / "rows.db";
    const std::string sql =
        "CREATE TABLE t (name);"
        "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < " +
        std::to_string(kRecords) + ") INSERT INTO t SELECT CASE WHEN i <= " + std::to_string(kNumbers) +
        " THEN i WHEN i % 5 = 0 THEN 'row ' || (i - 1) || hex(zeroblob(40)) ELSE 'row ' || i || "
        "hex(zeroblob(40)) END FROM k";
    ASSERT_TRUE(test::writeDatabase(path, sql.c_str()));
    std::optional<host::Database> database;
    Ref<IRubriqueHote> name;
    // How many records read as stored, in order, up to the first that does not.
    const auto rightOnes = [&] {
        int i = 1;
        for (bool more = true; more && !database->vbEstEnDehors(u"t");
             more = database->vbLitSuivant(u"t", u"", EOptionLecture::Simple), ++i) {
            CValeurVM value;
            if (!name->vbLitValeur(value)) break;
            const bool right = i <= kNumbers ? value.Type() == ETypeVM::Entier64 && value.Charge().Lit<int64_t>() == i
                                             : sVersUTF8(value.sEnChaine().Vue()) ==
                                                   "row " + std::to_string(i % 5 ? i : i - 1) + std::string(80, '0');
            if (!right) break;
        }
        return i - 1;
    };
    bool read = false;
    const size_t refused = test::failOneAllocationInTurn(
        [&] {
            database.emplace(path);
            ASSERT_TRUE(database->vbOuvre(u"t"));
            name = database->vpiDecritRubrique(u"t", u"name");
            ASSERT_TRUE(name);
        },
        [&] { read = database->vbLitPremier(u"t", u""); },
        [&](size_t allowed) {
            if (!read) {
                EXPECT_EQ(database->GetErreur().eGetCode(), EErreur::MemoireInsuffisante) << allowed;
                ASSERT_TRUE(database->vbLitPremier(u"t", u"")) << allowed;
            }
            EXPECT_EQ(rightOnes(), kRecords) << allowed << (read ? " answered" : " refused");
        });
    EXPECT_GT(refused, 0u);
    read = database->vbLitPremier(u"t", u"");
    EXPECT_EQ(rightOnes(), kRecords);
}

// A column that is first named once the rows are read is read then, on its own: one that ran out of memory halfway is
// not kept, and the next time that it is named it is read whole, in the rows' order.
TEST(DatabaseRows, AColumnNamedAfterTheLoadIsReadWholeAfterItRanOutOfMemory) {
    test::TemporaryFolder folder;
    const auto path = folder / "rows.db";
    ASSERT_TRUE(test::writeDatabase(path,
                                    "CREATE TABLE t (name TEXT, n INTEGER);"
                                    "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 100) "
                                    "INSERT INTO t SELECT 'row ' || i, 101 - i FROM k"));
    std::optional<host::Database> database;
    Ref<IRubriqueHote> n;
    const auto numbers = [&] {
        std::vector<int64_t> read;
        for (bool more = database->vbLitPremier(u"t", u"name"); more && !database->vbEstEnDehors(u"t");
             more = database->vbLitSuivant(u"t", u"name", EOptionLecture::Simple)) {
            CValeurVM value;
            EXPECT_TRUE(n->vbLitValeur(value));
            read.push_back(value.nEnEntier64());
        }
        return read;
    };
    const auto loaded = [&] {
        database.emplace(path);
        ASSERT_TRUE(database->vbOuvre(u"t") && database->vbLitPremier(u"t", u"name"));
    };
    loaded();
    n = database->vpiDecritRubrique(u"t", u"n");
    ASSERT_TRUE(n);
    const std::vector<int64_t> all = numbers();
    ASSERT_EQ(all.size(), 100u);

    const size_t refused = test::failEachAllocationInTurn(
        [&] {
            n = nullptr;
            loaded();
        },
        [&] { n = database->vpiDecritRubrique(u"t", u"n"); },
        [&](size_t allowed) {
            if (!n) n = database->vpiDecritRubrique(u"t", u"n");
            ASSERT_TRUE(n) << allowed;
            EXPECT_EQ(numbers(), all) << allowed;
        });
    EXPECT_GT(refused, 0u);
}

// A column first named once the rows are read is not read from rows that another program has changed since: it is
// refused until the source is opened again, which reads every column anew. The same holds when as many rows remain.
TEST(DatabaseRows, AColumnNamedAfterTheLoadIsNotReadFromRowsThatChanged) {
    test::TemporaryFolder folder;
    const auto path = folder / "rows.db";
    ASSERT_TRUE(test::writeDatabase(path,
                                    "CREATE TABLE t (name TEXT, n INTEGER);"
                                    "INSERT INTO t VALUES ('b', 1), ('a', 2), ('c', 3)"));
    for (const char* change : {"UPDATE t SET n = 10 * n", "DELETE FROM t WHERE name = 'a'"}) {
        host::Database database(path);
        ASSERT_TRUE(database.vbOuvre(u"t") && database.vbLitPremier(u"t", u"name"));
        ASSERT_TRUE(test::writeDatabase(path, change));
        EXPECT_FALSE(database.vpiDecritRubrique(u"t", u"n")) << change;

        ASSERT_TRUE(database.vbOuvre(u"t") && database.vbLitPremier(u"t", u"name"));
        const Ref<IRubriqueHote> n = database.vpiDecritRubrique(u"t", u"n");
        ASSERT_TRUE(n) << change;
        std::vector<int64_t> read;
        for (bool more = true; more && !database.vbEstEnDehors(u"t");
             more = database.vbLitSuivant(u"t", u"name", EOptionLecture::Simple)) {
            CValeurVM value;
            EXPECT_TRUE(n->vbLitValeur(value));
            read.push_back(value.nEnEntier64());
        }
        const std::vector<int64_t> expected = std::string_view(change).starts_with("UPDATE")
                                                  ? std::vector<int64_t>{20, 10, 30}
                                                  : std::vector<int64_t>{1, 3};
        EXPECT_EQ(read, expected) << change;
        ASSERT_TRUE(test::writeDatabase(path, "DELETE FROM t; INSERT INTO t VALUES ('b', 1), ('a', 2), ('c', 3)"));
    }
}

// The same when the other program writes just before the column is read, after the table was last seen unchanged.
TEST(DatabaseRows, AColumnNamedAfterTheLoadIsNotReadFromRowsChangedAsItIsRead) {
    test::TemporaryFolder folder;
    static std::filesystem::path path;
    path = folder / "rows.db";
    ASSERT_TRUE(test::writeDatabase(path,
                                    "CREATE TABLE t (name TEXT, n INTEGER);"
                                    "INSERT INTO t VALUES ('b', 1), ('a', 2), ('c', 3)"));
    // The connection that the database opens, to watch its statements.
    static sqlite3* connection;
    const auto opened = +[](sqlite3* db, const char**, const sqlite3_api_routines*) {
        connection = db;
        return SQLITE_OK;
    };
    ASSERT_EQ(sqlite3_auto_extension(reinterpret_cast<void (*)()>(opened)), SQLITE_OK);
    host::Database database(path);
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(opened));
    ASSERT_TRUE(connection);
    ASSERT_TRUE(database.vbOuvre(u"t") && database.vbLitPremier(u"t", u"name"));

    // The next read of the table's rows starts after another program has changed them.
    static bool changes;
    changes = true;
    const auto started = +[](unsigned, void*, void* statement, void*) {
        if (changes && std::string_view(sqlite3_sql(static_cast<sqlite3_stmt*>(statement))).starts_with("SELECT")) {
            changes = false;
            EXPECT_TRUE(test::writeDatabase(path, "UPDATE t SET n = 10 * n"));
        }
        return 0;
    };
    sqlite3_trace_v2(connection, SQLITE_TRACE_STMT, started, nullptr);
    EXPECT_FALSE(database.vpiDecritRubrique(u"t", u"n"));
    sqlite3_trace_v2(connection, 0, nullptr, nullptr);
    EXPECT_FALSE(changes) << "the rows were read";
}

}  // namespace
}  // namespace zo
