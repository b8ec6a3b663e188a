// host/services/database/database.cpp: a cursor on each source.
#include "host/services/database/database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "host/services/database/query.h"
#include "runtime/errors/exception_error.h"
#include "runtime/text/encoding.h"

namespace zo::host {

struct Database::Cursor {
    /// Keeps the reads on one key between two values.
    struct Filter {
        const Column* key = nullptr;
        std::optional<CValeurVM> min, max;
    };

    Column* key = nullptr;
    std::span<const Row> rows;  ///< From the current one to the last that the read may reach.
    Filter filter;
};

struct Database::Source {
    std::string statement;
    std::shared_ptr<Table> table;
    std::optional<std::vector<Row>> result;  ///< The rows that a query selected.
    Cursor cursor;
    /// How many times a query has been run on it, each with its own result and maybe its own table.
    uint64_t results = 0;

    /// Changes whenever the rows and columns that a cursor names may have gone.
    std::pair<uint64_t, uint64_t> rowsRead() const { return {table->loads(), results}; }

    void start(Nom key) {
        // The key is named first, so that the load reads it with the other columns.
        cursor.key = key.empty() || result ? nullptr : &table->column(key);
        table->load();
        const auto bound = [&](const std::optional<CValeurVM>& end) {
            return end && cursor.filter.key == cursor.key ? &*end : nullptr;
        };
        cursor.rows = result       ? *result
                      : cursor.key ? cursor.key->between(bound(cursor.filter.min), bound(cursor.filter.max))
                                   : table->rows();
    }
};

class Database::Item final : public CObjetRefCompte<IRubriqueHote> {
public:
    Item(const std::shared_ptr<Source>& source, const Column& column)
        : source_(source), table_(source->table), column_(column) {}

    bool vbLitValeur(CValeurVM& value, int32_t index) const override {
        const auto rows = source_->cursor.rows;
        if (rows.empty() || source_->table != table_ || index != kSansIndice) return false;
        column_.prefetch(rows);
        const CValeurVM& stored = column_.at(rows.front());
        if (ownsNothing(stored)) {
            // A number, or a date's digits, is its type and its payload, which owns nothing: both are taken as they
            // are, where a copy would go through the type's behaviour. Most measures are numbers, and most keys dates
            // or texts.
            value.SetType(stored.Type(), true);
            value.SetDrapeaux(stored.nMotType());
            value.Charge() = stored.Charge();
        } else if (stored.nMotType() == static_cast<uint16_t>(ETypeVM::ChaineA)) {
            // A text of ASCII characters shares its host string, without the copy's value made on the way.
            value.SetType(ETypeVM::ChaineA, true);
            value.SetDrapeaux(stored.nMotType());
            value.nSetNatif(&stored.Charge());
        } else {
            value = stored;
        }
        return true;
    }
    bool vbCompareElleMeme() const override { return false; }
    int32_t vnCompare(const CValeurVM& a, const CValeurVM& b) const override { return compareValues(a, b); }
    bool vbEstCle() const override { return true; }
    std::u16string vsGetPropriete(EProprieteRubrique) const override { return {}; }
    Ref<IFichierHote> vpiGetFichier() const override { return nullptr; }
    ETypeRubrique veGetType() const override { return column_.type; }

private:
    /// The kinds of number that a column holds, and its dates' digits, which lie in the payload, without a flag.
    static bool ownsNothing(const CValeurVM& value) {
        return value.nMotType() == static_cast<uint16_t>(ETypeVM::Reel64) ||
               value.nMotType() == static_cast<uint16_t>(ETypeVM::Entier64) ||
               value.nMotType() == static_cast<uint16_t>(ETypeVM::DateA);
    }

    const std::shared_ptr<const Source> source_;
    const std::shared_ptr<const Table> table_;  // A query's source moves on to other tables.
    const Column& column_;
};

// Items may outlive the database, and with them the statements of their tables: the connection waits for those.
void Database::Closer::operator()(sqlite3* connection) const {
    sqlite3_close_v2(connection);
}

Database::Database(const std::filesystem::path& path) {
    sqlite3* connection = nullptr;
    // An absolute path is never taken for a URI or for ":memory:".
    const int status = sqlite3_open_v2(std::filesystem::absolute(path).c_str(), &connection,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    connection_.reset(connection);
    // A file that SQLite found no memory to open, or to read the schema of, may be a good one.
    if ((status & 0xFF) == SQLITE_NOMEM) throw DatabaseShortage();
    if (status != SQLITE_OK) throw DatabaseError(path.string() + ": " + sqlite3_errmsg(connection));
    sqlite3_db_config(connection, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(connection, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    if (!guarded([&] { prepare(connection, "SELECT 1 FROM sqlite_schema"); })) {
        if (error_.eGetCode() == EErreur::MemoireInsuffisante) throw DatabaseShortage();
        throw DatabaseError(path.string() + ": " + sVersUTF8(error_.sGetMessage()));
    }
}

Database::~Database() = default;

void Database::unloadRows() {
    savedPositions_.clear();
    for (const auto& [name, source] : sources_) {
        // A query's rows are numbers of rows of its table.
        if (source->result) continue;
        source->cursor = {};
        source->table->unload();
    }
}

bool Database::guarded(const auto& work) {
    // Each question says its own outcome: one that is answered leaves no error of an earlier one, which would make a
    // "no" pass for a failure.
    if (error_.bEnErreur()) error_.Reinitialise();
    try {
        try {
            work();
            return true;
        } catch (const DatabaseShortage&) {
            throw std::bad_alloc();
        } catch (const DatabaseError& failure) {
            error_.Reinitialise();
            error_.SetNiveau(ENiveauErreur::Erreur);
            error_.Champs().message = sDepuisUTF8(failure.what());
            return false;
        }
    } catch (...) {
        // Its own memory, as SQLite's, fails the question with a shortage, even when none is left for the error's
        // message: the caller is told by its answer, never by an exception.
        SignaleExceptionCourante(&error_);
        return false;
    }
}

bool Database::ask(const char* sql, std::initializer_list<Nom> parameters, std::optional<std::string>& answer) {
    answer.reset();
    // A statement that fails is no answer of "no row": it leaves its reason in the last error.
    return guarded([&] {
        // SQLite reads a name up to its first NUL, which would take one that holds a NUL for the name before it: such
        // a name names nothing, and has no row.
        const auto holdsNul = [](Nom parameter) { return parameter.find(u'\0') != Nom::npos; };
        if (std::ranges::any_of(parameters, holdsNul)) return;
        sqlite3* const connection = connection_.get();
        const Statement statement = prepare(connection, sql);
        for (int i = 0; const Nom parameter : parameters) {
            const int bound =
                sqlite3_bind_text(statement.get(), ++i, sVersUTF8(parameter).c_str(), -1, SQLITE_TRANSIENT);
            if (bound != SQLITE_OK) throwFailure(connection, bound);
        }
        const int status = sqlite3_step(statement.get());
        if (status == SQLITE_DONE) return;
        if (status != SQLITE_ROW) throwFailure(connection, status);
        // A cell that finds no room for its text reads as a null: its type, taken before, tells the two apart.
        const bool null = sqlite3_column_type(statement.get(), 0) == SQLITE_NULL;
        const auto* cell = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
        if (!cell && !null) throw DatabaseShortage();
        answer = VueDe(cell);
    });
}

bool Database::askKind(Nom name, std::optional<std::string>& kind) {
    return ask("SELECT type FROM sqlite_schema WHERE name = ? COLLATE NOCASE AND type IN ('table', 'view')", {name},
               kind);
}

std::string Database::kindOf(Nom name) {
    std::optional<std::string> kind;
    askKind(name, kind);
    return kind.value_or("");
}

bool Database::hasTable(Nom name) {
    std::optional<std::string> kind;
    if (askKind(name, kind)) return kind.has_value();
    if (error_.eGetCode() == EErreur::MemoireInsuffisante) throw DatabaseShortage();
    throw DatabaseError(sVersUTF8(error_.sGetMessage()));
}

ELiaison Database::veDecritLiaison(Nom source, Nom key, Nom previous, Nom) {
    std::optional<std::string> notNull;
    const bool asked =
        ask("SELECT c.\"notnull\" FROM pragma_foreign_key_list(?1) AS f, pragma_table_info(?1) AS c "
            "WHERE f.\"from\" = c.name AND c.name = ?2 COLLATE NOCASE AND f.\"table\" = ?3 COLLATE NOCASE",
            {source, key, previous}, notNull);
    if (!asked) return ELiaison::Echec;
    if (!notNull) return ELiaison::NonDeclaree;
    return *notNull == "1" ? ELiaison::Obligatoire : ELiaison::Facultative;
}

const std::shared_ptr<Database::Source>& Database::source(Nom name) {
    // A reader names its source at every step of its cursor. The last one is compared by its bytes at once, where the
    // characters' own comparison would take them one by one.
    if (last_ && last_->first.size() == name.size() &&
        (name.empty() || std::memcmp(last_->first.data(), name.data(), name.size() * sizeof(char16_t)) == 0))
        return last_->second;
    if (const auto known = sources_.find(name); known != sources_.end()) return (last_ = &*known)->second;
    for (const auto& [other, source] : sources_) {
        if (bEgalSansCasseASCII(other, name)) return source;
    }
    auto opened = std::make_shared<Source>();
    // Its rows are read for the columns that its items and keys name, which are all that can be read of it.
    opened->table = std::make_shared<Table>(connection_.get(), "SELECT * FROM " + quoted(name), Table::Columns::Named);
    return sources_.emplace(name, std::move(opened)).first->second;
}

// Rows are read once and kept, so opening, as each computation does, is what shows the changes of other programs. A
// query's result names rows of its run, which a read of other rows would leave past their end: it keeps them.
bool Database::vbOuvre(Nom name) {
    return guarded([&] {
        Source& opened = *source(name);
        opened.cursor = {};
        if (!opened.result) opened.table->reload();
    });
}

bool Database::vbDeclareFichier(Nom name, IDescriptionFichier*) {
    return guarded([&] { source(name); });
}

bool Database::vbLitPremier(Nom name, Nom key) {
    return guarded([&] { source(name)->start(key); });
}

bool Database::vbLitDernier(Nom name, Nom key) {
    return guarded([&] {
        source(name)->start(key);
        auto& rows = source(name)->cursor.rows;
        if (!rows.empty()) rows = rows.last(1);
    });
}

bool Database::vbLitSuivant(Nom name, Nom, EOptionLecture option) {
    return guarded([&] {
        auto& [key, rows, filter] = source(name)->cursor;
        if (rows.empty()) return;
        const auto isPassed = [&, column = key](Row row) { return column->rank(row) == column->rank(rows.front()); };
        rows = key && option == EOptionLecture::CleSuivante
                   ? std::span(std::ranges::partition_point(rows, isPassed), rows.end())
                   : rows.subspan(1);
    });
}

bool Database::vbEstEnDehors(Nom name) {
    bool outside = true;
    guarded([&] { outside = source(name)->cursor.rows.empty(); });
    return outside;
}

bool Database::vbFiltre(Nom name, Nom key, const CValeurVM& min, const CValeurVM& max) {
    const auto unless = [](const CValeurVM& bound, std::u16string_view open) {
        return bound.VueTexte() == open ? std::nullopt : std::optional(bound);
    };
    return guarded([&] {
        source(name)->cursor.filter = {&source(name)->table->column(key), unless(min, u""), unless(max, u"\uFFFF")};
    });
}

bool Database::vbCherche(Nom name, Nom item, const CValeurVM& value) {
    return guarded([&] {
        Source& searched = *source(name);
        searched.cursor.key = &searched.table->column(item);
        searched.table->load();
        searched.cursor.rows = searched.cursor.key->equalTo(value);
    });
}

bool Database::vbSuitLiaison(Nom name, Nom item, CValeurVM& value) {
    return vbCherche(name, item, value) && vbEstTrouve(name);
}

std::optional<int32_t> Database::vnSauvePosition(Nom name, Nom) {
    const bool saved = guarded([&] {
        const std::shared_ptr<Source>& saving = source(name);
        savedPositions_.emplace(++lastPosition_,
                                SavedPosition{saving, std::make_unique<Cursor>(saving->cursor), saving->rowsRead()});
    });
    return saved ? std::optional(lastPosition_) : std::nullopt;
}

void Database::vRetourPosition(int32_t position, ERetourPosition how) {
    const auto saved = savedPositions_.extract(position);
    if (!saved) return;
    const auto& [source, cursor, rowsRead] = saved.mapped();
    // A query run since may have other columns, which the saved key and filter would name, and a load since has let
    // the saved rows go, as an open that found the file changed lets them go at the next read, with none of their
    // values in a column named since: the position is then out of the rows, on its key and filter when they are still
    // there.
    const auto [loads, results] = rowsRead;
    if (results != source->results) {
        if (how == ERetourPosition::Restaure) source->cursor = {};
        return;
    }
    source->cursor.filter = cursor->filter;
    if (how != ERetourPosition::Restaure) return;
    const bool held = loads == source->table->loads() && source->table->isLoaded();
    source->cursor = held ? *cursor : Cursor{.key = cursor->key, .filter = cursor->filter};
}

bool Database::vbExecuteRequete(Nom name, std::u16string_view sql) {
    return guarded([&] {
        const Query query = parseQuery(sql);
        const auto known = sources_.find(name);
        const auto run = known == sources_.end() ? std::make_shared<Source>() : known->second;
        // Counted before the result changes, which lets the old one go even when it fails.
        ++run->results;
        if (run->statement != query.statement) {
            auto table = std::make_shared<Table>(connection_.get(), query.statement);
            table->load();
            run->statement = query.statement;
            run->table = std::move(table);
            run->result.reset();
        }
        run->cursor = {};
        run->result = query.select(*run->table);
        sources_.emplace(name, run);
    });
}

// A reader releases its query as it goes, however it ends: that must not need memory.
void Database::vLibereRequete(Nom name) {
    if (const auto query = sources_.find(name); query != sources_.end()) {
        if (&*query == last_) last_ = nullptr;
        sources_.erase(query);
    }
}

bool Database::vbRubriqueExiste(Nom name, Nom item) {
    bool exists = false;
    guarded([&] { exists = source(name)->table->hasColumn(item); });
    return exists;
}

Ref<IRubriqueHote> Database::vpiDecritRubrique(Nom name, Nom item) {
    Ref<IRubriqueHote> described;
    guarded([&] { described = Cree<Item>(source(name), source(name)->table->column(item)); });
    return described;
}

// All the sources share the file's one connection, and have no number for their kind.
bool Database::vbLitPropriete(Nom, EProprieteSource property, CValeurVM& value) {
    // Memory that runs out for the text answers "no" with a shortage, which a reader tells from a connection of no
    // database.
    return guarded([&] { value = CValeurVM::Texte(u"main"); }) && property != EProprieteSource::Genre;
}

}  // namespace zo::host
