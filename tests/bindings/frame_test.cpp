// tests/bindings/frame_test.cpp: the binding frame and the VM's client, from end to end, over the probe library.
#include <gmock/gmock.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <thread>

#include "abi/geo_position.h"
#include "graphics/images/image_holder.h"
#include "host/services/services.h"
#include "host/vm/call.h"
#include "host/vm/client/listing.h"
#include "host/vm/control.h"
#include "runtime/time/date_time.h"

namespace zo::host {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Drives a probe library through the host's Library and Value classes, so that what a test sets,
// gets or calls by number crosses the binding between the two. The Frame fixture loads the library
// and makes a sample object for each test. A failure comes back as a Value with an error code,
// which errorCode() reads and a chain of calls passes on. After each test the fixture drops the
// sample and compares the allocator's live blocks with the count taken before loading, so each
// test on it is a leak check too.
constexpr uint32_t kWide = 306, kChild = 316, kPercent = 318, kItems = 322, kNumber = 372, kWidth = 751;
constexpr uint32_t kBytesAsItems = 46, kDescribe = 53, kKindOf = 72, kThrowing = 95;

struct Counted final : CObjetRefCompte<> {};

// Takes EErreur and Fault alike, since errorCode() answers either as a plain number.
uint32_t code(auto error) {
    return static_cast<uint32_t>(error);
}

std::vector<int32_t> numbers(const Value& collection) {
    std::vector<int32_t> all;
    for (const Value& item : collection.items()) all.push_back(item.get(kNumber).integer());
    return all;
}

class Frame : public testing::Test {
protected:
    void TearDown() override {
        // The sample belongs to the fixture and would still count as live blocks; the locals of
        // the test body are already gone by now.
        sample = {};
        EXPECT_EQ(services().allocator.liveBlocks(), blocksBefore);
    }

    Value item(int32_t number) const { return library.create(ETypeModele::Rappel, {number}); }

    // Must stay the first member: members are initialised in order, and the count has to precede
    // what the library and the sample allocate.
    const size_t blocksBefore = services().allocator.liveBlocks();
    const Library library{Library::beside("libprobe_library.so")};
    Value sample = library.create(ETypeModele::RendezVous);
};

TEST_F(Frame, PlainValuesComeBackAsTheyWent) {
    const struct {
        uint32_t id;
        Value value;
    } cases[] = {
        {301, true},
        {302, 1},
        {303, 0xFF000001u},
        {304, 2.5},
        {305, "plain"},
        {306, u"été"},
        {307, u"counted"},
        {308, u"lent"},
        {309, CValeurVM::DateHeure(STDateHeure::De(2024, 2, 29, 23, 59))},
        {310, int64_t{1} << 40},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(sample.set(c.id, c.value).ok()) << c.id;
        // Compared as text, so that one check serves all the types in the table.
        EXPECT_EQ(sample.get(c.id).text(), c.value.text()) << c.id;
    }
    sample.set(kPercent, 3).check();
    // Property 319 answers the percentage shifted up by 32 bits, so 3 reads as 12884901888: a
    // result cut to 32 bits would read as 0.
    EXPECT_EQ(sample.get(319).integer64(), int64_t{3} << 32);
    // Property 321 can be set but not read; what it stores shows through kWide.
    sample.set(321, "set only").check();
    EXPECT_EQ(sample.get(kWide).text(), u"set only");
}

TEST_F(Frame, ListsImagesAndFontsAreCopied) {
    sample.set(311, CTableauCXString{u"a", u"b"}).check();
    EXPECT_EQ(sample.get(311).at(1).text(), u"b");

    const auto image = Cree<CImage>();
    image->SetNom(u"logo.png");
    sample.set(312, CValeurVM::Objet(image.get(), ETypeVM::Image)).check();
    // The library made its own image, so the test's reference is again the only one, and the name
    // read next comes from the copy.
    EXPECT_FALSE(image->bEstPartage());
    EXPECT_EQ(sample.get(312).scalar().pObjet<CImage>()->sGetNom(), u"logo.png");

    STDescPolice font;
    font.taille = 11;
    sample.set(313, font).check();
    EXPECT_EQ(sample.get(313).font()->taille, 11);
}

TEST_F(Frame, ReferencesAreHandedOverAndGivenBack) {
    const auto procedure = Cree<Counted>();
    sample.set(314, CValeurVM::Objet(procedure.get(), ETypeVM::Procedure)).check();
    EXPECT_EQ(sample.get(314).scalar().pObjet<IObjetRefCompte>(), procedure.get());
    // An empty value makes the member let go of the procedure, which leaves the test as its only
    // holder.
    sample.set(314, {}).check();
    EXPECT_FALSE(procedure->bEstPartage());

    EXPECT_TRUE(sample.get(315).isNull());
    sample.set(315, Value::array({item(4)})).check();
    EXPECT_THAT(numbers(sample.get(315)), ElementsAre(4));
}

TEST_F(Frame, SubObjectsChangeInPlace) {
    // Taken before the set: reading 7 through it proves that the sub-object was written into and
    // not replaced by the item given.
    const Value child = sample.get(kChild);
    sample.set(kChild, item(7)).check();
    EXPECT_EQ(child.get(kNumber).integer(), 7);

    // Written through one reading of the property and read through another, so both must reach the
    // same object.
    sample.get(317).model<IGeoPosition>()->vSetLatitude(43.6);
    EXPECT_EQ(sample.get(317).model<IGeoPosition>()->vdGetLatitude(), 43.6);
}

TEST_F(Frame, AnObjectOfAnotherClassIsRefusedWhereANullIsTheModelsToJudge) {
    // As a VM that trusts its caller would hand them. The setter takes a pointer and makes a fresh item of a null;
    // the function takes a reference, which a null cannot be, and is then not called.
    constexpr uint32_t kAdopted = 300, kNumberOf = 47;
    constexpr MotType kItemWord = 0x10006F;
    const struct {
        const char* what;
        Value argument;
        uint32_t code;
        int32_t adopted, numbered;
    } cases[] = {
        {"an item", item(5), 0, 5, 5},
        {"null", static_cast<IElementVM*>(nullptr), 0, 0, 0},
        {"an object of another class", library.create(ETypeModele::DiagForme), 700001, 9, 0},
    };
    for (const auto& c : cases) {
        // Starting from 9 tells the outcomes apart: 5 is the item given, 0 a fresh item made for a
        // null, and 9 a refused set that left the old item in place.
        sample.set(kAdopted, item(9)).check();
        EXPECT_EQ(sample.setUnfit(kAdopted, c.argument).errorCode(), c.code) << c.what;
        EXPECT_EQ(sample.get(kAdopted).get(kNumber).integer(), c.adopted) << c.what;
        const Value numbered = library.callUnfit(kNumberOf, {kItemWord}, {c.argument});
        EXPECT_EQ(numbered.errorCode(), c.code) << c.what;
        // A function that was not called leaves 0 as its result, which despiteError() reads even
        // when there is an error.
        EXPECT_EQ(numbered.despiteError().integer(), c.numbered) << c.what;
    }
}

TEST_F(Frame, FailuresAreValues) {
    ControlArgument empty(u"EDT_Empty");
    // The rows are evaluated in order, and the call after a failed one depends on it: its 0 shows
    // that the error of the row before does not linger.
    const struct {
        const char* what;
        Value result;
        uint32_t code;
    } cases[] = {
        {"the setter's error object", sample.set(kPercent, 101), 700001},
        {"the object that a getter answers", sample.get(320), 700093},
        {"the call object", library.call(kDescribe, {empty}), 700009},
        {"no memory", library.call(kThrowing, {true}), code(EErreur::MemoireInsuffisante)},
        {"another exception", library.call(kThrowing, {false}), code(EErreur::OperationImpossible)},
        {"the call after a failed one", library.call(kKindOf), 0},
        {"down a chain", sample.get(320).set(kNumber, 1), 700093},
        {"in an argument", library.call(kKindOf, {sample.get(320)}), 700093},
        {"another type's member", sample.get(kNumber), code(Fault::UnknownMember)},
        {"no getter", sample.get(321), code(Fault::UnknownMember)},
        {"no setter", sample.set(319, 1), code(Fault::ReadOnly)},
        {"an object for a number", sample.set(kPercent, item(1)), code(Fault::WrongType)},
        {"an object of another type", library.call(kKindOf, {item(1)}), code(Fault::NoOverload)},
        {"an absent function", library.call(1), code(Fault::NoOverload)},
        {"an absent type", library.create(ETypeModele::Jeton), code(Fault::UnknownType)},
        {"a type without objects", library.create(ETypeModele::TcdEntetePosition), code(Fault::Refused)},
        {"a foreign method", library.create(ETypeModele::Document).call(423), code(Fault::UnknownMember)},
        {"no serial form", sample.save(), code(Fault::Refused)},
    };
    // A failed value passes its own code on: the 700093 of property 320 comes back both from a set
    // made on it and from a call that takes it as an argument.
    for (const auto& c : cases) EXPECT_EQ(c.result.errorCode(), c.code) << c.what;

    // object() throws on a failed value, whereas despiteError() hands over the object that came
    // with the error.
    EXPECT_THROW(sample.get(320).object(), Error);
    EXPECT_NE(sample.get(320).despiteError().object(), nullptr);
    const Value refused = library.call(kDescribe, {empty});
    EXPECT_THAT(refused.error()->what(), testing::AllOf(HasSubstr("Function53"), HasSubstr("EDT_Empty")));
    EXPECT_EQ(refused.despiteError().text(), u"");
}

TEST_F(Frame, CopyAndResetKeepTheObject) {
    const Value other = library.create(ETypeModele::RendezVous);
    sample.set(kWide, "kept").check();
    // Assigning an object to itself must keep its text, because the next line copies that text to
    // the other object before the reset empties this one.
    sample.assign(sample).check();
    other.assign(sample).check();
    sample.reset().check();
    EXPECT_EQ(other.get(kWide).text(), u"kept");
    EXPECT_EQ(sample.get(kWide).text(), u"");
    EXPECT_EQ(sample.assign(item(1)).errorCode(), code(Fault::WrongType));
}

/// A record's copy that the object does not take, as from an object of another class, is the caller's error, as a
/// copy that fails is; one that takes leaves no error.
TEST_F(Frame, ARecordsCopyThatIsNotTakenIsAnError) {
    // The raw copy below takes untyped objects, so the test first makes sure that this record is
    // the one for the sample's type.
    const STDescripteurType& type = *library.types()[0];
    ASSERT_EQ(type.id, 299u);
    const Value other = library.create(ETypeModele::RendezVous);
    const auto copy = [&](const Value& source) {
        CXError error;
        // Goes through the record itself and not through assign(), so that what is checked is the
        // error that the copy leaves.
        type.copie(other.object()->pGetObjet(), source.object()->pGetObjet(), nullptr, &error);
        return error.bEnErreur();
    };
    EXPECT_TRUE(copy(item(1))) << "a copy from an object of another class";
    sample.set(kWide, "kept").check();
    EXPECT_FALSE(copy(sample));
    EXPECT_EQ(other.get(kWide).text(), u"kept");
}

/// An integer member takes any number that a 32-bit word holds, signed or unsigned, with its fraction cut; any other is
/// refused before the member sees it, where the conversion would hand it the remainder: 2^32 + 50 is no percentage of
/// 50, and a number past a word chooses an overload that takes it.
TEST_F(Frame, AnIntegerMemberTakesOnlyTheNumbersThatItsWordHolds) {
    const struct {
        uint32_t id;
        Value given;
        int32_t reads;
    } taken[] = {
        {kPercent, int64_t{50}, 50},
        {kPercent, 2.9, 2},
        {kPercent, -2.9, -2},
        {kPercent, int64_t{INT32_MIN}, INT32_MIN},
        {kPercent, int64_t{UINT32_MAX}, -1},
        {kPercent, 4294967295.5, -1},
    };
    // The member reads back as a signed integer: 4294967295.5 is cut to 4294967295, whose 32 bits
    // are all set and so read as -1.
    for (const auto& c : taken) {
        EXPECT_TRUE(sample.set(c.id, c.given).ok()) << c.given.utf8();
        EXPECT_EQ(sample.get(c.id).integer(), c.reads) << c.given.utf8();
    }
    // A mark that must still be there after each refusal.
    sample.set(kPercent, 7).check();
    // INT32_MIN - 1 is one below the signed range, and 4294967296.5 is cut to 2^32, one above the
    // unsigned range. NaN and infinity have no integer value at all.
    for (const Value& refused : Value::List{(int64_t{1} << 32) + 50, int64_t{INT32_MIN} - 1, 1e10, 4294967296.5,
                                            std::numeric_limits<double>::quiet_NaN(), HUGE_VAL}) {
        EXPECT_EQ(sample.set(kPercent, refused).errorCode(), code(Fault::WrongType)) << refused.utf8();
        EXPECT_EQ(sample.get(kPercent).integer(), 7) << refused.utf8();
    }
    EXPECT_EQ(library.call(kKindOf, {(int64_t{1} << 32) + 1}).utf8(), "real");
}

TEST_F(Frame, TheArgumentsChooseTheOverload) {
    const Value date = CValeurVM::DateHeure(STDateHeure::De(2024, 1, 1));
    const std::pair<Value, const char*> cases[] = {
        {1, "integer"},
        {1.5, "real"},
        {date, "date"},
        {Value::buffer({}), "buffer"},
        {library.create(ETypeModele::DiagRectangle), "shape"},
    };
    for (const auto& [argument, kind] : cases) EXPECT_EQ(library.call(kKindOf, {argument}).utf8(), kind);
    // callExact() picks the overload by its parameter words, so the integer 1 reaches the real
    // overload, which call() did not choose for it above.
    EXPECT_EQ(library.callExact(kKindOf, {mot::kReel}, {1}).utf8(), "real");
    // 42 is 6 times 7, which shows that both arguments reached the constructor; item() uses the
    // one that takes a single number.
    EXPECT_EQ(library.create(ETypeModele::Rappel, {6, 7}).get(kNumber).integer(), 42);
}

TEST_F(Frame, OneBodyServesEveryWayOfNamingAModel) {
    ControlArgument editor(u"EDT");
    // Any counted object will do as the control. Without one, the same function fails with 700009,
    // as FailuresAreValues shows.
    editor.control = Cree<Counted>();
    EXPECT_EQ(library.create(ETypeModele::Document).call(433).utf8(), "interface");
    EXPECT_EQ(library.call(kDescribe, {editor}).utf8(), "control");
    EXPECT_EQ(library.call(kDescribe, {editor, "!"}).utf8(), "control!");
}

TEST_F(Frame, ADerivedTypeHasTheMembersOfItsBase) {
    const Value rectangle = library.create(ETypeModele::DiagRectangle);
    rectangle.set(kWidth, 3).check();
    // The width of 3 is multiplied by each argument given: 3 x 2 = 6, and with the second argument
    // 3 x 2 x 10 = 60.
    EXPECT_EQ(rectangle.call(750, {2.0}).real(), 6);
    EXPECT_EQ(rectangle.call(750, {2.0, 10.0}).real(), 60);
}

TEST_F(Frame, TextOrBufferArrivesAsBytes) {
    const uint8_t bytes[] = {1, 0, 2};
    // The zero in the middle shows that the length comes from the buffer and not from a
    // terminator.
    EXPECT_THAT(numbers(library.call(kBytesAsItems, {Value::buffer(bytes)})), ElementsAre(1, 0, 2));
    // Text arrives as UTF-8, in which this one letter takes two bytes.
    EXPECT_THAT(numbers(library.call(kBytesAsItems, {u"é"})), ElementsAre(0xC3, 0xA9));
    EXPECT_EQ(library.call(kBytesAsItems, {""}).size(), 0u);
}

TEST_F(Frame, AnIndexedCollectionIsEdited) {
    const Value items = sample.get(kItems);
    EXPECT_EQ(items.add(item(1)).integer(), 0);
    items.addNew().set(kNumber, 2).check();
    items.insert(0, item(3)).check();
    // Reading past the end makes the missing items: index 4 of three items gives five, the fourth
    // keeping 0 and the fifth getting the 5 set here.
    items.at(4).set(kNumber, 5).check();
    EXPECT_THAT(numbers(items), ElementsAre(3, 1, 2, 0, 5));

    // From 3 1 2 0 5, the first move gives 1 2 3 0 5, the second 1 5 2 3 0, and the swap 0 5 2 3
    // 1; removing the first item then leaves 5 2 3 1. The target of a move is the index that the
    // item has afterwards.
    items.move(0, 2).check();
    items.move(4, 1).check();
    items.swap(0, 4).check();
    items.remove(0).check();
    EXPECT_THAT(numbers(sample.get(kItems)), ElementsAre(5, 2, 3, 1));

    EXPECT_EQ(items.add(sample).errorCode(), code(Fault::Refused));
    // Four items are left, so removing at 4 and inserting at 5 both fall past the end. Reading
    // past the end makes items, but not for a negative index nor as far as INT32_MAX.
    for (const Value& outside : {items.remove(4), items.insert(5, item(1)), items.at(-1), items.at(INT32_MAX)})
        EXPECT_EQ(outside.errorCode(), code(Fault::NoSuchItem));
    // The collection is still held when the object that it came from is released, and must go on
    // working without it.
    sample = {};
    items.clear().check();
    EXPECT_EQ(items.size(), 0u);
}

TEST_F(Frame, KeyedAndSubscriptedCollections) {
    const Value holder = library.create(ETypeModele::Document);
    const Value named = holder.get(446);
    EXPECT_EQ(named.size(), 0u);
    // Inserted in reverse, yet walked as a, then b: the order is that of the keys and not of
    // insertion.
    named.insert("b", item(2)).check();
    named.insert("a", item(1)).check();
    EXPECT_THAT(numbers(named), ElementsAre(1, 2));
    EXPECT_EQ(named.keys()[1].utf8(), "b");
    EXPECT_TRUE(named.has("a"));
    EXPECT_EQ(named.at("c").errorCode(), code(Fault::NoSuchItem));
    EXPECT_EQ(named.insert("a", item(3)).errorCode(), code(EErreur::SignetExistant));
    EXPECT_EQ(named.remove("a").errorCode(), code(Fault::Refused));

    // The item holds 12, the product of the two subscripts, so both of them reached the getter.
    EXPECT_EQ(holder.get(449).subscript(0, {3, 4}).get(kNumber).integer(), 12);
}

TEST_F(Frame, ConcurrentCallsKeepTheirOwnErrors) {
    const auto work = [&](bool failing) {
        // One thread only fails while the other only succeeds, so an error kept where both can
        // reach it would turn up as a wrong ok() on one side.
        for (int i = 0; i < 500; ++i)
            ASSERT_EQ((failing ? library.call(kThrowing, {false}) : library.call(kKindOf, {i})).ok(), !failing);
    };
    // Joins as it leaves the scope, hence before the teardown counts the live blocks.
    std::jthread other(work, true);
    work(false);
}

TEST_F(Frame, RecordsAreWhatTheHostExpects) {
    std::vector<uint64_t> typeIds, functionWords;
    for (const STDescripteurType* type : library.types()) typeIds.push_back(type->id);
    for (const STFonctionGlobale& function : library.functions()) {
        uint32_t word;
        // Read by its offset in the raw record and not by a field's name, because the position of
        // the word is part of what is checked. memcpy copes with any alignment.
        std::memcpy(&word, reinterpret_cast<const char*>(&function) + 0x20, sizeof word);
        functionWords.push_back(word);
    }
    EXPECT_THAT(typeIds, ElementsAre(299, 371, 374, 415, 749, 781));
    EXPECT_THAT(functionWords, ElementsAre(0x0146002D, 0x0146002E, 0x03460033, 0x06460045, 0x0146005C, 0x0246006C));
    EXPECT_EQ(library.functions().back().surcharges[1].mot, 0x103u);

    const STDescripteurType& type = *library.types()[0];
    EXPECT_EQ(type.constructeurs[0].mot, 0x200u);
    EXPECT_EQ(type.methodes, nullptr);
    // The records run without gaps from property 300, so the identifier less 300 is the index: 316
    // is at 16.
    const auto property = [&](uint32_t id) { return type.proprietes[id - 300]; };
    for (const auto& [id, access] : {std::pair{301, 0x202u}, {304, 0x302}, {316, 0xE02}, {319, 0x002}})
        EXPECT_EQ(property(id).acces, access) << id;
    EXPECT_EQ(property(301).drapeaux, 0x8049000000u);
    EXPECT_EQ(property(302).drapeaux, 0x8049000010u);
    EXPECT_EQ(property(316).mot, 0x10006Fu);
    EXPECT_TRUE(!property(303).ecriture && property(303).secondeEcriture);
}

TEST_F(Frame, TheListingNamesEveryRecord) {
    std::ostringstream out;
    listDescriptor(library, out);
    // Each line is sought by itself, so neither the order of the listing nor its other lines
    // matter here.
    for (const char* line :
         {"type 781 +:070:52:MODEL:diagRectangle, derives from diagForme\n", "  constructor (integer, integer)\n",
          "  method 423: family 21, index 37\n", "  method 433: function 53\n", "  property 317: géoPosition, get\n",
          "  collection 322: of Rappel\n", "function 111\n  (diagForme, real) -> real\n"})
        EXPECT_THAT(out.str(), HasSubstr(line));
}

}  // namespace
}  // namespace zo::host
