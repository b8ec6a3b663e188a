// host/services/database/table.cpp: from SQLite's cells to the VM's values, and the index of a column.
#include "host/services/database/table.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <numeric>
#include <string>
#include <utility>

#include "host/services/database/byte_order.h"
#include "host/services/database/cell_text.h"
#include "platform/unicode.h"
#include "runtime/text/encoding.h"
#include "runtime/time/date_time.h"

namespace zo::host {
namespace {

ETypeRubrique typeOf(const char* declared) {
    const std::string name = sMinusculesASCII(VueDe(declared));
    const auto holds = [&](const char* word) { return name.find(word) != name.npos; };
    if (holds("datetime")) return ETypeRubrique::DateHeure;
    if (holds("date")) return ETypeRubrique::Date;
    if (holds("int")) return ETypeRubrique::Entier;
    if (holds("real") || holds("floa") || holds("doub") || holds("num") || holds("dec")) return ETypeRubrique::Reel;
    return ETypeRubrique::Texte;
}

CValeurVM nullOf(ETypeRubrique type) {
    CValeurVM value(type == ETypeRubrique::Entier      ? ETypeVM::Entier64
                    : type == ETypeRubrique::Reel      ? ETypeVM::Reel64
                    : type == ETypeRubrique::Date      ? ETypeVM::Date
                    : type == ETypeRubrique::DateHeure ? ETypeVM::DateHeure
                                                       : ETypeVM::Chaine);
    value.SetDrapeaux(kDrapeauValeurNulle);
    return value;
}

/// From "YYYY-MM-DD", which a time may follow, and then a zone, "Z" or an offset such as "+02:00". A time is taken as
/// it is written, in whatever zone: the VM's dates have none, and the digits of an offset are not those of the seconds.
/// What is no date counts as a null.
CValeurVM dateOf(ETypeRubrique type, std::string_view iso) {
    std::u16string digits;
    for (const char c : iso) {
        // The date's own hyphens come before its eighth digit.
        if (digits.size() >= STDateHeure::kChiffresDate && (c == '+' || c == '-' || c == 'Z' || c == 'z')) break;
        if (c >= '0' && c <= '9') digits += c;
    }
    digits.resize(STDateHeure::kNombreChiffres, u'0');
    STDateHeure date;
    if (date.nDepuisTexteDate(digits) != 0 || !date.bDateValide()) return nullOf(type);
    return type == ETypeRubrique::Date
               ? CValeurVM::TexteA(sVersUTF8(digits.substr(0, STDateHeure::kChiffresDate)), ETypeVM::DateA)
               : CValeurVM::DateHeure(date);
}

/// A text of ASCII characters is held in 8 bits, which the library compares without asking the VM. Bytes that are no
/// UTF-8 are kept apart (`wideOfCell`).
CValeurVM textOf(std::string_view utf8) {
    const bool ascii = std::ranges::all_of(utf8, [](char c) { return c > 0 && static_cast<unsigned char>(c) < 0x80; });
    return ascii ? CValeurVM::TexteA(utf8, ETypeVM::ChaineA) : CValeurVM::Texte(wideOfCell(utf8));
}

/// The codes of a column's distinct cells of one kind, by their hashes, open to linear probing: one allocation for all
/// of them instead of one each, side by side in memory. A place holds a cell's first eight bytes, a number's whole,
/// beside its code, so that a cell that comes again is mostly found by the read of its place alone: once the cells are
/// many, each read of something of theirs at random is a miss.
class CellCodes {
public:
    static constexpr uint32_t kFree = UINT32_MAX;
    struct Place {
        uint64_t word = 0;
        /// The hash's high half, and for a text its size (up to 255) in the low byte: with the word, it tells a text of
        /// eight bytes or fewer whole.
        uint32_t check = 0;
        uint32_t code = kFree;
    };

    /// The code of the cell that `same` recognises by its place, among those whose place has `word` and `check`, or
    /// else `added`, which becomes this cell's. `hashAgain` gives the hash of a known cell by its place, as the table
    /// grows.
    uint32_t find(uint64_t hash, uint64_t word, uint32_t check, uint32_t added, const auto& same,
                  const auto& hashAgain) {
        if (2 * (count_ + 1) > places_.size()) grow(hashAgain);
        for (size_t i = hash & (places_.size() - 1);; i = (i + 1) & (places_.size() - 1)) {
            Place& place = places_[i];
            if (place.code == kFree) {
                place = {word, check, added};
                ++count_;
                return added;
            }
            if (place.check == check && place.word == word && same(place)) return place.code;
        }
    }

    /// Asks for the first place that `find` will read for this hash, which is likely to be far in memory.
    void announce(uint64_t hash) const {
        if (!places_.empty()) AnnonceLecture(&places_[hash & (places_.size() - 1)]);
    }

    /// Mixes the bits of a number, whose low ones alone may all be alike, as those of round reals are.
    static uint64_t hashOf(uint64_t n) {
        n ^= n >> 33;
        n *= 0xFF51AFD7ED558CCDULL;
        return n ^ n >> 33;
    }

    /// The first eight bytes of a text, or all of it, zeros after, as they lie in memory. A copy of a fixed size is a
    /// single read, where one of the text's size would be a call.
    static uint64_t wordOf(std::string_view text) {
        uint64_t word;
        if (text.size() >= sizeof word) {
            std::memcpy(&word, text.data(), sizeof word);
        } else {
            char bytes[sizeof word] = {};
            for (size_t i = 0; i < text.size(); ++i) bytes[i] = text[i];
            std::memcpy(&word, bytes, sizeof word);
        }
        return word;
    }

    /// The same for a text, eight bytes at a time, the last eight again when its size is no multiple of eight: most
    /// keys are short, and a call for each cost more than the mixing. Codes and names differ mostly in their last
    /// bytes, the high ones of a word, which a single mixing leaves out of the low bits that place the text: a last
    /// one spreads them, so that such texts do not crowd a few places.
    static uint64_t hashOf(std::string_view text) {
        uint64_t hash = text.size();
        size_t at = 0;
        for (; at + sizeof(uint64_t) <= text.size(); at += sizeof(uint64_t))
            hash = hashOf(hash ^ wordOf({text.data() + at, sizeof(uint64_t)}));
        if (at != text.size())
            hash = hashOf(hash ^ wordOf(text.size() < sizeof(uint64_t)
                                            ? text
                                            : text.substr(text.size() - sizeof(uint64_t), sizeof(uint64_t))));
        hash *= 0xC4CEB9FE1A85EC53ULL;
        return hash ^ hash >> 33;
    }

    static uint32_t checkOf(uint64_t hash, uint8_t low = 0) {
        return (static_cast<uint32_t>(hash >> 32) & ~uint32_t{0xFF}) | low;
    }

private:
    void grow(const auto& hashAgain) {
        const std::vector<Place> old =
            std::exchange(places_, std::vector<Place>(std::max<size_t>(64, 2 * places_.size())));
        for (const Place& moved : old) {
            if (moved.code == kFree) continue;
            size_t i = hashAgain(moved) & (places_.size() - 1);
            while (places_[i].code != kFree) i = (i + 1) & (places_.size() - 1);
            places_[i] = moved;
        }
    }

    std::vector<Place> places_;
    size_t count_ = 0;
};

}  // namespace

/// Finds each cell among the values that its column already has. Once they are many, a distinct value's place in the
/// tables of those known is a read at random: each cell is then held a few rows while that read is announced, and
/// found in turn, so that the values and their codes still come in the order of the rows.
class ColumnLoader {
public:
    explicit ColumnLoader(Column& column) : column_(column) {
        column.type = column.declared_;
        column.values_ = {nullOf(column.type)};
        column.codes_.clear();
        column.index_.reset();
    }

    /// Takes the cell of its column in the statement's current row.
    void add(sqlite3_stmt* statement) {
        const Cell cell = cellOf(sqlite3_column_value(statement, column_.position_));
        // Tables that the cache holds are read at once: the cells would wait for nothing.
        if (column_.values_.size() < kManyValues) {
            column_.codes_.push_back(codeOf(cell));
            return;
        }
        announce(cell);
        if (waiting_ == kAhead) findFirst();
        Pending& held = pending_[(first_ + waiting_++) % kAhead];
        held.cell = cell;
        held.text.assign(cell.text);
        held.cell.text = held.text;
    }

    /// Finds the cells still held, once the last row has been taken. A column whose cells are numbers and texts that
    /// read as numbers, or that sort among the texts of numbers, then gives all of them as texts, its null too: the VM
    /// orders a number and a text by their numbers when the text reads as one and by their texts otherwise, which
    /// orders no such column, as the texts "10" and "9" and the number 9.5 each come before the next. Whatever sorts
    /// its values, as an index or a pivot does, would go astray. A text that begins otherwise, as a word does, comes
    /// before every number or after all of them either way, so that a column of numbers and words keeps its numbers.
    void finish() {
        while (waiting_) findFirst();
        makeTexts();
        if (!holdsNumbers_ || !holdsNumberTexts_) return;
        for (CValeurVM& value : column_.values_) {
            if (value.nMotType() == static_cast<uint16_t>(ETypeVM::Entier64) ||
                value.nMotType() == static_cast<uint16_t>(ETypeVM::Reel64))
                value = textOf(sVersUTF8(value.sEnChaine().Vue()));
        }
        // Once every number is a text: a load that ran out of memory halfway leaves the rows to be read again.
        column_.values_.front() = nullOf(ETypeRubrique::Texte);
        column_.type = ETypeRubrique::Texte;
    }

private:
    static constexpr size_t kAhead = 8;
    /// About as many as the tables of known values that a core's own cache holds.
    static constexpr size_t kManyValues = size_t{1} << 15;

    enum class Kind : uint8_t { Null, Integer, Real, Text };
    struct Cell {
        Kind kind;
        int64_t n;
        uint64_t hash;
        std::string_view text;
    };
    /// A cell held while the place of its value is asked for. Its text is copied, since SQLite's own lasts only as
    /// long as its row.
    struct Pending {
        Cell cell;
        std::string text;
    };

    /// Inlined, so that the cell stays in registers on its way to `codeOf`, as most are.
    [[gnu::always_inline]] Cell cellOf(sqlite3_value* value) {
        const int storage = sqlite3_value_type(value);
        if (storage == SQLITE_NULL) return {Kind::Null};
        if (storage == SQLITE_INTEGER && !bEstTypeDate(column_.type)) {
            const int64_t n = sqlite3_value_int64(value);
            return {Kind::Integer, n, CellCodes::hashOf(static_cast<uint64_t>(n))};
        }
        if (storage == SQLITE_FLOAT && !bEstTypeDate(column_.type)) {
            const auto n = std::bit_cast<int64_t>(sqlite3_value_double(value));
            return {Kind::Real, n, CellCodes::hashOf(static_cast<uint64_t>(n))};
        }
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
        // A cell that is no null gives no text when there is no room to make it, as a number in a column of dates.
        if (!bytes) throw DatabaseShortage();
        const std::string_view text(bytes, sqlite3_value_bytes(value));
        return {Kind::Text, 0, CellCodes::hashOf(text), text};
    }

    void announce(const Cell& cell) const {
        switch (cell.kind) {
            case Kind::Null: return;
            case Kind::Integer: return integers_.announce(cell.hash);
            case Kind::Real: return reals_.announce(cell.hash);
            case Kind::Text: return texts_.announce(cell.hash);
        }
    }

    void findFirst() {
        column_.codes_.push_back(codeOf(pending_[first_].cell));
        first_ = (first_ + 1) % kAhead;
        --waiting_;
    }

    uint32_t codeOf(const Cell& cell) {
        holdsNumbers_ = holdsNumbers_ || cell.kind == Kind::Integer || cell.kind == Kind::Real;
        switch (cell.kind) {
            case Kind::Null: return 0;
            case Kind::Integer:
                return codeIn(integers_, cell.n, cell.hash, [&] { return CValeurVM::Entier64(cell.n); });
            case Kind::Real:
                return codeIn(reals_, cell.n, cell.hash,
                              [&] { return CValeurVM::Reel(std::bit_cast<double>(cell.n)); });
            case Kind::Text: break;
        }
        const std::string_view text = cell.text;
        const auto size = static_cast<uint8_t>(std::min<size_t>(text.size(), UINT8_MAX));
        // A text of eight bytes or fewer is its place's word and size; a longer one is read past its word, and of one
        // of up to sixteen, as most codes and dates are, its last eight bytes are all that is left.
        const auto same = [&](const CellCodes::Place& place) {
            constexpr size_t kWord = sizeof(uint64_t);
            if (text.size() <= kWord) return true;
            const LongText& known = longTexts_[place.code];
            const char* const bytes = textBytes_.data() + known.start;
            // Below the largest that a place tells, its size is the known text's.
            if (size == UINT8_MAX && known.size != text.size()) return false;
            if (text.size() <= 2 * kWord)
                return CellCodes::wordOf({bytes + text.size() - kWord, kWord}) ==
                       CellCodes::wordOf(text.substr(text.size() - kWord));
            return std::memcmp(bytes + kWord, text.data() + kWord, text.size() - kWord) == 0;
        };
        const auto hashAgain = [&](const CellCodes::Place& place) {
            const size_t known = place.check & 0xFF;
            if (known > sizeof(uint64_t)) {
                const LongText& longText = longTexts_[place.code];
                return CellCodes::hashOf(std::string_view(textBytes_.data() + longText.start, longText.size));
            }
            uint64_t word = place.word;
            char bytes[sizeof word];
            std::memcpy(bytes, &word, sizeof word);
            return CellCodes::hashOf(std::string_view(bytes, known));
        };
        const auto added = static_cast<uint32_t>(column_.values_.size());
        const uint32_t code = texts_.find(cell.hash, CellCodes::wordOf(text), CellCodes::checkOf(cell.hash, size),
                                          added, same, hashAgain);
        if (code != added) return code;
        const bool date = bEstTypeDate(column_.type);
        holdsNumberTexts_ = holdsNumberTexts_ || (!date && readsAmongNumbers(text));
        const size_t start = textBytes_.size();
        if (!date || text.size() > sizeof(uint64_t)) textBytes_.append(text);
        if (text.size() > sizeof(uint64_t)) {
            if (longTexts_.size() <= code) longTexts_.resize(code + 1);
            longTexts_[code] = {start, text.size()};
        }
        if (date) {
            column_.values_.push_back(dateOf(column_.type, text));
        } else {
            heldTexts_.push_back({start, static_cast<uint32_t>(text.size()), code});
            column_.values_.emplace_back();
        }
        return code;
    }

    /// Makes the values of the texts that the load found, all at once at its end. Those of a column of many values
    /// are made in the order of their bytes, and take the codes that follow the column's other values in that order:
    /// their host strings then lie in memory as a result shows them, and as the column lets them go, so that the
    /// reads of each in turn, once there are too many for the caches, go from one to the next instead of at random.
    void makeTexts() {
        // Their places are no longer read: their memory serves the values.
        std::exchange(integers_, {});
        std::exchange(reals_, {});
        std::exchange(texts_, {});
        std::exchange(longTexts_, {});
        if (column_.values_.size() >= kManyValues && !heldTexts_.empty()) orderTexts();
        // Put in order, the texts read their bytes at random: each is asked for a few texts before it is read.
        constexpr size_t kAhead = 8;
        for (size_t i = 0; i < heldTexts_.size(); ++i) {
            if (i + kAhead < heldTexts_.size()) AnnonceLecture(textBytes_.data() + heldTexts_[i + kAhead].start);
            const HeldText& held = heldTexts_[i];
            column_.values_[held.code] = textOf(std::string_view(textBytes_).substr(held.start, held.size));
        }
        std::exchange(heldTexts_, {});
        std::exchange(textBytes_, {});
    }

    void orderTexts() {
        sortByBytes(heldTexts_, textBytes_);
        std::vector<CValeurVM>& values = column_.values_;
        constexpr uint32_t kHeld = UINT32_MAX;
        std::vector<uint32_t> renumbered(values.size());
        for (const HeldText& held : heldTexts_) renumbered[held.code] = kHeld;
        // The others keep their order, the null first: each moves to a place that no value still to move holds.
        uint32_t next = 0;
        for (uint32_t code = 0; code < values.size(); ++code) {
            if (renumbered[code] == kHeld) continue;
            if (next != code) values[next] = std::move(values[code]);
            renumbered[code] = next++;
        }
        for (HeldText& held : heldTexts_) held.code = renumbered[held.code] = next++;
        for (uint32_t& code : column_.codes_) code = renumbered[code];
    }

    /// Whether its first character past its white space is a sign, a point, a digit or what lies between them, and a
    /// digit follows: the texts of numbers begin so, and a text that reads as a number too. The VM reads a number past
    /// any white space, a tab or a no-break space as well as a blank. A text without a digit, as "-" or "." that stand
    /// for no value, comes before or after every number, or between the negative ones and the others, so that it keeps
    /// the column's numbers, and their order, to every reader. One that comes after the texts of the other negative
    /// numbers, up to "-inf" that the VM writes minus infinity with, as "-a", comes between minus infinity and them.
    static bool readsAmongNumbers(std::string_view text) {
        for (std::string_view rest = text; !rest.empty();) {
            const char first = rest.front();
            if (bEstEspace(nDecodeUTF8(rest))) continue;
            if (first == '-' && !rest.empty() && rest.front() > '9' && rest <= "inf") return true;
            return first >= '+' && first <= '9' &&
                   (bEstChiffreASCII(first) || std::ranges::any_of(rest, bEstChiffreASCII<char>));
        }
        return false;
    }

    uint32_t codeIn(CellCodes& known, int64_t n, uint64_t hash, const auto& makeValue) {
        const auto added = static_cast<uint32_t>(column_.values_.size());
        const auto word = static_cast<uint64_t>(n);
        const uint32_t code = known.find(
            hash, word, CellCodes::checkOf(hash), added, [](const CellCodes::Place&) { return true; },
            [](const CellCodes::Place& place) { return CellCodes::hashOf(place.word); });
        if (code == added) column_.values_.push_back(makeValue());
        return code;
    }

    Column& column_;
    bool holdsNumbers_ = false, holdsNumberTexts_ = false;
    std::array<Pending, kAhead> pending_;
    size_t first_ = 0, waiting_ = 0;
    CellCodes integers_, reals_, texts_;
    /// Where a text longer than a place's word lies among the others, by its code.
    struct LongText {
        size_t start = 0, size = 0;
    };
    std::vector<LongText> longTexts_;
    /// The texts of those values and of the longer ones, side by side.
    std::string textBytes_;
    /// The texts whose values `makeTexts` makes, by their bytes there.
    std::vector<HeldText> heldTexts_;
};

void StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

void throwFailure(sqlite3* connection, int status) {
    // An extended code keeps its primary one in its low byte.
    if ((status & 0xFF) == SQLITE_NOMEM) throw DatabaseShortage();
    throw DatabaseError(sqlite3_errmsg(connection));
}

Statement prepare(sqlite3* connection, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    const int status = sqlite3_prepare_v2(connection, sql.c_str(), -1, &statement, nullptr);
    if (status != SQLITE_OK) throwFailure(connection, status);
    return Statement(statement);
}

int compareValues(const CValeurVM& a, const CValeurVM& b) {
    int32_t order = 0;
    CValeurVM::nCompare(a, b, order);
    return order;
}

int Column::compare(const CValeurVM& value, const CValeurVM& bound) const {
    if (!bEstTypeDate(type)) return compareValues(value, bound);
    const size_t width = type == ETypeRubrique::DateHeure ? STDateHeure::kNombreChiffres : STDateHeure::kChiffresDate;
    return value.sEnChaine().Vue().compare(bound.sEnChaine().Vue().substr(0, width));
}

int Column::compareToUpper(const CValeurVM& value, const CValeurVM& bound) const {
    return compare(value, bEstTypeDate(type) ? CValeurVM::Texte(sConcatene({bound.sEnChaine(), u"999999999"})) : bound);
}

Column::Index& Column::index() {
    if (index_) return *index_;
    std::vector<uint32_t> sorted(values_.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    const auto before = [&](uint32_t a, uint32_t b) { return compareValues(values_[a], values_[b]) < 0; };
    std::ranges::stable_sort(sorted, before);

    // Kept only once whole: an index that ran out of memory halfway would be found by every later read.
    Index made{std::vector<uint32_t>(values_.size()), std::vector<Row>(codes_.size())};
    for (size_t i = 1; i < sorted.size(); ++i)
        made.rankOfCode[sorted[i]] = made.rankOfCode[sorted[i - 1]] + before(sorted[i - 1], sorted[i]);

    // A counting sort, which keeps the rows of one value in their own order.
    std::vector<uint32_t> next(values_.size() + 1);
    for (const uint32_t code : codes_) ++next[made.rankOfCode[code] + 1];
    std::partial_sum(next.begin(), next.end(), next.begin());
    for (Row row = 0; row < codes_.size(); ++row) made.rows[next[made.rankOfCode[codes_[row]]]++] = row;
    return index_.emplace(std::move(made));
}

std::span<const Row> Column::between(const CValeurVM* min, const CValeurVM* max) {
    const std::span<const Row> rows = index().rows;
    const auto first = std::ranges::partition_point(rows, [&](Row row) { return min && compare(at(row), *min) < 0; });
    return {first, std::partition_point(first, rows.end(),
                                        [&](Row row) { return !max || compareToUpper(at(row), *max) <= 0; })};
}

void Column::unload() {
    // Assigning `{}` would keep their room.
    std::exchange(values_, {});
    std::exchange(codes_, {});
    index_.reset();
}

std::span<const Row> Column::equalTo(const CValeurVM& value) {
    return std::ranges::equal_range(index().rows, 0, {}, [&](Row row) { return compare(at(row), value); });
}

namespace {

/// A name is made on demand: none means that there was no room for it.
std::u16string nameOf(sqlite3_stmt* statement, int i) {
    const char* name = sqlite3_column_name(statement, i);
    if (!name) throw DatabaseShortage();
    return sDepuisUTF8(name);
}

}  // namespace

Table::Table(sqlite3* connection, const std::string& sql, Columns read) : statement_(prepare(connection, sql)) {
    schemaVersion_ = schemaVersion();
    readAll_ = read == Columns::All;
    columns_.resize(sqlite3_column_count(statement_.get()));
    for (int i = 0; Column & column : columns_) {
        column.name = nameOf(statement_.get(), i);
        column.type = column.declared_ = typeOf(sqlite3_column_decltype(statement_.get(), i));
        column.position_ = i++;
        column.asked_ = read == Columns::All;
    }
}

void Table::rebind() {
    const int64_t version = schemaVersion();
    sqlite3* const connection = sqlite3_db_handle(statement_.get());
    Statement statement = prepare(connection, sqlite3_sql(statement_.get()));
    // A statement is prepared over the schema that the connection knows, and made again over the file's at its first
    // step.
    if (const int status = sqlite3_step(statement.get()); status != SQLITE_ROW && status != SQLITE_DONE)
        throwFailure(connection, status);
    sqlite3_reset(statement.get());
    const int count = sqlite3_column_count(statement.get());
    std::vector<std::u16string> names;
    std::vector<ETypeRubrique> types;
    for (int i = 0; i < count; ++i) {
        names.push_back(nameOf(statement.get(), i));
        types.push_back(typeOf(sqlite3_column_decltype(statement.get(), i)));
    }
    std::vector<int> positions;
    std::vector<bool> kept(names.size());
    for (const Column& column : columns_) {
        const auto found = std::ranges::find_if(
            names, [&](const std::u16string& name) { return bEgalSansCasseASCII(name, column.name); });
        positions.push_back(found == names.end() ? -1 : static_cast<int>(found - names.begin()));
        if (positions.back() >= 0) kept[positions.back()] = true;
    }
    // What may throw comes first: a rebind that fails leaves the table as it was.
    const size_t before = columns_.size();
    try {
        for (int i = 0; i < count; ++i) {
            if (kept[i]) continue;
            Column& added = columns_.emplace_back();
            added.name = std::move(names[i]);
            added.type = added.declared_ = types[i];
            added.position_ = i;
            added.asked_ = readAll_;
        }
    } catch (...) {
        columns_.resize(before);
        throw;
    }
    for (size_t c = 0; c < before; ++c) {
        Column& column = columns_[c];
        column.position_ = positions[c];
        if (column.position_ >= 0) column.declared_ = types[column.position_];
        column.type = column.declared_;
        column.unload();
    }
    statement_ = std::move(statement);
    schemaVersion_ = version;
    std::exchange(rows_, {});
    loadedVersion_.reset();
}

size_t Table::read(std::span<Column* const> columns) {
    // From the first row, even after a load that ran out of memory halfway.
    sqlite3_reset(statement_.get());
    std::vector<ColumnLoader> loaders;
    loaders.reserve(columns.size());
    for (Column* column : columns) loaders.emplace_back(*column);
    size_t count = 0;
    int status;
    for (; (status = sqlite3_step(statement_.get())) == SQLITE_ROW; ++count) {
        for (ColumnLoader& loader : loaders) loader.add(statement_.get());
    }
    if (status != SQLITE_DONE) throwFailure(sqlite3_db_handle(statement_.get()), status);
    for (ColumnLoader& loader : loaders) loader.finish();
    return count;
}

void Table::load() {
    if (loadedVersion_) return;
    const int64_t version = fileVersion();
    // Counted before the rows are read, which lets the old ones go even when it fails.
    ++loads_;
    std::vector<Column*> asked;
    for (Column& column : columns_) {
        if (column.asked_) asked.push_back(&column);
    }
    const size_t count = read(asked);
    rows_.resize(count);
    std::iota(rows_.begin(), rows_.end(), 0);
    loadedVersion_ = version;
}

void Table::reload() {
    if (schemaVersion() != schemaVersion_) return rebind();
    if (loadedVersion_ != fileVersion()) loadedVersion_.reset();
}

void Table::unload() {
    for (Column& column : columns_) column.unload();
    std::exchange(rows_, {});
    loadedVersion_.reset();
}

int64_t Table::fileVersion() const {
    sqlite3* const connection = sqlite3_db_handle(statement_.get());
    const Statement version = prepare(connection, "PRAGMA data_version");
    // A version that could not be read is no version: taken for 0, it would pass for a change, or hide one.
    if (const int status = sqlite3_step(version.get()); status != SQLITE_ROW) throwFailure(connection, status);
    return sqlite3_column_int64(version.get(), 0);
}

int64_t Table::schemaVersion() const {
    sqlite3* const connection = sqlite3_db_handle(statement_.get());
    const Statement version = prepare(connection, "PRAGMA schema_version");
    if (const int status = sqlite3_step(version.get()); status != SQLITE_ROW) throwFailure(connection, status);
    return sqlite3_column_int64(version.get(), 0);
}

bool Table::hasColumn(std::u16string_view name) const {
    return std::ranges::any_of(columns_, [&](const Column& column) { return bEgalSansCasseASCII(column.name, name); });
}

Column& Table::column(std::u16string_view name) {
    const auto found =
        std::ranges::find_if(columns_, [&](const Column& column) { return bEgalSansCasseASCII(column.name, name); });
    if (found == columns_.end()) throw DatabaseError("no such column: " + sVersUTF8(name));
    if (found->asked_) return *found;
    if (loadedVersion_) {
        // The other columns and their spans of rows stay as they are; a column read only in part is not kept.
        Column* const late = &*found;
        try {
            // The version is asked once the rows are read: asked before, it would miss a change made between the two.
            if (read(std::span(&late, 1)) != rows_.size() || fileVersion() != *loadedVersion_)
                throw DatabaseError("the table changed since its rows were read: " + sVersUTF8(name));
        } catch (...) {
            late->unload();
            throw;
        }
    }
    found->asked_ = true;
    return *found;
}

}  // namespace zo::host
