// host/controls/pivot_control.cpp: fills a definition, computes it, and reads the result.
#include "host/controls/pivot_control.h"

#include "host/vm/client/value.h"
#include "host/vm/machine.h"
#include "runtime/errors/error.h"
#include "runtime/numbers/number_mask.h"
#include "runtime/text/number_text.h"
#include "runtime/time/date_time.h"

namespace zo::host {
namespace {

std::vector<std::string> headersOf(const IAxeTCD& axis, uint32_t position) {
    std::vector<std::string> headers;
    for (uint32_t level = 0; level < axis.nNbNiveaux(); ++level)
        headers.push_back(Value(axis.ValeurEntete(level, position)).utf8());
    return headers;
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
    return CMasqueNumerique(mask).vFormate(number);
}

std::vector<PivotCell> cellsOf(IParcoursTCD& result) {
    std::vector<std::vector<CValeurVM>> columns(result.nNbColonnes(), std::vector<CValeurVM>(result.nNbLignes()));
    for (uint32_t column = 0; column < columns.size(); ++column) result.CopieColonne(column, columns[column]);

    std::vector<PivotCell> cells;
    for (uint32_t row = 0; row < result.nNbLignes(); ++row) {
        for (uint32_t column = 0; column < columns.size(); ++column) {
            if (columns[column][row].bEstAbsente()) continue;
            cells.push_back({headersOf(result.pclAxeLignes(), row), headersOf(result.pclAxeColonnes(), column),
                             columns[column][row]});
        }
    }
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
