// host/services/database/table.h: the rows of one statement, held in memory so that any column can serve as a key.
#pragma once

#include <deque>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

#include "abi/host_allocator.h"
#include "abi/pivot/database.h"
#include "platform/memory.h"
#include "runtime/values/value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zo::host {

struct DatabaseError : std::runtime_error {
    using runtime_error::runtime_error;
};

/// SQLite ran out of memory: the file is not at fault, and the same read may succeed later.
struct DatabaseShortage : DatabaseError {
    DatabaseShortage() : DatabaseError("out of memory") {}
};

/// Throws what a call on `connection` that answered `status` failed of: a shortage for SQLITE_NOMEM.
[[noreturn]] void throwFailure(sqlite3* connection, int status);

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
Statement prepare(sqlite3* connection, const std::string& sql);

using Row = uint32_t;

/// Stores each distinct value once. The one collation of the database is the VM's, in which a null equals the empty
/// value.
class Column {
public:
    std::u16string name;
    /// As declared, but for a column whose cells hold numbers and texts both: once loaded, it holds texts.
    ETypeRubrique type = ETypeRubrique::Inconnu;

    const CValeurVM& at(Row row) const { return values_[codes_[row]]; }
    /// Browsing by a key jumps about in memory, and a value is three reads at random: its code, the value, and the
    /// block of a text, whose count its reader raises. This announces each of them a few rows before the first of
    /// `rows` is read, one step at a time, each step for a row whose previous step was announced some reads before.
    void prefetch(std::span<const Row> rows) const {
        if (rows.size() > kCodeAhead) AnnonceLecture(&codes_[rows[kCodeAhead]]);
        if (rows.size() > kValueAhead) {
            // A value may cross a line.
            const auto* value = reinterpret_cast<const char*>(&values_[codes_[rows[kValueAhead]]]);
            AnnonceLecture(value);
            AnnonceLecture(value + sizeof(CValeurVM) - 1);
        }
        if (rows.size() > kBlockAhead) {
            const CValeurVM& value = values_[codes_[rows[kBlockAhead]]];
            // A host string is the address of its bytes, which its counted header precedes.
            if (value.nMotType() == static_cast<uint16_t>(ETypeVM::ChaineA))
                if (const auto* bytes = value.Charge().Lit<const char*>())
                    AnnonceLecture(bytes - sizeof(STEnteteChaine));
        }
    }
    /// The same for all the rows whose values are equal.
    uint32_t rank(Row row) { return index().rankOfCode[codes_[row]]; }
    /// The rows in order, from `min` to `max`, both included; null leaves an end open.
    std::span<const Row> between(const CValeurVM* min, const CValeurVM* max);
    std::span<const Row> equalTo(const CValeurVM& value);
    /// Lets its values go, until the next load.
    void unload();

    /// Orders a value of this column against a literal or a bound, which need not be of its type, or a valid date.
    int compare(const CValeurVM& value, const CValeurVM& bound) const;
    /// The same for an upper bound, where a day takes in all its times.
    int compareToUpper(const CValeurVM& value, const CValeurVM& bound) const;

private:
    friend class ColumnLoader;
    friend class Table;

    struct Index {
        std::vector<uint32_t> rankOfCode;
        std::vector<Row> rows;
    };
    Index& index();

    static constexpr size_t kCodeAhead = 12, kValueAhead = 6, kBlockAhead = 2;
    std::vector<CValeurVM> values_;
    std::vector<uint32_t> codes_;
    std::optional<Index> index_;
    ETypeRubrique declared_ = ETypeRubrique::Inconnu;
    int position_ = 0;    ///< In the statement's row.
    bool asked_ = false;  ///< Whether a load reads it.
};

/// Its operations throw `DatabaseError`.
class Table {
public:
    /// Whether a load reads every column, or only those that `column` has named.
    enum class Columns { All, Named };

    /// Only prepares the statement: its columns are known at once, its rows after `load`.
    Table(sqlite3* connection, const std::string& sql, Columns read = Columns::All);
    void load();
    /// Makes the next `load` read the rows again, if the file has changed, and takes the columns again, if the table
    /// was made again.
    void reload();
    /// Lets the rows go: the next `load` reads them again. Spans of rows taken before are then stale.
    void unload();

    /// The first of that name, whatever its case. Of a table that reads only the columns named, one named for the
    /// first time after its load is read then, on its own; its rows must be those of the load.
    Column& column(std::u16string_view name);
    /// Whether it has a column of that name, whatever its case, without reading it.
    bool hasColumn(std::u16string_view name) const;
    /// In the statement's order.
    std::span<const Row> rows() const { return rows_; }
    /// How many loads have read the rows: spans of rows and of a column's index taken before the last are stale.
    uint64_t loads() const { return loads_; }
    /// Whether the rows held are those that the next read gives: not once the file has changed, nor after `unload`.
    bool isLoaded() const { return loadedVersion_.has_value(); }

private:
    int64_t fileVersion() const;
    int64_t schemaVersion() const;
    /// Takes the columns from a statement prepared anew, for a table that another program has made again.
    void rebind();
    /// Reads the rows again for these columns alone; answers how many there are.
    size_t read(std::span<Column* const> columns);

    Statement statement_;
    /// Its columns stay where they are, since items hold them: one that the table has lost reads as nulls, and one
    /// that it gained comes after the others.
    std::deque<Column> columns_;
    int64_t schemaVersion_ = 0;
    bool readAll_ = false;
    std::vector<Row> rows_;
    std::optional<int64_t> loadedVersion_;
    uint64_t loads_ = 0;
};

int compareValues(const CValeurVM& a, const CValeurVM& b);

}  // namespace zo::host
