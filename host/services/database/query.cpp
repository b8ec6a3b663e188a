// host/services/database/query.cpp: a recursive descent over the dialect, and the statement that comes out of it.
#include "host/services/database/query.h"

#include <algorithm>

#include "runtime/text/encoding.h"

namespace zo::host {
namespace {

using Text = std::u16string_view;

void append(std::string& list, std::string_view separator, const std::string& item) {
    list += list.empty() ? item : std::string(separator) + item;
}

// Each method takes what it recognises off the front of `rest_`, which is never put back, and adds
// to `select_`, `where_`, `sources_` or the comparisons. Keywords match in capitals only. An
// instance parses once: `parse` moves the query out, and `from` empties `sources_`.
class Parser {
public:
    explicit Parser(Text sql) : rest_(sql) {}

    Query parse() {
        expect(u"SELECT ");
        do selected();
        while (accept(u","));
        expect(u"FROM ");
        do source();
        while (accept(u","));
        // At least one condition is required: a text that ends after its tables is refused.
        expect(u"WHERE ");
        do condition();
        while (accept(u"AND "));
        // The `accept` that failed last has already dropped trailing blanks, so only real text is
        // left to refuse.
        if (!rest_.empty()) refuse();
        // `where_` stays empty when every condition is a comparison with a literal, as those go to
        // `comparisons` instead.
        query_.statement = "SELECT " + select_ + " FROM " + from() + (where_.empty() ? "" : " WHERE " + where_);
        return std::move(query_);
    }

private:
    /// Each is named once, however often the text repeats it.
    struct Source {
        std::u16string table, alias;
        std::vector<std::u16string> preserved;  ///< The sources that keep their rows when this one has none.
        std::string on;
    };

    [[noreturn]] void refuse() const { throw DatabaseError("unexpected SQL at: " + sVersUTF8(rest_.substr(0, 40))); }

    // Drops leading blanks even when the token does not follow.
    bool accept(Text token) {
        rest_ = SansCaractereDebut(rest_, u' ');
        if (!rest_.starts_with(token)) return false;
        rest_.remove_prefix(token.size());
        return true;
    }

    void expect(Text token) {
        if (!accept(token)) refuse();
    }

    char16_t take() {
        if (rest_.empty()) refuse();
        return std::exchange(rest_, rest_.substr(1)).front();
    }

    // The stop character stays in `rest_`; without one, the word runs to the end of the text. An
    // empty word is refused.
    std::u16string takeUntil(Text stops) {
        const Text word = rest_.substr(0, rest_.find_first_of(stops));
        if (word.empty()) refuse();
        rest_.remove_prefix(word.size());
        return std::u16string(word);
    }

    std::u16string name() {
        if (!accept(u"\"")) return takeUntil(u" ,.()<=>'\"");
        std::u16string text;
        // A doubled quote stands for one: "a""b" gives a"b. A quote followed by anything else ends
        // the name, and `take` refuses a name left open.
        for (char16_t c = take(); c != u'"' || (rest_.starts_with(u'"') && take()); c = take()) text += c;
        return text;
    }

    CValeurVM literal() {
        if (!accept(u"'")) {
            const std::u16string number = takeUntil(u" ");
            // A large real is written without a point too.
            const auto integer = CValeurVM::Entier64(nTexteVersEntier64(number));
            // Only a number that prints back as it was written is an integer: 12 is one, while 1.5
            // becomes a real.
            return integer.sEnChaine().Vue() == number ? integer : CValeurVM::Reel(dTexteWVersReel(number));
        }
        std::u16string text;
        // A backslash makes the next character plain, so 'it\'s' gives it's. Quotes are not
        // doubled here as they are in names.
        for (char16_t c = take(); c != u'\''; c = take()) text += c == u'\\' ? take() : c;
        return CValeurVM::Texte(text);
    }

    std::string columnOf(const std::u16string& table) {
        expect(u".");
        return quoted(table) + '.' + quoted(name());
    }

    void selected() {
        const bool least = accept(u"MIN(");
        std::u16string column = name();
        std::string expression = quoted(column);
        if (least) {
            expect(u")");
            // SQLite is not asked for the minimum, since the comparisons have yet to drop rows.
            // MIN(x) AS y selects x as "x" and again as "y", so that a comparison can still name
            // x.
            append(select_, ", ", expression);
        } else {
            expect(u".");
            expression += '.' + quoted(column = name());
        }
        if (accept(u"AS ")) column = name();
        if (least) query_.least = column;
        append(select_, ", ", expression + " AS " + quoted(column));
    }

    size_t table() {
        Source named{name()};
        named.alias = accept(u"AS ") ? name() : named.table;
        // A known alias gives its existing entry. An index is returned because a later `push_back`
        // may move the entries.
        const size_t index = std::ranges::find(sources_, named.alias, &Source::alias) - sources_.begin();
        if (index == sources_.size()) sources_.push_back(std::move(named));
        return index;
    }

    void source() {
        const size_t preserved = table();
        if (!accept(u"LEFT OUTER JOIN ")) return;
        Source& optional = sources_[table()];
        // Joins onto the same optional table gather in one entry: A with B, then C with B, leave B
        // waiting for both A and C, under one ON that joins the two conditions with AND.
        optional.preserved.push_back(sources_[preserved].alias);
        expect(u"ON (");
        const std::string left = columnOf(name());
        expect(u"=");
        append(optional.on, " AND ", left + " = " + columnOf(name()));
        expect(u")");
    }

    void condition() {
        const std::u16string first = name();
        // A dot right after the name means a column of a table, whose condition SQLite runs; a
        // bare name is a column of the result, compared with a literal later.
        if (rest_.starts_with(u'.')) {
            const std::string left = columnOf(first);
            if (accept(u"<>''")) return append(where_, " AND ", left + " <> ''");
            expect(u"=");
            return append(where_, " AND ", left + " = " + columnOf(name()));
        }
        using enum Comparison::Operator;
        // ">=" has to come before ">", which would otherwise match first and leave "=5" to be read
        // as the literal.
        for (const auto& [token, op] : {std::pair{u">=", AtLeast}, {u"<=", AtMost}, {u"=", Equal}, {u">", Above}}) {
            if (accept(token)) return query_.comparisons.push_back({first, op, literal()});
        }
        refuse();
    }

    /// The optional side of an outer join comes after all that it depends on.
    std::string from() {
        std::string text;
        std::vector<std::u16string> placed;
        const auto isReady = [&](const Source& source) {
            return std::ranges::all_of(source.preserved,
                                       [&](const auto& alias) { return std::ranges::count(placed, alias) > 0; });
        };
        // Plain tables go first, in the order of their mention: A joined to an optional B, then C,
        // comes out as A, C LEFT JOIN B.
        std::ranges::stable_partition(sources_, [](const Source& source) { return source.preserved.empty(); });
        while (!sources_.empty()) {
            const auto next = std::ranges::find_if(sources_, isReady);
            // Reached when each source left waits for another one left, or for itself.
            if (next == sources_.end()) throw DatabaseError("the outer joins form a cycle");
            const std::string table = quoted(next->table) + " AS " + quoted(next->alias);
            // A source gets its `on` together with its first `preserved`, so an empty one marks a
            // plain table.
            append(text, next->on.empty() ? ", " : " LEFT JOIN ", next->on.empty() ? table : table + " ON " + next->on);
            placed.push_back(next->alias);
            sources_.erase(next);
        }
        return text;
    }

    Text rest_;
    Query query_;
    std::vector<Source> sources_;
    std::string select_, where_;
};

}  // namespace

bool Comparison::holds(const Column& values, Row row) const {
    switch (op) {
        case Operator::Equal: return values.compare(values.at(row), literal) == 0;
        case Operator::AtLeast: return values.compare(values.at(row), literal) >= 0;
        // On a column of dates the bound is extended with nines, so that 20240105 lets through
        // every time of that day.
        case Operator::AtMost: return values.compareToUpper(values.at(row), literal) <= 0;
        case Operator::Above: return values.compare(values.at(row), literal) > 0;
    }
    return false;
}

std::vector<Row> Query::select(Table& result) const {
    // The last comparison is the one on the key, which the column's index answers.
    const bool byKey = !comparisons.empty() && comparisons.back().op == Comparison::Operator::Equal;
    const auto candidates =
        byKey ? result.column(comparisons.back().column).equalTo(comparisons.back().literal) : result.rows();
    std::vector<Row> rows(candidates.begin(), candidates.end());
    // `byKey` counts as 1 here: of three comparisons, the last of which the index has answered,
    // two are left to check.
    for (const Comparison& comparison : std::span(comparisons).first(comparisons.size() - byKey)) {
        const Column& column = result.column(comparison.column);
        std::erase_if(rows, [&](Row row) { return !comparison.holds(column, row); });
    }
    // `std::ranges::min` needs at least one row. Where SQL's MIN would give a null, no passing row
    // gives no row here.
    if (least.empty() || rows.empty()) return rows;
    Column& column = result.column(least);
    return {std::ranges::min(rows, {}, [&](Row row) { return column.rank(row); })};
}

Query parseQuery(std::u16string_view sql) {
    return Parser(sql).parse();
}

std::string quoted(std::u16string_view name) {
    // `prepare` hands SQLite the statement as a C string, which a zero character would cut short.
    if (name.find(u'\0') != name.npos) throw DatabaseError("a name holds a zero character");
    return '"' + sRemplaceTout(sVersUTF8(name), "\"", "\"\"") + '"';
}

}  // namespace zo::host
