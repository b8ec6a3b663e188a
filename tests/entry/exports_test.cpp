// tests/entry/exports_test.cpp: the entry points of the real library, called one by one as a host would.
#include <dlfcn.h>
#include <gmock/gmock.h>

#include "abi/painting/border_frame.h"
#include "host/services/services.h"
#include "host/vm/client/ids.h"
#include "host/vm/client/library.h"
#include "host/vm/machine.h"
#include "platform/exports.h"
#include "runtime/errors/error.h"
#include "runtime/errors/messages.h"
#include "runtime/scope_exit.h"
#include "tests/support/forwarding_locale.h"

namespace zo::host {
namespace {

using enum EMessageExecution;
using testing::ElementsAre;

// RTLD_NOW binds every symbol at once, so a missing one fails here rather than at a later call. No
// handle is closed: a library stays loaded, with its state, from one test to the next.
void* load(const char* name) {
    return dlopen(Library::beside(name).c_str(), RTLD_NOW);
}

// A null name gives the handle of the running program itself, through which `answer` reaches the
// `Execution` that the test program exports.
void* thisProgram() {
    return dlopen(nullptr, RTLD_NOW);
}

// The lookup goes by name alone and nothing checks the signature, so `Function` has to be the
// exact type of the export. The result is dereferenced at once: `name` must be one that the
// library has.
template <class Function>
Function& entry(const char* name) {
    // Each `Function` type has a static of its own, but loading a library that is already loaded
    // gives the same handle, so all the entries share one library and one session.
    static void* const library = load("libzo270dir64.so");
    return *pTrouveExport<Function>(library, name);
}

// What `record` points to depends on the message: an STAttache for Attache, a locale service for
// ChangeLocale, nothing for Detache and ResoutTypes.
int64_t execute(EMessageExecution message, void* record = nullptr) {
    return entry<ExportExecution>("Execution")(message, record);
}

// The answer is a plain number for some codes and an address for others. The tests below give an
// index only for codes 4 and 27, whose texts are several.
int64_t info(uint32_t code, int32_t index = 0) {
    return entry<ExportInfoComposante>("InfoComposante")(EInfoComposante{code}, index);
}

// The argument is not always an address: command 2 takes a function and command 4 a number, both
// cast to a pointer.
int64_t command(uint64_t number, void* argument) {
    return entry<ExportCommandeComposante>("CommandeComposante")(ECommandeComposante{number}, argument);
}

// Asks through command 3 and checks that the length returned is also the one written in the
// request. The result is cut to that length, so a `#` in it would be a place counted but never
// written.
std::u16string message(EMessage id, uint32_t capacity = 200) {
    std::u16string buffer(capacity, u'#');
    STRequeteMessage request{.id = static_cast<uint32_t>(id), .tampon = buffer.data(), .capacite = capacity};
    const int64_t length = command(3, &request);
    EXPECT_EQ(length, request.longueur);
    return buffer.substr(0, length);
}

/// The stand-in behind a module of its own, which notes each question and can leave one unanswered.
class Attach : public testing::Test {
protected:
    // The members are initialised before this body runs, so the module is loaded when its exported
    // `script` pointer is set. The two static members outlive a fixture and are cleared for each
    // test.
    Attach() {
        asked.clear();
        unanswered = 0;
        *static_cast<ExecutionHote**>(pAdresseExport(record.moduleHote, "script")) = answer;
    }

    // Static, as the module holds a plain function pointer without an object. Each question is
    // noted before it is refused or passed on, so `asked` has the unanswered ones too.
    static intptr_t answer(EMessageExecution message, EServiceHote service) {
        asked.push_back(static_cast<uint32_t>(service));
        if (asked.back() == unanswered) return 0;
        return pTrouveExport<ExecutionHote>(thisProgram(), "Execution")(message, service);
    }

    static inline std::vector<uint32_t> asked;
    // Zero refuses nothing, since no service has that number.
    static inline uint32_t unanswered;
    STAttache record{.version = 16, .moduleHote = load("libscripted_host.so")};
};

TEST_F(Attach, AsksForTheServicesOnceForEachSession) {
    const size_t blocks = services().allocator.liveBlocks();
    EXPECT_EQ(execute(Attache, &record), 1);
    EXPECT_EQ(execute(Attache, &record), 1);
    // Seventeen questions for two attachments: the second joined the open session without asking.
    // Service 7 is among them because the record gives no `vm` yet.
    EXPECT_THAT(asked, ElementsAre(9, 10, 12, 13, 21, 2, 18, 15, 20, 14, 17, 7, 1, 5, 3, 4, 8));
    // Attachments are counted: after two, the first Detache leaves the session open and the second
    // ends it. One more is harmless and still answers 1.
    execute(Detache);
    EXPECT_EQ(execute(ResoutTypes), 1);
    execute(Detache);
    EXPECT_EQ(execute(ResoutTypes), 2) << "there is no session";
    EXPECT_EQ(execute(Detache), 1);

    record.vm = &services().components;
    // The record's `vm` counts from version 16 on: service 7 is then not asked for, which leaves
    // 16 questions. A record of version 15 has it ignored, and all 17 are asked.
    for (const auto& [version, questionsAboutVm] : {std::pair{16, 0}, {15, 1}}) {
        asked.clear();
        record.version = version;
        execute(Attache, &record);
        execute(Detache);
        EXPECT_EQ(asked.size(), 16u + questionsAboutVm);
        EXPECT_EQ(std::ranges::count(asked, 7), questionsAboutVm);
    }
    EXPECT_EQ(services().allocator.liveBlocks(), blocks);
}

// The mathematics library exports no `Execution`, so the attachment answers 0. It must leave no
// session behind, or the next one would join it and ask nothing instead of 17 questions.
TEST_F(Attach, IsTriedAgainAfterAHostWithoutExecution) {
    STAttache useless{.moduleHote = dlopen("libm.so.6", RTLD_NOW)};
    EXPECT_EQ(execute(Attache, &useless), 0);
    EXPECT_EQ(execute(Attache, &record), 1);
    EXPECT_EQ(asked.size(), 17u);
    execute(Detache);
}

TEST_F(Attach, EndsWithTheLastTermination) {
    for (int i = 0; i < 2; ++i) EXPECT_EQ(entry<ExportbExternalInitLibrary>("bExternalInitLibrary")(nullptr), 1);
    execute(Attache, &record);
    // Two initialisations need two terminations: the session outlives the first and ends with the
    // second, without any Detache.
    for (const int64_t expected : {1, 2}) {
        entry<ExportExternalTermLibrary>("ExternalTermLibrary")();
        EXPECT_EQ(execute(ResoutTypes), expected);
    }
}

TEST_F(Attach, ReportsAForeignTypeThatTheHostLacks) {
    execute(Attache, &record);
    const Type::Definition frame = machine().types.withdraw(kDescripteurCadre);
    EXPECT_EQ(execute(ResoutTypes), 2);
    // Put back before the session ends, as the machine is shared with the tests that follow.
    machine().types.define(kDescripteurCadre, frame);
    execute(Detache);
}

TEST_F(Attach, MessagesFollowTheHostsLanguageWordWhenItHasOne) {
    for (const bool hasWord : {true, false}) {
        // Refusing service 18 is what makes a host without the word. The library then stays with
        // French after the language changes to English in mid-session.
        unanswered = hasWord ? 0 : 18;
        const CValeurTemporaire french(machine().application.language, kLangueFrancais);
        execute(Attache, &record);
        EXPECT_EQ(message(EMessage::MasqueTrimestre), u"T1;T2;T3;T4");
        machine().application.language = kLangueAnglais;
        EXPECT_EQ(message(EMessage::MasqueTrimestre), hasWord ? u"Q1;Q2;Q3;Q4" : u"T1;T2;T3;T4");
        execute(Detache);
    }
}

TEST(Execution, HandsTheLibraryAnotherLocaleService) {
    const Library library;
    const Value doc = library.create(ETypeModele::Document);
    library.call(ids::function::kInsert, {doc, 0, "abc"}).check();
    // The document holds "abc" and the search is for "B", so the one match exists only if case is
    // ignored, which makes the library question its locale service.
    const auto findIgnoringCase = [&] {
        constexpr int32_t kAnyCase = 4;
        return library.call(ids::function::kFind, {doc, "B", kAnyCase}).size();
    };
    test::ForwardingLocale first, second;
    // Declared after the two services, so it runs before they are destroyed and the library is
    // never left with a dangling one.
    const CEnSortie restore([] { execute(ChangeLocale, &services().locale); });

    EXPECT_EQ(execute(ChangeLocale, &first), 1);
    EXPECT_EQ(findIgnoringCase(), 1u);
    EXPECT_GT(first.questions, 0);
    EXPECT_EQ(execute(ChangeLocale, &second), 1);
    const int askedOfFirst = first.questions;
    EXPECT_EQ(findIgnoringCase(), 1u);
    EXPECT_GT(second.questions, 0);
    EXPECT_EQ(first.questions, askedOfFirst) << "the service that was replaced is asked no more";

    EXPECT_EQ(execute(ChangeLocale, nullptr), 0);
    const int askedOfSecond = second.questions;
    EXPECT_EQ(findIgnoringCase(), 1u) << "a null record leaves the service as it was";
    EXPECT_GT(second.questions, askedOfSecond);
}

TEST(Commands, ServeMessages) {
    // Returning 0 means that the host has no such text, and the library falls back on its own, as
    // for MasqueSemestre.
    const RappelMessageHote callback = [](uint32_t id, char16_t* buffer, int32_t) -> int32_t {
        return EMessage{id} == EMessage::MasqueQuinzaine ? std::u16string_view(u"host").copy(buffer, 4) : 0;
    };
    EXPECT_EQ(command(2, reinterpret_cast<void*>(callback)), 1);
    EXPECT_EQ(message(EMessage::MasqueQuinzaine), u"host");
    EXPECT_EQ(message(EMessage::MasqueSemestre), u"S1;S2");
    // A text too long is cut with one place kept back: of the five characters of "S1;S2", a
    // capacity of 3 gives two.
    EXPECT_EQ(message(EMessage::MasqueSemestre, 3), u"S1");
    EXPECT_EQ(message(EMessage::MasqueSemestre, 0), u"");
    EXPECT_EQ(message(EMessage{1}), u"");
    // The callback belongs to the library, not to this test, and would otherwise answer in later
    // ones.
    command(2, nullptr);

    EXPECT_EQ(command(4, reinterpret_cast<void*>(1016)), 3);
    EXPECT_EQ(command(4, reinterpret_cast<void*>(1)), -1);
    // The message is named by the id's low sixteen bits, whatever the argument holds above them.
    EXPECT_EQ(command(4, reinterpret_cast<void*>((uintptr_t{1} << 32) + 1016)), 3);
    // The sum is 4588536, whose low sixteen bits are still 1016.
    EXPECT_EQ(command(4, reinterpret_cast<void*>((uintptr_t{0x46} << 16) + 1016)), 3);
    EXPECT_EQ(command(5, nullptr), 0);
}

TEST(Commands, HandTheCallersBufferToTheHostAndPassOnItsLength) {
    const RappelMessageHote callback = [](uint32_t, char16_t* buffer, int32_t capacity) -> int32_t {
        constexpr std::u16string_view text = u"from the host";
        // Copies at most `capacity` characters, here "from", but reports the whole length, 13.
        // Command 3 passes that on uncut, so a returned length can exceed the buffer.
        text.copy(buffer, static_cast<size_t>(capacity));
        return static_cast<int32_t>(text.size());
    };
    command(2, reinterpret_cast<void*>(callback));
    const CEnSortie forget([] { command(2, nullptr); });
    std::u16string buffer(4, u'#');
    STRequeteMessage request{.id = 1016, .tampon = buffer.data(), .capacite = 4};
    EXPECT_EQ(command(3, &request), 13);
    EXPECT_EQ(request.longueur, 13u);
    EXPECT_EQ(buffer, u"from");
}

TEST(Exports, AnswerTheirConstants) {
    EXPECT_EQ(entry<ExportCheckVersion>("CheckVersion")(), 27u);
    for (const auto& [number, answer] : {std::pair{4879u, 1}, {5684, 1}, {5864, 1}, {5238, 0}, {1, 0}})
        EXPECT_EQ(execute(EMessageExecution{number}), answer) << number;
    const std::pair<uint32_t, int64_t> fields[] = {{0, 18},     {1, 70},   {2, 15}, {3, 1},    {5, 0},  {6, 0},
                                                   {7, 0},      {8, 0},    {12, 0}, {14, 178}, {16, 1}, {18, 73},
                                                   {20, 64},    {22, 117}, {23, 0}, {24, 0},   {25, 0}, {26, 0},
                                                   {29, 19461}, {30, 0},   {31, 0}, {32, 2},   {34, 0}};
    for (const auto& [code, answer] : fields) EXPECT_EQ(info(code), answer) << code;
    const auto* const record = reinterpret_cast<const STDescripteurComposant*>(info(33));
    const std::pair<uint32_t, const void*> tables[] = {{13, record->constantes}, {15, record->variables},
                                                       {17, record->types},      {19, record->typesUtilises},
                                                       {21, record->fonctions},  {28, record->donnees}};
    for (const auto& [code, table] : tables) {
        EXPECT_NE(table, nullptr) << code;
        EXPECT_EQ(info(code), reinterpret_cast<intptr_t>(table)) << code;
    }
    EXPECT_EQ(info(4, 0), reinterpret_cast<intptr_t>(record->libelles[0]));
    EXPECT_EQ(info(27, 0), reinterpret_cast<intptr_t>(record->titres[0]));

    // Both lists have three texts, at 0 to 2; an index on either side of them answers 0 instead of
    // reading past the table.
    for (const uint32_t texts : {4, 27}) {
        EXPECT_NE(info(texts, 2), 0);
        for (const int32_t outside : {-1, 3, 1000}) EXPECT_EQ(info(texts, outside), 0);
    }
    const auto& descriptor = *reinterpret_cast<const STDescripteurComposant*>(info(33));
    EXPECT_EQ(descriptor.taille, 208u);
    EXPECT_EQ(std::u16string(descriptor.nom), u"ZO270DIR");
    // The last of the 178 constants that code 14 counts.
    EXPECT_EQ(descriptor.constantes[177].id, 297u);
    EXPECT_STREQ(descriptor.typesUtilises[50], "[:1:0034006F:Tableau (IQKTableau) de géoPosition");

    // Any values but null and zero would do: they only show that DeclareProxy clears all four.
    void *first = &first, *second = &first;
    uint16_t counts[2] = {1, 1};
    entry<ExportDeclareProxy>("DeclareProxy")(&first, &counts[0], &second, &counts[1]);
    EXPECT_TRUE(!first && !second && !counts[0] && !counts[1]);
    EXPECT_EQ(entry<ExportpQueryProxy>("pQueryProxy")(ECodeProxy{12}), nullptr);
    // The host makes call objects in two ways, and destroys each through the object itself.
    auto* const queried = static_cast<IComposantModule*>(entry<ExportpQueryProxy>("pQueryProxy")(ECodeProxy{60}));
    for (IComposantModule* const component : {queried, descriptor.fabrique()}) {
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(component->vnGetFamille(), 70u);
        EXPECT_FALSE(component->vpclGetErreur()->bEnErreur());
        // The object is gone after this call, so it comes last.
        EXPECT_EQ(component->vnDetruit(), 0u);
    }
}

TEST(Proxy, HandsOutTheSharedObjectOfTheDrawingComponent) {
    const Library library;
    EXPECT_TRUE(Ref<IObjetPartagePNT>::Adopte(library.proxy()->piObjetDessinPartage()));
}

TEST(Proxy, TakesTheTextVariableOfTheCallObject) {
    const Library library;
    IComposantModule& component = *machine().vpiGetComposantModule(kFamilleModele);
    EXPECT_EQ(component.vpGetVariable({.indice = 1}), nullptr);
    *static_cast<CXString*>(component.vpGetVariable({.indice = 0})) = u"left by the language";

    const auto proxy = library.proxy();
    // Resetting what the library hands out here must not disturb the proxy already held, which is
    // used below.
    library.proxy().reset();
    CXString text;
    // Taking the text empties the variable: the second call succeeds too, but finds nothing.
    for (const char16_t* expected : {u"left by the language", u""}) {
        EXPECT_TRUE(proxy->bPrendTexteModule(machine(), text));
        EXPECT_EQ(text, expected);
    }
    // Without a component in the machine there is no variable to take from, and the call answers
    // false.
    machine().setComponent(nullptr);
    EXPECT_FALSE(proxy->bPrendTexteModule(machine(), text));
}

}  // namespace
}  // namespace zo::host
