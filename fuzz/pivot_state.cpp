// fuzz/pivot_state.cpp: a saved pivot computation, laid out when it loads; a saved definition, alone, in its container
// with its members, and a saved list of fields.
#include <sqlite3.h>

#include "fuzz/support/target.h"
#include "host/controls/pivot_control.h"
#include "host/services/database/database.h"
#include "pivot/model.h"
#include "tests/support/temporary_folder.h"

namespace zo::fuzz {
namespace {

// Offers the same bytes to four readers of saved pivot data: a definition, its container, a list
// of fields and a whole computation. What one of the first three accepts must save again, and an
// accepted computation is saved too, then walked down to its cells. The computation is loaded into
// a fresh pivot over a small SQLite table, built by shopsByYear(), from which the seeds are saved
// as well.
constexpr const char* kSales = R"(
    CREATE TABLE sales(shop TEXT, client INTEGER, day DATE, amount REAL);
    INSERT INTO sales VALUES ('Lyon', 1, '2023-05-01', 10), ('Lyon', 2, '2024-01-15', 2.5), ('Nice', 1, '2024-07-01', 4);
)";

std::filesystem::path withSales(const std::filesystem::path& path) {
    sqlite3* writer = nullptr;
    sqlite3_open(path.c_str(), &writer);
    require(sqlite3_exec(writer, kSales, nullptr, nullptr, nullptr) == SQLITE_OK, "the facts are written");
    sqlite3_close(writer);
    return path;
}

host::Database& database() {
    // Statics are destroyed in reverse order, so the folder, made first, outlives the database
    // that uses a file in it. Both are made once and shared by later calls.
    static const test::TemporaryFolder folder;
    static host::Database database(withSales(folder / "sales.sqlite"));
    return database;
}

host::PivotControl shopsByYear() {
    host::PivotControl pivot(*Cree<CFabriqueElementsTCD>(), {.acces = &database()}, u"sales");
    pivot.addRow(*pivot.field(u"sales.shop."));
    pivot.addRow(*pivot.field(u"sales.client."));
    // The three facts fall in two columns, 2023 and 2024: Lyon sums to 10 and 2.5, Nice to 4 in
    // 2024 alone.
    pivot.addColumn(*pivot.field(u"sales.day.", ENiveauDate::Annee));
    pivot.addMeasure(u"amount", EAgregation::Somme);
    pivot.addMeasure(u"amount", EAgregation::Moyenne);
    return pivot;
}

}  // namespace

std::vector<Bytes> seeds() {
    auto pivot = shopsByYear();
    // A derived measure, before its base, so that the definitions saved hold one.
    IDefinitionTCD& shown = pivot.definition();
    const auto share = shown.pclAjouteMesureDerivee(*shown.pclListeMesures()->pclMesure(1), EDerivation::Pourcentage);
    // share still holds the measure while it is out of the list. The order goes from sum, average,
    // share to share, sum, average, so the base, the average, ends at index 2.
    shown.pclListeMesures()->Supprime(2);
    shown.pclListeMesures()->Insere(0, *share);
    require(shown.pclListeMesures()->pclMesure(0)->pGetObjet().pclCommeDerivee(), "the derived measure comes first");
    pivot.compute();
    pivot.layOut(0)->pclAxeLignes().RepliePosition(0, 0);
    CXBuffer bare, whole, definition, container, rows;
    CXError error;
    require(pivot.model().bEnregistre(bare, 0, pivot.definition(), error) &&
                pivot.model().bEnregistre(whole, IModeleTCD::kAvecMembres | IModeleTCD::kAvecDefinition,
                                          pivot.definition(), error) &&
                pivot.definition().bEnregistre(definition, error) &&
                pivot.definition().pclCreeConteneur()->bEnregistre(container, error) &&
                pivot.definition().pclListeLignes()->bEnregistre(rows, error),
            "the seeds are saved");
    // No choice byte leads these, as run() gives its whole input to each reader in turn.
    return {bytesOf(bare), bytesOf(whole), bytesOf(definition), bytesOf(container), bytesOf(rows)};
}

void run(Input input) {
    // A text read back holds no NUL, so what was read has no name that its stored form would cut: it saves again.
    CXBuffer saved;
    CXError refusal;
    const auto savesAgain = [&](const auto& read) {
        if (read->bCharge(input)) require(read->bEnregistre(saved, refusal), "what was read is saved again");
    };
    savesAgain(Cree<CDefinitionTCD>());
    savesAgain(Cree<CConteneurDefinitionTCD>());
    savesAgain(Cree<CListeChampsTCD>());

    auto pivot = shopsByYear();
    Ref<IDefinitionTCD> loaded;
    uint32_t flags = 0;
    CXError error;
    if (!pivot.model().bCharge(input, &database(), &pivot.definition(), loaded, flags, error)) return;
    // The flags are those that the load gave back, so the save asks for the same parts. Only an
    // invalid value breaks the promise here; a refusal for another reason is let through.
    if (!pivot.model().bEnregistre(saved, flags, pivot.definition(), refusal))
        require(refusal.eGetCode() != EErreur::ValeurInvalide, "a computation read back saves its names again");
    const uint32_t totals = IParcoursTCD::kLigneTotal | IParcoursTCD::kColonneTotal;
    if (const auto result = pivot.model().pclCreeParcours(pivot.definition(), nullptr, {}, totals, error)) {
        host::cellsOf(*result);
    }
}

}  // namespace zo::fuzz
