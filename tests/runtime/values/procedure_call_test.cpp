// tests/runtime/values/procedure_call_test.cpp: a named procedure is resolved, called, saved and read back.
#include "runtime/values/procedure_call.h"

#include <gmock/gmock.h>

#include "host/vm/objects/procedures.h"
#include "runtime/errors/error.h"
#include "runtime/streams/block.h"

namespace zo {
namespace {

using testing::ElementsAre;

/// Gives each parameter the name of its item, and fails on one without.
struct ItemNames final : ILecteurParametres {
    bool vbGetValParamFoncQK(const CParametreProcedure& parameter, CValeurVM& value, CXError&) override {
        if (parameter.Liens().empty()) return false;
        // Only the last step of the path counts: "Order.Client\tClient.Id.Town" gives "Town".
        value = CValeurVM::Texte(parameter.Liens().back().rubrique);
        return true;
    }
};

// Each test starts from a call to Join with two parameters, not yet resolved, which the reader
// turns into "Total" and "Town".
struct ProcedureCall : testing::Test {
    ProcedureCall() {
        procedures.define(u"Join", [](std::span<const CValeurVM> arguments) {
            std::u16string joined;
            // A semicolon after each argument makes the number and order of arguments visible in
            // the result.
            for (const auto& argument : arguments) joined.append(argument.sEnChaine()) += u';';
            return CValeurVM::Texte(joined);
        });
        // No value means that the execution failed, so this procedure can be found but never
        // succeeds.
        procedures.define(u"Fail", [](auto) { return std::nullopt; });
        call.SetNom(u"Join");
        call.piAjouteParametre()->vbSetTexte(u"Order.Total");
        call.piAjouteParametre()->vbSetTexte(u"Order.Client\tClient.Id.Town");
    }

    /// A record with one parameter, "A.B", and a field that only a newer reader would know.
    static CFluxMemoire record(uint32_t version, uint32_t count, uint32_t parameterVersion) {
        CFluxMemoire stream;
        stream.EcritEntier(version);
        {
            // The block ends with this inner scope, before the stream is rewound, so its size
            // covers all that is written inside.
            const CEcritureBloc block(stream);
            stream.EcritChaine(u"Join");
            // Written as given, while one parameter always follows, so a case can announce more
            // than the record holds.
            stream.EcritEntier(count);
            stream.EcritEntier(parameterVersion);
            stream.EcritEntier(0);
            stream.EcritChaine(u"");
            stream.EcritChaine(u"A.B");
            stream.EcritEntier(0xEEEEEEEE);
        }
        stream.Rembobine();
        return stream;
    }

    host::Procedures procedures;
    CAppelProcedure call;
    ItemNames reader;
    CValeurVM result;
    CXError error;
};

TEST_F(ProcedureCall, SurvivesStorageAndPassesTheCallersValuesFirst) {
    CFluxMemoire stream;
    call.Sauve(stream);
    stream.Rembobine();
    EXPECT_EQ(stream.nLitEntier(), 400u);
    // The size after the version counts itself but not the version: it is the whole stream less 4
    // bytes.
    EXPECT_EQ(stream.nLitEntier(), stream.nGetTaille() - 4);
    stream.Rembobine();

    CAppelProcedure loaded;
    ASSERT_TRUE(loaded.bCharge(stream));
    // The record holds the name and parameters but no procedure, so a loaded call must be resolved
    // before it can run one.
    ASSERT_TRUE(loaded.bResout(procedures, nullptr, error));
    CValeurVM arguments[] = {CValeurVM::Entier(1), CValeurVM::Reel(2.5)};
    EXPECT_TRUE(loaded.bAppelle(&reader, result, error, arguments));
    EXPECT_EQ(result.VueTexte(), u"1;2.5;Total;Town;");
    // Without a reader the call's own parameters are left out. The result goes into the first
    // argument, so the arguments must all be read before it is written.
    EXPECT_TRUE(loaded.bAppelle(nullptr, arguments[0], error, arguments));
    EXPECT_EQ(arguments[0].VueTexte(), u"1;2.5;");
}

// The stored form ends a text at its first NUL. The record is written apart, and the stream that it goes into notes
// the text that it cut, as it notes one written into it, so that a save of names can refuse it; an earlier one stays.
TEST_F(ProcedureCall, TellsTheStreamItIsSavedIntoOfATextThatItsFormCut) {
    using namespace std::string_view_literals;
    const struct {
        const char* what;
        // `cutBefore` is written to the stream ahead of the record, and `noted` is the text the
        // stream should report; empty means none.
        std::u16string_view name, parameter, cutBefore, noted;
    } cases[] = {
        {"whole", u"Join", u"Order.Total", {}, {}},
        {"a name", u"Join\0x"sv, u"Order.Total", {}, u"Join\0x"sv},
        {"a parameter", u"Join", u"Order\0.Total"sv, {}, u"Order\0.Total"sv},
        {"after another", u"Join\0x"sv, u"Order.Total", u"first\0"sv, u"first\0"sv},
    };
    for (const auto& c : cases) {
        CAppelProcedure saved;
        saved.SetNom(c.name);
        saved.piAjouteParametre()->vbSetTexte(c.parameter);
        CFluxMemoire stream;
        if (!c.cutBefore.empty()) stream.EcritChaine(c.cutBefore);
        saved.Sauve(stream);
        // The comparison is with the full text, NUL and all, not with the part that was stored.
        EXPECT_EQ(stream.TexteCoupe() ? *stream.TexteCoupe() : u"(none)", c.noted.empty() ? u"(none)" : c.noted)
            << c.what;
    }
}

TEST_F(ProcedureCall, DoesNothingWithoutAProcedure) {
    // Resolved first under a real name, so that the empty name has a procedure to drop.
    ASSERT_TRUE(call.bResout(procedures, nullptr, error));
    call.SetNom(u"");
    EXPECT_TRUE(call.bResout(procedures, nullptr, error));
    // With no procedure the call succeeds and leaves the result alone.
    EXPECT_TRUE(call.bAppelle(&reader, result, error));
    EXPECT_TRUE(result.bEstVide());
}

TEST_F(ProcedureCall, ReportsEachFailure) {
    call.SetNom(u"Unknown");
    EXPECT_FALSE(call.bResout(procedures, nullptr, error));
    EXPECT_TRUE(error.bEnErreur());

    call.SetNom(u"Fail");
    // Finding the procedure succeeds; its failure only comes out when it is called.
    ASSERT_TRUE(call.bResout(procedures, nullptr, error));
    EXPECT_FALSE(call.bAppelle(&reader, result, error));

    call.SetNom(u"Join");
    // A parameter without text has no path, so the reader refuses it after it has given the first
    // two values.
    call.piAjouteParametre();
    ASSERT_TRUE(call.bResout(procedures, nullptr, error));
    EXPECT_FALSE(call.bAppelle(&reader, result, error));
    // Asks Join to take one argument from an empty stack. Had the failed call left "Total" or
    // "Town" there, this would succeed.
    EXPECT_FALSE(procedures.vpiChercheProcedure(u"Join", error)->vbExecute(1, result, error)) << "nothing was pushed";
}

TEST_F(ProcedureCall, NeedsAVmForItsParameters) {
    // Serves as its own resolver and as the procedure found, with no VM on which to push
    // arguments.
    struct Orphan final : CObjetRefCompte<IProcedureHote>, IResolveurProcedure {
        IPileVM* vpiGetVMPourParam() override { return nullptr; }
        bool vbExecute(uint32_t, CValeurVM&, CXError&) override { return true; }
        Ref<IProcedureHote> vpiChercheProcedure(const char16_t*, CXError&) override { return Ref(this); }
    };
    // The temporary reference dies with this statement, so the call has to hold its own reference
    // to the procedure for the lines below.
    ASSERT_TRUE(call.bResout(*Cree<Orphan>(), nullptr, error));
    // With no reader and no arguments there is nothing to push, so the missing VM does not matter.
    EXPECT_TRUE(call.bAppelle(nullptr, result, error));
    EXPECT_FALSE(call.bAppelle(&reader, result, error));
    EXPECT_EQ(static_cast<uint32_t>(error.eGetCode()), 700020u);
    EXPECT_EQ(std::u16string_view(error.sGetTexteDebug()), u"vpiGetVMPourParam() == NuLL");
    // The caller's own values need the VM as much.
    error.Reinitialise();
    const CValeurVM arguments[] = {CValeurVM::Entier(1)};
    EXPECT_FALSE(call.bAppelle(nullptr, result, error, arguments));
    EXPECT_EQ(static_cast<uint32_t>(error.eGetCode()), 700020u);
}

TEST_F(ProcedureCall, ASecondResolutionReplacesTheProcedure) {
    host::Procedures others;
    others.define(u"Join", [](auto) { return CValeurVM::Texte(u"other"); });
    ASSERT_TRUE(call.bResout(procedures, nullptr, error));
    // The name is the same in both sets, so only the text "other" can tell that the second one
    // replaced the first.
    ASSERT_TRUE(call.bResout(others, nullptr, error));
    ASSERT_TRUE(call.bAppelle(&reader, result, error));
    EXPECT_EQ(result.VueTexte(), u"other");
}

TEST_F(ProcedureCall, ParametersKnowTheirOriginWhileItLives) {
    struct Field : COrigineProcedure {};
    auto field = std::make_unique<Field>();
    ASSERT_TRUE(call.bResout(procedures, field.get(), error));
    EXPECT_EQ(call.piGetParametre(0)->pGetOrigine(), field.get());
    // A parameter added after the resolution receives the origin as well, not just those that were
    // there.
    EXPECT_EQ(call.piAjouteParametre()->pGetOrigine(), field.get());
    field.reset();
    // The parameters see the end of their origin and give null, not a pointer to a destroyed
    // object.
    EXPECT_EQ(call.piGetParametre(0)->pGetOrigine(), nullptr);
    // The three parameters have indices 0 to 2; an index past the end gives null.
    EXPECT_EQ(call.piGetParametre(3), nullptr);
}

// A call that takes another's record stays resolved, with its origin, under the same name, and forgets its procedure
// under another.
TEST_F(ProcedureCall, TakesARecordReadApartAndStaysResolvedUnderItsName) {
    struct Field : COrigineProcedure {};
    Field field;
    ASSERT_TRUE(call.bResout(procedures, &field, error));
    // Saves a call and loads it into another, so what is taken over was never resolved and has no
    // origin of its own.
    const auto readApart = [&](std::u16string_view name) {
        CAppelProcedure other;
        other.SetNom(name);
        other.piAjouteParametre()->vbSetTexte(u"Line.Price");
        CFluxMemoire stream;
        other.Sauve(stream);
        stream.Rembobine();
        CAppelProcedure read;
        EXPECT_TRUE(read.bCharge(stream));
        return read;
    };
    // No new resolution follows: the name is still Join, so the procedure already found serves the
    // new parameter.
    call.Reprend(readApart(u"Join"));
    EXPECT_EQ(call.piGetParametre(0)->pGetOrigine(), &field);
    ASSERT_TRUE(call.bAppelle(&reader, result, error));
    EXPECT_EQ(result.VueTexte(), u"Price;");

    call.Reprend(readApart(u"Fail"));
    // A marker: were Join still called, "Price;" would replace it.
    result = CValeurVM::Texte(u"kept");
    EXPECT_TRUE(call.bAppelle(&reader, result, error));
    EXPECT_EQ(result.VueTexte(), u"kept") << "the procedure of the old name is not called";
}

TEST_F(ProcedureCall, LoadsOnlyKnownVersionsAndPossibleCounts) {
    const struct {
        // The cases sit on the edges: 500 is accepted but 501 and 399 are not, and a parameter's
        // 250 is accepted but 251 is not. A count of 2 or 0xFFFFFFFF runs out of record after one
        // parameter.
        uint32_t version, count, parameterVersion;
        bool loads;
    } cases[] = {
        {500, 1, 250, true},  {501, 1, 150, false}, {399, 1, 150, false},
        {400, 1, 251, false}, {400, 2, 150, false}, {400, 0xFFFFFFFF, 150, false},
    };
    for (const auto& c : cases) {
        auto stream = record(c.version, c.count, c.parameterVersion);
        EXPECT_EQ(call.bCharge(stream), c.loads) << c.version << ' ' << c.count << ' ' << c.parameterVersion;
        // A false count must not leave parameters made for it: the record never holds more than
        // one.
        EXPECT_LE(call.Parametres().size(), 1u);
        // Nothing left in the stream shows that the unknown last field was skipped by means of the
        // block's size.
        EXPECT_TRUE(!c.loads || (stream.nReste() == 0 && call.piGetParametre(0)->vsGetTexte() == u"A.B"));
    }
}

// A name that holds a NUL names no procedure, where the host, reading it up to the NUL, would give the one named by
// what comes before; the paths of a parameter reach the reader whole, so that their items name nothing either.
TEST_F(ProcedureCall, ANameOrAPathThatHoldsANulNamesNothing) {
    using namespace std::string_view_literals;
    const struct {
        std::u16string_view name;
        bool resolves;
        uint32_t code;
    } names[] = {
        {u"Join", true, 0},
        {u"Join\0Fail"sv, false, 700001},
        {u"\0Join"sv, false, 700001},
    };
    for (const auto& n : names) {
        call.SetNom(n.name);
        // The name is kept whole even where it cannot be resolved.
        EXPECT_EQ(call.sGetNom().Vue(), n.name);
        // A new error for each case, so that the code 0 expected for the first one means that none
        // was set.
        CXError resolving;
        EXPECT_EQ(call.bResout(procedures, nullptr, resolving), n.resolves) << n.name.size();
        EXPECT_EQ(static_cast<uint32_t>(resolving.eGetCode()), n.code) << n.name.size();
    }

    call.SetNom(u"Join");
    ASSERT_TRUE(call.bResout(procedures, nullptr, error));
    call.piGetParametre(0)->vbSetTexte(u"Order.Total\0x"sv);
    EXPECT_EQ(call.piGetParametre(0)->vsGetTexte(), u"Order.Total\0x"sv);
    ASSERT_TRUE(call.bAppelle(&reader, result, error));
    // The NUL and what follows it pass through the path, the reader and the procedure; a cut at
    // any stage would give "Total;Town;".
    EXPECT_EQ(result.sEnChaine().Vue(), u"Total\0x;Town;"sv);
}

TEST(ParameterPath, GivesEachStepItsItems) {
    using Step = STLienParametre;
    EXPECT_THAT(AnalyseParametre(u""), ElementsAre());
    EXPECT_THAT(AnalyseParametre(u"A"), ElementsAre(Step{.source = u"A"}));
    // Without a leading colon the item ends at the next dot, so the "y" is dropped.
    EXPECT_THAT(AnalyseParametre(u"A.x.y"), ElementsAre(Step{.source = u"A", .rubrique = u"x"}));
    // With a leading colon, all that follows the first dot is the item, dots included.
    EXPECT_THAT(AnalyseParametre(u":A.x.y"), ElementsAre(Step{.source = u":A", .rubrique = u"x.y"}));
    EXPECT_THAT(AnalyseParametre(u":A"), ElementsAre(Step{.source = u":A"}));
    // Tabs separate the steps. The first names only its link onward, toB; a middle one gives its
    // link onward and then its own key, toC and idB; the last gives its key and the item to read,
    // idC and x.
    EXPECT_THAT(
        AnalyseParametre(u"A.toB\tB.toC.idB\tC.idC.x"),
        ElementsAre(Step{u"A", u"", u"toB", u""}, Step{u"B", u"idB", u"toC", u""}, Step{u"C", u"idC", u"", u"x"}));
}

}  // namespace
}  // namespace zo
