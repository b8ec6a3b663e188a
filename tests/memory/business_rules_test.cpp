// tests/memory/business_rules_test.cpp: the fields of the rules on an element come whole, or not at all, when memory
// runs out as they are read.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "abi/business_rules.h"
#include "abi/host_embedding.h"
#include "host/vm/client/library.h"
#include "host/vm/machine.h"
#include "host/vm/objects/embedded_engine.h"
#include "runtime/errors/error.h"
#include "tests/memory/heap.h"

// The engine's entries, as the library finds them in the application.
extern "C" {
zo::FonctionQKEInitEx nQKEInitEx;
zo::FonctionQKETerm QKETerm;
zo::FonctionQKEEmpile nQKEEmpile;
zo::FonctionQKEExecuteProcedure nQKEExecuteProcedure;
zo::FonctionQKEOperation nQKEOperation;
}

namespace zo::host {
namespace {

/// A library of its own as the machine's component, and an editor's rules on a control, whose procedures answer as
/// each test says.
class ShortageInTheRules : public testing::Test {
protected:
    ShortageInTheRules() { machine().setComponent(component); }

    ~ShortageInTheRules() override {
        rules = nullptr;
        family = nullptr;
        control = nullptr;
        for (const auto& name : names) machine().application.procedures.remove(name);
        machine().setComponent(shared);
        component->vnDetruit();
    }

    /// Defines the rules' procedures by their names after the common prefix, then opens the editor's rules.
    void openRules(std::initializer_list<std::pair<std::u16string_view, CValeurVM>> answers) {
        for (const auto& [name, answer] : answers) {
            names.push_back(u"ZVRules.pDemandes_Execution." + std::u16string(name));
            machine().application.procedures.define(names.back(),
                                                    [answer](std::span<const CValeurVM>) { return answer; });
        }
        family = Ref<IObjetModuleFamille>::Adopte(library.proxy()->piObjetFamille(machine()));
        CXError error;
        ASSERT_TRUE(family->vbInitialiseEditeur(control.get(), error));
        rules = family->vpiGetReglesEditeur();
        ASSERT_NE(rules, nullptr);
    }

    const Library library;
    IComposantModule* const component = library.descriptor().fabrique();
    IComposantModule* const shared = machine().vpiGetComposantModule(kFamilleModele);
    std::vector<std::u16string> names;
    Ref<ContextProvider> control = Cree<ContextProvider>();
    Ref<IObjetModuleFamille> family;
    Ref<IReglesMetier> rules;
};

TEST_F(ShortageInTheRules, ListsTheFieldsOfAnElementInStep) {
    ASSERT_NO_FATAL_FAILURE(openRules({
        {u"bReglesActives", CValeurVM::Booleen(true)},
        {u"bInitEditeur", CValeurVM::Booleen(true)},
        {u"bRegleMetierSurElement", CValeurVM::Booleen(true)},
        // Names too long to be kept without memory of their own.
        {u"sGetListeChamp", CValeurVM::Texte(u"The price of the order\t1\t-2\r\nThe name of the customer\t30\t4\r\n")},
    }));
    STChampsRegles fields;
    const size_t refused = test::failEachAllocationInTurn([&] { rules->vbGetChampsRegles(u"Order", fields); },
                                                          [&] {
                                                              EXPECT_EQ(fields.premiers.size(), fields.noms.size());
                                                              EXPECT_EQ(fields.seconds.size(), fields.noms.size());
                                                              fields = {};
                                                          });
    EXPECT_GT(refused, 0u);
}

// What a request pushes is taken by its call: a shortage between the two would leave arguments waiting on the
// control's stack, and every later request would find them there.
TEST_F(ShortageInTheRules, LeavesNoArgumentWaitingForACall) {
    const CValeurVM yes = CValeurVM::Booleen(true);
    ASSERT_NO_FATAL_FAILURE(openRules({{u"bReglesActives", yes},
                                       {u"bInitEditeur", yes},
                                       {u"bRegleMetierSurElement", yes},
                                       {u"AfficheRegleMetier", yes}}));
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

// Set-up makes its caller before it lets the current one go: without memory for a new caller, the rules that were
// set up stay current.
TEST_F(ShortageInTheRules, KeepsTheCurrentRulesWhenNoNewCallerCanBeMade) {
    const CValeurVM yes = CValeurVM::Booleen(true);
    ASSERT_NO_FATAL_FAILURE(openRules({{u"bReglesActives", yes}, {u"bInitEditeur", yes}, {u"bInitBaseZVL", yes}}));
    const auto configuration = Cree<CConfigurationRegles>();
    configuration->genre = EGenreBaseRegles::Bibliotheque;
    CXError error;
    ASSERT_TRUE(family->vbInitialiseRegles(control.get(), configuration.get(), error));
    const Ref<IReglesMetier> current = family->vpiGetReglesCourantes();
    ASSERT_NE(current, nullptr);

    bool refused = false;
    {
        const test::MemoryShortage shortage(0);
        refused = !family->vbInitialiseRegles(control.get(), configuration.get(), error);
    }
    EXPECT_TRUE(refused);
    EXPECT_EQ(family->vpiGetReglesCourantes(), current);

    ASSERT_TRUE(family->vbInitialiseRegles(control.get(), configuration.get(), error));
    EXPECT_NE(family->vpiGetReglesCourantes(), current) << "a set-up that succeeds replaces the caller";
}

// The library calls the engine as it calls C: a shortage in the engine is a refused call, never an exception that
// would unwind the library's request half way.
TEST_F(ShortageInTheRules, IsARefusalOfTheEngineNotAnException) {
    const std::u16string name = u"ZVRules.pDemandes_Execution.sGetListeChamp";
    names.push_back(name);
    machine().application.procedures.define(name, [](std::span<const CValeurVM> arguments) {
        return CValeurVM::Texte(u"The fields of " + std::u16string(arguments.front().VueTexte().value_or(u"")) +
                                u"\t1\t2");
    });
    const STInitContexte init;
    STEntreeContexte entries[STBlocContexte::kNbEntrees] = {};
    uint8_t workArea[STBlocContexte::kTailleZoneTravail] = {};
    STBlocContexte block{.entrees = entries, .zoneTravail = workArea, .nom = u"ZO270DIR"};
    const size_t refused =
        test::failEachHostCallInTurn([] {},
                                     [&] {
                                         if (nQKEInitEx(&block, &init) != 0) return;
                                         const char16_t* element = u"The order of a customer, by its full name";
                                         nQKEEmpile(&block, element, EGenreArgument::Texte);
                                         nQKEExecuteProcedure(&block, name.c_str(), 1, 0);
                                         nQKEOperation(&block, kOperationConvertit, EGenreArgument::Texte, 0);
                                         QKETerm(&block);
                                     },
                                     [&](size_t allowed, bool escaped) {
                                         EXPECT_FALSE(escaped) << allowed;
                                         if (escaped) QKETerm(&block);
                                     });
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace zo::host
