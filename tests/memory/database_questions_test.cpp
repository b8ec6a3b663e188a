// tests/memory/database_questions_test.cpp: a question to the stand-in's database for which its own memory runs out
// fails with a shortage that its last error tells, and never reaches the library as an exception.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "host/services/database/database.h"
#include "tests/memory/database_file.h"
#include "tests/memory/heap.h"
#include "tests/support/temporary_folder.h"

namespace zo {
namespace {

// The names are long enough that the database's copies of them take memory.
TEST(DatabaseQuestions, AQuestionThatMemoryRunsOutForFailsWithAShortage) {
    test::TemporaryFolder folder;
    const auto path = folder / "town.db";
    // The one row refers to its own table, which lets a single table serve the link question as
    // well. Its name is also the value that the search looks for.
    ASSERT_TRUE(test::writeDatabase(path,
                                    "CREATE TABLE customers_of_the_whole_town (number_of_the_customer INTEGER, "
                                    "name_of_the_customer TEXT, town_of_the_customer INTEGER REFERENCES "
                                    "customers_of_the_whole_town NOT NULL);"
                                    "CREATE VIEW customers_by_their_names AS SELECT * FROM customers_of_the_whole_town;"
                                    "INSERT INTO customers_of_the_whole_town VALUES (1, 'a customer of the town', 1)"));
    constexpr std::u16string_view table = u"customers_of_the_whole_town", name = u"name_of_the_customer";
    const CValeurVM customer = CValeurVM::TexteA("a customer of the town");
    // Each entry reduces its question to a bool that is true when the full answer came back. This
    // gives the loop below one way to tell an answer from a failure, whatever the call returns.
    const std::pair<const char*, std::function<bool(host::Database&)>> questions[] = {
        {"accept", [&](host::Database& asked) { return asked.vbAccepteSource(table); }},
        {"view", [&](host::Database& asked) { return asked.vbExisteAutreObjet(u"customers_by_their_names"); }},
        {"open", [&](host::Database& asked) { return asked.vbOuvre(table); }},
        {"read", [&](host::Database& asked) { return asked.vbLitPremier(table, name); }},
        {"column", [&](host::Database& asked) { return asked.vbRubriqueExiste(table, name); }},
        {"describe", [&](host::Database& asked) { return asked.vpiDecritRubrique(table, name) != nullptr; }},
        {"search", [&](host::Database& asked) { return asked.vbCherche(table, name, customer); }},
        {"save a position", [&](host::Database& asked) { return asked.vnSauvePosition(table, name).has_value(); }},
        {"property",
         [&](host::Database& asked) {
             CValeurVM connection;
             return asked.vbLitPropriete(table, EProprieteSource::Connexion, connection);
         }},
        {"query",
         [&](host::Database& asked) {
             return asked.vbExecuteRequete(
                 u"customers_of_the_whole_town_by_name",
                 u"SELECT c.name_of_the_customer AS name FROM customers_of_the_whole_town AS c "
                 u"WHERE c.name_of_the_customer<>''");
         }},
        {"link",
         [&](host::Database& asked) {
             // The column is declared NOT NULL, and the question counts as answered when the link
             // comes back as Obligatoire; another kind of link counts as a failure.
             return asked.vpiGetServiceLiaisons()->veDecritLiaison(table, u"town_of_the_customer", table, u"") ==
                    ELiaison::Obligatoire;
         }},
    };
    std::optional<host::Database> database;
    for (const auto& [what, question] : questions) {
        // A new object on the same file for each question, so that nothing an earlier question
        // left in memory can answer this one. The rounds below do the same before each attempt.
        database.emplace(path);
        // Asked first with memory to spare: once this holds, a false answer in the rounds below
        // comes from the shortage and not from the question or the file.
        ASSERT_TRUE(question(*database)) << what;
        // Not reset between rounds: a question that returns overwrites it, and one that throws
        // leaves it stale, but the check returns on an escape before reading it.
        bool answered = false;
        const size_t refused = test::failEachHostCallInTurn(
            [&] { database.emplace(path); }, [&] { answered = question(*database); },
            [&](size_t allowed, bool escaped) {
                EXPECT_FALSE(escaped) << what << ' ' << allowed;
                if (escaped || answered) return;
                // Reached when the question returned false without throwing. The error is read
                // from the database that was asked, before the next round replaces it and its last
                // error.
                EXPECT_EQ(database->GetErreur().eGetCode(), EErreur::MemoireInsuffisante) << what << ' ' << allowed;
            });
        EXPECT_GT(refused, 0u) << what;
    }
}

}  // namespace
}  // namespace zo
