// tests/memory/host_values_test.cpp: the stand-in host's comparisons of values, its objects and its procedures, which
// the library calls as it would call C, answer a shortage as a code or as the module's error, never as an exception;
// and the library takes that code for a shortage, never for values that do not compare, which a sorted index would take
// for equal ones.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "abi/binding_records.h"
#include "abi/host_calculation.h"
#include "abi/model_types.h"
#include "diagram/model/diagram.h"
#include "diagram/model/lookup.h"
#include "host/vm/array.h"
#include "host/vm/call.h"
#include "host/vm/machine.h"
#include "host/vm/objects/procedures.h"
#include "host/vm/types.h"
#include "host/vm/values/value_objects.h"
#include "module/frame_object.h"
#include "module/object_array.h"
#include "module/object_creation.h"
#include "module/type_handles.h"
#include "planning/events/event.h"
#include "planning/model/factories.h"
#include "runtime/errors/error.h"
#include "runtime/host_services.h"
#include "runtime/scope_exit.h"
#include "runtime/values/value.h"
#include "tests/memory/heap.h"
#include "widgets/maps/lazy_members.h"
#include "widgets/maps/point_list.h"

// The host's entries, as the library finds them in the application.
extern "C" {
zo::FonctionComparaison nComparaisonEx;
zo::FonctionComparaison nSoupleEgalEx;
zo::FonctionComparaison nSuperieurEx;
}

namespace zo::test {
namespace {

using namespace resultat_valeur;

/// A date against a text, and two texts that compare without their blanks: each comparison makes texts of its own.
class HostComparisons : public testing::Test {
protected:
    HostComparisons() { EXPECT_EQ(date.nConvertit(ETypeVM::Date), kOk); }

    struct Case {
        FonctionComparaison* entry;
        const CValeurVM &a, &b;
    };

    CValeurVM date = CValeurVM::Texte(u"20241231");
    const CValeurVM text = CValeurVM::Texte(u"2024-12-31 and a long tail that no short string holds");
    const CValeurVM spaced = CValeurVM::Texte(u" An  accented text, Été, that loses its blanks "),
                    tight = CValeurVM::Texte(u"Anaccentedtext,Été,thatlosesitsblanks");
    const Case cases[3] = {
        {nComparaisonEx, date, text},
        {nSoupleEgalEx, spaced, tight},
        {nSuperieurEx, text, date},
    };
};

TEST_F(HostComparisons, AnswerAShortageAsACode) {
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        int32_t code = kOk, answer = 0, spared = 9;
        ASSERT_EQ(c.entry(&c.a.Charge(), c.a.nMotType(), &c.b.Charge(), c.b.nMotType(), &spared, 0, nullptr), kOk);
        const size_t refused = failEachHostCallInTurn(
            [&] { code = kOk, answer = 9; },
            [&] { code = c.entry(&c.a.Charge(), c.a.nMotType(), &c.b.Charge(), c.b.nMotType(), &answer, 0, nullptr); },
            [&](size_t allowed, bool escaped) {
                EXPECT_FALSE(escaped) << i << ' ' << allowed;
                if (escaped) return;
                if (code == kOk) {
                    EXPECT_EQ(answer, spared) << i << ' ' << allowed;
                } else {
                    EXPECT_EQ(code, kHorsLimites) << i << ' ' << allowed;
                }
            });
        EXPECT_GT(refused, 0u) << i;
    }
}

TEST_F(HostComparisons, ReachTheLibraryAsAShortage) {
    const std::function<int32_t(int32_t&)> comparisons[] = {
        [&](int32_t& order) { return CValeurVM::nCompare(date, text, order); },
        [&](int32_t& order) {
            bool equal = false;
            const int32_t code = CValeurVM::nSoupleEgal(spaced, tight, equal);
            order = equal;
            return code;
        },
        [&](int32_t& order) {
            bool greater = false;
            const int32_t code = CValeurVM::nSuperieur(text, date, greater);
            order = greater;
            return code;
        },
    };
    for (size_t i = 0; i < std::size(comparisons); ++i) {
        int32_t code = kMauvaisType, order = 9, spared = 9;
        ASSERT_EQ(comparisons[i](spared), kOk);
        bool thrown = false;
        const size_t refused = failEachAllocationInTurn([&] { code = kMauvaisType, order = 9, thrown = false; },
                                                        [&] {
                                                            try {
                                                                code = comparisons[i](order);
                                                            } catch (const std::bad_alloc&) {
                                                                thrown = true;
                                                            }
                                                        },
                                                        [&](size_t allowed) {
                                                            if (thrown) return;
                                                            EXPECT_EQ(code, kOk) << i << ' ' << allowed;
                                                            EXPECT_EQ(order, spared) << i << ' ' << allowed;
                                                        });
        EXPECT_GT(refused, 0u) << i;
    }
}

/// The objects that the host makes to be the payload of a decimal number and of a value of its own, and its side of a
/// language object: the host answers a shortage as no object, and the library throws it, never taking it for a value
/// that holds none.
TEST(HostObjects, AreMadeOrTheirShortageIsThrown) {
    IProxyConversion& proxy = host::conversionProxy();
    INumeriqueHote* number = nullptr;
    host::TypeService types;
    Ref<IObjetRefCompte> boxed;
    const Ref<CRendezVous> object = Cree<CRendezVous>();
    Ref<IObjetTypeVM> typeObject;
    const std::function<void()> makers[] = {
        [&] { number = proxy.vpiCreeNumerique(); },
        [&] { boxed = types.vpiCreeValeurHote(); },
        [&] { typeObject = types.vpiGetObjetType(*object); },
    };
    for (size_t i = 0; i < std::size(makers); ++i) {
        const size_t refused =
            failEachHostCallInTurn([&] { number = nullptr, boxed = nullptr, typeObject = nullptr; }, makers[i],
                                   [&](size_t allowed, bool escaped) { EXPECT_FALSE(escaped) << i << ' ' << allowed; });
        EXPECT_GT(refused, 0u) << i;
        if (number) proxy.vLibereNumerique(number);
        boxed = nullptr, typeObject = nullptr;
    }

    const CValeurTemporaire lent(ServicesHote().types, &types);
    for (const ETypeVM type : {ETypeVM::Numerique, ETypeVM::ValeurHote}) {
        CValeurVM value;
        const size_t refused = failEachAllocationInTurn([&] { value = CValeurVM(); }, [&] { value.SetType(type); },
                                                        [&](size_t allowed) {
                                                            if (value.Type() != type) return;
                                                            EXPECT_NE(value.Charge().Lit<void*>(), nullptr)
                                                                << static_cast<int>(type) << ' ' << allowed;
                                                        });
        EXPECT_GT(refused, 0u) << static_cast<int>(type);
    }
}

/// A copy of a key or of a host value shares the source's payload: it asks the heap and the host for nothing, so a
/// shortage cannot fail it, and it makes no object only to let it go.
TEST(HostObjects, ACopyOfAKeyOrOfAHostValueNeedsNoMemory) {
    host::TypeService types;
    const CValeurTemporaire lent(ServicesHote().types, &types);
    for (const ETypeVM type : {ETypeVM::Cle32, ETypeVM::ValeurHote}) {
        const CValeurVM source(type);
        ASSERT_NE(source.Charge().Lit<void*>(), nullptr);
        std::optional<CValeurVM> copy;
        const size_t refused =
            failEachAllocationInTurn([&] { copy.reset(); }, [&] { copy.emplace(source); },
                                     [&](size_t allowed) {
                                         ASSERT_TRUE(copy) << static_cast<int>(type) << ' ' << allowed;
                                         EXPECT_EQ(copy->Type(), type);
                                         EXPECT_EQ(copy->Charge().Lit<void*>(), source.Charge().Lit<void*>());
                                     });
        EXPECT_EQ(refused, 0u) << static_cast<int>(type);
    }
    // A key handed over without its block is refused by the copy, which holds the initial key.
    const CValeurVM bare = CValeurVM::Adopte(ETypeVM::Cle32, {});
    const CValeurVM copy(bare);
    EXPECT_EQ(copy.Octets().size(), 32u);
}

/// A language object asks the host for its side when it first names its type or raises an error through it: a
/// shortage there throws nothing at the caller, and the error still reaches the host.
TEST(HostObjects, TheirTypesShortageThrowsNothingAndLosesNoError) {
    host::TypeService types;
    const CValeurTemporaire lent(ServicesHote().types, &types);
    CXError error;
    error.SetErreur(EErreur::OperationImpossible);
    Ref<CRendezVous> object;
    const std::function<void()> calls[] = {
        [&] { EXPECT_NE(object->vpszNomType(), nullptr); },
        [&] { object->vLeveErreur(nullptr, error); },
    };
    for (size_t i = 0; i < std::size(calls); ++i) {
        const size_t refused = failEachHostCallInTurn(
            [&] { object = Cree<CRendezVous>(), types.takeReportedCode(); }, calls[i],
            [&](size_t allowed, bool escaped) {
                EXPECT_FALSE(escaped) << i << ' ' << allowed;
                const bool raisedThroughIt = object->vpiGetObjetType() != nullptr;
                const uint32_t reported = types.takeReportedCode();
                if (i == 1 && !raisedThroughIt) {
                    EXPECT_EQ(reported, static_cast<uint32_t>(EErreur::OperationImpossible)) << allowed;
                }
            });
        EXPECT_GT(refused, 0u) << i;
    }
}

/// Raised through its side within a call of the host, an error becomes that call's: a shortage of memory for its texts
/// throws nothing into the library, and the call fails all the same, with the error's code.
TEST(HostObjects, AnErrorRaisedThroughTheirSideFailsTheCallWhenMemoryRunsOut) {
    host::TypeService types;
    const CValeurTemporaire lent(ServicesHote().types, &types);
    CXError error;
    error.SetErreur(EErreur::OperationImpossible);
    error.AjouteTrace(u"a trace line long enough to need memory of its own");
    const Ref<CRendezVous> object = Cree<CRendezVous>();
    ASSERT_NE(object->vpszNomType(), nullptr);
    ASSERT_NE(object->vpiGetObjetType(), nullptr);
    std::optional<host::Call> call;
    const size_t refused =
        failEachHostCallInTurn([&] { call.reset(), call.emplace(); }, [&] { object->vLeveErreur(nullptr, error); },
                               [&](size_t allowed, bool escaped) {
                                   EXPECT_FALSE(escaped) << allowed;
                                   EXPECT_TRUE(call->error().bEnErreur()) << allowed;
                                   EXPECT_EQ(call->error().eGetCode(), EErreur::OperationImpossible) << allowed;
                               });
    EXPECT_GT(refused, 0u);
    // With memory to spare, it is copied whole.
    EXPECT_TRUE(call->error().sGetTexteDebug() == error.sGetTexteDebug());
}

/// The host's procedures, which the library finds, gives its arguments and runs: a shortage in any of them answers
/// false or nothing with the module's error, throws nothing into the library, and leaves no argument behind.
TEST(HostProcedures, AnswerAShortageAsTheModulesError) {
    const std::u16string name = u"Join the values that it is given";
    host::Procedures procedures;
    procedures.define(name, [](std::span<const CValeurVM> arguments) -> std::optional<CValeurVM> {
        std::u16string joined;
        for (const CValeurVM& argument : arguments) joined += argument.sEnChaine();
        return CValeurVM::Texte(joined);
    });
    const CValeurVM argument = CValeurVM::Texte(u"a text too long to be held without memory of its own");
    CXError error;
    Ref<IProcedureHote> found = procedures.vpiChercheProcedure(name.c_str(), error);
    ASSERT_NE(found, nullptr);
    auto& stack = static_cast<host::ArgumentStack&>(*found->vpiGetVMPourParam());
    CValeurVM result;
    const struct {
        const char* what;
        size_t pushed;  ///< What the call finds on the stack.
        std::function<bool()> call;
        size_t left;  ///< What it leaves there when it succeeds.
    } calls[] = {
        {"find", 0, [&] { return (found = procedures.vpiChercheProcedure(name.c_str(), error)) != nullptr; }, 0},
        {"push", 0, [&] { return stack.vbEmpile(argument, error); }, 1},
        {"push after another", 1, [&] { return stack.vbEmpile(argument, error); }, 2},
        {"run", 1, [&] { return found->vbExecute(1, result, error); }, 0},
    };
    for (const auto& c : calls) {
        bool answered = false;
        const size_t refused = failEachHostCallInTurn(
            [&] {
                error.Reinitialise(), result = CValeurVM();
                (void)stack.pop(stack.size());
                for (size_t i = 0; i < c.pushed; ++i) stack.push(argument);
            },
            [&] { answered = c.call(); },
            [&](size_t allowed, bool escaped) {
                EXPECT_FALSE(escaped) << c.what << ' ' << allowed;
                if (escaped) return;
                EXPECT_EQ(stack.size(), answered ? c.left : 0u) << c.what << ' ' << allowed;
                if (!answered) {
                    EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante) << c.what << ' ' << allowed;
                }
            });
        EXPECT_GT(refused, 0u) << c.what;
    }
}

/// What the library asks of the host's VM with an error at hand, or in the course of a call: a shortage answers false
/// or nothing with the module's error, or fails the call, and throws nothing into the library.
TEST(HostMachine, AnswersAShortageAsTheModulesError) {
    host::Machine& vm = host::machine();
    const std::u16string file = u"a file of the application with a long name";
    vm.application.files[file] = std::vector<uint8_t>(100, 'x');
    const CEnSortie forget([&] { vm.application.files.erase(file); });
    const char16_t* const text = u"a result too long to be held without memory of its own";
    std::optional<host::Call> call;
    CXError error;
    CXBuffer bytes;
    const auto own = [&]() -> const CXError& { return error; };
    const auto theCalls = [&]() -> const CXError& { return call->error(); };
    const struct {
        const char* what;
        std::function<bool()> ask;
        std::function<const CXError&()> told;  ///< Where a failure says why.
        EErreur refused;                       ///< The answer with memory to spare, when it is a refusal.
    } asks[] = {
        {"a result",
         [&] {
             vm.RenvoieValeur(*call->context(), &text, mot::kTexteUnicode);
             return !call->error().bEnErreur();
         },
         theCalls, EErreur::Aucune},
        {"a file", [&] { return vm.vbLitFichierBibliotheque({.nom = file.c_str(), .reponse = &bytes}, error); }, own,
         EErreur::Aucune},
        {"an unknown name", [&] { return vm.pclResoutTexte(file.c_str(), error) != nullptr; }, own,
         static_cast<EErreur>(host::Fault::UnknownName)},
        {"a foreign object", [&] { return vm.pclCreeObjetEtranger(kDescripteurCouleur, &error) != nullptr; }, own,
         EErreur::Aucune},
    };
    for (const auto& a : asks) {
        bool answered = false;
        const size_t refused = failEachHostCallInTurn(
            [&] { error.Reinitialise(), bytes = CXBuffer(), call.reset(), call.emplace(); },
            [&] { answered = a.ask(); },
            [&](size_t allowed, bool escaped) {
                EXPECT_FALSE(escaped) << a.what << ' ' << allowed;
                if (escaped) return;
                if (answered) {
                    // A call that did not fail has its result whole.
                    const auto* kept = std::get_if<CValeurVM>(&call->result());
                    if (&a == asks) {
                        EXPECT_TRUE(kept && kept->sEnChaine() == CXString(text)) << allowed;
                    }
                    return;
                }
                const EErreur code = a.told().eGetCode();
                EXPECT_TRUE(code == EErreur::MemoireInsuffisante || (code == a.refused && code != EErreur::Aucune))
                    << a.what << ' ' << allowed << ' ' << static_cast<uint32_t>(code);
            });
        EXPECT_GT(refused, 0u) << a.what;
    }
}

/// What the library asks of the host's VM with no error to fill: a shortage throws nothing into the library, and
/// answers nothing, an empty text or false; where the library would take that for an answer (a picture that is not
/// there, an object that its type does not make), the call that it serves fails as a shortage instead.
TEST(HostMachine, AnswersAShortageWithoutAnErrorAsNothingAndFailsTheCall) {
    host::Machine& vm = host::machine();
    const std::u16string file = u"a picture of the application with a long name";
    vm.application.files[file] = std::vector<uint8_t>(100, 'x');
    const CEnSortie forget([&] { vm.application.files.erase(file); });
    const host::Type* colour = vm.types.find(kDescripteurCouleur);
    ASSERT_NE(colour, nullptr);
    // An object, which the assignment duplicates.
    const Ref<IElementVM> colourObject = vm.pclCreeObjet(colour);
    const CValeurVM colourValue = CValeurVM::Objet(colourObject.get());
    CValeurVM number;
    number.SetType(ETypeVM::Numerique);
    CXError warning;
    warning.SetErreur(EErreur::OperationImpossible);
    std::optional<host::Call> call;
    CXError error;
    CXBuffer bytes;
    CValeurVM assigned;
    CXString name;
    STFonctionGlobale function{};
    const char16_t* functionName = nullptr;
    enum class Told { Nobody, TheCall, TheError };
    const struct {
        const char* what;
        std::function<bool()> ask;
        Told told;                    ///< Who hears of a shortage.
        std::function<bool()> whole;  ///< Whether what it answered is whole, read with memory to spare.
    } asks[] = {
        {"an array", [&] { return vm.pclCreeTableau(EGenreTableau::Objets) != nullptr; }, Told::Nobody},
        {"an object", [&] { return vm.pclCreeObjet(colour) != nullptr; }, Told::TheCall},
        {"a picture", [&] { return vm.vbLitImage({.nom = file.c_str(), .reponse = &bytes}); }, Told::TheCall,
         [&] { return bytes.size() == 100; }},
        {"a picture by name", [&] { return vm.vbLitImageNommee(file, bytes); }, Told::TheCall,
         [&] { return bytes.size() == 100; }},
        {"an assignment", [&] { return vm.AffecteValeur(assigned, colourValue, error); }, Told::TheError,
         [&] {
             const auto* copy = assigned.pObjet<IElementVM>();
             return copy && copy != colourValue.pObjet<IElementVM>();
         }},
        // A decimal number, whose payload the host makes anew.
        {"an assignment of a number", [&] { return vm.AffecteValeur(assigned, number, error); }, Told::TheError,
         [&] { return assigned.Type() == ETypeVM::Numerique; }},
        {"a type's name",
         [&] {
             vm.sGetNomType(static_cast<uint16_t>(ETypeVM::DateHeure), name);
             return !name.empty();
         },
         Told::Nobody, [&] { return name == CXString(u"date and time"); }},
        {"a warning",
         [&] {
             vm.vSignaleAvertissement(warning);
             return true;
         },
         Told::Nobody,
         [&] {
             // A warning that could not be kept is lost, and the call goes on.
             const std::vector<uint32_t> given = vm.takeWarnings();
             return given.empty() || given == std::vector{static_cast<uint32_t>(EErreur::OperationImpossible)};
         }},
        {"a function's name", [&] { return (functionName = vm.vpszNomFonction(function, 0)) != nullptr; }, Told::Nobody,
         [&] { return CXString(functionName) == CXString(sDepuisUTF8("Function" + std::to_string(function.id))); }},
    };
    for (const auto& a : asks) {
        bool answered = false;
        const size_t refused = failEachHostCallInTurn(
            [&] {
                error.Reinitialise(), bytes = CXBuffer(), assigned = CValeurVM(), name = CXString(u"before");
                (void)vm.takeWarnings();
                // A function that has not been named yet.
                function.id += 1000;
                call.reset(), call.emplace();
            },
            [&] { answered = a.ask(); },
            [&](size_t allowed, bool escaped) {
                EXPECT_FALSE(escaped) << a.what << ' ' << allowed;
                if (escaped) return;
                if (answered) {
                    EXPECT_TRUE(!a.whole || a.whole()) << a.what << ' ' << allowed;
                    return;
                }
                if (a.told == Told::TheCall) {
                    EXPECT_EQ(call->error().eGetCode(), EErreur::MemoireInsuffisante) << a.what << ' ' << allowed;
                } else if (a.told == Told::TheError) {
                    EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante) << a.what << ' ' << allowed;
                }
            });
        EXPECT_GT(refused, 0u) << a.what;
    }
}

/// The library fills the VM's arrays as it would call C: a shortage throws nothing into it, leaves the array as it
/// was, and is the module's error, or the failure of the call that it serves when there is no error to fill.
TEST(HostArrays, AnswerAShortageAsTheModulesErrorAndKeepTheirItems) {
    host::Machine& vm = host::machine();
    const host::Type* colour = vm.types.find(kDescripteurCouleur);
    ASSERT_NE(colour, nullptr);
    const auto texts = static_cast<uint16_t>(ETypeVM::Chaine);
    const CValeurVM text = CValeurVM::Texte(u"an item too long to be held without memory of its own");
    // A number, which a text array holds as a text that it makes.
    const CValeurVM number = CValeurVM::Entier(-1234567890);
    std::optional<host::Call> call;
    Ref<host::Array> array;
    const auto source = Cree<host::Array>(std::vector<CValeurVM>(4, text));
    const auto colours = Cree<host::Array>();
    const auto seen = [&] {
        std::string items = std::to_string(array->vnGetNombre());
        for (uint32_t i = 0; i < array->vnGetNombre(); ++i) {
            const CValeurVM& item = array->item(i, call->frame());
            items += "|" + (item.Type() == ETypeVM::Objet ? std::string("object") : sVersUTF8(item.sEnChaine()));
        }
        return items;
    };
    const struct {
        const char* what;
        bool typed;  ///< Whether the array holds colours, made as they are first read.
        std::function<bool(const STAppel&)> change;
    } changes[] = {
        {"values", false, [&](const STAppel& c) { return array->vbPrepareValeurs(texts, 20, c); }},
        {"a value", false, [&](const STAppel& c) { return array->vbSetValeur(number, 1, c); }},
        {"objects", false, [&](const STAppel& c) { return array->vbPrepareObjets(colour, 20, c); }},
        {"values in place of colours", true, [&](const STAppel& c) { return array->vbPrepareValeurs(texts, 20, c); }},
        {"an object that is first read", true, [&](const STAppel& c) { return array->vpiGetObjet(1, c) != nullptr; }},
        {"a place for more", false,
         [&](const STAppel&) {
             array->vRedimensionne(40);
             return array->vnGetNombre() == 40;
         }},
        {"copies", false, [&](const STAppel& c) { return array->vbAffecte(*source, c); }},
        {"copies of colours", true, [&](const STAppel& c) { return array->vbAffecte(*colours, c); }},
    };
    for (const auto& c : changes) {
        bool changed = false;
        std::string before;
        const size_t refused = failEachHostCallInTurn(
            [&] {
                call.reset(), call.emplace();
                array = Cree<host::Array>();
                if (c.typed) {
                    ASSERT_TRUE(array->vbPrepareObjets(colour, 2, call->frame()));
                    ASSERT_TRUE(colours->vbPrepareObjets(colour, 3, call->frame()));
                } else {
                    ASSERT_TRUE(array->vbPrepareValeurs(texts, 2, call->frame()));
                    ASSERT_TRUE(array->vbSetValeur(text, 0, call->frame()));
                }
                before = c.typed ? "" : seen();
            },
            [&] { changed = c.change(call->frame()); },
            [&](size_t allowed, bool escaped) {
                EXPECT_FALSE(escaped) << c.what << ' ' << allowed;
                if (escaped || changed) return;
                EXPECT_EQ(call->error().eGetCode(), EErreur::MemoireInsuffisante) << c.what << ' ' << allowed;
                if (!c.typed) {
                    EXPECT_EQ(seen(), before) << c.what << ' ' << allowed;
                } else {
                    // Still two colours, and of their type: one of another type is refused.
                    EXPECT_EQ(array->vnGetNombre(), 2u) << c.what << ' ' << allowed;
                    EXPECT_TRUE(array->vbImposeType(colour, call->frame())) << c.what << ' ' << allowed;
                }
            });
        EXPECT_GT(refused, 0u) << c.what;
    }
}

/// An array that the VM cannot make or grow for the library is a shortage, which fails the call, and never an array
/// that is not there or an index outside it: a search answered nothing, a point taken for added.
TEST(HostArrays, ThatTheVmCannotMakeOrGrowAreAShortageToTheLibrary) {
    host::Machine& vm = host::machine();
    ASSERT_TRUE(bChercheTypesEtrangers(vm.types, nullptr));
    host::TypeService types;
    const host::Type& type = types.define(
        u"Appointment", {[](const host::Type&, const STAppel&) -> Ref<IElementVM> { return Cree<CRendezVous>(); }});
    const ITypeVM* lent = piTypeModele(ETypeModele::RendezVous);
    GardeTypeModele(ETypeModele::RendezVous, &type);
    const CEnSortie restore([&] { GardeTypeModele(ETypeModele::RendezVous, lent); });
    const auto diagram = Cree<CDiagramme>();
    const std::vector<Ref<CRendezVous>> appointments{Cree<CRendezVous>()};
    Ref<CPolyligneCarte> line;
    std::optional<host::Call> call;
    CXError error;
    const struct {
        const char* what;
        std::function<bool(const STAppel&)> make;
        uint32_t points = 0;  ///< The line's before.
    } makes[] = {
        {"a search", [&](const STAppel& c) { return pclRechercheElements(*diagram, u"", 0, c) != nullptr; }},
        {"objects",
         [&](const STAppel& c) {
             return piCreeTableauObjets(c, ETypeModele::RendezVous, appointments, std::identity()) != nullptr;
         }},
        {"a first point",
         [&](const STAppel& c) {
             line->vAjoutePoint(c, 1, 2);
             return line->vnGetNombrePoints() == 1;
         }},
        {"a point that the array grows for",
         [&](const STAppel& c) {
             line->vAjoutePoint(c, 1, 2);
             return line->vnGetNombrePoints() == 3;
         },
         2},
    };
    for (const auto& m : makes) {
        bool made = false, thrown = false;
        const auto prepare = [&] {
            call.reset(), call.emplace(), line = Cree<CPolyligneCarte>(), thrown = false;
            for (uint32_t i = 0; i < m.points; ++i) line->vAjoutePoint(call->frame(), 1, 2);
            error.Reinitialise();
        };
        const auto run = [&] {
            try {
                made = m.make({&vm, error});
            } catch (const std::bad_alloc&) {
                thrown = true;
            }
        };
        const auto check = [&](size_t allowed) {
            if (thrown || made) return;
            // The library's own error, which need not be that of the host's call.
            EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante) << m.what << ' ' << allowed;
        };
        // Each refused alone too, as when a large one is refused and the next succeed: the message of a refusal that
        // follows would hide it.
        const size_t refused =
            failEachAllocationInTurn(prepare, run, check) + failOneAllocationInTurn(prepare, run, check);
        EXPECT_GT(refused, 0u) << m.what;
    }
}

/// An object that the VM cannot make for the library is a shortage, never an object that is not there: a frame without
/// its lines, a position or a colour that reads as none.
TEST(HostObjects, ThatTheVmCannotMakeAreAShortageToTheLibrary) {
    host::Machine& vm = host::machine();
    ASSERT_TRUE(bChercheTypesEtrangers(vm.types, nullptr));
    const std::pair<const char*, std::function<bool()>> makes[] = {
        {"a frame's lines and corners",
         [&] {
             const auto frame = Cree<CCadreVM>(&vm);
             for (const ECoteCadre side : {ECoteCadre::Haut, ECoteCadre::Gauche, ECoteCadre::Bas, ECoteCadre::Droite})
                 if (!frame->vpiGetTrait(side)) return false;
             for (size_t corner = 0; corner < 4; ++corner)
                 if (!frame->vpiGetCoin(corner)) return false;
             return true;
         }},
        {"a position made when it is first read", [&] { return CPositionDifferee().piGetObjet(&vm) != nullptr; }},
        {"a colour", [&] { return piCreeObjetLangage(&vm, kDescripteurCouleur) != nullptr; }},
    };
    for (const auto& [what, make] : makes) {
        bool made = false, thrown = false;
        const auto prepare = [&] { made = thrown = false; };
        const auto run = [&] {
            try {
                made = make();
            } catch (const std::bad_alloc&) {
                thrown = true;
            }
        };
        const auto check = [&](size_t allowed) { EXPECT_TRUE(made || thrown) << what << ' ' << allowed; };
        const size_t refused =
            failEachAllocationInTurn(prepare, run, check) + failOneAllocationInTurn(prepare, run, check);
        EXPECT_GT(refused, 0u) << what;
    }
}

/// An object that the VM cannot make for a descriptor that it knows is a shortage in the library's error, never a type
/// that it does not know.
TEST(HostObjects, ThatTheVmCannotMakeForADescriptorAreAShortageNotAnUnknownType) {
    host::Machine& vm = host::machine();
    std::optional<host::Call> call;
    CXError error;
    Ref<IElementVM> object;
    bool thrown = false;
    const auto prepare = [&] { error.Reinitialise(), object = nullptr, thrown = false, call.reset(), call.emplace(); };
    const auto run = [&] {
        try {
            object = vm.pclCreeObjetEtranger(kDescripteurCouleur, &error);
        } catch (...) {
            thrown = true;
        }
    };
    const auto check = [&](size_t allowed) {
        EXPECT_FALSE(thrown) << allowed;
        if (!object) {
            EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante) << allowed;
        }
    };
    // Each refused alone too: the error's own text, refused after it, would hide the cause.
    const size_t refused = failEachAllocationInTurn(prepare, run, check) + failOneAllocationInTurn(prepare, run, check);
    EXPECT_GT(refused, 0u);
    prepare();
    EXPECT_EQ(vm.pclCreeObjetEtranger(u"no such type", &error), nullptr);
    EXPECT_TRUE(error.bEnErreur());
    EXPECT_NE(error.eGetCode(), EErreur::MemoireInsuffisante) << "a type that it does not know";
}

/// The host asks the planning's factory for an object of the language, which the factory has the VM make: a shortage
/// there is nothing, and throws nothing back at the host.
TEST(HostObjects, ThatAFactoryHasTheVmMakeAreNothingWhenMemoryRunsOut) {
    host::TypeService types;
    types.define(kDescripteurRendezVous,
                 {[](const host::Type&, const STAppel&) -> Ref<IElementVM> { return Cree<CRendezVous>(); }});
    const CValeurTemporaire lent(ServicesHote().types, &types);
    const auto factory = Cree<CFabriqueModelePlanning>();
    Ref<IElementVM> object;
    Ref<IEvenement> model;
    const size_t refused =
        failEachHostCallInTurn([&] { object = nullptr, model = nullptr; },
                               [&] { object = factory->piCreeObjetRendezVous(&host::machine(), &model, nullptr); },
                               [&](size_t allowed, bool escaped) {
                                   EXPECT_FALSE(escaped) << allowed;
                                   EXPECT_EQ(object != nullptr, model != nullptr) << allowed;
                               });
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace zo::test
