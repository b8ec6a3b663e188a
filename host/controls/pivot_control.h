// host/controls/pivot_control.h: what the pivot control does with its model, without a window.
#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "abi/pivot/model.h"
#include "runtime/values/value.h"

namespace zo::host {

/// Formats dates under masks of YYYY, MM, MMM and DD, and numbers under the platform's masks.
class PivotFormats final : public IServiceFormat {
public:
    explicit PivotFormats(IAccesDonneesHote* database) : database_(database) {}

    std::u16string vsFormateDate(std::u16string_view date, std::u16string_view mask) override;
    std::u16string vsFormateNombre(std::u16string_view number, std::u16string_view mask) override;
    IAccesDonneesHote* vpiGetAcces() override { return database_; }

private:
    IAccesDonneesHote* database_;
};

/// A cell that has a value, with the members of its headers; "*" stands for a total.
struct PivotCell {
    std::vector<std::string> row, column;
    CValeurVM value;
};

/// Row after row.
std::vector<PivotCell> cellsOf(IParcoursTCD& result);

/// The members of a cell's row and column headers ("*" for a total), and its value.
using CellVisitor =
    std::function<void(std::span<const std::string> row, std::span<const std::string> column, const CValeurVM& value)>;

/// Visits each cell that has a value, row after row, as `cellsOf` lists them. Each header is formatted once and each
/// column read once; meanwhile only the cells that have a value are held, once each.
void forEachCell(IParcoursTCD& result, const CellVisitor& visit);

/// A value's text as the VM converts it, in UTF-8.
std::string utf8Of(const CValeurVM& value);
/// The same, appended to `text`.
void appendUtf8(std::string& text, const CValeurVM& value);

/// Its operations throw the library's `Error`.
class PivotControl {
public:
    PivotControl(IFabriqueElementsTCD& factory, STContexteTCD context, std::u16string_view source);

    /// The first level of a definition text, or one of its date levels. Fields of one text share their hierarchy.
    Ref<IChampTCD> field(const std::u16string& text, std::optional<ENiveauDate> level = std::nullopt);
    void addRow(IChampTCD& field) { append(*definition_->pclListeLignes(), field); }
    void addColumn(IChampTCD& field) { append(*definition_->pclListeColonnes(), field); }
    void addFilter(IChampTCD& field) { append(*definition_->pclListeFiltres(), field); }
    Ref<IMesureTCD> addMeasure(std::u16string_view item, EAgregation aggregation);

    IDefinitionTCD& definition() const { return *definition_; }
    /// Made from the definition as it stands at the first call.
    IModeleTCD& model();
    void compute();
    Ref<IParcoursTCD> layOut(uint32_t options);
    /// Lets the model and its computation go, with all their memory; a result laid out before stays whole, since it
    /// holds copies of all that it shows. The next `model` is made again.
    void releaseModel() { model_ = nullptr; }

private:
    static void append(IListeChampsTCD& list, IChampTCD& field) { list.Insere(list.nNbChamps(), field); }

    const Ref<IFabriqueElementsTCD> factory_;
    const STContexteTCD context_;
    const Ref<IDefinitionTCD> definition_;
    std::map<std::u16string, Ref<IHierarchieTCD>> hierarchies_;
    Ref<IModeleTCD> model_;
};

}  // namespace zo::host
