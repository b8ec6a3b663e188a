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

#include "host/services/database/cell_text.h"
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

/// The numbers of a column's distinct keys of one kind, by their hashes, open to linear probing: one allocation for all
/// of them instead of one each, side by side in memory. Its caller keeps the keys.
class KeyNumbers {
public:
    /// The number of the key that `same` recognises by its number, or else `added`, which becomes this key's.
    uint32_t find(uint64_t wideHash, uint32_t added, const auto& same) {
        if (2 * (count_ + 1) > places_.size()) grow();
        const auto hash = static_cast<uint32_t>(wideHash ^ wideHash >> 32);
        for (size_t i = hash & (places_.size() - 1);; i = (i + 1) & (places_.size() - 1)) {
            Place& place = places_[i];
            if (place.key == kFree) {
                place = {hash, added};
                ++count_;
                return added;
            }
            if (place.hash == hash && same(place.key)) return place.key;
        }
    }

    /// Asks for the first place that `find` will read for this hash, which is likely to be far in memory.
    void announce(uint64_t wideHash) const {
        if (places_.empty()) return;
        const auto hash = static_cast<uint32_t>(wideHash ^ wideHash >> 32);
        AnnonceLecture(&places_[hash & (places_.size() - 1)]);
    }

    /// Mixes the bits of a number, whose low ones alone may all be alike, as those of round reals are.
    static uint64_t hashOf(uint64_t n) {
        n ^= n >> 33;
        n *= 0xFF51AFD7ED558CCDULL;
        return n ^ n >> 33;
    }

    /// The same for a text, eight bytes at a time, the last eight again when its size is no multiple of eight: most
    /// keys are short, and a call for each cost more than the mixing.
    static uint64_t hashOf(std::string_view text) {
        uint64_t hash = text.size();
        const auto mix = [&](size_t at, size_t size) {
            uint64_t word = 0;
            for (size_t i = 0; i < size; ++i) word |= uint64_t{static_cast<unsigned char>(text[at + i])} << (8 * i);
            hash = hashOf(hash ^ word);
        };
        const auto mixWord = [&](size_t at) {
            uint64_t word;
            std::memcpy(&word, text.data() + at, sizeof word);
            hash = hashOf(hash ^ word);
        };
        size_t at = 0;
        for (; at + sizeof(uint64_t) <= text.size(); at += sizeof(uint64_t)) mixWord(at);
        if (at == text.size()) return hash;
        if (text.size() < sizeof(uint64_t)) {
            mix(0, text.size());
        } else {
            mixWord(text.size() - sizeof(uint64_t));
        }
        return hash;
    }

private:
    static constexpr uint32_t kFree = UINT32_MAX;
    struct Place {
        uint32_t hash;
        uint32_t key = kFree;
    };

    void grow() {
        const std::vector<Place> old =
            std::exchange(places_, std::vector<Place>(std::max<size_t>(64, 2 * places_.size())));
        for (const Place& moved : old) {
            if (moved.key == kFree) continue;
            size_t i = moved.hash & (places_.size() - 1);
            while (places_[i].key != kFree) i = (i + 1) & (places_.size() - 1);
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

    /// Finds the cells still held, once the last row has been taken.
    void finish() {
        while (waiting_) findFirst();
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

    /// The distinct numbers of one kind, each with the code of its value.
    struct KnownNumbers {
        /// A number beside its code, in twelve bytes: its halves keep it from being padded to sixteen, which a
        /// column of a million distinct amounts would feel.
        struct Known {
            uint32_t low, high, code;

            Known(int64_t n, uint32_t code)
                : low(static_cast<uint32_t>(n)),
                  high(static_cast<uint32_t>(static_cast<uint64_t>(n) >> 32)),
                  code(code) {}
            int64_t n() const { return static_cast<int64_t>(uint64_t{high} << 32 | low); }
        };
        KeyNumbers numbers;
        std::vector<Known> known;
    };

    /// Inlined, so that the cell stays in registers on its way to `codeOf`, as most are.
    [[gnu::always_inline]] Cell cellOf(sqlite3_value* value) {
        const int storage = sqlite3_value_type(value);
        if (storage == SQLITE_NULL) return {Kind::Null};
        if (storage == SQLITE_INTEGER && !bEstTypeDate(column_.type)) {
            const int64_t n = sqlite3_value_int64(value);
            return {Kind::Integer, n, KeyNumbers::hashOf(n)};
        }
        if (storage == SQLITE_FLOAT && !bEstTypeDate(column_.type)) {
            const auto n = std::bit_cast<int64_t>(sqlite3_value_double(value));
            return {Kind::Real, n, KeyNumbers::hashOf(n)};
        }
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
        // A cell that is no null gives no text when there is no room to make it, as a number in a column of dates.
        if (!bytes) throw DatabaseShortage();
        const std::string_view text(bytes, sqlite3_value_bytes(value));
        return {Kind::Text, 0, KeyNumbers::hashOf(text), text};
    }

    void announce(const Cell& cell) const {
        switch (cell.kind) {
            case Kind::Null: return;
            case Kind::Integer: return integers_.numbers.announce(cell.hash);
            case Kind::Real: return reals_.numbers.announce(cell.hash);
            case Kind::Text: return texts_.announce(cell.hash);
        }
    }

    void findFirst() {
        column_.codes_.push_back(codeOf(pending_[first_].cell));
        first_ = (first_ + 1) % kAhead;
        --waiting_;
    }

    uint32_t codeOf(const Cell& cell) {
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
        const auto same = [&](uint32_t key) {
            return text == std::string_view(textBytes_.data() + knownTexts_[key].start, knownTexts_[key].size);
        };
        const uint32_t key = texts_.find(cell.hash, knownTexts_.size(), same);
        if (key < knownTexts_.size()) return knownTexts_[key].code;
        const KnownText known{textBytes_.size(), static_cast<uint32_t>(text.size()),
                              static_cast<uint32_t>(column_.values_.size())};
        textBytes_.append(text);
        knownTexts_.push_back(known);
        column_.values_.push_back(bEstTypeDate(column_.type) ? dateOf(column_.type, text) : textOf(text));
        return known.code;
    }

    uint32_t codeIn(KnownNumbers& known, int64_t n, uint64_t hash, const auto& makeValue) {
        const uint32_t key =
            known.numbers.find(hash, known.known.size(), [&](uint32_t key) { return known.known[key].n() == n; });
        if (key < known.known.size()) return known.known[key].code;
        known.known.emplace_back(n, static_cast<uint32_t>(column_.values_.size()));
        column_.values_.push_back(makeValue());
        return known.known.back().code;
    }

    Column& column_;
    std::array<Pending, kAhead> pending_;
    size_t first_ = 0, waiting_ = 0;
    KnownNumbers integers_, reals_;
    /// Where a distinct text lies among the others, beside the code of its value: a text that comes again is found by
    /// one read of this and one of its bytes.
    struct KnownText {
        size_t start;
        uint32_t size;
        uint32_t code;
    };
    KeyNumbers texts_;
    /// The texts side by side.
    std::string textBytes_;
    std::vector<KnownText> knownTexts_;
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

Table::Table(sqlite3* connection, const std::string& sql, Columns read) : statement_(prepare(connection, sql)) {
    columns_.resize(sqlite3_column_count(statement_.get()));
    for (int i = 0; Column & column : columns_) {
        // A name is made on demand: none means that there was no room for it.
        const char* name = sqlite3_column_name(statement_.get(), i);
        if (!name) throw DatabaseShortage();
        column.name = sDepuisUTF8(name);
        column.type = typeOf(sqlite3_column_decltype(statement_.get(), i));
        column.position_ = i++;
        column.asked_ = read == Columns::All;
    }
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
