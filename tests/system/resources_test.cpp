// tests/system/resources_test.cpp: the resources of a planning, as the language edits them.
#include "abi/planning/contexts.h"
#include "abi/planning/resource_objects.h"
#include "host/controls/planning_control.h"
#include "host/vm/call.h"
#include "host/vm/client/event_ids.h"
#include "runtime/errors/error.h"
#include "tests/support/recording_planning.h"
#include "tests/system/system.h"

namespace zo::host {
namespace {

using namespace ids::resource;
using testing::ElementsAre;

// Edits a list of resources through the language's values and compares the result with what the
// control behind it holds and signals. The fixture binds a list object to the control's resources,
// adds Ann and Bob through its rows, and only then starts listening, so no test hears the set-up.
// Tests write through `rows` or `list`, or straight into `control.resources()`, and read back from
// either side. Taking what was heard also empties it, so an expectation covers only the signals
// since the last take.
Value resource(const char* caption) {
    const Value made = library().create(ETypeModele::Ressource);
    made.set(kCaption, caption).check();
    return made;
}

struct Resources : testing::Test {
    test::RecordingPlanningListener heard;
    ResourceControl control{*library().proxy()};
    const Value list = library().create(ETypeModele::PlanningRessources);
    Value rows;

    Resources() {
        // The binding comes before the two adds, since a list bound to no control refuses them.
        list.object()->vpiGetBase()->vpiPlanningRessources()->SetListeRessources(&control.resources());
        rows = list.get(ids::resource_list::kResources);
        for (const char* name : {"Ann", "Bob"}) rows.add(resource(name)).check();
        heard.listenTo(control.model());
    }
};

TEST_F(Resources, AreFoundByTheirPresentName) {
    // The insert copies Bob, giving Bob, Ann, Bob. The two renames make that Cy, Di, Bob, the swap
    // Di, Cy, Bob, and the move of row 2 to the front Bob, Di, Cy.
    rows.insert(0, rows.at("BOB")).check();
    EXPECT_THAT(heard.take(), ElementsAre("RessourceAjoutee Bob 0"));
    rows.at(0).set(kCaption, "Cy").check();
    rows.at("Ann").assign(resource("Di")).check();
    EXPECT_EQ(rows.at("Ann").errorCode(), 700012u);
    rows.swap(0, 1).check();
    rows.move(2, 0).check();
    EXPECT_THAT(control.rows(), ElementsAre(u"Bob", u"Di", u"Cy"));
    rows.remove("di").check();
    EXPECT_EQ(rows.at("cy").get(kCaption).utf8(), "Cy");
    list.reset().check();
    EXPECT_EQ(rows.size(), 0u);
}

TEST_F(Resources, ANameFindsTheRowOfItsOwnLettersNotOfTheirCapitals) {
    // A dotless i has the capital of i, yet "Kırk" is not "Kirk".
    for (const char* name : {"Kirk", "Kırk"}) rows.add(resource(name)).check();
    // Both names have the capitals KIRK, and Kirk stands first, so a comparison of capitals would
    // answer Kirk here.
    EXPECT_EQ(rows.at("kırk").get(kCaption).utf8(), "Kırk");
    EXPECT_EQ(rows.at("KIRK").get(kCaption).utf8(), "Kirk");
    rows.remove("kirk").check();
    EXPECT_EQ(rows.at("KIRK").errorCode(), 700012u);
    EXPECT_EQ(control.resources().nChercheRessource(u"KIRK", ERechercheRessource::Texte2), -1);
}

TEST_F(Resources, RefuseWhatDesignatesNoRowOrIsNoResource) {
    EXPECT_EQ(rows.at(-1).errorCode(), 700049u);
    // The low 32 bits of this number are 0: cut to a 32-bit position, it would remove Ann.
    EXPECT_EQ(rows.remove(int64_t{1} << 32).errorCode(), 700049u);
    // A number that no 64-bit integer holds names no row, though the conversion wraps it round, or makes it the first.
    for (const Value& past : Value::List{1e20, 1e300, HUGE_VAL, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(rows.at(past).errorCode(), static_cast<uint32_t>(Fault::NoSuchItem)) << past.utf8();
        EXPECT_EQ(rows.remove(past).errorCode(), static_cast<uint32_t>(Fault::NoSuchItem)) << past.utf8();
    }
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.swap(0, 2).errorCode(), 700049u);
    EXPECT_FALSE(rows.add(resource("")).ok());
    EXPECT_FALSE(rows.add(library().create(ETypeModele::Rappel)).ok());
    EXPECT_THAT(control.rows(), ElementsAre(u"Ann", u"Bob"));

    const Value unbound = library().create(ETypeModele::PlanningRessources);
    unbound.reset().check();
    EXPECT_FALSE(unbound.get(ids::resource_list::kResources).add(resource("Ann")).ok());
    unbound.assign(list).check();
    EXPECT_EQ(unbound.get(ids::resource_list::kResources).size(), 2u);
}

// A value that has no text names nothing: not the row of a resource without a name.
TEST_F(Resources, AValueWithoutTextDesignatesNoRow) {
    // Added straight to the model, because the language refuses a resource with an empty caption.
    // If a key without text were read as the empty text, it would find this row, and the removal
    // below would leave two rows instead of three.
    control.resources().nAjouteRessourceTexte(u"", kALaFin);
    IPlanningRessources& model = *list.object()->vpiGetBase()->vpiPlanningRessources();
    const Value other = resource("Ann");
    const CValeurVM key = CValeurVM::Objet(other.object());
    CXError error;
    EXPECT_FALSE(model.pclGetRessourceValeur(key, error));
    EXPECT_EQ(error.eGetCode(), EErreur::RessourceInconnue);
    CXError removal;
    EXPECT_FALSE(model.bSupprimeRessource(key, removal));
    EXPECT_EQ(removal.eGetCode(), EErreur::RessourceInconnue);
    EXPECT_EQ(control.resources().nGetNbRessources(), 3);
}

TEST_F(Resources, ANameApartFromTheCaptionSurvivesANewCaption) {
    // The text gives the row the name "r1" apart from its caption, so the row is still found by
    // "r1" once the caption is "Hall".
    control.resources().nAjouteRessourceTexte(u"Room \x1BKr1\x1BKone", kALaFin);
    rows.at("r1").set(kCaption, "Hall").check();
    EXPECT_EQ(rows.at("r1").get(kCaption).utf8(), "Hall");
}

TEST_F(Resources, EachMemberSignalsItsCode) {
    const Value ann = rows.at(0);
    const struct {
        uint32_t member;
        Value value;
        int code;
    } cases[] = {{kValue1, 1, 1021},     {kValue2, 2, 1022},        {kValue3, 3, 1023},       {kValue4, 4, 1022},
                 {kBold, true, 1024},    {kItalic, false, 1025},    {kUnderline, true, 1026}, {kStrike, false, 1027},
                 {kFontSize, 9.0, 1027}, {kFontName, "Serif", 1027}};
    for (const auto& c : cases) {
        ann.set(c.member, c.value).check();
        EXPECT_THAT(heard.take(), ElementsAre("SignalHote " + std::to_string(c.code)));
    }
    for (const auto& c : cases) EXPECT_EQ(ann.get(c.member).utf8(), c.value.utf8()) << c.member;
    const CEnregistrementRessource& record = *control.resources().pclGetRessource(0);
    EXPECT_EQ(std::pair(record.valeur3, record.valeur4), std::pair(3u, 4u));
    // 63 is the six lowest bits, after writes to six font members; those that wrote false to
    // italic and strike count as changes too.
    EXPECT_EQ(record.modificationsPolice, 63u);
}

TEST_F(Resources, AFontStartsFromTheControls) {
    struct Control final : CObjetRefCompte<IContexteRessources> {
        void InitialisePolice(STDescPolice& font) override { font.couleur = 7; }
    };
    control.resources().SetContexteRessources(Cree<Control>().get());
    const Value ann = rows.at(0), bob = rows.at(1);
    ann.set(kFontSize, 10.7).check();
    ann.set(kFontName, std::string(40, 'x')).check();
    // Ann's font goes over whole: the size cut to 10, the name cut to 31 characters, and the
    // colour 7, which only the control's `InitialisePolice` has set.
    bob.set(kFont, ann.get(kFont)).check();
    EXPECT_EQ(bob.get(kFontSize).real(), 10);
    EXPECT_EQ(bob.get(kFontName).utf8(), std::string(31, 'x'));
    EXPECT_EQ(bob.get(kFont).font()->couleur, 7u);
    // Giving a whole font marks bits 0 to 6 and bit 17, more than the six bits that the single
    // members leave.
    EXPECT_EQ(control.resources().pclGetRessource(1)->modificationsPolice, 0x2007Fu);

    // The record keeps the name zero-terminated, which would take this one for "Serif".
    EXPECT_EQ(bob.set(kFontName, CValeurVM::Texte(std::u16string_view(u"Serif\0x", 7))).errorCode(), 700001u);
    EXPECT_EQ(bob.get(kFontName).utf8(), std::string(31, 'x'));
}

TEST_F(Resources, AViewOfARowThatIsGoneReadsAsEmpty) {
    // Removing Ann moves Bob to row 0, while this view was taken at row 1, where nothing is left.
    // It does not follow Bob: writes to it succeed, change nothing and signal nothing.
    const Value bob = rows.at(1);
    rows.remove(0).check();
    heard.take();
    bob.set(kBold, true).check();
    bob.set(kCaption, "Ghost").check();
    EXPECT_THAT(heard.take(), testing::IsEmpty());
    EXPECT_EQ(bob.get(kCaption).utf8(), "");
    EXPECT_EQ(bob.get(kValue1).integer(), 0);
    EXPECT_EQ(bob.get(kFontSize).real(), 10);
    EXPECT_EQ(bob.get(kFont).font(), nullptr);
}

}  // namespace
}  // namespace zo::host
