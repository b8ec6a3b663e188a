// tests/memory/pivot_procedures_test.cpp: memory that runs out in a procedure call that a pivot's field or measure
// lends the host reaches the host as the module's error, or as false or nothing, and leaves the call whole.
#include <gtest/gtest.h>

#include "host/vm/objects/procedures.h"
#include "host/vm/types.h"
#include "pivot/model.h"
#include "runtime/errors/error.h"
#include "runtime/host_services.h"
#include "runtime/streams/memory_stream.h"
#include "runtime/text/encoding.h"
#include "tests/memory/heap.h"

namespace zo {
namespace {

/// Its name, then each parameter's text and, in brackets, the items that its links read.
std::string shown(const CAppelProcedure& call) {
    std::string seen = sVersUTF8(call.sGetNom().Vue());
    for (const auto& parameter : call.Parametres()) {
        seen += '|' + sVersUTF8(parameter->vsGetTexte()) + '[';
        for (const STLienParametre& link : parameter->Liens()) seen += sVersUTF8(link.rubrique) + ',';
        seen += ']';
    }
    return seen;
}

/// A parameter whose links are those of another text is half set.
bool linksReadTheirText(const CAppelProcedure& call) {
    return std::ranges::all_of(call.Parametres(), [](const auto& parameter) {
        return parameter->Liens() == AnalyseParametre(parameter->vsGetTexte());
    });
}

TEST(PivotProcedures, MemoryThatRunsOutInACallThatTheHostHoldsReachesItAsAnError) {
    // What the host is told of a failure that has no error to carry it.
    host::TypeService types;
    IServiceTypesVM* const lent = std::exchange(ServicesHote().types, &types);
    host::Procedures procedures;
    const auto join = [](std::span<const CValeurVM> arguments) {
        std::u16string joined;
        for (const auto& argument : arguments) joined.append(argument.sEnChaine()) += u';';
        return CValeurVM::Texte(joined);
    };
    procedures.define(u"Join", join);
    procedures.define(u"Join the values that it is given", join);

    const Ref<IFabriqueElementsTCD> factory = Cree<CFabriqueElementsTCD>();
    Ref<IDefinitionTCD> definition;
    Ref<IChampTCD> field;
    Ref<IMesureTCD> measure;
    CXError error;
    CValeurVM result;
    CFluxMemoire stream;
    CAppelProcedure loaded;
    const std::u16string parameter = u"sales.client with a long name\tclients.id.the town in which they live";
    const CValeurVM arguments[] = {CValeurVM::Texte(u"a first argument with a long text"), CValeurVM::Entier(7)};
    const std::pair<const char*, std::function<CAppelProcedure*()>> calls[] = {
        {"key", [&] { return field->pGetProcedureCle(); }},
        {"selection", [&] { return field->pGetProcedureSelection(); }},
        {"display", [&] { return field->pGetProcedureAffichage(); }},
        {"value", [&] { return &measure->pGetProcedureValeur(); }},
        {"aggregation", [&] { return &measure->pGetAgregation().GetProcedure(); }},
    };
    // Each answers whether it succeeded, as the host would find out.
    const std::pair<const char*, std::function<bool(CAppelProcedure&)>> operations[] = {
        {"rename it and give it a parameter",
         [&](CAppelProcedure& call) {
             call.SetNom(u"Join the values that it is given");
             const auto added = call.piAjouteParametre();
             if (added) added->vSetTexte(parameter);
             return added && added->vsGetTexte() == parameter;
         }},
        {"resolve it and call it",
         [&](CAppelProcedure& call) {
             return call.bResout(procedures, nullptr, error) && call.bAppelle(nullptr, result, error, arguments) &&
                    result.VueTexte() == u"a first argument with a long text;7;";
         }},
        {"store it",
         [&](CAppelProcedure& call) {
             call.Sauve(stream);
             return stream.nGetTaille() > 0;
         }},
        {"read it back", [&](CAppelProcedure&) { return loaded.bCharge(stream); }},
    };
    for (const auto& [which, lend] : calls) {
        for (const auto& [what, operation] : operations) {
            const auto prepare = [&] {
                definition = factory->pclCreeDefinition();
                ASSERT_TRUE(definition->pclListeLignes()->bAjouteChemin(nullptr, u"sales.shop.", error));
                field = definition->pclListeLignes()->pclChamp(0);
                measure = definition->pclListeMesures()->pclNouvelleMesure();
                measure->pGetAgregation().SetGenre(EAgregation::Procedure);
                CAppelProcedure& call = *lend();
                call.SetNom(u"Join");
                call.piAjouteParametre()->vSetTexte(u"sales.amount");
                stream = CFluxMemoire();
                if (std::string_view(what) == "read it back") {
                    call.SetNom(u"Join the values that it is given");
                    call.piAjouteParametre()->vSetTexte(parameter);
                    call.Sauve(stream);
                    stream.Rembobine();
                }
                loaded = CAppelProcedure();
                result = CValeurVM();
                error = CXError();
            };
            bool failed = false, escaped = false;
            const size_t refused = test::failEachAllocationInTurn(
                prepare,
                [&] {
                    try {
                        failed = !operation(*lend());
                    } catch (...) {
                        escaped = true;
                    }
                },
                [&](size_t allowed) {
                    const std::string label = std::string(which) + " call, " + what + ' ' + std::to_string(allowed);
                    EXPECT_FALSE(std::exchange(escaped, false)) << label << ": an exception reached the host";
                    const uint32_t told = types.takeReportedCode();
                    const CAppelProcedure& call = *lend();
                    EXPECT_TRUE(linksReadTheirText(call)) << label;
                    EXPECT_TRUE(linksReadTheirText(loaded)) << label;
                    // A stored call is there whole, or not at all.
                    if (std::string_view(what) == "store it" && stream.nGetTaille() > 0) {
                        stream.Rembobine();
                        CAppelProcedure reread;
                        EXPECT_TRUE(reread.bCharge(stream)) << label;
                        EXPECT_EQ(shown(reread), shown(call)) << label;
                    }
                    if (!failed) return;
                    if (error.eGetCode() != EErreur::Aucune) {
                        EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante) << label;
                    } else {
                        EXPECT_EQ(told, static_cast<uint32_t>(EErreur::MemoireInsuffisante))
                            << label << ": a failure that the host is not told of";
                    }
                });
            EXPECT_GT(refused, 0u) << which << " call, " << what;
        }
    }
    ServicesHote().types = lent;
}

}  // namespace
}  // namespace zo
