// host/services/database/query.h: the library's small dialect of SQL, taken apart.
//
//     SELECT column [AS name],...  FROM table [AS name] [LEFT OUTER JOIN table [AS name] ON (column=column)],...
//     WHERE column=column AND column<>'' AND name>=literal ...
//
// SQLite runs the joins. No literal ever reaches it: the comparisons are kept aside and made on the result, with the
// collation of browsing, so that one run of the statement serves the query of every key.
#pragma once

#include <string>
#include <vector>

#include "host/services/database/table.h"

namespace zo::host {

struct Comparison {
    enum class Operator { Equal, AtLeast, AtMost, Above };

    std::u16string column;  ///< By its name in the result.
    Operator op;
    CValeurVM literal;

    bool holds(const Column& values, Row row) const;
};

struct Query {
    std::string statement;
    std::vector<Comparison> comparisons;
    /// Set for `SELECT MIN(column) AS name`, whose one row is the least of those that pass.
    std::u16string least;

    /// The rows of the statement's result that pass.
    std::vector<Row> select(Table& result) const;
};

/// Throws `DatabaseError` for anything outside the dialect.
Query parseQuery(std::u16string_view sql);

std::string quoted(std::u16string_view name);

}  // namespace zo::host
