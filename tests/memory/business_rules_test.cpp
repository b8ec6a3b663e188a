// tests/memory/business_rules_test.cpp: the fields of the rules on an element come whole, or not at all, when memory
// runs out as they are read.
#include <gtest/gtest.h>

#include <functional>

#include "abi/business_rules.h"
#include "host/vm/client/library.h"
#include "host/vm/machine.h"
#include "host/vm/objects/embedded_engine.h"
#include "runtime/errors/error.h"
#include "tests/memory/heap.h"

namespace zo::host {
namespace {

TEST(ShortageInTheRules, ListsTheFieldsOfAnElementInStep) {
    const Library library;
    IComposantModule* const component = library.descriptor().fabrique();
    IComposantModule* const shared = machine().vpiGetComposantModule(kFamilleModele);
    machine().setComponent(component);
    const std::u16string kPrefix = u"ZVRules.pDemandes_Execution.";
    const std::pair<std::u16string, CValeurVM> answers[] = {
        {kPrefix + u"bReglesActives", CValeurVM::Booleen(true)},
        {kPrefix + u"bInitEditeur", CValeurVM::Booleen(true)},
        {kPrefix + u"bRegleMetierSurElement", CValeurVM::Booleen(true)},
        // Names too long to be kept without memory of their own.
        {kPrefix + u"sGetListeChamp",
         CValeurVM::Texte(u"The price of the order\t1\t-2\r\nThe name of the customer\t30\t4\r\n")},
    };
    for (const auto& [name, answer] : answers) {
        machine().application.procedures.define(name, [answer](std::span<const CValeurVM>) { return answer; });
    }
    {
        const auto control = Cree<ContextProvider>();
        const auto family = Ref<IObjetModuleFamille>::Adopte(library.proxy()->piObjetFamille(machine()));
        CXError error;
        ASSERT_TRUE(family->vbInitialiseEditeur(control.get(), error));
        const Ref<IReglesMetier> rules = family->vpiGetReglesEditeur();
        STChampsRegles fields;
        const size_t refused = test::failEachAllocationInTurn([&] { rules->vbGetChampsRegles(u"Order", fields); },
                                                              [&] {
                                                                  EXPECT_EQ(fields.premiers.size(), fields.noms.size());
                                                                  EXPECT_EQ(fields.seconds.size(), fields.noms.size());
                                                                  fields = {};
                                                              });
        EXPECT_GT(refused, 0u);
    }
    for (const auto& [name, answer] : answers) machine().application.procedures.remove(name);
    machine().setComponent(shared);
    component->vnDetruit();
}

// What a request pushes is taken by its call: a shortage between the two would leave arguments waiting on the
// control's stack, and every later request would find them there.
TEST(ShortageInTheRules, LeavesNoArgumentWaitingForACall) {
    const Library library;
    IComposantModule* const component = library.descriptor().fabrique();
    IComposantModule* const shared = machine().vpiGetComposantModule(kFamilleModele);
    machine().setComponent(component);
    const std::u16string kPrefix = u"ZVRules.pDemandes_Execution.";
    const std::u16string names[] = {kPrefix + u"bReglesActives", kPrefix + u"bInitEditeur",
                                    kPrefix + u"bRegleMetierSurElement", kPrefix + u"AfficheRegleMetier"};
    for (const auto& name : names) {
        machine().application.procedures.define(name,
                                                [](std::span<const CValeurVM>) { return CValeurVM::Booleen(true); });
    }
    {
        const auto control = Cree<ContextProvider>();
        const auto family = Ref<IObjetModuleFamille>::Adopte(library.proxy()->piObjetFamille(machine()));
        CXError error;
        ASSERT_TRUE(family->vbInitialiseEditeur(control.get(), error));
        const Ref<IReglesMetier> rules = family->vpiGetReglesEditeur();
        STChampsRegles fields;
        const STAffichageRegle rule{.textes = {u"A rule on the price", u"Price"}, .objet = control.get()};
        const std::function<void()> requests[] = {[&] { rules->vbGetChampsRegles(u"Order", fields); },
                                                  [&] { rules->vAfficheRegle(rule); }};
        for (const auto& request : requests) {
            const size_t refused =
                test::failEachAllocationInTurn(request, [&] { EXPECT_EQ(control->pendingArguments(), 0u); });
            EXPECT_GT(refused, 0u);
        }
    }
    for (const auto& name : names) machine().application.procedures.remove(name);
    machine().setComponent(shared);
    component->vnDetruit();
}

}  // namespace
}  // namespace zo::host
