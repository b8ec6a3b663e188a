// tests/memory/resource_list_test.cpp: when memory runs out in a call of the host on a planning's list of resources,
// or on one of its rows, the host gets no exception and the list is as it was or as the call leaves it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host/controls/planning_control.h"
#include "host/vm/client/event_ids.h"
#include "host/vm/client/library.h"
#include "host/vm/client/planning_ids.h"
#include "planning/model/resource_model.h"
#include "planning/resources/resource.h"
#include "planning/resources/resource_list.h"
#include "runtime/errors/error.h"
#include "runtime/host_services.h"
#include "runtime/scope_exit.h"
#include "runtime/text/encoding.h"
#include "runtime/values/value.h"
#include "tests/memory/heap.h"
#include "tests/memory/old_or_new.h"
#include "tests/support/forwarding_locale.h"
#include "tests/support/recording_planning.h"

namespace zo {
namespace {

TEST(ResourceList, ReachesTheHostAsNoExceptionAndLeavesTheRowsWhole) {
    Ref<CModelePlanningRessources> planning;
    Ref<IPlanningRessources> list;
    Ref<IRessource> last;
    // A listener of the model, which the changes are told to.
    Ref<test::RecordingPlanningListener> listener;
    CXError error;
    const auto rows = [&] {
        std::string seen;
        for (int32_t row = 0; row < planning->nGetNbRessources(); ++row)
            seen += sVersUTF8(planning->pclGetRessource(row)->texte2) + ";";
        return seen;
    };
    const auto free = Cree<CRessource>();
    free->SetTexte2Ressource(CXString(u"Dee"));
    // Texts that the host compares by its collation, which a host may need memory for at each comparison. The stand-in
    // needs some only the first time, so that whether an earlier test compared decided whether this one is refused any.
    test::ForwardingLocale copying;
    copying.copiesTexts = true;
    const CValeurTemporaire locale(ServicesHote().locale, &copying);
    const auto longName = Cree<CRessource>(), sameInCapitals = Cree<CRessource>();
    longName->SetTexte2Ressource(CXString(u"a resource of a long name"));
    sameInCapitals->SetTexte2Ressource(CXString(u"A RESOURCE OF A LONG NAME"));
    // Rows named by their text, and a name that no row has, whose error takes memory.
    const CValeurVM ann = CValeurVM::Texte(u"Ann"), cy = CValeurVM::Texte(u"Cy"), nobody = CValeurVM::Texte(u"Zed");
    // What the host asks of the list and of a row. The answers are dropped: the test's own copies of them would take
    // memory too.
    const struct {
        const char* what;
        std::function<void()> ask;
        std::string after;
    } asks[] = {
        {"remove a row", [&] { list->bSupprimeRessource(cy, error); }, "Ann;Bob;"},
        {"swap two rows", [&] { list->bEchangeRessources(ann, cy, error); }, "Cy;Bob;Ann;"},
        {"move a row", [&] { list->bDeplaceRessource(cy, ann, error); }, "Cy;Ann;Bob;"},
        {"remove a row that is not there", [&] { list->bSupprimeRessource(nobody, error); }, "Ann;Bob;Cy;"},
        {"swap with a row that is not there", [&] { list->bEchangeRessources(ann, nobody, error); }, "Ann;Bob;Cy;"},
        {"move to a row that is not there", [&] { list->bDeplaceRessource(cy, nobody, error); }, "Ann;Bob;Cy;"},
        {"the row named", [&] { list->pclGetRessourceValeur(cy, error); }, "Ann;Bob;Cy;"},
        {"the row of a name that is not there", [&] { list->pclGetRessourceValeur(nobody, error); }, "Ann;Bob;Cy;"},
        {"the row at a position", [&] { list->pclGetRessourceIndice(1); }, "Ann;Bob;Cy;"},
        {"empty the list", [&] { list->bViderRessources(); }, ""},
        {"insert a copy", [&] { list->nInsereCopieRessource(*free, 1); }, "Ann;Dee;Bob;Cy;"},
        {"insert a copy of a row", [&] { list->nInsereCopieRessource(*last, 0); }, "Cy;Ann;Bob;Cy;"},
        {"compare resources", [&] { longName->bMemeTexteComplet(*sameInCapitals); }, "Ann;Bob;Cy;"},
    };
    for (const auto& [what, ask, after] : asks) {
        const size_t refused = test::failEachHostCallInTurn(
            [&] {
                planning = Cree<CModelePlanningRessources>();
                for (const char16_t* name : {u"Ann", u"Bob", u"Cy"}) planning->nAjouteRessourceTexte(name, kALaFin);
                // Rows that were moved leave the name index to be built again by the next search, which takes memory.
                planning->EchangeRessources(0, 2);
                planning->EchangeRessources(0, 2);
                listener = Cree<test::RecordingPlanningListener>();
                listener->listenTo(*planning);
                const auto rowsOfTheModel = Cree<CPlanningRessources>();
                rowsOfTheModel->SetListeRessources(planning.get());
                list = rowsOfTheModel;
                last = list->pclGetRessourceIndice(2);
                error = CXError();
            },
            ask,
            [&](size_t allowed, bool escaped) {
                EXPECT_FALSE(escaped) << what << ' ' << allowed << ": an exception reached the host";
                const std::string now = rows();
                EXPECT_TRUE(now == "Ann;Bob;Cy;" || now == after) << what << ' ' << allowed << ": " << now;
                // The list finds every row by its name still.
                for (int32_t row = 0; row < planning->nGetNbRessources(); ++row) {
                    const CXString& name = planning->pclGetRessource(row)->nom.Texte();
                    EXPECT_GE(planning->nChercheRessource(name, ERechercheRessource::Nom), 0)
                        << what << ' ' << allowed << ": " << sVersUTF8(name) << " is not found";
                }
            });
        EXPECT_GT(refused, 0u) << what;
    }
}

/// Counts what it is told, and takes no memory for it.
class CountingListener final : public CObjetRefCompte<IEcouteurRessourcesPlanning> {
public:
    int told = 0;

    void RessourceAjoutee(CEnregistrementRessource&, int32_t) override { ++told; }
    void RessourceSupprimee(CEnregistrementRessource&) override { ++told; }
    void RessourcesVidees() override { ++told; }
    void RessourcesEchangees(CEnregistrementRessource&, int32_t, CEnregistrementRessource&, int32_t) override {
        ++told;
    }
    void RessourceDeplacee(CEnregistrementRessource&, int32_t, int32_t) override { ++told; }
};

/// A change of the rows that memory runs out for is told to every listener once it is made, or made not at all. Most
/// changes take no memory at all, telling included; one that came to need some would be caught here.
TEST(ResourceList, TellsEveryListenerOfAChangeItMakes) {
    Ref<CModelePlanningRessources> planning;
    Ref<CountingListener> listeners[3];
    const auto rows = [&] {
        std::string seen;
        for (int32_t row = 0; row < planning->nGetNbRessources(); ++row)
            seen += sVersUTF8(planning->pclGetRessource(row)->texte2) + ";";
        return seen;
    };
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"empty the list", [&] { planning->SupprimeToutesRessources(); }},
        {"remove a row", [&] { planning->SupprimeRessource(1); }},
        {"swap two rows", [&] { planning->EchangeRessources(0, 2); }},
        {"move a row", [&] { planning->DeplaceRessource(2, 0); }},
        {"add a row", [&] { planning->nAjouteRessourceTexte(u"Dee", 1); }},
    };
    for (const auto& [what, change] : changes) {
        test::failEachAllocationInTurn(
            [&] {
                planning = Cree<CModelePlanningRessources>();
                for (const char16_t* name : {u"Ann", u"Bob", u"Cy"}) planning->nAjouteRessourceTexte(name, kALaFin);
                for (auto& listener : listeners) {
                    listener = Cree<CountingListener>();
                    planning->AjouteEcouteurRessources(*listener);
                }
            },
            change,
            [&](size_t allowed) {
                const int expected = rows() == "Ann;Bob;Cy;" ? 0 : 1;
                for (const auto& listener : listeners)
                    EXPECT_EQ(listener->told, expected) << what << ' ' << allowed << ": " << rows();
            });
    }
}

/// A listener that leaves while it is told needs no memory to go: it is not told of the next change. One that brings
/// another, and that memory runs out for, reaches the host as no exception, and the list stays as it was. Every
/// listener registered when a change is told hears of it.
TEST(ResourceList, ListenersThatComeOrGoWhileToldAndLackMemoryReachTheHostAsNoException) {
    class Leaving final : public CObjetRefCompte<IEcouteurRessourcesPlanning> {
    public:
        std::function<void()> whenTold;
        int told = 0;
        bool escaped = false;

        void RessourceAjoutee(CEnregistrementRessource&, int32_t) override {
            ++told;
            const test::MemoryShortage shortage(0);
            try {
                whenTold();
            } catch (...) {
                escaped = true;
            }
        }
        void RessourceSupprimee(CEnregistrementRessource&) override {}
        void RessourcesVidees() override {}
        void RessourcesEchangees(CEnregistrementRessource&, int32_t, CEnregistrementRessource&, int32_t) override {}
        void RessourceDeplacee(CEnregistrementRessource&, int32_t, int32_t) override {}
    };
    const auto planning = Cree<CModelePlanningRessources>();
    const auto first = Cree<Leaving>(), second = Cree<Leaving>();
    const auto newcomer = Cree<CountingListener>();
    first->whenTold = [&] { planning->RetireEcouteurRessources(*first); };
    second->whenTold = [&] { planning->AjouteEcouteurRessources(*newcomer); };
    planning->AjouteEcouteurRessources(*first);
    planning->AjouteEcouteurRessources(*second);
    planning->nAjouteRessourceTexte(u"Ann", kALaFin);
    EXPECT_FALSE(first->escaped) << "leaving";
    EXPECT_FALSE(second->escaped) << "registering another";
    EXPECT_EQ(first->told, 1);
    EXPECT_EQ(second->told, 1);
    EXPECT_EQ(newcomer->told, 0);

    planning->nAjouteRessourceTexte(u"Bob", kALaFin);
    EXPECT_EQ(first->told, 1) << "a listener that left is told no more";
    EXPECT_EQ(second->told, 2);
    EXPECT_EQ(newcomer->told, 0) << "a registration that memory ran out for is not made";
}

/// A row that the host names, and cannot have for want of memory, is the call's error.
TEST(ResourceList, ReportsAShortageAsTheCallsError) {
    const auto planning = Cree<CModelePlanningRessources>();
    planning->nAjouteRessourceTexte(u"Ann", kALaFin);
    planning->nAjouteRessourceTexte(u"Bob", kALaFin);
    const auto list = Cree<CPlanningRessources>();
    list->SetListeRessources(planning.get());
    const CValeurVM ann = CValeurVM::Texte(u"Ann");
    for (size_t allowed = 0;; ++allowed) {
        // The search builds the name index again, and then makes the row's object.
        planning->EchangeRessources(0, 1);
        planning->EchangeRessources(0, 1);
        CXError error;
        Ref<IRessource> row;
        bool felt = false;
        {
            const test::MemoryShortage shortage(allowed);
            row = list->pclGetRessourceValeur(ann, error);
            felt = shortage.felt();
        }
        if (!felt) {
            EXPECT_TRUE(row);
            EXPECT_GT(allowed, 0u);
            break;
        }
        EXPECT_FALSE(row) << allowed;
        EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante) << allowed;
    }
}

}  // namespace
}  // namespace zo

namespace zo::host {
namespace {

/// The language's second text of a row, which the row compares with its full text when the two differ: memory that runs
/// out for the comparison is the call's error, and the row keeps its texts.
TEST(ResourceRow, AShortageInTheLanguagesSecondTextIsTheCallsError) {
    const Library library;
    const ResourceControl control{*library.proxy()};
    // A row whose full text encloses a name, and whose second text has been given the full text's length, so that
    // comparing them takes memory.
    control.resources().nAjouteRessourceTexte(u"a name\x1BKann\x1BK", 0);
    const Value list = library.create(ETypeModele::PlanningRessources);
    list.object()->vpiGetBase()->vpiPlanningRessources()->SetListeRessources(&control.resources());
    const Value row = list.get(ids::resource_list::kResources).at(0);
    row.set(ids::resource::kCaption, "thirteen char").check();
    const Value text("another text");
    // One allocation fails at a time, so that the test's own calls, whose failure is no fault of the row's, are told
    // apart by their exception.
    for (size_t allowed = 0;; ++allowed) {
        Value answer;
        bool ours = false;
        static_cast<void>(test::oneAllocationFailed());
        test::failOneAllocationLater(allowed);
        try {
            answer = row.set(ids::resource::kCaption, text);
        } catch (const std::bad_alloc&) {
            ours = true;
        }
        test::failAllocationsLater(0, 0);
        const bool felt = test::oneAllocationFailed();
        const std::string now = row.get(ids::resource::kCaption).utf8();
        if (!felt) {
            EXPECT_TRUE(answer.ok());
            EXPECT_EQ(now, "another text");
            break;
        }
        if (ours) {
            // The test's own call ran short.
        } else if (answer.ok()) {
            EXPECT_EQ(now, "another text") << allowed << ": a shortage answered as success";
        } else {
            EXPECT_EQ(answer.errorCode(), 700019u) << allowed;
            EXPECT_EQ(now, "thirteen char") << allowed;
        }
        if (now != "thirteen char") row.set(ids::resource::kCaption, "thirteen char").check();
    }
}

/// A row added with its picture, whose drawing memory runs out for, is not added: the call's failure leaves no row
/// behind that the language was told it has not got.
TEST(ResourceRow, ARowAddedWithAPictureIsThereOnlyWhenTheCallSucceeds) {
    const Library library;
    ResourceControl control{*library.proxy()};
    const auto picture = Cree<CImage>();
    bool added = false;
    test::failEachAllocationInTurn(
        [&] {
            while (control.resources().nGetNbRessources() > 0) control.resources().SupprimeRessource(0);
            added = false;
        },
        [&] {
            const Value answer =
                library.call(ids::planning::kAddResource,
                             {control.argument(), "Bob", CValeurVM::Objet(picture.get(), ETypeVM::Image)});
            added = answer.ok();
        },
        [&](size_t allowed) {
            EXPECT_EQ(control.resources().nGetNbRessources(), added ? 1 : 0) << allowed << " allocations";
        });
    EXPECT_TRUE(added) << "with memory to spare";
}

/// Moves each new row to the top, as a control that keeps its rows in order might, and counts the rows it is told of.
struct ToTheTop final : CObjetRefCompte<IEcouteurRessourcesPlanning> {
    IRessourcesPlanning* resources = nullptr;
    int added = 0, removed = 0;

    void RessourceAjoutee(CEnregistrementRessource&, int32_t row) override {
        ++added;
        resources->DeplaceRessource(row, 0);
    }
    void RessourceSupprimee(CEnregistrementRessource&) override { ++removed; }
};

/// The picture goes to the row that was added, and a call that runs short adds no row, nor tells of one.
TEST(ResourceRow, ARowAddedWithAPictureIsTheOneThatGetsIt) {
    const Library library;
    ResourceControl control{*library.proxy()};
    const auto picture = Cree<CImage>();
    const auto listener = Cree<ToTheTop>();
    listener->resources = &control.resources();
    const auto rows = [&] {
        std::string seen;
        for (int32_t row = 0; row < control.resources().nGetNbRessources(); ++row) {
            const CEnregistrementRessource& resource = *control.resources().pclGetRessource(row);
            seen += sVersUTF8(resource.nom.Texte()) + (resource.image ? "*;" : ";");
        }
        return seen + " told +" + std::to_string(listener->added) + " -" + std::to_string(listener->removed);
    };
    test::expectOldOrNewAfterEachFailure(
        [&] {
            control.resources().RetireEcouteurRessources(*listener);
            while (control.resources().nGetNbRessources() > 0) control.resources().SupprimeRessource(0);
            control.resources().nAjouteRessourceTexte(u"Ann", kALaFin);
            listener->added = listener->removed = 0;
            control.resources().AjouteEcouteurRessources(*listener);
        },
        [&] {
            library.call(ids::planning::kAddResource,
                         {control.argument(), "Bob", CValeurVM::Objet(picture.get(), ETypeVM::Image)});
        },
        rows, std::string("Ann; told +0 -0"), std::string("Bob*;Ann; told +1 -0"));
    control.resources().RetireEcouteurRessources(*listener);
}

}  // namespace
}  // namespace zo::host
