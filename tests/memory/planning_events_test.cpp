// tests/memory/planning_events_test.cpp: memory that runs out in an operation of an event that the host holds reaches
// it as the operation's error, or as nothing, false or the code that it is told, and never as an exception.
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>

#include "abi/planning/factories.h"
#include "abi/planning/model.h"
#include "abi/vm_collections.h"
#include "graphics/images/image_holder.h"
#include "host/vm/types.h"
#include "planning/events/event.h"
#include "planning/events/gantt_task.h"
#include "planning/events/repetition.h"
#include "planning/model/factories.h"
#include "runtime/errors/error.h"
#include "runtime/host_services.h"
#include "runtime/text/encoding.h"
#include "runtime/values/value.h"
#include "tests/memory/host_shortages.h"

namespace zo {
namespace {

/// An operation that the host calls: it answers whether it did what it does.
struct Operation {
    const char* what;
    std::function<bool()> operation;
};

/// Each operation as the host calls it, with each allocation failing in turn.
void expectShortagesKeptFromTheHost(std::span<const Operation> operations, const std::function<void()>& prepare,
                                    const std::function<std::string()>& state, const CXError& error) {
    for (const auto& [what, operation] : operations)
        test::expectShortageKeptFromTheHost(what, operation, prepare, state, error);
}

TEST(PlanningEvents, MemoryThatRunsOutInAnEventsOperationReachesTheHostAsNoException) {
    const Ref<IFabriqueModelePlanning> factory = Cree<CFabriqueModelePlanning>();

    // The host holds only what the factory hands it; the source of a copy has what a copy takes memory for.
    Ref<IEvenement> event, source;
    Ref<IModelePlanning> model;
    const Ref<CRepetition> rule = Cree<CRepetition>();
    rule->SetIntervalle(3);
    const auto image = Cree<CImage>();
    Ref<CEnregistrementRendezVous> filled;
    Ref<CTacheGantt> task;
    CXError error;
    const auto prepare = [&] {
        task = Cree<CTacheGantt>();
        task->SetRepetition(rule.get());
        task->SetRepetee(true);
        static_cast<CRendezVousBase&>(*task).Enregistrement().titre = u"task";
        model = factory->piCreeModele();
        event = factory->piCreeRendezVous();
        source = factory->piCreeEvenementTimeline();
        source->SetRepetition(rule.get());
        source->SetRepetee(true);
        source->SetImage(image.get());
        source->SetDebutValeur(CValeurVM::Entier(7), nullptr);
        source->pclGetRappels();
        static_cast<CRendezVousBase&>(*source).Enregistrement().titre = u"source";
        filled = Cree<CEnregistrementRendezVous>();
        error = CXError();
    };
    const Operation operations[] = {
        {"copy another event",
         [&] {
             event->CopieEvenement(*source);
             return event->bGetRepetee();
         }},
        {"copy a record",
         [&] {
             event->CopieEnregistrement(*source->pGetEnregistrement());
             return event->bGetRepetee();
         }},
        {"fill a record",
         [&] {
             source->RemplitEnregistrement(*model, *filled);
             return filled->bEstRepete();
         }},
        {"give a number as the start",
         [&] {
             event->SetDebutValeur(CValeurVM::Entier(5), &error);
             return event->GetDebutValeur().Type() != ETypeVM::DateHeure;
         }},
        {"read the image", [&] { return bool(source->pclGetImage()); }},
        {"set the image",
         [&] {
             event->SetImage(image.get());
             return event->pGetEnregistrement()->pclGetImage() != nullptr;
         }},
        {"make it repeat",
         [&] {
             event->SetRepetee(true);
             return event->bGetRepetee();
         }},
        {"read the repetition", [&] { return bool(event->pclGetRepetition()); }},
        {"set the repetition",
         [&] {
             event->SetRepetition(rule.get());
             return event->pGetEnregistrement()->pclGetRegle() != nullptr;
         }},
        {"read the calendar", [&] { return bool(event->pclGetObjetCalendrier()); }},
        {"set the calendar",
         [&] {
             event->SetObjetCalendrier(source->pclGetObjetCalendrier().get());
             return true;
         }},
        {"read the reminders", [&] { return bool(event->pclGetRappels()); }},
        {"read a reminder past their end",
         [&] {
             const Ref<ICollectionVM> reminders = event->pclGetRappels();
             return reminders && reminders->vpiGetItem(2, {nullptr, error});
         }},
        {"add a new reminder",
         [&] {
             const Ref<ICollectionVM> reminders = event->pclGetRappels();
             const Ref<IModificationCollectionVM> editor = reminders ? reminders->vpiGetModification() : nullptr;
             uint32_t position = 0;
             return editor && editor->veAjouteNouveau(position, {nullptr, error}) == EStatutVM::Succes;
         }},
        {"copy a task into a record",
         [&] {
             static_cast<const ITacheGantt&>(*task).CopieVers(*filled);
             return filled->bEstRepete();
         }},
    };
    // What the host sees of the event and of the record that it fills: each is as it was, or as the operation leaves
    // it.
    const auto state = [&] {
        const auto record = [](const CEnregistrementRendezVous& seen) {
            const CRegleRepetition* rule = seen.pclGetRegle();
            return sVersUTF8(seen.titre.Vue()) + (seen.bEstRepete() ? " repeated" : "") +
                   (rule ? " every " + std::to_string(rule->intervalle) : "") + (seen.pclGetImage() ? " pictured" : "");
        };
        const auto& reminders = static_cast<CRendezVousBase&>(*event).pclRappels();
        return record(*event->pGetEnregistrement()) + " with " + std::to_string(reminders->vnGetNombre()) +
               " reminders | " + record(*filled);
    };
    expectShortagesKeptFromTheHost(operations, prepare, state, error);
}

// A start that memory runs out for as it is read keeps the number that it was, rather than neither.
TEST(PlanningEvents, AStartThatCannotBeReadKeepsTheOneBefore) {
    const Ref<IFabriqueModelePlanning> factory = Cree<CFabriqueModelePlanning>();
    Ref<IEvenement> event;
    // Long enough that reading it takes memory of the host's own.
    const CValeurVM date = CValeurVM::Texte(u"20240817103000000", ETypeVM::Chaine);
    CXError error;
    const auto prepare = [&] {
        event = factory->piCreeRendezVous();
        event->SetDebutValeur(CValeurVM::Entier(7), nullptr);
        error = CXError();
    };
    test::expectShortageKeptFromTheHost(
        "give a date as the start",
        [&] {
            event->SetDebutValeur(date, &error);
            return event->GetDebutValeur().Type() == ETypeVM::DateHeure;
        },
        prepare,
        [&] {
            const CValeurVM start = event->GetDebutValeur();
            return std::to_string(static_cast<int>(start.Type())) + ' ' + sVersUTF8(start.sEnChaine().Vue());
        },
        error);
}

TEST(PlanningEvents, MemoryThatRunsOutInARepetitionsOperationReachesTheHostAsNoException) {
    const Ref<IFabriqueModelePlanning> factory = Cree<CFabriqueModelePlanning>();

    // The rule of a listed appointment, as a listener is handed it.
    Ref<IModelePlanning> model;
    Ref<IRepetition> listed;
    // Made before memory runs short: the host hands texts that it has made.
    const CXString hours(u"9,17"), weekdays(u"1-5");
    CXError error;
    const auto prepare = [&] {
        model = factory->piCreeModele();
        for (const char16_t* title : {u"a", u"b", u"c"})
            model->nCreeRendezVous(title, CValeurVM::TexteA("20240304"), CValeurVM::TexteA("20240305"), kCouleurNoire,
                                   u"", u"", 0, nullptr);
        // A removal leaves the index by which the model finds the appointment to be built again.
        model->SupprimeRendezVous(0, 0);
        const auto event = Cree<CRendezVous>(model.get(), 1);
        listed = Ref<IRepetition>(pclObjetDe<CRepetition>(event->pclGetRepetition().get()));
        // Hours to clear; an appointment that comes after them is indexed by the rule's next look-up.
        listed->SetHeures(u"8", nullptr);
        model->nCreeRendezVous(u"d", CValeurVM::TexteA("20240304"), CValeurVM::TexteA("20240305"), kCouleurNoire, u"",
                               u"", 0, nullptr);
        error = CXError();
    };
    const auto state = [&] {
        return std::to_string(listed->nGetIntervalle()) + ' ' + sVersUTF8(listed->pszGetHeures()) + ' ' +
               sVersUTF8(listed->pszGetJoursSemaine()) + (listed->bGetModeJours() ? " one day" : "");
    };
    const Operation operations[] = {
        {"set the interval",
         [&] {
             listed->SetIntervalle(4);
             return listed->nGetIntervalle() == 4;
         }},
        {"set the hours", [&] { return listed->SetHeures(hours, &error); }},
        {"set the weekdays", [&] { return listed->SetJoursSemaine(weekdays, &error); }},
        {"clear the hours", [&] { return listed->SetHeures(CXString(), &error) && *listed->pszGetHeures() == u'\0'; }},
        {"ask for every day",
         [&] {
             listed->SetModeJours(false);
             return !listed->bGetModeJours();
         }},
        {"find its appointment", [&] { return listed->nGetIndiceRendezVous() == 1; }},
    };
    expectShortagesKeptFromTheHost(operations, prepare, state, error);
}

}  // namespace
}  // namespace zo
