// tests/memory/shortage_test.cpp: when memory runs out in a factory or a collection, the host gets no exception.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <tuple>

#include "abi/business_rules.h"
#include "abi/document_factory.h"
#include "abi/painting/icons.h"
#include "abi/pivot/model.h"
#include "abi/planning/factories.h"
#include "abi/planning/model.h"
#include "abi/widgets/tokens.h"
#include "document/document_interface.h"
#include "document/editing/detached_content.h"
#include "document/objects/drawings/image_object.h"
#include "document/objects/formats/numbering_collection.h"
#include "graphics/images/image_holder.h"
#include "host/controls/planning_control.h"
#include "host/vm/array.h"
#include "host/vm/call.h"
#include "host/vm/client/component_loan.h"
#include "host/vm/client/ids.h"
#include "host/vm/client/library.h"
#include "host/vm/client/planning_ids.h"
#include "host/vm/machine.h"
#include "ooxml/package/package_interface.h"
#include "pivot/fields/date_grouping.h"
#include "planning/model/resource_model.h"
#include "platform/last_error.h"
#include "runtime/errors/error.h"
#include "runtime/errors/exception_error.h"
#include "runtime/streams/memory_stream.h"
#include "runtime/text/encoding.h"
#include "runtime/text/host_string.h"
#include "runtime/time/date_time.h"
#include "runtime/values/value.h"
#include "runtime/values/value_callbacks.h"
#include "tests/document/support/document_fixture.h"
#include "tests/memory/heap.h"
#include "widgets/maps/marker.h"

namespace zo::host {
namespace {

using Made = Ref<IObjetRefCompte>;

/// Lets `work` have ever more allocations, until it needs no more: it must fail until then, and then succeed.
void expectToFailUntilThereIsEnough(const char* what, const std::function<Made()>& work) {
    for (size_t allowed = 0;; ++allowed) {
        Made made;  // Released after the shortage: a destructor has no way to fail.
        bool felt;
        {
            const test::MemoryShortage shortage(allowed);
            made = work();
            felt = shortage.felt();
        }
        ASSERT_NE(bool(made), felt) << what << ", with " << allowed << " allocations";
        if (!made) continue;
        EXPECT_GT(allowed, 0u) << what;
        return;
    }
}

/// What an operation of a factory makes, if the factory itself could be had.
template <class Factory, class Product>
Made makes(Factory* handedOut, Product (Factory::*create)()) {
    const auto factory = Ref<Factory>::Adopte(handedOut);
    return factory ? (factory.get()->*create)() : nullptr;
}

TEST(Shortage, ReachesTheHostsHeap) {
    // Texts live there: a text that cannot be made is an exception, never an empty text.
    const auto refused = [](const auto& make) {
        try {
            make();
            return false;
        } catch (const std::bad_alloc&) {
            return true;
        }
    };
    // Each way of making a value's text into each type that keeps it there, wide or 8-bit.
    const std::pair<const char*, std::function<CValeurVM()>> values[] = {
        {"wide text", [] { return CValeurVM::Texte(u"a value's text"); }},
        {"8-bit text into a wide host text", [] { return CValeurVM::TexteA("a value's text", ETypeVM::Chaine); }},
        {"8-bit text into an 8-bit host text", [] { return CValeurVM::TexteA("a value's text", ETypeVM::ChaineA); }},
        {"wide text into an 8-bit host text", [] { return CValeurVM::Texte(u"a value's text", ETypeVM::ChaineA); }},
        {"bytes into a buffer", [] { return CValeurVM::Buffer(EnOctets(std::string_view("a value's bytes"))); }},
    };
    bool text, felt;
    std::array<bool, std::size(values)> made{};
    {
        const test::MemoryShortage shortage(0);
        text = refused([] { return CXString(u"a host text"); });
        felt = shortage.felt();
        for (size_t i = 0; i < made.size(); ++i) made[i] = refused(values[i].second);
    }
    EXPECT_TRUE(text);
    EXPECT_TRUE(felt);
    for (size_t i = 0; i < made.size(); ++i) EXPECT_TRUE(made[i]) << values[i].first;
}

/// A stored text that the host's heap refuses to hold is no record that reads as an empty text, nor a bad record, in
/// either form and for every text type.
TEST(Shortage, LeavesNoEmptyTextReadFromAStoredValue) {
    const std::u16string_view text = u"a stored text of some length";
    for (const ETypeVM type : {ETypeVM::Chaine, ETypeVM::Texte, ETypeVM::ChaineA, ETypeVM::TexteA}) {
        CFluxMemoire current;
        CValeurVM::Texte(text, type).EcritDansFlux(current);
        // The older form: the type word, the length, then the characters and their terminator.
        const bool wide = type == ETypeVM::Chaine || type == ETypeVM::Texte;
        CFluxMemoire older;
        older.Ecrit<uint16_t>(static_cast<uint16_t>(type));
        older.EcritEntier(static_cast<uint32_t>((text.size() + 1) * (wide ? sizeof(char16_t) : 1)));
        for (const char16_t c : std::u16string(text) + u'\0') {
            wide ? older.Ecrit<uint16_t>(c) : older.Ecrit<uint8_t>(static_cast<uint8_t>(c));
        }
        const std::pair<const char*, CFluxMemoire*> streams[] = {{"current", &current}, {"older", &older}};
        for (const auto& [what, stream] : streams) {
            SCOPED_TRACE(testing::Message() << what << " form, type " << static_cast<int>(type));
            CValeurVM read;
            std::optional<bool> answer;
            const size_t refused = test::failEachAllocationInTurn(
                [&] {
                    stream->Rembobine();
                    read = CValeurVM();
                    answer.reset();
                },
                [&] { answer = read.LitDepuisFlux(*stream); },
                [&](size_t allowed) {
                    // A shortage ends the read with an exception; an answer is the whole text.
                    if (answer) {
                        EXPECT_TRUE(*answer) << allowed << ": read as a bad record";
                        EXPECT_EQ(read.sEnChaine().Vue(), text) << allowed;
                    }
                });
            EXPECT_GT(refused, 0u);
        }
    }
}

/// A value's text that the host's heap refuses to hold is a shortage, never an empty text that stands for the value.
TEST(Shortage, LeavesNoEmptyTextForAValue) {
    const std::pair<CValeurVM, std::u16string_view> values[] = {
        {CValeurVM::Texte(u"a text of the library's heap", ETypeVM::Texte), u"a text of the library's heap"},
        {CValeurVM::TexteA("an 8-bit text", ETypeVM::ChaineA), u"an 8-bit text"},
        {CValeurVM::Entier(-2024), u"-2024"},
    };
    for (const auto& [value, text] : values) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(value.Type()));
        std::optional<CXString> answer;
        const size_t refused =
            test::failEachAllocationInTurn([&] { answer.reset(); }, [&] { answer = value.sEnChaine(); },
                                           [&](size_t allowed) {
                                               if (answer) {
                                                   EXPECT_EQ(answer->Vue(), text) << allowed;
                                               }
                                           });
        EXPECT_GT(refused, 0u);
    }
}

/// The same for the bytes of a value that the host converts.
TEST(Shortage, LeavesNoEmptyBytesForAValue) {
    const CValeurVM value = CValeurVM::Texte(u"bytes of a text", ETypeVM::Texte);
    std::optional<CXBuffer> answer;
    const size_t refused = test::failEachAllocationInTurn([&] { answer.reset(); }, [&] { answer = value.EnBuffer(); },
                                                          [&](size_t allowed) {
                                                              if (answer) {
                                                                  EXPECT_EQ(EnTexte(*answer), "bytes of a text")
                                                                      << allowed;
                                                              }
                                                          });
    EXPECT_GT(refused, 0u);
}

/// Runs each read with one allocation failing in turn, and those after it succeeding, so that what follows the failure
/// has the memory to say what it made of it: each read answers as with memory to spare, or throws.
void expectTheAnswerOrAShortage(std::span<const std::pair<const char*, std::function<std::string()>>> reads) {
    for (const auto& [what, read] : reads) {
        const std::string expected = read();
        size_t refused = 0;
        for (size_t allowed = 0;; ++allowed) {
            std::optional<std::string> answer;
            test::failOneAllocationLater(allowed);
            try {
                answer = read();
            } catch (const std::bad_alloc&) {
            }
            const bool felt = test::oneAllocationFailed();
            test::failAllocationsLater(0, 0);
            if (answer) {
                EXPECT_EQ(*answer, expected) << what << ", " << allowed;
            }
            if (!felt) break;
            ++refused;
        }
        EXPECT_GT(refused, 0u) << what;
    }
}

/// A number that the host cannot convert for want of memory is a shortage, never a 0 or a false that stands for the
/// value.
TEST(Shortage, LeavesNoZeroForAValuesNumber) {
    // Host texts, which copies share, and long enough that the host's conversion takes memory of its own.
    const CValeurVM wide = CValeurVM::Texte(u"00000000000000002024", ETypeVM::Chaine);
    const CValeurVM narrow = CValeurVM::TexteA("7.500000000000000000", ETypeVM::ChaineA);
    const CValeurVM date = CValeurVM::Texte(u"20240817103000000", ETypeVM::Chaine);
    const std::pair<const char*, std::function<std::string()>> reads[] = {
        {"an integer", [&] { return std::to_string(wide.nEnEntier()); }},
        {"an integer, by the language's rule", [&] { return std::to_string(nValeurVMEnEntier(wide)); }},
        {"a 64-bit integer", [&] { return std::to_string(wide.nEnEntier64()); }},
        {"a word", [&] { return std::to_string(wide.nEnNaturel()); }},
        {"a real", [&] { return std::to_string(narrow.dEnReel()); }},
        {"a truth value", [&] { return std::to_string(narrow.bEnBooleen()); }},
        {"a date",
         [&] {
             const auto moment = date.EnDateHeure();
             return moment ? sVersUTF8(moment->VersTexte()) : "none";
         }},
    };
    expectTheAnswerOrAShortage(reads);
}

/// Nor is it a key or a moment that the value does not stand for: a list that the document has, an integer on a
/// numeric time axis.
TEST(Shortage, LeavesNoValueTakenForAnotherKind) {
    const CValeurVM one = CValeurVM::Texte(u"00000000000000000001", ETypeVM::Chaine);
    const test::Document document("<p><pPr><numPr><numId val='1'/></numPr></pPr>{a}</p>", [](test::Docx& file) {
        file.with(ETypeElement::PartieNumbering,
                  test::fromShort("<abstractNum abstractNumId='0'><lvl ilvl='0'><numFmt val='decimal'/></lvl>"
                                  "</abstractNum><num numId='1'><abstractNumId val='0'/></num>"));
    });
    const auto lists = Cree<CCollectionNumerotations>(document.get());
    const auto model = Cree<CModelePlanningRessources>();
    model->SetEchelle(EEchelle::Secondes, STDateHeure::Maintenant(), 0);
    const std::pair<const char*, std::function<std::string()>> reads[] = {
        {"a list by its number",
         [&] {
             bool exists = false;
             const EStatutVM status = lists->veExiste(one, exists);
             return std::to_string(static_cast<uint32_t>(status)) + (exists ? " found" : " missing");
         }},
        {"a moment of the numeric axis",
         [&] {
             CXError error;
             STDateHeurePlanning moment;
             const bool read = model->bValeurVersDateHeure(one, moment, &error);
             return std::to_string(read) + ' ' + std::to_string(moment.millisecondes) + ' ' +
                    std::to_string(static_cast<int>(error.eGetCode()));
         }},
    };
    expectTheAnswerOrAShortage(reads);
}

/// A host whose conversions all answer `code`.
struct HostAnswering {
    const STRappelsValeurs installed = RappelsValeurs();
    explicit HostAnswering(int32_t code) {
        static int32_t answered;
        answered = code;
        RappelsValeurs().conversion = [](const STChargeValeur*, uint16_t, STChargeValeur*, uint16_t, uint32_t, void*) {
            return answered;
        };
    }
    ~HostAnswering() { RappelsValeurs() = installed; }
};

/// A picture that the host has no memory to turn into bytes is a shortage, which the language's frame makes the
/// call's error, never a success that leaves the drawing its old picture.
TEST(Shortage, GivesADrawingItsPictureOrThrows) {
    const Ref<CDescriptionObjetDessin> drawing = CDescriptionObjetDessin::pclCreeObjetDessinVide();
    ASSERT_TRUE(drawing);
    const auto picture = Cree<CDocElementImageVM>();
    picture->Attache(nullptr, drawing->Objet(), drawing);
    const auto image = Cree<CImage>();
    CXError error;
    {
        const HostAnswering host(resultat_valeur::kHorsLimites);
        EXPECT_THROW(picture->SetImage(image.get(), error), std::bad_alloc);
    }
    // A value that is no picture is refused by the host as such, and leaves the drawing as it was.
    const HostAnswering host(resultat_valeur::kMauvaisType);
    EXPECT_NO_THROW(picture->SetImage(image.get(), error));
}

/// Nor is it a date without digits, whose key would be another member's.
TEST(Shortage, LeavesNoDateWithoutItsKey) {
    const std::unique_ptr<CDescriptionChampTCD> day = CDescriptionChampTCD::pclCreeDescriptionChamp(u"sales.day.");
    const CRegroupementDateTCD year(*day, ENiveauDate::Annee);
    CValeurVM date = CValeurVM::Texte(u"20240817");
    {
        const HostAnswering host(resultat_valeur::kHorsLimites);
        EXPECT_THROW(year.CalculeCle(date), std::bad_alloc);
    }
    year.CalculeCle(date);
    EXPECT_EQ(date.VueTexteA(), "2024");
}

/// Nor is it a value that is no picture, which a marker would be told it expected.
TEST(Shortage, LeavesAMarkerNoPictureExpected) {
    const auto marker = Cree<CMarqueurCarte>();
    CXError error;
    {
        const HostAnswering host(resultat_valeur::kHorsLimites);
        EXPECT_THROW(marker->SetImage(CValeurVM::Entier(5), {nullptr, error}), std::bad_alloc);
    }
    EXPECT_EQ(error.eGetCode(), EErreur::Aucune);
    // A path in a wide text of the value's own, whose copy the heap refuses.
    const CValeurVM path = CValeurVM::Texte(u"pictures/a marker's picture.png", ETypeVM::Texte);
    test::failOneAllocationInTurn(
        [&] { error = CXError(); },
        [&] {
            marker->SetImage(path, {nullptr, error});
        },
        [&](size_t allowed) { EXPECT_EQ(error.eGetCode(), EErreur::Aucune) << allowed << " allocations"; });
    EXPECT_EQ(marker->vsGetCheminImage().Vue(), path.VueTexte());
    const HostAnswering host(resultat_valeur::kMauvaisType);
    marker->SetImage(CValeurVM::Entier(5), {nullptr, error});
    EXPECT_EQ(error.eGetCode(), EErreur::ImageAttendue);
}

// A start refused for want of a step after it is named in the error; a text of it that memory runs out for is a
// shortage, not a refusal that names no start.
TEST(Shortage, NamesTheStartOfAnAppointmentThatItRefuses) {
    const Library library;
    PlanningControl control(*library.proxy());
    const Value start = CValeurVM::DateHeure(STDateHeure::De(9999, 12, 31, 23, 30));
    const std::string named = sVersUTF8(start.scalar().sEnChaine().Vue());
    const auto add = [&] { return library.call(ids::scheduler::kAdd, {control.argument(), "E", start}); };
    const Value whole = add();
    ASSERT_EQ(whole.errorCode(), 700001u);
    ASSERT_NE(std::string(whole.error()->what()).find(named), std::string::npos) << whole.error()->what();
    std::optional<Value> answer;
    const size_t refused = test::failOneAllocationInTurn(
        [&] { answer.reset(); }, [&] { answer = add(); },
        [&](size_t allowed) {
            // Nothing when the host's side of the call ran out.
            if (!answer) return;
            ASSERT_FALSE(answer->ok()) << allowed;
            if (answer->errorCode() == static_cast<uint32_t>(EErreur::MemoireInsuffisante)) return;
            EXPECT_EQ(answer->errorCode(), 700001u) << allowed;
            EXPECT_NE(std::string(answer->error()->what()).find(named), std::string::npos)
                << allowed << ": " << answer->error()->what();
        });
    EXPECT_GT(refused, 0u);
    EXPECT_EQ(control.model().nGetNbRendezVous(), 0);
}

// A start given as text is converted to find the end one step later: memory that runs out there is a shortage, not
// a start without a step after it.
TEST(Shortage, GivesAnAppointmentWithoutAnEndItsStepOrAShortage) {
    const Library library;
    // Texts long enough that the host's conversion of them takes memory of its own.
    const Value date = CValeurVM::Texte(u"20240817103000000", ETypeVM::Chaine);
    const Value number = CValeurVM::Texte(u"00000000000000000041", ETypeVM::Chaine);
    const struct {
        const char* what;
        bool numeric;
        std::function<Value(PlanningControl&)> add;
        CValeurVM end;
    } cases[] = {
        {"a scheduler's date", false,
         [&](PlanningControl& control) {
             return library.call(ids::scheduler::kAdd, {control.argument(), "E", date});
         },
         CValeurVM::DateHeure(STDateHeure::De(2024, 8, 17, 11, 30))},
        {"a planning's date", false,
         [&](PlanningControl& control) {
             return library.call(ids::planning::kAdd, {control.argument(), "Ann", "E", date});
         },
         CValeurVM::DateHeure(STDateHeure::De(2024, 8, 17, 11, 30))},
        {"a planning's number", true,
         [&](PlanningControl& control) {
             return library.call(ids::planning::kAdd, {control.argument(), "Ann", "E", number});
         },
         CValeurVM::Entier(42)},
    };
    for (const auto& c : cases) {
        ResourceControl control(*library.proxy());
        if (c.numeric) control.resources().SetEchelle(EEchelle::Secondes, STDateHeure::Maintenant(), 0);
        std::optional<Value> answer;
        const size_t refused = test::failOneAllocationInTurn(
            [&] {
                answer.reset();
                control.model().SupprimeTousRendezVous();
            },
            [&] { answer = c.add(control); },
            [&](size_t allowed) {
                // Nothing when the host's side of the call ran out.
                if (!answer || answer->ok()) return;
                EXPECT_EQ(answer->errorCode(), static_cast<uint32_t>(EErreur::MemoireInsuffisante))
                    << c.what << ", " << allowed << ": " << answer->error()->what();
            });
        EXPECT_GT(refused, 0u) << c.what;
        ASSERT_EQ(control.model().nGetNbRendezVous(), 1) << c.what;
        CValeurVM end;
        control.model().DateHeureVersValeur(control.model().pclGetRendezVous(0)->fin, end);
        EXPECT_EQ(end.sEnChaine().Vue(), c.end.sEnChaine().Vue()) << c.what;
    }
}

// A host's array converts what it is given to the type of its items: memory that runs out there is a shortage, not an
// item of another type, while a number that no item can hold stays refused as one.
TEST(Shortage, IsNoItemOfAnotherTypeForAHostsArray) {
    CXError error;
    const STAppel call{&host::machine(), error};
    const auto array = Cree<host::Array>();
    const auto texts = Cree<host::Array>(std::vector{CValeurVM::Reel(1234567.890625)});
    const std::pair<const char*, std::function<bool()>> writes[] = {
        {"one item", [&] { return array->vbSetValeur(CValeurVM::Reel(1234567.890625), 0, call); }},
        {"a whole array", [&] { return array->vbAffecte(*texts, call); }},
    };
    for (const auto& [what, write] : writes) {
        bool written = false;
        const size_t refused = test::failOneAllocationInTurn(
            [&] {
                error.Reinitialise();
                written = false;
                array->vbPrepareValeurs(static_cast<uint16_t>(ETypeVM::Chaine), 1, call);
            },
            [&] { written = write(); },
            [&](size_t allowed) {
                EXPECT_TRUE(written || error.eGetCode() == EErreur::MemoireInsuffisante)
                    << what << ", " << allowed << ": " << sVersUTF8(error.sGetMessage());
            });
        EXPECT_GT(refused, 0u) << what;
        EXPECT_TRUE(written) << what;
        EXPECT_EQ(array->item(0, call).sEnChaine().Vue(), u"1234567.890625") << what;
    }
    for (const auto& [type, number] : {std::pair{ETypeVM::Entier32, 1e300}, {ETypeVM::Decimal, 1e30}}) {
        error.Reinitialise();
        array->vbPrepareValeurs(static_cast<uint16_t>(type), 1, call);
        EXPECT_FALSE(array->vbSetValeur(CValeurVM::Reel(number), 0, call)) << number;
        EXPECT_EQ(static_cast<uint32_t>(error.eGetCode()), static_cast<uint32_t>(host::Fault::WrongType)) << number;
    }
}

TEST(Shortage, MakesAFactoryAnswerNothing) {
    const Library library;
    const auto proxy = library.proxy();
    const std::pair<const char*, std::function<Made()>> cases[] = {
        {"pivot", [&] { return makes(proxy->piFabriqueTCD(), &IFabriqueElementsTCD::pclCreeDefinition); }},
        {"document", [&] { return makes(proxy->piFabriqueDocument(), &IFabriqueDocument::piCreeDocument); }},
        {"package", [&] { return makes(proxy->piFabriqueDocument(), &IFabriqueDocument::piCreePaquetDocx); }},
        {"planning", [&] { return makes(proxy->piFabriquePlanning(), &IFabriqueModelePlanning::piCreeModele); }},
        {"tokens", [&] { return makes(proxy->piFabriqueJetons(), &IFabriqueJetons::vpiCreeCollection); }},
        {"icons", [&] { return Made::Adopte(proxy->piIcones()); }},
        {"family", [&] { return Made::Adopte(proxy->piObjetFamille(machine())); }},
    };
    for (const auto& [what, work] : cases) expectToFailUntilThereIsEnough(what, work);
}

TEST(Shortage, LeavesACallThatFindsTheCallObjectBusyWithNone) {
    // The library's own call object is held, as by a call that is still running: the next one must make its own.
    const Library library;
    IComposantModule& shared = *machine().vpiGetComposantModule(kFamilleModele);
    std::atomic_flag busy;
    ASSERT_FALSE(busy.test_and_set());
    const size_t refused = test::failEachAllocationInTurn(
        [&] {
            const ComponentLoan loan(busy, shared, library.descriptor().fabrique);
            EXPECT_NE(&*loan, &shared);
            EXPECT_NE(loan->vpclGetErreur(), nullptr);
        },
        [&] { EXPECT_TRUE(busy.test()) << "the running call keeps the library's own"; });
    EXPECT_GT(refused, 0u);
    busy.clear();
    {
        const ComponentLoan loan(busy, shared, library.descriptor().fabrique);
        EXPECT_EQ(&*loan, &shared);
    }
    EXPECT_FALSE(busy.test());
}

TEST(Shortage, LeavesATokenOrItsCollectionAsItWasAndReachesTheHostAsNoException) {
    const Library library;
    const auto proxy = library.proxy();
    const auto factory = Ref<IFabriqueJetons>::Adopte(proxy->piFabriqueJetons());
    ASSERT_TRUE(factory);
    const Ref<IJeton> token = factory->vpiCreeJeton();
    ASSERT_TRUE(token);
    const CValeurVM value = CValeurVM::Texte(u"a value of some length", ETypeVM::Texte);
    const CValeurVM other = CValeurVM::Texte(u"another value of some length", ETypeVM::Texte);
    // What the host asks of a token. The answers are dropped: the test's own copies of them would take memory too.
    const Ref<ICollectionJetons> tokens = factory->vpiCreeCollection();
    ASSERT_TRUE(tokens);
    const std::pair<const char*, std::function<void()>> asks[] = {
        {"compare", [&] { token->vnCompareValeur(u"b value"); }},
        {"set the value", [&] { token->vSetValeur(other); }},
        {"show its value", [&] { token->vsGetTexte1(EModeTexteJeton::Affiche); }},
        {"show its second text", [&] { token->vsGetTexte2(EModeTexteJeton::Affiche); }},
        {"insert it into a collection", [&] { tokens->vnInsere(*token, 0); }},
    };
    for (const auto& [what, ask] : asks) {
        const size_t refused = test::failEachHostCallInTurn(
            [&] {
                token->vSetValeur(value);
                tokens->vVide();
            },
            ask,
            [&](size_t allowed, bool escaped) {
                EXPECT_FALSE(escaped) << what << ' ' << allowed << ": an exception reached the host";
                const std::u16string now(token->vGetValeur().VueTexte().value_or(u"?"));
                EXPECT_TRUE(now == u"a value of some length" || now == u"another value of some length")
                    << what << ' ' << allowed << ": a value half set";
                EXPECT_LE(tokens->vnGetNombre(), 1) << what << ' ' << allowed;
            });
        EXPECT_GT(refused, 0u) << what;
    }
}

template <class Interface>
Interface& as(const Value& collection) {
    return static_cast<Interface&>(*std::get<Ref<ICollectionBaseVM>>(collection.content()));
}

TEST(Shortage, IsTheErrorOfACollectionsOperation) {
    const Library library;
    const Value document = library.create(ETypeModele::Document);
    library.call(ids::function::kAppend, {document, "Some text"}).check();
    const Value paragraphs = document.get(ids::document::kParagraphs), styles = document.get(ids::document::kStyles);

    CXError error;
    expectToFailUntilThereIsEnough("a paragraph", [&] {
        return as<ICollectionVM>(paragraphs).vpiGetItem(0, {&machine(), error});
    });
    EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante);
    expectToFailUntilThereIsEnough("a walk over the styles", [&] {
        const Ref<IEnumerateurVM> walk = as<ICollectionCleVM>(styles).vpiGetEnumerateur();
        return walk && !walk->vbPremier() ? walk : nullptr;
    });
}

/// An enumerator has no error object: the host, which could take the null that it answers for no collection at all,
/// is told of the shortage.
TEST(Shortage, OfAnEnumeratorIsToldToTheHost) {
    const Library library;
    const Value document = library.create(ETypeModele::Document);
    const STDescripteurType& type = *library.types()[static_cast<size_t>(ETypeModele::Document)];
    for (const STEnumerateurType& enumerator : std::span(type.enumerateurs, type.nbEnumerateurs)) {
        bool made = false;
        machine().types.takeReportedCode();
        const size_t refused = test::failEachAllocationInTurn(
            [&] { made = bool(Ref<ICollectionBaseVM>::Adopte(enumerator.fonction(document.object()->pGetObjet()))); },
            [&] {
                const uint32_t told = machine().types.takeReportedCode();
                EXPECT_EQ(told, made ? 0u : static_cast<uint32_t>(EErreur::MemoireInsuffisante)) << enumerator.id;
            });
        EXPECT_GT(refused, 0u) << enumerator.id;
    }
}

TEST(Shortage, LeavesAnErrorAsItWasWhenTheHostChangesIt) {
    constexpr std::u16string_view kHeld = u"a message long enough to take a block of its own";
    // What the host gives: a text, or another error that holds it.
    using Change = bool (*)(CXError & error, CXError & other);
    const std::pair<const char*, Change> changes[] = {
        {"duplicate",
         [](CXError& e, CXError& o) { return e.vDupliqueChaine(e.Champs().message, o.sGetMessage().c_str()); }},
        {"assign",
         [](CXError& e, CXError& o) { return e.vAffecteChaine(e.Champs().message, o.sGetMessage().c_str()); }},
        {"append",
         [](CXError& e, CXError& o) { return e.vConcateneChaine(e.Champs().message, o.sGetMessage().c_str()); }},
        {"grow", [](CXError& e, CXError& o) { return e.vRealloueChaine(e.Champs().message, o.sGetMessage().size()); }},
        {"nest",
         [](CXError& e, CXError& o) {
             e.vAjouteErreurImbriquee(o);
             return !e.ErreursImbriquees().empty();
         }},
        {"copy",
         [](CXError& e, CXError& o) {
             e.vAffecte(o);
             return e.sGetMessage() == o.sGetMessage();
         }},
    };
    for (const auto& [what, change] : changes) {
        for (size_t allowed = 0;; ++allowed) {
            CXError error, other;
            error.Champs().message = kHeld;
            other.Champs().message = std::u16string(kHeld) + u", and longer still";
            bool done = false, felt = false, threw = false;
            {
                const test::MemoryShortage shortage(allowed);
                try {
                    done = change(error, other);
                } catch (...) {
                    threw = true;
                }
                felt = shortage.felt();
            }
            EXPECT_FALSE(threw) << what << ", with " << allowed << " allocations";
            if (!done) {
                EXPECT_EQ(error.sGetMessage(), kHeld) << what << ", with " << allowed << " allocations";
            }
            if (!felt) break;
        }
    }
}

// A raise over what lower layers left, a message added before or after, and a system error are whole or absent.
TEST(Shortage, LeavesAnErrorAsItWasWhenARaiseOrAMessageCannotBeAdded) {
    const auto state = [](const CXError& e) {
        return std::tuple(e.Champs().niveau, e.Champs().code, e.sGetMessage(), e.Champs().messages,
                          e.nGetErreurSysteme(), e.Champs().messageSysteme);
    };
    const std::pair<const char*, std::function<void(CXError&)>> raises[] = {
        {"a raise", [](CXError& e) { e.AjouteErreur(EErreur::DocumentInvalide, u"report.docx"); }},
        {"a message after", [](CXError& e) { e.AjouteMessageRessource(EMessage::FichierNonLu, u"report.docx"); }},
        {"a message before", [](CXError& e) { e.PrefixeMessageRessource(EMessage::FichierNonEcrit, u"report.docx"); }},
        {"a system error", [](CXError& e) { e.SetErreurSysteme(kErreurFichierIntrouvable); }},
    };
    for (const auto& [what, raise] : raises) {
        CXError before;
        before.SetErreur(EErreur::OperationImpossible);
        before.SetErreurSysteme(kErreurAccesRefuse);
        CXError whole = before;
        raise(whole);
        ASSERT_NE(state(whole), state(before)) << what;
        CXError error;
        const size_t refused =
            test::failEachAllocationInTurn([&] { error = before; }, [&] { raise(error); },
                                           [&](size_t allowed) {
                                               const auto now = state(error);
                                               EXPECT_TRUE(now == state(before) || now == state(whole))
                                                   << what << ", with " << allowed << " allocations";
                                           });
        EXPECT_GT(refused, 0u) << what;
    }
}

// A shortage that leaves no memory for its own message is not told with the message of the error before it.
TEST(Shortage, IsNotToldWithTheMessageOfAnEarlierError) {
    CXError own;
    own.SetErreur(EErreur::MemoireInsuffisante);
    CXError error;
    const size_t refused = test::failEachAllocationInTurn(
        [&] { error.SetErreur(EErreur::DocumentInvalide, u"report.docx"); },
        [&] {
            try {
                throw std::bad_alloc();
            } catch (...) {
                SignaleExceptionCourante(&error);
            }
        },
        [&](size_t allowed) {
            EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante) << allowed << " allocations";
            EXPECT_EQ(error.eGetNiveau(), ENiveauErreur::Erreur) << allowed << " allocations";
            EXPECT_TRUE(error.sGetMessage().empty() || error.sGetMessage() == own.sGetMessage())
                << allowed << " allocations: " << sVersUTF8(error.sGetMessage());
            EXPECT_TRUE(error.Champs().messages.empty() || error.Champs().messages == own.Champs().messages)
                << allowed << " allocations";
        });
    EXPECT_GT(refused, 0u);
}

TEST(Shortage, LeavesTheHistoryWhole) {
    using namespace ids::function;
    const Library library;
    const auto textOf = [&](const Value& document) { return library.call(kToText, {document}).utf8(); };
    const auto counts = [&](const Value& document) {
        return std::pair(library.call(kUndoCount, {document}).integer(),
                         library.call(kRedoCount, {document}).integer());
    };
    // Two steps, the second one undone.
    const auto documentWithHistory = [&] {
        const Value document = library.create(ETypeModele::Document);
        library.call(kAppend, {document, "one"}).check();
        library.call(kAppend, {document, "two"}).check();
        library.call(kUndo, {document}).check();
        return document;
    };
    const struct {
        const char* what;
        uint32_t function;
        std::vector<Value> extra;
        // An edit that runs out of memory undoes its own steps, and so leaves the history as it was.
        bool keepsTheHistory;
    } steps[] = {
        {"an edit", kAppend, {"three"}, true},
        {"an undo", kUndo, {}, false},
        {"a redo", kRedo, {}, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // What the step does when memory is plenty.
        Value document = documentWithHistory();
        const auto before = std::pair(textOf(document), counts(document));
        Value::List arguments{document};
        arguments.insert(arguments.end(), step.extra.begin(), step.extra.end());
        library.call(step.function, arguments).check();
        const auto after = std::pair(textOf(document), counts(document));
        ASSERT_NE(after, before);

        arguments[0] = document = documentWithHistory();
        test::failEachAllocationInTurn(
            [] {}, [&] { library.call(step.function, arguments); },
            [&](size_t allowed) {
                SCOPED_TRACE(allowed);
                const auto now = std::pair(textOf(document), counts(document));
                // Memory that runs out halfway may cost the history, but never leaves one
                // that no longer fits the text.
                EXPECT_TRUE(now == before || now == after || (!step.keepsTheHistory && now.second == std::pair(0, 0)))
                    << now.first << ", " << now.second.first << " and " << now.second.second << " steps";
                // A later edit is a step of its own, which undo takes back alone.
                const std::string kept = textOf(document);
                library.call(kAppend, {document, "four"}).check();
                library.call(kUndo, {document}).check();
                EXPECT_EQ(textOf(document), kept);
                arguments[0] = document = documentWithHistory();
            });
    }
}

}  // namespace
}  // namespace zo::host
