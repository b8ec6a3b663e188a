// tests/memory/pivot_procedures_test.cpp: memory that runs out in a procedure call that a pivot's field or measure
// lends the host reaches the host as the module's error, or as false or nothing, and leaves the call whole.
#include <gtest/gtest.h>

#include "host/services/services.h"
#include "host/vm/objects/procedures.h"
#include "host/vm/types.h"
#include "pivot/model.h"
#include "runtime/errors/error.h"
#include "runtime/host_services.h"
#include "runtime/scope_exit.h"
#include "runtime/streams/memory_stream.h"
#include "runtime/text/encoding.h"
#include "tests/memory/heap.h"

namespace zo {
namespace {

/// Its name, then each parameter's text and, in brackets, the items that its links read.
std::string shown(const CAppelProcedure& call) {
    // Two calls give the same text only when their name, parameter texts and link items agree in
    // the same order, so the tests compare calls by it. A call named "Join" with no parameter
    // gives "Join", and one with neither name nor parameter gives an empty text.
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
    // The links expected are parsed afresh from the text that the parameter holds now, so a text
    // replaced without its links, or the reverse, answers false. A call with no parameter answers
    // true.
    return std::ranges::all_of(call.Parametres(), [](const auto& parameter) {
        return parameter->Liens() == AnalyseParametre(parameter->vsGetTexte());
    });
}

/// Its arguments' texts, each followed by ";".
CValeurVM join(std::span<const CValeurVM> arguments) {
    // The separator follows the last argument too: a text "a" and the integer 7 give "a;7;", and
    // no argument gives an empty text. The string grows as it is joined, so the procedure itself
    // can run out of memory inside a call.
    std::u16string joined;
    for (const auto& argument : arguments) joined.append(argument.sEnChaine()) += u';';
    return CValeurVM::Texte(joined);
}

// Each of the five calls goes through each of the four operations, with allocations refused in
// turn. After each attempt the check asks three things: that no exception came out, that the call
// and the loaded copy are whole, and that a failure was told either in `error` or to the type
// service.
TEST(PivotProcedures, MemoryThatRunsOutInACallThatTheHostHoldsReachesItAsAnError) {
    // What the host is told of a failure that has no error to carry it.
    host::TypeService types;
    // Declared after `types`, and so destroyed before it: in the other order the service would be
    // gone while its address was still lent.
    const CValeurTemporaire lent(ServicesHote().types, &types);
    host::Procedures procedures;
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
    // Kept apart from the operation's own answer, because a refused text is an accepted outcome
    // while an answer that contradicts the text is not. The operation sets it and the check reads
    // and clears it.
    bool answerMisleads = false;
    const std::u16string parameter = u"sales.client with a long name\tclients.id.the town in which they live";
    const CValeurVM arguments[] = {CValeurVM::Texte(u"a first argument with a long text"), CValeurVM::Entier(7)};
    // Each entry looks its call up when asked instead of holding a pointer, since `prepare`
    // replaces the definition, the field and the measure; a pointer taken earlier would still be
    // to the call of a former definition.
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
             // `added` may be null when memory is refused, and the `&&` then makes both `set` and
             // the comparison below false, which agree. They differ if the setter answers true
             // without the text being there, or false with it there.
             const bool set = added && added->vbSetTexte(parameter);
             // Its answer says whether the text is there.
             if (set != (added && added->vsGetTexte() == parameter)) answerMisleads = true;
             return set;
         }},
        {"resolve it and call it",
         [&](CAppelProcedure& call) {
             // The call is made only once it is resolved. The result is compared as well, so a
             // call that claims success with a wrong or shortened text counts as a failure, for
             // which the check then wants an error.
             return call.bResout(procedures, nullptr, error) && call.bAppelle(nullptr, result, error, arguments) &&
                    result.VueTexte() == u"a first argument with a long text;7;";
         }},
        {"store it",
         [&](CAppelProcedure& call) {
             // No answer is taken from the save itself: `prepare` has emptied the stream, so its
             // size tells whether anything was stored.
             call.Sauve(stream);
             return stream.nGetTaille() > 0;
         }},
        {"read it back", [&](CAppelProcedure&) { return loaded.bCharge(stream); }},
    };
    for (const auto& [which, lend] : calls) {
        for (const auto& [what, operation] : operations) {
            const auto prepare = [&] {
                // Everything is built anew for an attempt, so that what one refusal left behind
                // cannot change the next. An `ASSERT` that fails here leaves only this lambda, not
                // the test.
                definition = factory->pclCreeDefinition();
                ASSERT_TRUE(definition->pclListeLignes()->bAjouteChemin(nullptr, u"sales.shop.", error));
                field = definition->pclListeLignes()->pclChamp(0);
                measure = definition->pclListeMesures()->pclNouvelleMesure();
                measure->pGetAgregation().SetGenre(EAgregation::Procedure);
                CAppelProcedure& call = *lend();
                call.SetNom(u"Join");
                call.piAjouteParametre()->vbSetTexte(u"sales.amount");
                stream = CFluxMemoire();
                // `what` is a plain pointer, so it is wrapped to compare characters and not
                // addresses. The record to read back is written here, as part of the preparation,
                // with two parameters, "sales.amount" and then `parameter`; the stream is rewound
                // so that the reading starts at its beginning.
                if (std::string_view(what) == "read it back") {
                    call.SetNom(u"Join the values that it is given");
                    call.piAjouteParametre()->vbSetTexte(parameter);
                    call.Sauve(stream);
                    stream.Rembobine();
                }
                // Reset for every operation, though only the reading fills it: for the other three
                // it stays without parameters, and the checks on it pass at once.
                loaded = CAppelProcedure();
                result = CValeurVM();
                error = CXError();
            };
            bool failed = false, escaped = false;
            const size_t refused = test::failEachAllocationInTurn(
                prepare,
                [&] {
                    // An exception is only noted here; the check reports it with a label that
                    // names the call, the operation and the attempt.
                    try {
                        failed = !operation(*lend());
                    } catch (...) {
                        escaped = true;
                    }
                },
                [&](size_t allowed) {
                    const std::string label = std::string(which) + " call, " + what + ' ' + std::to_string(allowed);
                    // Reading the flag also clears it, so that one attempt's exception is not
                    // counted against those that follow.
                    EXPECT_FALSE(std::exchange(escaped, false)) << label << ": an exception reached the host";
                    EXPECT_FALSE(std::exchange(answerMisleads, false)) << label << ": a parameter's text misanswered";
                    // Taken at each attempt, ahead of the early return for operations that
                    // succeeded, so that a code is not left for a later attempt to take as its
                    // own.
                    const uint32_t told = types.takeReportedCode();
                    const CAppelProcedure& call = *lend();
                    EXPECT_TRUE(linksReadTheirText(call)) << label;
                    EXPECT_TRUE(linksReadTheirText(loaded)) << label;
                    // A record read in part keeps the parameters that were read whole, and no other.
                    const std::u16string stored[] = {u"sales.amount", parameter};
                    // What was read must be a beginning of the stored list: nothing,
                    // "sales.amount" alone, or both in order. The second alone would fail at index
                    // 0. The loop is bounded by both sizes because `EXPECT_LE` does not stop the
                    // check when it fails.
                    const auto& kept = loaded.Parametres();
                    EXPECT_LE(kept.size(), std::size(stored)) << label;
                    for (size_t i = 0; i < std::min(kept.size(), std::size(stored)); ++i)
                        EXPECT_EQ(kept[i]->vsGetTexte(), stored[i]) << label << ", parameter " << i;
                    // A stored call is there whole, or not at all.
                    if (std::string_view(what) == "store it" && stream.nGetTaille() > 0) {
                        // The save left the stream at its end, hence the rewind. The copy is
                        // compared with the call that was saved, which is the same one, as nothing
                        // has been prepared since.
                        stream.Rembobine();
                        CAppelProcedure reread;
                        EXPECT_TRUE(reread.bCharge(stream)) << label;
                        EXPECT_EQ(shown(reread), shown(call)) << label;
                    }
                    if (!failed) return;
                    // Only resolving and calling are handed `error`; the other operations have no
                    // such argument, so their failure has to reach the type service. An `error`
                    // that is set must say that memory ran out, and no other reason is accepted.
                    if (error.eGetCode() != EErreur::Aucune) {
                        EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante) << label;
                    } else {
                        EXPECT_EQ(told, static_cast<uint32_t>(EErreur::MemoireInsuffisante))
                            << label << ": a failure that the host is not told of";
                    }
                });
            // A loop that refused nothing would have passed without testing anything.
            EXPECT_GT(refused, 0u) << which << " call, " << what;
        }
    }
}

/// The procedures of each field of its rows (key, selection, display) and of each measure (value, aggregation).
std::string proceduresOf(const IDefinitionTCD& definition) {
    std::string seen;
    const auto rows = definition.pclListeLignes();
    for (uint32_t i = 0; i < rows->nNbChamps(); ++i) {
        const auto field = rows->pclChamp(i);
        // The three pointers are followed without a test for null, so each field of the rows must
        // have all three procedures, a date's included.
        for (const CAppelProcedure* call :
             {field->pGetProcedureCle(), field->pGetProcedureSelection(), field->pGetProcedureAffichage()})
            seen += shown(*call) + ' ';
    }
    const auto measures = definition.pclListeMesures();
    for (uint32_t i = 0; i < measures->nNbMesures(); ++i) {
        const auto measure = measures->pclMesure(i);
        seen += shown(measure->pGetProcedureValeur()) + ' ' + shown(measure->pGetAgregation().GetProcedure()) + ' ';
    }
    return seen;
}

TEST(PivotProcedures, ADefinitionIsStoredOrReadWithItsProceduresWholeOrNotAtAll) {
    const Ref<IFabriqueElementsTCD> factory = Cree<CFabriqueElementsTCD>();
    CXError error;
    const auto made = [&] {
        const auto definition = factory->pclCreeDefinition();
        // A description's three procedures, a date grouping's display, a measure's value and aggregation.
        EXPECT_TRUE(definition->pclListeLignes()->bAjouteChemin(nullptr, u"sales.shop.", error));
        EXPECT_TRUE(definition->pclListeLignes()->bAjouteChemin(nullptr, u"sales.day:14..", error));
        const auto measure = definition->pclListeMesures()->pclNouvelleMesure();
        measure->pGetAgregation().SetGenre(EAgregation::Procedure);
        std::vector<CAppelProcedure*> calls = {&measure->pGetProcedureValeur(),
                                               &measure->pGetAgregation().GetProcedure()};
        const auto rows = definition->pclListeLignes();
        // The fields are counted by asking the rows, not assumed from the two paths added above,
        // so however many fields the paths make, all have their procedures named.
        for (uint32_t i = 0; i < rows->nNbChamps(); ++i) {
            const auto field = rows->pclChamp(i);
            calls.insert(calls.end(),
                         {field->pGetProcedureCle(), field->pGetProcedureSelection(), field->pGetProcedureAffichage()});
        }
        for (size_t i = 0; i < calls.size(); ++i) {
            // The number of plus signs makes each name unlike the others, one for the first call
            // and three for the third, so procedures that were exchanged or lost in storage show
            // up in `proceduresOf`.
            calls[i]->SetNom(u"the procedure that is called " + std::u16string(i + 1, u'+'));
            calls[i]->piAjouteParametre()->vbSetTexte(u"sales.amount\tclients.id.the town in which they live");
        }
        return definition;
    };
    const auto source = made();
    // This text and the bytes below are taken before any allocation is refused, and are what each
    // attempt is measured against.
    const std::string procedures = proceduresOf(*source);
    CXBuffer stored;
    source->bEnregistre(stored, error);
    ASSERT_FALSE(stored.empty());

    Ref<IDefinitionTCD> target;
    CXBuffer bytes;
    bool read = false;
    const std::pair<const char*, std::function<void()>> operations[] = {
        // A save that ran out of memory has no bytes; one that has them reads back what was stored.
        {"store", [&] { source->bEnregistre(bytes, error); }},
        {"read", [&] { read = target->bCharge(stored); }},
    };
    for (const auto& [what, operation] : operations) {
        const size_t refused = test::failOneAllocationInTurn(
            [&] {
                // With all three reset, the part of the check that belongs to the other operation
                // stays idle: storing leaves `read` false, and reading leaves `bytes` empty.
                target = factory->pclCreeDefinition();
                bytes = CXBuffer();
                read = false;
            },
            operation,
            [&](size_t allowed) {
                const std::string label = std::string(what) + ' ' + std::to_string(allowed);
                if (!bytes.empty()) {
                    const auto reread = factory->pclCreeDefinition();
                    EXPECT_TRUE(reread->bCharge(bytes)) << label;
                    EXPECT_EQ(proceduresOf(*reread), procedures) << label;
                }
                // A read that answers false is left unchecked: what the target then holds is not
                // promised here.
                if (read) {
                    EXPECT_EQ(proceduresOf(*target), procedures) << label;
                }
            });
        EXPECT_GT(refused, 0u) << what;
    }
}

TEST(PivotProcedures, ADisplayTextThatMemoryFailedIsMadeOnceMemoryIsBack) {
    host::Procedures procedures;
    procedures.define(u"Join", join);
    const Ref<IFabriqueElementsTCD> factory = Cree<CFabriqueElementsTCD>();
    const CValeurVM shop = CValeurVM::Texte(u"a shop with a long name");
    CXError error;
    Ref<IChampTCD> field;
    std::u16string text;
    // A text that could not be made is made at the next asking, not kept empty.
    const size_t refused = test::failOneAllocationInTurn(
        [&] {
            const auto rows = factory->pclCreeDefinition()->pclListeLignes();
            ASSERT_TRUE(rows->bAjouteChemin(nullptr, u"sales.shop.", error));
            // The field is a new one at each attempt: a text that it had kept from an earlier one
            // could be answered without being made again.
            field = rows->pclChamp(0);
            CAppelProcedure& display = *field->pGetProcedureAffichage();
            display.SetNom(u"Join");
            // Resolved during the preparation, so that the refusals fall on the making of the text
            // and not on the search for the procedure.
            ASSERT_TRUE(display.bResout(procedures, nullptr, error));
        },
        [&] { text = field->FormateValeur(shop, nullptr); },
        [&](size_t allowed) {
            // The same field is asked again for the same value, so a failed text that it had kept
            // would be seen here. The procedure gets the shop as its one argument, hence the
            // single ";" at the end.
            EXPECT_EQ(sVersUTF8(field->FormateValeur(shop, nullptr)), "a shop with a long name;") << allowed;
        });
    EXPECT_GT(refused, 0u);
}

TEST(PivotProcedures, ANameThatTheHostsHeapRefusesLeavesTheCallAsItWas) {
    // Names live on the host's heap, which the loop of allocations above never refuses.
    struct FullHeap final : IAllocateurHote {
        // Blocks handed out before this heap was put in place may be freed while it stands, so
        // they go back to the allocator that they came from.
        void vLibere(void* block) override { host::services().allocator.vLibere(block); }
        // Neither this nor the reallocation below writes to the pointer it is given, so a block
        // being resized stays as it was, with its owner.
        int32_t vnAlloue(void**, uint32_t, uint32_t) override { return 101; }
        int32_t vnRealloue(void**, uint32_t, uint32_t) override { return 101; }
    } full;
    host::TypeService types;
    const CValeurTemporaire lent(ServicesHote().types, &types);
    const Ref<IFabriqueElementsTCD> factory = Cree<CFabriqueElementsTCD>();
    CXError error;
    const auto rows = factory->pclCreeDefinition()->pclListeLignes();
    ASSERT_TRUE(rows->bAjouteChemin(nullptr, u"sales.shop.", error));
    const auto field = rows->pclChamp(0);
    CAppelProcedure& key = *field->pGetProcedureCle();
    key.SetNom(u"Join");
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"rename a call", [&] { key.SetNom(u"Join the values that it is given"); }},
        // The parameter that comes before the name goes again.
        {"name the selection", [&] { field->InitProcedureSelection(u"Keep the sales of the shop"); }},
    };
    for (const auto& [what, operation] : operations) {
        bool escaped = false;
        {
            // The inner block ends the replacement before the expectations run, so the texts that
            // they read and build do not meet the full heap.
            const CValeurTemporaire heap(ServicesHote().allocateur, &full);
            try {
                operation();
            } catch (...) {
                escaped = true;
            }
        }
        EXPECT_FALSE(escaped) << what;
        EXPECT_EQ(types.takeReportedCode(), static_cast<uint32_t>(EErreur::MemoireInsuffisante)) << what;
        // Both procedures are checked after each operation, and the field is not rebuilt between
        // the two. A parameter left behind by the refused selection would show as "|" and its
        // text, where an empty text is expected.
        EXPECT_EQ(shown(key), "Join") << what;
        EXPECT_EQ(shown(*field->pGetProcedureSelection()), "") << what;
    }
}

}  // namespace
}  // namespace zo
