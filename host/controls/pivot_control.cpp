// host/controls/pivot_control.cpp: fills a definition, computes it, and reads the result.
#include "host/controls/pivot_control.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "host/services/database/cell_text.h"
#include "host/vm/client/value.h"
#include "host/vm/machine.h"
#include "host/vm/values/number.h"
#include "runtime/errors/error.h"
#include "runtime/numbers/number_mask.h"
#include "runtime/text/number_text.h"
#include "runtime/time/date_time.h"

namespace zo::host {
namespace {

/// Into `headers`, whose room serves again from one position to the next.
void readHeaders(const IAxeTCD& axis, uint32_t position, std::vector<std::string>& headers) {
    headers.resize(axis.nNbNiveaux());
    for (uint32_t level = 0; level < headers.size(); ++level) {
        headers[level].clear();
        appendUtf8(headers[level], axis.ValeurEntete(level, position));
    }
}

/// The VM's text of a real that is a whole number of hundredths, as sums of amounts mostly are, without the search
/// for its shortest digits: two texts of at most fifteen significant digits never read as the same real, so the
/// hundredths, without their trailing zeros, are the shortest text that reads back as it. Written at `text`, whose
/// room holds 24 bytes; null for other reals.
char* hundredthsText(double real, char* text) {
    constexpr double kLargest = 1e13;  // Hundredths of up to fifteen digits.
    if (!(std::abs(real) < kLargest)) return nullptr;
    const long long hundredths = std::llround(real * 100);
    if (hundredths == 0 || static_cast<double>(hundredths) / 100 != real) return nullptr;
    char* end = text;
    if (hundredths < 0) *end++ = '-';
    const unsigned long long magnitude = std::llabs(hundredths);
    end = std::to_chars(end, text + 24, magnitude / 100).ptr;
    if (const unsigned long long fraction = magnitude % 100; fraction != 0) {
        *end++ = '.';
        *end++ = static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) *end++ = static_cast<char>('0' + fraction % 10);
    }
    return end;
}

/// A cell of one column that has a value.
struct HeldCell {
    uint32_t row;
    CValeurVM value;
};

/// Each column's cells that have a value, in the order of the rows.
std::vector<std::vector<HeldCell>> heldCellsOf(IParcoursTCD& result) {
    std::vector<std::vector<HeldCell>> held(result.nNbColonnes());
    std::vector<CValeurVM> read(result.nNbLignes());
    for (uint32_t column = 0; column < held.size(); ++column) {
        result.CopieColonne(column, read);
        held[column].reserve(std::ranges::count_if(read, [](const CValeurVM& value) { return !value.bEstAbsente(); }));
        for (uint32_t row = 0; row < read.size(); ++row) {
            if (read[row].bEstAbsente()) continue;
            // An absent value takes its place, which the next column's read finds as it leaves it, with no copy.
            held[column].push_back({row, CValeurVM::Absente()});
            held[column].back().value.Echange(read[row]);
        }
    }
    return held;
}

}  // namespace

std::u16string PivotFormats::vsFormateDate(std::u16string_view date, std::u16string_view mask) {
    constexpr std::u16string_view kMonths = u"JanFebMarAprMayJunJulAugSepOctNovDec";
    const int month = date.size() < STDateHeure::kChiffresDate ? 0 : nTexteVersEntier(date.substr(4, 2));
    if (month < 1 || month > 12) return std::u16string(date);

    const std::pair<std::u16string_view, std::u16string_view> parts[] = {{u"UseSystemMask", u"YYYY-MM-DD"},
                                                                         {u"YYYY", date.substr(0, 4)},
                                                                         {u"DD", date.substr(6, 2)},
                                                                         {u"MMM", kMonths.substr(3 * (month - 1), 3)},
                                                                         {u"MM", date.substr(4, 2)}};
    std::u16string text(mask);
    for (const auto& [mark, part] : parts) text = sRemplaceTout(text, mark, part);
    return text;
}

std::u16string PivotFormats::vsFormateNombre(std::u16string_view number, std::u16string_view mask) {
    return CMasqueNumerique(mask).sFormateNombre(number);
}

void appendUtf8(std::string& text, const CValeurVM& value) {
    // A real, the most common sum, is written as the VM writes it, without a text value made on the way. It is asked
    // first, since its type alone tells it, where a text's view is asked of the value's behaviour.
    if (double real; value.Type() == ETypeVM::Reel64 && value.nGetReel(real) == resultat_valeur::kOk) {
        char digits[24];
        if (const char* end = hundredthsText(real, digits)) {
            text.append(digits, static_cast<size_t>(end - digits));
            return;
        }
        const std::u16string number = Number(real).text();
        text.append(number.begin(), number.end());
        return;
    }
    // An 8-bit text of ASCII characters reads the same in UTF-8, without converting it twice.
    if (const auto bytes = value.VueTexteA();
        bytes && std::ranges::all_of(*bytes, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        text.append(*bytes);
        return;
    }
    // The bytes of a cell that were no UTF-8 come back as they were.
    text.append(bytesOfCell(value.sEnChaine().Vue()));
}

std::string utf8Of(const CValeurVM& value) {
    std::string text;
    appendUtf8(text, value);
    return text;
}

void forEachCell(IParcoursTCD& result, const CellVisitor& visit) {
    const std::vector<std::vector<HeldCell>> held = heldCellsOf(result);
    std::vector<std::vector<std::string>> columnHeaders;
    for (uint32_t column = 0; column < held.size(); ++column)
        readHeaders(result.pclAxeColonnes(), column, columnHeaders.emplace_back());

    // Each column's next cell and its end, side by side: every row looks at all of them.
    struct Cursor {
        const HeldCell* next;
        const HeldCell* end;
    };
    std::vector<Cursor> cursors;
    for (const auto& cells : held) cursors.push_back({cells.data(), cells.data() + cells.size()});
    std::vector<std::string> rowHeaders;
    const uint32_t rows = result.nNbLignes();
    for (uint32_t row = 0; row < rows; ++row) {
        bool formatted = false;
        for (uint32_t column = 0; column < cursors.size(); ++column) {
            Cursor& cursor = cursors[column];
            if (cursor.next == cursor.end || cursor.next->row != row) continue;
            if (!std::exchange(formatted, true)) readHeaders(result.pclAxeLignes(), row, rowHeaders);
            visit(rowHeaders, columnHeaders[column], (cursor.next++)->value);
        }
    }
}

std::vector<PivotCell> cellsOf(IParcoursTCD& result) {
    std::vector<PivotCell> cells;
    forEachCell(result,
                [&](std::span<const std::string> row, std::span<const std::string> column, const CValeurVM& value) {
                    cells.push_back({{row.begin(), row.end()}, {column.begin(), column.end()}, value});
                });
    return cells;
}

PivotControl::PivotControl(IFabriqueElementsTCD& factory, STContexteTCD context, std::u16string_view source)
    : factory_(&factory), context_(context), definition_(factory.pclCreeDefinition()) {
    definition_->SetSource(source);
}

Ref<IChampTCD> PivotControl::field(const std::u16string& text, std::optional<ENiveauDate> level) {
    if (!hierarchies_.contains(text)) {
        const auto hierarchy = factory_->pclCreeDescriptionChamps();
        if (CXError error; !hierarchy->bDefinit(text, context_.acces, error)) throw Error(error);
        hierarchies_[text] = hierarchy;
    }
    auto made = level ? hierarchies_[text]->pclCreeChampNiveauDate(*level) : hierarchies_[text]->pclCreeChamp(0);
    if (!made) {
        // The item's name ends with the separator of the levels below it.
        const std::u16string_view item = std::u16string_view(text).substr(0, text.find_last_not_of(u'.') + 1);
        throw std::runtime_error(sVersUTF8(item) +
                                 " is not a date: a year is taken from a column declared DATE or DATETIME");
    }
    return made;
}

Ref<IMesureTCD> PivotControl::addMeasure(std::u16string_view item, EAgregation aggregation) {
    auto measure = definition_->pclListeMesures()->pclNouvelleMesure();
    measure->SetNom(item);
    measure->pGetAgregation().SetGenre(aggregation);
    return measure;
}

IModeleTCD& PivotControl::model() {
    CXError error;
    if (!model_) model_ = definition_->pclCreeModele(context_, error);
    if (!model_) throw Error(error);
    return *model_;
}

void PivotControl::compute() {
    CXError error;
    if (!model().bResoutProcedures(machine().application.procedures, error) || !model().bCalcule(error))
        throw Error(error);
}

Ref<IParcoursTCD> PivotControl::layOut(uint32_t options) {
    CXError error;
    auto result = model().pclCreeParcours(*definition_, &machine().application.procedures, {}, options, error);
    if (!result) throw Error(error);
    return result;
}

}  // namespace zo::host
