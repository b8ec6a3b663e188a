// tests/pivot/pivot_fixture.h: a small shop in an SQLite file, and pivots over it as maps that SQL's answers compare
// with.
#pragma once

#include <gmock/gmock.h>

#include "abi/pivot/language_source.h"
#include "host/controls/pivot_control.h"
#include "host/services/database/database.h"
#include "pivot/model.h"
#include "runtime/time/date_time.h"
#include "tests/support/temporary_folder.h"

namespace zo::test {

/// A date filter that lets every date through and shows no period of its own.
struct AnyDate : IFiltreDatesTCD {
    STDateHeure vGetDebut() const override { return STDateHeure::De(2000, 1, 1); }
    STDateHeure vGetFin() const override { return STDateHeure::De(2099, 1, 1); }
    bool vbAccepte(const STDateHeure&) const override { return true; }
    ENiveauDate veGetNiveau() const override { return ENiveauDate::Annee; }
    bool vbGetDate(uint32_t, STDateHeure&) const override { return false; }
    CXBuffer vEnregistre() const override { return {}; }
};

/// "row members|column members" to the value, as the shortest text that reads back as it.
using Cells = std::map<std::string, std::string>;

inline constexpr uint32_t kTotals = IParcoursTCD::kLigneTotal | IParcoursTCD::kColonneTotal;

Cells cellsOf(IParcoursTCD& result);
/// The members of each position, joined by "/", the positions by " ".
std::string headersOf(const IAxeTCD& axis);
/// What `work` threw: the error's code and message, or 0 and none.
struct Failure {
    uint32_t code = 0;
    std::string message;
};
Failure failureOf(const std::function<void()>& work);
/// The code of the error that `work` throws, or 0.
uint32_t codeOf(const std::function<void()>& work);
void defineProcedure(std::u16string_view name, std::function<CValeurVM(std::span<const CValeurVM>)> body);

/// sales(client, shop, day, amount, billed, shipped) with a view `sales_view`; customers(id, name, country);
/// countries(id, name). It also serves each table as a variable of the language.
class PivotTest : public testing::Test, private ISourcesLangage {
protected:
    PivotTest();
    ~PivotTest() override;

    void run(const std::string& sql);
    /// The cells and totals of `value` by two expressions, as SQLite itself computes them.
    Cells groupBy(const std::string& row, const std::string& column, const std::string& value,
                  const std::string& from = "sales");

    host::PivotControl control(std::u16string_view source = u"sales");
    /// The sum of `value` by the members of `row` and the years of `day`, columns of the database's `table`.
    host::PivotControl sumByYear(const std::string& table, const std::string& row, const std::string& day,
                                 std::u16string_view value);
    /// Shops by years, with the sum of the amounts.
    host::PivotControl shopsByYear() { return sumByYear("sales", "shop", "day", u"amount"); }
    /// Shops and the customers that they billed, on the rows, with the sum of the amounts.
    host::PivotControl shopsAndBilled();
    static Cells computed(host::PivotControl& control, uint32_t options = kTotals);
    static std::u16string queryOf(host::PivotControl& control);

    TemporaryFolder folder;
    sqlite3* writer = nullptr;
    std::optional<host::Database> database;
    CXError error;

private:
    Ref<ISourceLangage> vpiChercheSource(std::u16string_view name) override;
};

}  // namespace zo::test
