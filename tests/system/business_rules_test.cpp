// tests/system/business_rules_test.cpp: the callers of proxy slot 13, against a scripted rules library.
#include "abi/business_rules.h"

#include "abi/painting/image.h"
#include "host/vm/machine.h"
#include "host/vm/objects/embedded_engine.h"
#include "runtime/errors/error.h"
#include "tests/system/system.h"

namespace zo::host {
namespace {

using enum EGenreBaseRegles;
using testing::ElementsAre;
using testing::IsEmpty;
using Calls = std::vector<std::string>;

/// Each test has a call object of its own, and so a new family object.
class BusinessRules : public testing::Test {
protected:
    // Installs the fixture's own component before anything asks for the family. The loop scripts
    // the names that `answers` holds at this point; a test may later change their values, but a
    // name added then would have no procedure behind it.
    BusinessRules() {
        machine().setComponent(component_);
        // It has no entry in `answers`, so the call is recorded and gives an empty value.
        script("CCFeedback.pFeedback.", "ChargeZVRules");
        for (const auto& [name, answer] : answers) script("ZVRules.pDemandes_Execution.", name);
    }
    ~BusinessRules() override {
        // The procedures capture this fixture, so they must be gone from the shared machine before
        // it is.
        for (const auto& name : scripted_) machine().application.procedures.remove(name);
        // The machine gets its former component back before the fixture's own is destroyed, so it
        // does not keep a pointer to a dead one.
        machine().setComponent(shared_);
        component_->vnDetruit();
        EXPECT_FALSE(control->bEstPartage()) << "the callers go with the call object";
    }

    // Asks the proxy anew at each call and so follows the component installed at that moment; the
    // result is null when there is none.
    static Ref<IObjetModuleFamille> family() {
        return Ref<IObjetModuleFamille>::Adopte(library().proxy()->piObjetFamille(machine()));
    }

    // Fills in the path, the texts and the numbers whatever the kind, so that the recorded calls
    // show which of them a kind passes on.
    static Ref<CConfigurationRegles> configured(EGenreBaseRegles kind) {
        const auto configuration = Cree<CConfigurationRegles>();
        configuration->genre = kind;
        configuration->chemin = u"rules.fic";
        // The order matters: the cases with a NUL address these texts by index, 0 being the
        // server, 3 the password and 4 the options.
        std::ranges::copy(std::array{u"server", u"base", u"user", u"s3cret", u"options"},
                          configuration->textesConnexion);
        std::ranges::copy(std::array{4900u, 2u}, configuration->nombresConnexion);
        return configuration;
    }

    // Uses the fixture's `error`, which is not cleared between calls: a message from an earlier
    // failure is still there at the next one.
    bool setUp(EGenreBaseRegles kind) {
        return family()->vbInitialiseRegles(control.get(), configured(kind).get(), error);
    }

    /// Those since the last time, as "name(argument,...)".
    Calls calls() { return std::exchange(calls_, {}); }

    // What each scripted procedure returns, by its name without the prefix. The field list has one
    // field a line, ended by CR LF, with tabs between the name and its two numbers.
    std::map<std::string, Value> answers{{"bInitBaseZVL", true},
                                         {"bInitBaseISAM", true},
                                         {"bInitBaseQBSQL", true},
                                         {"bReglesActives", true},
                                         {"bInitEditeur", true},
                                         {"sGetLastError", "no such base"},
                                         {"AfficheRegleMetier", true},
                                         {"bRegleMetierSurElement", true},
                                         {"sGetListeChamp", "Price\t1\t-2\r\nName\t30\t4\r\n"}};
    const Ref<ContextProvider> control = Cree<ContextProvider>();
    CXError error;
    STChampsRegles fields;

private:
    /// A word, which the library reads otherwise than an integer, is marked "u".
    std::string describe(const CValeurVM& value) const {
        // Objects are told apart by identity, before the conversion to text: the fixture's call
        // object is "control", another one "other".
        if (value.pObjet<ContextProvider>()) return value.pObjet<ContextProvider>() == control ? "control" : "other";
        if (value.pObjet<IReglesMetier>()) return "caller";
        return Value(value).utf8() + (value.Type() == ETypeVM::Naturel32 ? "u" : "");
    }

    void script(const std::string& prefix, const std::string& name) {
        scripted_.push_back(sDepuisUTF8(prefix + name));
        // The answer is looked up when the procedure runs, so a test can change it between two
        // calls. The name is captured by value because the parameter ends with `script`.
        machine().application.procedures.define(scripted_.back(), [this, name](std::span<const CValeurVM> arguments) {
            std::string list;
            for (const CValeurVM& argument : arguments) list += (list.empty() ? "" : ",") + describe(argument);
            calls_.push_back(name + "(" + list + ")");
            return answers.contains(name) ? answers.at(name).scalar() : CValeurVM();
        });
    }

    IComposantModule* const component_ = library().descriptor().fabrique();
    // Read while the members are initialised, thus before the constructor's body replaces the
    // component.
    IComposantModule* const shared_ = machine().vpiGetComposantModule(kFamilleModele);
    std::vector<std::u16string> scripted_;
    Calls calls_;
};

TEST_F(BusinessRules, BelongToTheCallObject) {
    ASSERT_TRUE(family());
    EXPECT_EQ(family(), family());
    machine().setComponent(nullptr);
    EXPECT_FALSE(family());
}

TEST_F(BusinessRules, OpenTheStoreThatTheConfigurationNames) {
    // No configuration, or one of kind Aucune, counts as success: the library is not even loaded
    // and there is no caller.
    EXPECT_TRUE(family()->vbInitialiseRegles(control.get(), nullptr, error));
    EXPECT_TRUE(setUp(Aucune));
    EXPECT_FALSE(family()->vpiGetRegles());
    EXPECT_THAT(calls(), IsEmpty());

    for (const auto& [kind, call] : {std::pair{Bibliotheque, "bInitBaseZVL()"},
                                     {ISAM, "bInitBaseISAM(rules.fic)"},
                                     {QBSQL, "bInitBaseQBSQL(server,base,user,s3cret,options,4900u,2u)"}}) {
        // Holding the previous caller keeps it alive during the set-up, so a new one cannot get
        // the same address and pass for it.
        const Ref<IReglesMetier> previous = family()->vpiGetReglesCourantes();
        EXPECT_TRUE(setUp(kind));
        EXPECT_THAT(calls(), ElementsAre("ChargeZVRules()", call));
        EXPECT_NE(family()->vpiGetRegles(), previous);
    }
    EXPECT_FALSE(error.bEnErreur());
}

TEST_F(BusinessRules, AFailureGivesTheLibrarysTextAndNoSecret) {
    // A first store is opened so that the failure has a caller to take away, which the last check
    // of this block looks for.
    ASSERT_TRUE(setUp(ISAM));
    answers["bInitBaseQBSQL"] = false;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Kept in a variable and checked after the capture ends, as a failed expectation would
    // otherwise print into the captured text.
    const bool opened = setUp(QBSQL);
    EXPECT_EQ(testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(opened);
    EXPECT_EQ(calls().back(), "sGetLastError()");
    EXPECT_EQ(error.eGetNiveau(), ENiveauErreur::Avertissement);
    EXPECT_EQ(sVersUTF8(error.sGetMessage()), "no such base");
    EXPECT_EQ(sVersUTF8(error.sGetTexteDebug()), "");
    EXPECT_FALSE(family()->vpiGetRegles());

    // A library that has no text for its failure leaves the message that the error held.
    answers["sGetLastError"] = "";
    EXPECT_FALSE(setUp(QBSQL));
    EXPECT_EQ(calls().back(), "sGetLastError()");
    // The text is still that of the first failure, since both set-ups share `error`.
    EXPECT_EQ(sVersUTF8(error.sGetMessage()), "no such base");
}

TEST_F(BusinessRules, AStoreWhoseNameHoldsANulIsNone) {
    // The engine reads a pushed text up to its first NUL, which would open "rules.fic" or reach "server".
    const struct {
        const char* what;
        EGenreBaseRegles kind;
        std::u16string CConfigurationRegles::*text;
        size_t index;
    } cases[] = {
        {"the path", ISAM, &CConfigurationRegles::chemin, 0},
        {"the server", QBSQL, nullptr, 0},
        {"the password", QBSQL, nullptr, 3},
        {"the fifth text", QBSQL, nullptr, 4},
    };
    for (const auto& c : cases) {
        const Ref<CConfigurationRegles> configuration = configured(c.kind);
        // A case names either a member or, when that is null, an index into the connection texts.
        std::u16string& text = c.text ? configuration.get()->*c.text : configuration->textesConnexion[c.index];
        // The length is given because the literal starts with a NUL and would otherwise count as
        // empty: the path becomes "rules.fic", a NUL and "x".
        text.append(u"\0x", 2);
        CXError refused;
        EXPECT_FALSE(family()->vbInitialiseRegles(control.get(), configuration.get(), refused)) << c.what;
        EXPECT_EQ(refused.eGetCode(), EErreur::ValeurInvalide) << c.what;
        EXPECT_THAT(sVersUTF8(refused.sGetMessage()), testing::Not(testing::HasSubstr("s3cret"))) << c.what;
        // The refusal comes before the library is loaded, so not even ChargeZVRules is recorded.
        EXPECT_THAT(calls(), IsEmpty()) << c.what;
        EXPECT_FALSE(family()->vpiGetRegles()) << c.what;
    }
}

TEST_F(BusinessRules, ListTheFieldsOfAnElementAndShowARule) {
    ASSERT_TRUE(setUp(Bibliotheque));
    calls();
    const Ref<IReglesMetier> rules = family()->vpiGetRegles();
    // These two names are refused without asking the library, as the recorded calls below show.
    EXPECT_FALSE(rules->vbGetChampsRegles(u"FEN_VisuRegleExec", fields));
    EXPECT_FALSE(rules->vbGetChampsRegles(u"FEN_PopupVisuRegleExec", fields));
    EXPECT_TRUE(rules->vbGetChampsRegles(u"Order", fields));
    // With this answer the field list is not requested for "Help", and `fields` still holds what
    // "Order" gave.
    answers["bRegleMetierSurElement"] = false;
    EXPECT_FALSE(rules->vbGetChampsRegles(u"Help", fields));
    EXPECT_THAT(calls(),
                ElementsAre("bRegleMetierSurElement(Order)", "sGetListeChamp(Order)", "bRegleMetierSurElement(Help)"));
    EXPECT_THAT(fields.noms, ElementsAre(u"Price", u"Name"));
    EXPECT_THAT(fields.premiers, ElementsAre(1, 30));
    EXPECT_THAT(fields.seconds, ElementsAre(-2, 4));

    const auto other = Cree<ContextProvider>();
    // The null third member is passed on as the call object itself, hence "control" twice. The
    // second call leaves the rest out, which gives zeros.
    rules->vAfficheRegle({{u"a", u"b"}, control.get(), nullptr, -1, {2, 3, 4}, -5});
    rules->vAfficheRegle({{u"a", u"b"}, control.get(), other.get()});
    EXPECT_THAT(calls(), ElementsAre("AfficheRegleMetier(a,b,control,control,-1,2u,3u,4u,-5)",
                                     "AfficheRegleMetier(a,b,control,other,0,0u,0u,0u,0)"));
    EXPECT_TRUE(rules->vpiGetIconeEchelle(1, 2));
    // Makes the caller hold the call object, so that the destructor's check fails if the caller is
    // not released with the component.
    rules->vtabObjetsPossedes().push_back(control);
}

TEST_F(BusinessRules, TheEditorsCallerFollowsWhetherRulesAreOn) {
    answers["bReglesActives"] = false;
    ASSERT_TRUE(family()->vbInitialiseEditeur(control.get(), error));
    const Ref<IReglesMetier> rules = family()->vpiGetReglesEditeur();
    EXPECT_FALSE(rules->vbGetChampsRegles(u"Order", fields));
    rules->vAfficheRegle({});
    EXPECT_FALSE(rules->vpiGetIconeEchelle(1, 2));
    // Two questions for four calls: the set-up and the field query ask whether rules are on, while
    // showing a rule and fetching the icon do not.
    EXPECT_THAT(calls(), ElementsAre("bReglesActives()", "bReglesActives()"));

    answers["bReglesActives"] = true;
    EXPECT_TRUE(rules->vbGetChampsRegles(u"Order", fields));
    // The editor, not started while rules were off, is started by the first query that finds them
    // on, and receives the caller itself.
    EXPECT_THAT(calls(), ElementsAre("bReglesActives()", "bInitEditeur(caller)", "bRegleMetierSurElement(Order)",
                                     "sGetListeChamp(Order)"));

    answers["bInitEditeur"] = false;
    EXPECT_FALSE(family()->vbInitialiseEditeur(control.get(), error));
    EXPECT_EQ(family()->vpiGetReglesEditeur(), rules) << "a later failure does not cost the first caller";

    // A started editor does not settle the matter: once rules are off, the query fails again.
    answers["bReglesActives"] = false;
    EXPECT_FALSE(rules->vbGetChampsRegles(u"Order", fields));
}

TEST_F(BusinessRules, AnEditorThatCannotStartIsDroppedOrStaysSilent) {
    answers["bInitEditeur"] = false;
    EXPECT_FALSE(family()->vbInitialiseEditeur(control.get(), error));
    EXPECT_THAT(calls(), ElementsAre("bReglesActives()", "bInitEditeur(caller)", "sGetLastError()"));
    EXPECT_FALSE(family()->vpiGetReglesEditeur());

    // With rules off the set-up succeeds without starting the editor, which leaves a caller whose
    // start can still fail later.
    answers["bReglesActives"] = false;
    ASSERT_TRUE(family()->vbInitialiseEditeur(control.get(), error));
    answers["bReglesActives"] = true;
    EXPECT_FALSE(family()->vpiGetReglesEditeur()->vbGetChampsRegles(u"Order", fields));
    // Drops the calls of the failed start, so that the next check sees the second query alone: it
    // asks nothing, not even whether rules are on.
    calls();
    EXPECT_FALSE(family()->vpiGetReglesEditeur()->vbGetChampsRegles(u"Order", fields));
    EXPECT_THAT(calls(), IsEmpty());
}

}  // namespace
}  // namespace zo::host
