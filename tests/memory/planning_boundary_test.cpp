// tests/memory/planning_boundary_test.cpp: memory that runs out in an operation of a planning model that the host got
// from its factory reaches the host as the operation's error, or as false or nothing, and never as an exception; the
// model is then as it was or as the operation leaves it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "abi/planning/gantt.h"
#include "host/vm/types.h"
#include "planning/events/gantt_task.h"
#include "planning/gantt/gantt_factory.h"
#include "planning/gantt/gantt_model.h"
#include "planning/links/link_record.h"
#include "planning/model/resource_model.h"
#include "planning/resources/resource_list.h"
#include "planning/resources/resource_record.h"
#include "runtime/errors/error.h"
#include "runtime/host_services.h"
#include "runtime/text/encoding.h"
#include "runtime/values/value.h"
#include "tests/memory/heap.h"
#include "tests/memory/host_shortages.h"
#include "tests/memory/old_or_new.h"

namespace zo {
namespace {

/// Adds nothing, so that a walk over the links only reads them.
struct Walk final : IActionLien {
    void Applique(CEnregistrementRendezVous&, CEnregistrementRendezVous&, EGenreLien) override {}
};

/// A control's listener, which takes no memory of its own.
struct Control final : CObjetRefCompte<IEcouteurModelePlanning, IEcouteurRessourcesPlanning> {};

TEST(PlanningBoundary, MemoryThatRunsOutReachesTheHostAsAnError) {
    // What the host is told of a failure that has no error to carry it.

    // The host holds only what the factory hands it.
    Ref<IModelePlanning> model;
    Ref<IRessourcesPlanning> resources;
    Ref<IModeleGantt> gantt;
    CXError error;
    const auto state = [&] {
        std::string seen;
        for (int32_t row = 0; row < resources->nGetNbRessources(); ++row)
            seen += sVersUTF8(resources->pclGetRessource(row)->texte2) + ';';
        seen += '|';
        for (int32_t i = 0; i < model->nGetNbRendezVous(); ++i)
            seen += sVersUTF8(model->pclGetRendezVous(i)->titre) + ';';
        seen += '|';
        for (int32_t i = 0; i < gantt->nGetNbLiens(); ++i)
            seen += sVersUTF8(gantt->pclGetLienIndice(i)->predecesseur.Texte()) + '>' +
                    sVersUTF8(gantt->pclGetLienIndice(i)->successeur.Texte()) + ';';
        // The tasks that the model finds by their UID, which must be those of its list.
        seen += '|';
        for (const char16_t* uid : {u"t1", u"t2", u"t3"}) seen += gantt->pclGetTache(uid, nullptr) ? "found;" : "-;";
        return seen;
    };
    const CValeurVM start = CValeurVM::TexteA("20240304"), twoDays = CValeurVM::TexteA("20240306");
    const STDateHeurePlanning from = STDateHeure::De(2024, 3, 1), to = STDateHeure::De(2024, 3, 31);
    CTableauRendezVous found;
    Walk walk;
    const Ref<Control> control = Cree<Control>();
    // Each answers whether it succeeded; those that take an error are told why they did not. The answers are not
    // compared: the test's own copies of them would take memory too.
    const auto longList = [&] {
        for (int32_t i = model->nGetNbRendezVous(); i < 63; ++i)
            gantt->nCreeTache(1, u"t" + std::u16string(1, u'a' + i % 26) + std::u16string(1, u'a' + i / 26), u"", start,
                              start, 0, nullptr);
    };
    const struct {
        const char* what;
        std::function<bool()> operation;
        std::function<void()> prepare;
    } operations[] = {
        // Rows that were swapped leave the name index to be built again by the next search.
        {"search a resource by name",
         [&] { return resources->nChercheRessource(u"a resource of a long name", ERechercheRessource::Nom) >= 0; }},
        {"search a resource by its text",
         [&] {
             return resources->nChercheRessource(u"A RESOURCE OF A LONG NAME", ERechercheRessource::TexteComplet) >= 0;
         }},
        {"add a resource", [&] { return resources->nAjouteRessourceTexte(u"another resource", 1) == 1; }},
        {"add an appointment",
         [&] {
             return model->nCreeRendezVous(u"Review", start, twoDays, kCouleurNoire, u"", u"a new resource", 0,
                                           &error) >= 0;
         }},
        // A long list asks for memory for the next one.
        {"add an appointment to a long list",
         [&] {
             return model->nCreeRendezVous(u"Review", start, twoDays, kCouleurNoire, u"", u"a new resource", 0,
                                           &error) >= 0;
         },
         longList},
        {"remove a task",
         [&] {
             gantt->SupprimeTache(u"t1", &error);
             return error.eGetCode() == EErreur::Aucune;
         }},
        {"colour a period",
         [&] { return model->bDefinitPeriode(u"20240305", u"20240306", u"a category", kCouleurNoire, &error); }},
        {"give a resource its own hours",
         [&] { return resources->bSetHorairesRessource(1, u"0830", u"1200", u"1330", u"1730", 2); }},
        {"list what a period shows",
         [&] {
             found.clear();
             model->RechercheRendezVousPeriode(std::nullopt, from, to, found, kRechercheDecoupeParJour);
             return !found.empty();
         }},
        {"list a resource's appointments",
         [&] {
             CTableauRendezVous ofTheFirst;
             model->RendezVousRessource(u"0", ofTheFirst);
             return !ofTheFirst.empty();
         }},
        {"colour the cells of a row",
         [&] {
             const Ref<IRecherchePeriodes> periods = model->pclRecherchePeriodes();
             if (!periods) return false;
             periods->SelectionneCategorie(u"a category");
             periods->nValeur(u"202403051000");
             return true;
         }},
        {"add a task",
         [&] {
             const CValeurVM hours = CValeurVM::Duree(4 * 3'600'000);
             return gantt->nCreeTache(0, u"t3", u"Third task", start, hours, 0, &error) >= 0;
         }},
        {"link two tasks", [&] { return gantt->bAjouteLien(u"t2", u"t1", EGenreLien::FinDebut, &error); }},
        {"schedule the tasks", [&] { return gantt->bOrdonnanceTaches(&error); }},
        {"walk the links",
         [&] {
             const auto walker = gantt->pclCreeParcoursLiens(&error);
             if (!walker) return false;
             walker->Parcourt(walk);
             return true;
         }},
    };
    for (const auto& [what, operation, more] : operations) {
        const auto prepare = [&] {
            model = Ref<IFabriqueModelePlanning>(Cree<CFabriqueModeleGantt>())->piCreeModele();
            resources = model->pclGetRessources();
            gantt = model->pclGetInterfaceGantt();
            model->AjouteEcouteur(*control);
            resources->AjouteEcouteurRessources(*control);
            for (const char16_t* name : {u"a resource of a long name", u"Bob"})
                resources->nAjouteRessourceTexte(name, kALaFin);
            resources->EchangeRessources(0, 1);
            resources->EchangeRessources(0, 1);
            const CValeurVM days = CValeurVM::Duree(2 * 86'400'000);
            gantt->nCreeTache(0, u"t1", u"First task", start, days, 0, nullptr);
            gantt->nCreeTache(1, u"t2", u"Second task", start, days, 0, nullptr);
            gantt->bAjouteLien(u"t1", u"t2", EGenreLien::FinDebut, nullptr);
            model->bDefinitPeriode(u"20240301", u"20240302", u"a category", kCouleurNoire, nullptr);
            if (more) more();
            found.clear();
            error = CXError();
        };
        test::expectShortageKeptFromTheHost(what, operation, prepare, state, error);
    }
}

/// Moves each new resource to the first row, as a control that keeps its rows in order might, and counts the rows that
/// it is told of.
struct FirstRow final : CObjetRefCompte<IEcouteurRessourcesPlanning> {
    IRessourcesPlanning* resources = nullptr;
    int added = 0, removed = 0;

    void RessourceAjoutee(CEnregistrementRessource&, int32_t position) override {
        ++added;
        resources->DeplaceRessource(position, 0);
    }
    void RessourceSupprimee(CEnregistrementRessource&) override { ++removed; }
};

/// An appointment that memory runs out for brings no resource, and the listeners are told of none.
TEST(PlanningBoundary, AnAppointmentThatCannotBeAddedTakesBackTheResourceThatItBrought) {
    Ref<CModelePlanningRessources> model;
    const auto listener = Cree<FirstRow>();
    const CValeurVM start = CValeurVM::TexteA("20240304"), end = CValeurVM::TexteA("20240305");
    const auto fresh = [&] {
        model = Cree<CModelePlanningRessources>();
        for (const char16_t* name : {u"Ann", u"Bob"}) model->nAjouteRessourceTexte(name, kALaFin);
        // A long list asks for memory for the next appointment, once its resource has been added.
        for (int i = 0; i < 63; ++i)
            model->nCreeRendezVous(u"Kept", start, end, kCouleurNoire, u"", u"Ann", 0, nullptr);
        listener->resources = model.get();
        listener->added = listener->removed = 0;
        model->AjouteEcouteurRessources(*listener);
    };
    const auto add = [&] { model->nCreeRendezVous(u"Review", start, end, kCouleurNoire, u"", u"Cy", 0, nullptr); };
    const auto rows = [&] {
        std::string seen = std::to_string(model->nGetNbRendezVous()) + ':';
        for (int32_t row = 0; row < model->nGetNbRessources(); ++row)
            seen += sVersUTF8(model->pclGetRessource(row)->nom.Texte()) + ';';
        return seen + " told +" + std::to_string(listener->added) + " -" + std::to_string(listener->removed);
    };
    test::expectOldOrNewAfterEachFailure(fresh, add, rows, std::string("63:Ann;Bob; told +0 -0"),
                                         std::string("64:Cy;Ann;Bob; told +1 -0"));
}

/// A linked task whose link memory runs out for goes, with the resource that it brought, wherever a listener has put
/// it, and no other.
TEST(PlanningBoundary, ALinkedTaskThatCannotBeLinkedTakesBackTheResourceThatItBrought) {
    Ref<CModeleGantt> gantt;
    const auto listener = Cree<FirstRow>();
    const auto fresh = [&] {
        gantt = Cree<CModeleGantt>();
        for (const char16_t* name : {u"Ann", u"Bob"}) gantt->nAjouteRessourceTexte(name, kALaFin);
        gantt->nCreeTache(0, u"t1", u"First", CValeurVM::TexteA("20240304"), CValeurVM::Duree(3'600'000), 0, nullptr);
        listener->resources = gantt.get();
        gantt->AjouteEcouteurRessources(*listener);
    };
    const auto add = [&] { gantt->CreeTacheLiee(1, u"t2", u"Second", STDateHeure::De(2024, 3, 5), 3'600'000, u"t1"); };
    const auto seen = [&] {
        std::string state =
            std::to_string(gantt->nGetNbRendezVous()) + " tasks, " + std::to_string(gantt->nGetNbLiens()) + " links:";
        for (int32_t row = 0; row < gantt->nGetNbRessources(); ++row)
            state += sVersUTF8(gantt->pclGetRessource(row)->nom.Texte()) + ';';
        return state;
    };
    test::expectOldOrNewAfterEachFailure(fresh, add, seen, std::string("1 tasks, 0 links:Ann;Bob;0;"),
                                         std::string("2 tasks, 1 links:1;Ann;Bob;0;"));
}

/// A task added from an event that memory runs out for leaves the event with its own row and no model.
TEST(PlanningBoundary, ATaskThatCannotBeAddedFromAnEventLeavesTheEventAsItWas) {
    Ref<IModelePlanning> model;
    Ref<IModeleGantt> gantt;
    Ref<CTacheGantt> event;
    CXError error;
    const auto fresh = [&] {
        model = Ref<IFabriqueModelePlanning>(Cree<CFabriqueModeleGantt>())->piCreeModele();
        gantt = model->pclGetInterfaceGantt();
        event = Cree<CTacheGantt>();
        event->SetTitre(CXString(u"A task"));
        event->pGetEnregistrement()->SetNumeroTexte(0);
        error = CXError();
    };
    const auto add = [&] { gantt->nAjouteTacheValeur(CValeurVM::Objet(event->vpiElement()), 1, 0, &error); };
    const auto seen = [&] {
        return std::to_string(model->nGetNbRendezVous()) + " tasks, the event on row " +
               std::to_string(event->pGetEnregistrement()->nGetNumeroTexte()) +
               (event->piGetModele() ? " of the chart" : " of no chart");
    };
    test::expectOldOrNewAfterEachFailure(fresh, add, seen, std::string("0 tasks, the event on row 0 of no chart"),
                                         std::string("1 tasks, the event on row 1 of the chart"));
}

/// The library's own objects that the host gives the model's faces work on the model itself: a search that runs out
/// of memory is a shortage to them, not a row that is not there.
TEST(PlanningBoundary, TheLibrarysObjectsKeepTheModelItself) {
    const Ref<IModelePlanning> model = Ref<IFabriqueModelePlanning>(Cree<CFabriqueModeleGantt>())->piCreeModele();
    const Ref<IRessourcesPlanning> resources = model->pclGetRessources();
    resources->nAjouteRessourceTexte(u"Ann", kALaFin);
    resources->nAjouteRessourceTexte(u"Bob", kALaFin);
    const auto list = Cree<CPlanningRessources>();
    list->SetListeRessources(resources.get());
    const CValeurVM ann = CValeurVM::Texte(u"Ann");
    for (size_t allowed = 0;; ++allowed) {
        // The search builds the name index again.
        resources->EchangeRessources(0, 1);
        resources->EchangeRessources(0, 1);
        CXError error;
        // One allocation fails, so that the error of a row that is not there could be told.
        test::failOneAllocationLater(allowed);
        const Ref<IRessource> row = list->pclGetRessourceValeur(ann, error);
        test::failAllocationsLater(0, 0);
        if (!test::oneAllocationFailed()) {
            EXPECT_TRUE(row);
            EXPECT_GT(allowed, 0u);
            break;
        }
        EXPECT_FALSE(row) << allowed;
        EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante) << allowed;
    }
    // And it is the one list, however it was reached.
    const auto same = Cree<CPlanningRessources>();
    same->SetListeRessources(&static_cast<CModelePlanningRessources&>(model->pGetObjet()));
    EXPECT_TRUE(list->bMemeListe(*same));
    EXPECT_FALSE(list->bMemeListe(*Cree<CPlanningRessources>())) << "one of no list";
}

}  // namespace
}  // namespace zo
