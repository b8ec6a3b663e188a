// tests/memory/pivot_boundary_test.cpp: memory that runs out in an operation of a pivot object that the host holds
// reaches the host as the module's error, or as false or nothing, and never as an exception.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "host/controls/pivot_control.h"
#include "host/services/database/database.h"
#include "host/vm/types.h"
#include "pivot/model.h"
#include "runtime/errors/error.h"
#include "runtime/host_services.h"
#include "runtime/scope_exit.h"
#include "runtime/values/value_callbacks.h"
#include "tests/memory/database_file.h"
#include "tests/memory/heap.h"
#include "tests/support/temporary_folder.h"

namespace zo {
namespace {

struct Halves final : CObjetRefCompte<IRegroupementPersonnalise> {
    int32_t vnGroupe(const CValeurVM& day) override { return day.sEnChaine().Vue() < u"20240701" ? 1 : 2; }
    std::u16string vsLibelle(int32_t half) override { return half == 1 ? u"first" : u"second"; }
};

/// Names the shop of a cell, and takes the positions that a definition gives back. It shows each field that it is
/// given a member as the field would, as a host may, and notes an exception that reaches it there.
struct Shops final : CObjetRefCompte<INommeurChamps>, IRechercheMembre, ILecteurValeurMembre, IRecepteurPositions {
    const CValeurVM shop = CValeurVM::TexteA("a shop with a long name");
    size_t received = 0;
    bool escaped = false;

    void show(IChampTCD& field) {
        try {
            field.FormateValeur(shop, nullptr);
        } catch (...) {
            escaped = true;
        }
    }
    ElementMembre vpChercheElement(IChampTCD& field) override {
        show(field);
        return field.pszGetRubrique() == u"shop" ? &shop : nullptr;
    }
    const CValeurVM* vpGetValeur(ElementMembre element) override { return static_cast<const CValeurVM*>(element); }
    ElementMembre vpChercheNom(std::u16string_view) override { return this; }
    std::u16string vsGetNom(IChampTCD& field) override {
        show(field);
        return std::u16string(field.pszGetRubrique()) + u" by name";
    }
    void vRecoit(IPositionTCD& position, uint32_t, uint32_t) override {
        received += position.pclValeur(u"shop by name") != nullptr;
    }
};

/// Its cells as "row members/column members/value".
std::vector<std::string> shown(IParcoursTCD& result) {
    std::vector<std::string> cells;
    for (const auto& [row, column, value] : host::cellsOf(result)) {
        std::string cell;
        for (const std::string& member : row) cell += member + '/';
        for (const std::string& member : column) cell += member + '/';
        cells.push_back(cell + host::utf8Of(value));
    }
    return cells;
}

TEST(PivotBoundary, MemoryThatRunsOutReachesTheHostAsAnError) {
    test::TemporaryFolder folder;
    ASSERT_TRUE(test::writeDatabase(folder / "sales.db",
                                    "CREATE TABLE sales (shop TEXT, day DATE, amount INTEGER);"
                                    "INSERT INTO sales VALUES ('a shop with a long name', '2024-03-01', 1), "
                                    "('another shop with a long name', '2024-07-02', 2), ('a shop with a long name', "
                                    "'2025-01-03', 4)"));
    host::Database database(folder / "sales.db");
    // What the host is told of a failure that has no error to carry it.
    host::TypeService types;
    const CValeurTemporaire lent(ServicesHote().types, &types);

    std::optional<host::PivotControl> pivot;
    IModeleTCD* model = nullptr;
    Ref<IChampTCD> day;
    const Ref<IRegroupementPersonnalise> halves = Cree<Halves>();
    CXBuffer saved, storedDefinition, stored;
    Ref<IMesureTCD> measure;
    Ref<IParcoursTCD> result;
    bool staleOutputs = false;
    std::vector<CValeurVM> column;
    CXError error;
    const CValeurVM from = CValeurVM::TexteA("20240601");
    const Ref<IFabriqueElementsTCD> factory = Cree<CFabriqueElementsTCD>();
    const Ref<Shops> shops = Cree<Shops>();
    // Each answers whether it succeeded; those that take an error are told why they did not.
    const std::pair<const char*, std::function<bool(IModeleTCD&)>> operations[] = {
        {"compute", [&](IModeleTCD& model) { return model.bCalcule(error); }},
        {"refresh", [&](IModeleTCD& model) { return model.bActualise(&from, error); }},
        {"lay out",
         [&](IModeleTCD& model) {
             return bool(model.pclCreeParcours(pivot->definition(), nullptr, {}, IParcoursTCD::kLigneTotal, error));
         }},
        {"save", [&](IModeleTCD& model) { return model.bEnregistre(saved, ~0u, pivot->definition(), error); }},
        {"load",
         [&](IModeleTCD& model) {
             // A load that fails hands back no definition and no flags, whatever they held.
             Ref<IDefinitionTCD> loaded(&pivot->definition());
             uint32_t flags = ~0u;
             const bool bLoaded = model.bCharge(saved, &database, &pivot->definition(), loaded, flags, error);
             staleOutputs = !bLoaded && (loaded || flags != 0);
             return bLoaded;
         }},
        {"add a date level", [&](IModeleTCD& model) { return bool(model.pclAjouteChampDate(*day, halves)); }},
        {"read a result",
         [&](IModeleTCD&) {
             for (uint32_t i = 0; i < result->nNbColonnes(); ++i) result->CopieColonne(i, column);
             for (IAxeTCD* axis : {&result->pclAxeLignes(), &result->pclAxeColonnes()}) {
                 for (uint32_t position = 0; position < axis->nNbPositions(); ++position) {
                     axis->ValeurEntete(0, position);
                     axis->TexteEntete(0, position, nullptr);
                 }
             }
             result->pclAxeLignes().RepliePosition(0, 0);
             return true;
         }},
        {"store a definition",
         [&](IModeleTCD&) {
             CXBuffer bytes;
             pivot->definition().bEnregistre(bytes, error);
             return bytes.size() > 0;
         }},
        {"read a definition back", [&](IModeleTCD&) { return pivot->definition().bCharge(storedDefinition); }},
        {"read a stored definition with its members",
         [&](IModeleTCD& model) {
             const auto container = model.pclCreeConteneurDefinition();
             return container && container->bCharge(stored) && container->pclDefinitionCompatible(model);
         }},
        {"clone a definition", [&](IModeleTCD&) { return bool(pivot->definition().pclClone(0)); }},
        {"derive a measure",
         [&](IModeleTCD&) { return bool(pivot->definition().pclAjouteMesureDerivee(*measure, EDerivation::Ecart)); }},
        {"carry member states over",
         [&](IModeleTCD& model) {
             model.ReporteEtats(pivot->definition());
             return true;
         }},
        // What the host holds besides: lists, hierarchies, fields, measures and positions, however it came by them.
        {"add a path to a list",
         [&](IModeleTCD&) {
             return pivot->definition().pclListeFiltres()->bAjouteChemin(&database, u"sales.amount.", error);
         }},
        {"store a list and read it back",
         [&](IModeleTCD&) {
             const auto list = pivot->definition().pclListeFiltres();
             list->Insere(0, *day);
             CXBuffer bytes;
             list->bEnregistre(bytes, error);
             std::u16string text;
             list->Texte(text);
             return list->bCharge(bytes) && !text.empty();
         }},
        {"define a hierarchy",
         [&](IModeleTCD&) {
             const auto hierarchy = factory->pclCreeDescriptionChamps();
             return hierarchy && hierarchy->bDefinit(u"sales.shop.", &database, error);
         }},
        {"make fields of a hierarchy",
         [&](IModeleTCD&) {
             const auto hierarchy = day->pGetHierarchie();
             return hierarchy && hierarchy->pClone() && hierarchy->pclCreeChampNiveauDate(ENiveauDate::Mois);
         }},
        {"name a field and format its members",
         [&](IModeleTCD&) {
             day->SetNom(u"the day on which it was sold");
             day->SetLibelle(u"the day on which it was sold");
             day->SetMasque(u"DD MMM YYYY");
             return !day->FormateValeur(from, nullptr).empty() && day->pClone();
         }},
        {"name a field of a result",
         [&](IModeleTCD&) {
             const auto field = result->pclAxeLignes().pclChamp(0);
             if (field) field->SetNom(u"the shop in which it was sold");
             return bool(field);
         }},
        {"name what the lists hold",
         [&](IModeleTCD&) {
             const auto field = pivot->definition().pclListeLignes()->pclChamp(0);
             const auto held = pivot->definition().pclListeMesures()->pclMesure(0);
             if (field) field->SetLibelle(u"the shop in which it was sold");
             if (held) held->SetTexte1(u"the amount that was sold");
             return field && held;
         }},
        {"add a measure and name it",
         [&](IModeleTCD&) {
             measure->SetLibelle(u"the amount that was sold");
             const auto added = pivot->definition().pclListeMesures()->pclNouvelleMesure();
             if (added) added->SetNom(u"the amount that was sold");
             return bool(added);
         }},
        {"set a position's headers",
         [&](IModeleTCD& model) {
             const auto position = model.pclCreePosition(nullptr);
             return position && position->pclFixe(u"the shop in which it was sold", &shops->shop, false) &&
                    position->pclValeur(u"the shop in which it was sold") && position->pclElement();
         }},
        {"mark a cell and list the marked ones", [&](IModeleTCD& model) {
             shops->received = 0;
             pivot->definition().AjouteEntreeMembre(model, *shops, *shops, 1, 2);
             pivot->definition().EnumereEntreesMembres(model, *shops, *shops);
             return shops->received == 1;
         }}};
    for (const auto& [what, operation] : operations) {
        const auto prepare = [&] {
            pivot.emplace(*Cree<CFabriqueElementsTCD>(), STContexteTCD{.acces = &database}, u"sales");
            pivot->addRow(*pivot->field(u"sales.shop."));
            day = pivot->field(u"sales.day.");
            pivot->addColumn(*pivot->field(u"sales.day.", ENiveauDate::Annee));
            measure = pivot->addMeasure(u"amount", EAgregation::Somme);
            pivot->compute();
            pivot->definition().bEnregistre(storedDefinition, error);
            pivot->definition().pclCreeConteneur()->bEnregistre(stored, error);
            result = pivot->layOut(IParcoursTCD::kLigneTotal | IParcoursTCD::kColonneTotal);
            column.assign(result->nNbLignes(), CValeurVM());
            model = &pivot->model();
            ASSERT_TRUE(model->bEnregistre(saved, ~0u, pivot->definition(), error));
            error = CXError();
        };
        prepare();
        const std::vector<std::string> cells = shown(*result);
        bool failed = false, escaped = false;
        const size_t refused = test::failEachAllocationInTurn(
            prepare,
            [&] {
                // Told once memory is back: a failure's message needs some.
                try {
                    failed = !operation(*model);
                } catch (...) {
                    escaped = true;
                }
            },
            [&](size_t allowed) {
                EXPECT_FALSE(std::exchange(escaped, false)) << what << ": an exception reached the host " << allowed;
                EXPECT_FALSE(std::exchange(shops->escaped, false))
                    << what << ": an exception reached the host's callback " << allowed;
                // A result shows what it showed, however a reading of it ended.
                EXPECT_EQ(shown(*result), cells) << what << ' ' << allowed;
                EXPECT_FALSE(std::exchange(staleOutputs, false)) << what << ": outputs kept " << allowed;
                const uint32_t told = types.takeReportedCode();
                if (!failed) return;
                if (error.eGetCode() != EErreur::Aucune) {
                    EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante) << what << ' ' << allowed;
                } else {
                    EXPECT_EQ(told, static_cast<uint32_t>(EErreur::MemoireInsuffisante))
                        << what << ' ' << allowed << ": a failure that the host is not told of";
                }
            });
        EXPECT_GT(refused, 0u) << what;
    }
}

// Whether a link may miss its record decides how the facts join. A database that runs out of memory as it is asked
// fails the computation: it is no link that must find its record, whose facts without one would be dropped. The
// names are long enough that the database's copies of them take memory.
TEST(PivotBoundary, ALinkThatMemoryRunsOutToDescribeLosesNoFact) {
    test::TemporaryFolder folder;
    ASSERT_TRUE(test::writeDatabase(
        folder / "sales.db",
        "CREATE TABLE shops_of_the_whole_town (id INTEGER, name TEXT);"
        "CREATE TABLE sales (shop_where_it_was_sold INTEGER REFERENCES shops_of_the_whole_town, day DATE, "
        "amount INTEGER);"
        "INSERT INTO shops_of_the_whole_town VALUES (1, 'a shop with a long name');"
        "INSERT INTO sales VALUES (1, '2024-03-01', 1), (NULL, '2024-07-02', 2), "
        "(7, '2025-01-03', 4)"));
    host::Database database(folder / "sales.db");
    std::optional<host::PivotControl> pivot;
    IModeleTCD* model = nullptr;
    CXError error;
    const auto prepare = [&] {
        pivot.emplace(*Cree<CFabriqueElementsTCD>(), STContexteTCD{.acces = &database}, u"sales");
        pivot->addRow(
            *pivot->field(u"shops_of_the_whole_town.name.id\tsales.shop_where_it_was_sold..shop_where_it_was_sold"));
        pivot->addColumn(*pivot->field(u"sales.day.", ENiveauDate::Annee));
        pivot->addMeasure(u"amount", EAgregation::Somme);
        model = &pivot->model();
        error = CXError();
    };
    prepare();
    ASSERT_TRUE(model->bCalcule(error));
    const std::vector<std::string> cells =
        shown(*pivot->layOut(IParcoursTCD::kLigneTotal | IParcoursTCD::kColonneTotal));
    ASSERT_NE(std::ranges::find(cells, "*/*/7"), cells.end()) << "every fact counts";
    bool computed = false;
    // One allocation refused at a time, so that the computation goes on after it.
    const size_t refused = test::failOneAllocationInTurn(
        prepare, [&] { computed = model->bCalcule(error); },
        [&](size_t allowed) {
            if (!computed) {
                EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante) << allowed;
                return;
            }
            EXPECT_EQ(shown(*pivot->layOut(IParcoursTCD::kLigneTotal | IParcoursTCD::kColonneTotal)), cells) << allowed;
        });
    EXPECT_GT(refused, 0u);
}

// The database answers a question for which it finds no memory as one that failed, its error a shortage. The
// computation then fails with that shortage, or gives every fact: none is left out as if the source, a measure's item
// or the browse item were missing, or as if the facts had ended. One reader reads the file, the other a query for each
// key of the browsed file.
TEST(PivotBoundary, AQuestionThatTheDatabaseFindsNoMemoryForLosesNoFact) {
    test::TemporaryFolder folder;
    ASSERT_TRUE(test::writeDatabase(folder / "sales.db",
                                    "CREATE TABLE customers_of_the_whole_town (id INTEGER, name TEXT);"
                                    "CREATE TABLE sales (shop TEXT, client INTEGER NOT NULL REFERENCES "
                                    "customers_of_the_whole_town, amount INTEGER);"
                                    "INSERT INTO customers_of_the_whole_town VALUES (1, 'a customer'), (2, 'another');"
                                    "INSERT INTO sales VALUES ('a shop with a long name', 1, 1), "
                                    "('another shop with a long name', 2, 2), ('a shop with a long name', 2, 4)"));
    for (const bool byQuery : {false, true}) {
        std::optional<host::Database> database;
        std::optional<host::PivotControl> pivot;
        IModeleTCD* model = nullptr;
        CXError error;
        const auto prepare = [&] {
            // A database of its own each time, so that it has read nothing yet.
            pivot.reset();
            database.emplace(folder / "sales.db");
            pivot.emplace(*Cree<CFabriqueElementsTCD>(), STContexteTCD{.acces = &*database}, u"sales");
            pivot->addRow(*pivot->field(u"sales.shop."));
            if (byQuery) pivot->addFilter(*pivot->field(u"customers_of_the_whole_town.name.id\tsales.client..client"));
            pivot->addMeasure(u"amount", EAgregation::Somme);
            model = &pivot->model();
            error = CXError();
        };
        prepare();
        ASSERT_TRUE(model->bCalcule(error)) << byQuery;
        const std::vector<std::string> cells =
            shown(*pivot->layOut(IParcoursTCD::kLigneTotal | IParcoursTCD::kColonneTotal));
        ASSERT_NE(std::ranges::find(cells, "*/7"), cells.end()) << byQuery;
        bool computed = false;
        const size_t refused = test::failOneAllocationInTurn(
            prepare, [&] { computed = model->bCalcule(error); },
            [&](size_t allowed) {
                if (!computed) {
                    EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante) << byQuery << ' ' << allowed;
                    return;
                }
                EXPECT_EQ(shown(*pivot->layOut(IParcoursTCD::kLigneTotal | IParcoursTCD::kColonneTotal)), cells)
                    << byQuery << ' ' << allowed;
            });
        EXPECT_GT(refused, 0u) << byQuery;
    }
}

// An average is divided as its cell is read. Memory that runs out in the division, or in making the sum a real, is
// told to the host as such: not a cell without facts, a sum left undivided or an exception. So it is for reals past
// what 64-bit integers hold, whose sum a real holds still.
TEST(PivotBoundary, AnAverageThatMemoryRunsOutForAsItsCellIsReadIsAShortage) {
    test::TemporaryFolder folder;
    ASSERT_TRUE(test::writeDatabase(folder / "sales.db",
                                    "CREATE TABLE sales (shop TEXT, amount INTEGER, figures TEXT, mass REAL);"
                                    "INSERT INTO sales VALUES ('a shop with a long name', 1, '0000000000001.5', 1e19), "
                                    "('a shop with a long name', 4, '0000000000002.5', 3e19)"));
    host::Database database(folder / "sales.db");
    host::TypeService types;
    const CValeurTemporaire lent(ServicesHote().types, &types);
    host::PivotControl pivot(*Cree<CFabriqueElementsTCD>(), STContexteTCD{.acces = &database}, u"sales");
    pivot.addRow(*pivot.field(u"sales.shop."));
    pivot.addMeasure(u"amount", EAgregation::Moyenne);
    pivot.addMeasure(u"figures", EAgregation::Moyenne);
    pivot.addMeasure(u"mass", EAgregation::Moyenne);
    pivot.compute();
    const Ref<Shops> shops = Cree<Shops>();
    IModeleTCD& model = pivot.model();
    // A host may need memory to divide, and answers "out of range" when it has none, as it does for any operation.
    const STRappelsValeurs installed = RappelsValeurs();
    const CValeurTemporaire callbacks(RappelsValeurs(), installed);
    static FonctionCalcul* hostDivision;
    hostDivision = installed.division;
    RappelsValeurs().division = [](const STChargeValeur* a, uint16_t typeA, const STChargeValeur* b, uint16_t typeB,
                                   STChargeValeur* result, uint16_t* type, uint32_t flags, void* context) {
        try {
            const auto room = std::make_unique<char[]>(64);
        } catch (const std::bad_alloc&) {
            return resultat_valeur::kHorsLimites;
        }
        return hostDivision(a, typeA, b, typeB, result, type, flags, context);
    };
    const std::pair<uint32_t, double> averages[] = {{0, 2.5}, {1, 2.0}, {2, 2e19}};
    for (const auto& [measure, average] : averages) {
        std::optional<double> read;
        bool escaped = false;
        const size_t refused = test::failEachAllocationInTurn(
            [&] { read.reset(); },
            [&] {
                try {
                    const CValeurVM* cell = model.pclValeurCellule(*shops, *shops, measure);
                    if (cell) read = cell->dEnReel();
                } catch (...) {
                    escaped = true;
                }
            },
            [&](size_t allowed) {
                EXPECT_FALSE(std::exchange(escaped, false)) << measure << ' ' << allowed;
                const uint32_t told = types.takeReportedCode();
                if (read) {
                    EXPECT_EQ(*read, average) << measure << ' ' << allowed;
                } else {
                    EXPECT_EQ(told, static_cast<uint32_t>(EErreur::MemoireInsuffisante))
                        << measure << ' ' << allowed << ": a cell without facts";
                }
            });
        EXPECT_GT(refused, 0u) << measure;
        EXPECT_EQ(read, average) << measure;
    }
    // The result of a layout divides each of its averages as it is made, and a division alone may find no memory.
    Ref<IParcoursTCD> result;
    CXError error;
    const size_t layouts = test::failOneAllocationInTurn(
        [&] {
            result = nullptr;
            error = CXError();
        },
        [&] { result = model.pclCreeParcours(pivot.definition(), nullptr, {}, 0, error); },
        [&](size_t allowed) {
            if (!result) {
                EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante) << allowed;
                return;
            }
            ASSERT_EQ(result->nNbColonnes(), std::size(averages)) << allowed;
            std::vector<CValeurVM> cells(result->nNbLignes());
            for (const auto& [column, average] : averages) {
                result->CopieColonne(column, cells);
                EXPECT_EQ(cells.at(0).dEnReel(), average) << column << ' ' << allowed;
            }
        });
    EXPECT_GT(layouts, 0u);
    EXPECT_TRUE(result);
}

}  // namespace
}  // namespace zo
