// tests/memory/host_copies_test.cpp: an object of the language that the host copies, by assignment or as a duplicate,
// when memory runs out answers false or nothing with the module's error, and throws nothing into the host.
#include <gtest/gtest.h>

#include "host/vm/call.h"
#include "host/vm/types.h"
#include "module/indexed_collection.h"
#include "module/type_handles.h"
#include "planning/events/event.h"
#include "planning/events/reminder.h"
#include "runtime/errors/error.h"
#include "runtime/host_services.h"
#include "tests/memory/heap.h"

namespace zo::host {
namespace {

/// An appointment that repeats and has `reminders` reminders, which a copy makes anew.
Ref<CRendezVous> eventOf(std::u16string_view title, int reminders) {
    auto event = Cree<CRendezVous>();
    event->SetTitre(CXString(title));
    event->SetRepetee(true);
    auto& items = dynamic_cast<CCollectionObjetsVM<CRappel>&>(*event->pclRappels()).Items();
    for (int i = 0; i < reminders; ++i) items.emplace_back(Cree<CRappel>())->SetValeur1(i + 1);
    return event;
}

std::u16string shown(IElementVM* object) {
    auto* event = pclObjetDe<CRendezVous>(object);
    if (!event) return u"nothing";
    std::u16string seen = event->pszGetTitre();
    for (const Ref<CRappel>& reminder : dynamic_cast<CCollectionObjetsVM<CRappel>&>(*event->pclRappels()).Items())
        seen += u"|" + std::u16string(1, static_cast<char16_t>(u'0' + reminder->nGetValeur1()));
    return seen;
}

/// The host's type service, with the appointment registered as the host would register it.
struct HostCopies : testing::Test {
    HostCopies() {
        const Type& type = types.define(
            u"Appointment", {[](const Type&, const STAppel&) -> Ref<IElementVM> { return Cree<CRendezVous>(); }});
        GardeTypeModele(ETypeModele::RendezVous, &type);
    }
    ~HostCopies() override {
        GardeTypeModele(ETypeModele::RendezVous, kept);
        ServicesHote().types = lent;
    }

    /// Runs `copy` on what `fresh` makes, with ever more allocations allowed, until one run needs no more. No run
    /// throws; a run that fails has the module's error, and `seen` is then what it was before or the source's.
    void expectErrorsNotExceptions(const char* what, const std::function<void()>& fresh,
                                   const std::function<bool(CXError&)>& copy,
                                   const std::function<std::u16string()>& seen, const std::u16string& before,
                                   const std::u16string& after) {
        for (size_t allowed = 0;; ++allowed) {
            SCOPED_TRACE(testing::Message() << what << ", with " << allowed << " allocations");
            fresh();
            CXError error;
            bool done = false, threw = false, felt;
            {
                const test::MemoryShortage shortage(allowed);
                try {
                    done = copy(error);
                } catch (...) {
                    threw = true;
                }
                felt = shortage.felt();
            }
            ASSERT_FALSE(threw);
            const std::u16string now = seen();
            if (done) {
                EXPECT_FALSE(error.bEnErreur());
                EXPECT_EQ(now, after);
            } else {
                EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante);
                EXPECT_TRUE(now == before || now == after) << sVersUTF8(now);
            }
            if (!felt) {
                EXPECT_TRUE(done);
                EXPECT_GT(allowed, 0u) << "no allocation of the copy was refused";
                return;
            }
        }
    }

    TypeService types;
    IServiceTypesVM* const lent = std::exchange(ServicesHote().types, &types);
    const ITypeVM* const kept = piTypeModele(ETypeModele::RendezVous);
    const Ref<CRendezVous> source = eventOf(u"new", 3);
};

TEST_F(HostCopies, AnAssignmentAnswersFalseWithTheError) {
    Ref<CRendezVous> target;
    expectErrorsNotExceptions(
        "assign", [&] { target = eventOf(u"old", 1); },
        [&](CXError& error) {
            return target->bCopie(*source, {nullptr, error});
        },
        [&] { return shown(target.get()); }, u"old|1", shown(source.get()));
}

TEST_F(HostCopies, ADuplicateAnswersNothingWithTheError) {
    Ref<IElementVM> copy;
    expectErrorsNotExceptions(
        "duplicate", [&] { copy = nullptr; },
        [&](CXError& error) {
            copy = source->vpiDuplique({nullptr, error});
            return copy != nullptr;
        },
        [&] { return copy ? shown(copy.get()) : u"nothing"; }, u"nothing", shown(source.get()));
}

// The host's side of the object makes the duplicate by its type's factory, which the library calls from its own
// duplicate: a shortage there reaches the library as the error, never as an exception.
TEST_F(HostCopies, TheHostsSideOfTheObjectDuplicatesItWithoutThrowing) {
    const Ref<IObjetTypeVM> side = types.vpiGetObjetType(*source);
    ASSERT_NE(side, nullptr);
    Ref<IElementVM> copy;
    expectErrorsNotExceptions(
        "the host's duplicate", [&] { copy = nullptr; },
        [&](CXError& error) {
            copy = side->vpiDuplique(*source, {nullptr, error});
            return copy != nullptr;
        },
        [&] { return copy ? shown(copy.get()) : u"nothing"; }, u"nothing", shown(source.get()));
}

TEST_F(HostCopies, TheHostsAssignmentOfAValueKeepsTheModulesError) {
    CValeurVM target;
    expectErrorsNotExceptions(
        "a value", [&] { target = CValeurVM(); },
        [&](CXError& error) {
            return assign(target, CValeurVM::Objet(static_cast<IElementVM*>(source.get())), {nullptr, error});
        },
        [&] { return target.Type() == ETypeVM::Objet ? shown(target.pObjet<IElementVM>()) : u"nothing"; }, u"nothing",
        shown(source.get()));
}

}  // namespace
}  // namespace zo::host
