// tests/system/tokens_test.cpp: tokens and their collection, between the language and a token field.
#include "abi/widgets/tokens.h"

#include <gtest/gtest.h>

#include "host/services/allocator/allocator.h"
#include "tests/system/system.h"
#include "tests/system/unchecked_editor.h"

namespace zo::host {
namespace {

// Exercises tokens and their collections from both sides: through the C++ interfaces, and through
// `Value`, which reads and sets members by the numbers below. A `Field` plays the owner: it
// formats values, vets colours and counts what it is told, and a test resets a counter just before
// the step whose announcements it measures. A test that binds a collection to a field ends by
// unbinding it, since the binding keeps the collection alive. The numbers run on from 670 to 675
// for `kText3`, while `kTokens` is set apart at 677.
enum : uint32_t { kText1 = 670, kValue, kText2, kColour1, kColour2, kText3, kTokens = 677 };

struct Field : CObjetRefCompte<IEcouteurJetons> {
    int tokenChanges = 0, listChanges = 0;
    // Runs at the next token change only, so a test can act from inside a notification.
    std::function<void()> onNextChange;
    // Decides on a colour and may rewrite it in place. Unless a test replaces it, each colour
    // passes unchanged.
    std::function<bool(STCouleurTranslucide&)> vet = [](STCouleurTranslucide&) { return true; };

    // The text is written either way, but the answer is true only for a value that is itself text.
    // The integer 7 therefore yields "<7>" together with a refusal, and the token goes on to show
    // a plain "7".
    bool vbFormateValeur(const CValeurVM& value, CXString& text) override {
        text = CXString::Formate(u"<%s>", value.sEnChaine());
        return value.bEstTexte();
    }
    void vJetonModifie(IJeton&) override {
        ++tokenChanges;
        // The callback is taken out before it runs, so a change that it causes itself finds none
        // and cannot start it again.
        if (const auto work = std::exchange(onNextChange, {})) work();
    }
    void vListeModifiee(ICollectionJetons&) override { ++listChanges; }
    bool vbValideCouleur(ECouleurJeton, STCouleurTranslucide& colour) override { return vet(colour); }
};

Ref<IFabriqueJetons> factory() {
    return Ref<IFabriqueJetons>::Adopte(library().proxy()->piFabriqueJetons());
}

// Each text is followed by a comma, so empty tokens still show: ",f,,a,,," stands for six tokens,
// with "f" at 1 and "a" at 3.
std::string textsOf(const Value& collection) {
    std::string texts;
    for (const Value& token : collection.get(kTokens).items()) texts += token.get(kText1).utf8() + ",";
    return texts;
}

TEST(Token, AnEmptyTextGivesWayToTheOwnersAndThenToTheValue) {
    const auto field = Cree<Field>();
    const auto token = factory()->vpiCreeJeton();
    const Value object(token->vpiElement());
    EXPECT_EQ(token->vGetValeur().Type(), ETypeVM::Texte);
    token->vSetProprietaire(field.get());
    token->vSetValeur(CValeurVM::Entier(7));
    // Neither text is set, so the second falls back to the first and that to the value. The field
    // declines to format an integer, which leaves the plain number.
    EXPECT_EQ(object.get(kText2).utf8(), "7");
    object.set(kValue, "v").check();
    EXPECT_EQ(object.get(kText2).utf8(), "<v>");
    // The raw mode gives the stored text, which is still empty although a text is shown.
    EXPECT_EQ(token->vsGetTexte1(EModeTexteJeton::Brut), u"");
    EXPECT_EQ(token->vnCompareValeur(u"w"), -1);

    object.set(kText2, "two").check();
    // Reset after the second text is set, so that only the next two changes count. The first text
    // accounts for the one announcement; the third is set without any.
    field->tokenChanges = 0;
    object.set(kText1, "one").check();
    object.set(kText3, "three").check();
    EXPECT_EQ(field->tokenChanges, 1);
    object.assign(library().create(ETypeModele::Jeton)).check();
    EXPECT_EQ(object.get(kText1).utf8(), "one") << "a copy skips empty texts";
    EXPECT_EQ(object.get(kText2).utf8(), "two");
    // Unlike the first two, the third text is overwritten even by an empty one.
    EXPECT_EQ(object.get(kText3).utf8(), "");
    object.reset().check();
    // "<>" shows several things at once: both texts are cleared, the value is an empty text again,
    // and the owner has outlasted the reset.
    EXPECT_EQ(object.get(kText2).utf8(), "<>");
}

TEST(Token, ACopyTakesTheSourcesColoursAndSecondTextThroughTheOwnersVetting) {
    const auto source = factory()->vpiCreeJeton();
    source->vSetTexte2(CXString(u"two"));
    source->vSetCouleur1({1, 2});
    source->vSetCouleur2({3, 4});
    const auto field = Cree<Field>();
    // The sum is also the answer, and being nonzero it accepts the colour. Each vetting adds ten,
    // so the opacities 12 and 14 below, from 2 and 4, prove that each copied colour was vetted
    // exactly once.
    field->vet = [](STCouleurTranslucide& colour) { return colour.opacite += 10; };
    const auto copy = factory()->vpiCreeJeton();
    copy->vSetProprietaire(field.get());
    field->tokenChanges = 0;

    Value(copy->vpiElement()).assign(Value(source->vpiElement())).check();
    EXPECT_EQ(copy->vsGetTexte2(EModeTexteJeton::Brut), u"two");
    EXPECT_EQ((STCouleurTranslucide{copy->vnGetCouleur1(), copy->vnGetOpacite1()}), (STCouleurTranslucide{1, 12}));
    EXPECT_EQ((STCouleurTranslucide{copy->vnGetCouleur2(), copy->vnGetOpacite2()}), (STCouleurTranslucide{3, 14}));
    EXPECT_EQ(field->tokenChanges, 4) << "the value, the second text and both colours";
}

TEST(Token, TheOwnerVetsColoursFromBothSides) {
    const auto field = Cree<Field>();
    field->vet = [](STCouleurTranslucide& colour) { return colour.opacite = 128; };
    auto token = factory()->vpiCreeJeton();
    EXPECT_EQ(token->vnGetCouleur1(), 0xFBADC0DE);
    token->vSetProprietaire(field.get());
    // No colour has been set: taking an owner is enough to have the existing ones vetted.
    EXPECT_EQ(token->vnGetOpacite1(), 128);

    // This object stays tied to the token's second colour: a change to it goes through the owner's
    // vetting to the token, and the vetted result comes back to it.
    const auto colour = Value(token->vpiElement()).get(kColour2).model<ICouleurVM>();
    field->tokenChanges = 0;
    colour->vSetCouleur(5, 255);
    EXPECT_EQ(STCouleurTranslucide::De(*colour), (STCouleurTranslucide{5, 128}));
    EXPECT_EQ(token->vnGetCouleur2(), 5u);
    EXPECT_EQ(field->tokenChanges, 1);

    // Accepts, but alters the colour at every call. From 10 a single call gives 11; asking again
    // until nothing changed would never end.
    field->vet = [](STCouleurTranslucide& vetted) { return ++vetted.couleur; };
    token->vSetCouleur2({10});
    EXPECT_EQ(colour->vnGetCouleur(), 11u) << "an owner that is never satisfied is asked once";

    field->vet = [](STCouleurTranslucide&) { return false; };
    colour->vSetCouleur(6, 255);
    EXPECT_EQ(colour->vnGetCouleur(), 11u) << "a refused colour is shown back as the token's";
    EXPECT_EQ(token->vnGetCouleur2(), 11u);
    // Drops the test's reference to the token while `colour` lives on. The two announcements
    // counted below are the change to 5 and the one to 11.
    token = nullptr;
    colour->vSetCouleur(7, 255);
    EXPECT_EQ(field->tokenChanges, 2) << "neither a refusal nor a colour that outlives its token is announced";
}

TEST(TokenCollection, GrowsWhenReadAndRefusesBadChanges) {
    const Value collection = library().create(ETypeModele::CollectionJeton);
    const Value tokens = collection.get(kTokens);
    // Reading position 5 of an empty collection makes the six tokens 0 to 5.
    tokens.at(5).set(kText1, "f").check();
    tokens.at(0).set(kText1, "a").check();
    tokens.swap(0, 2).check();
    // The swap took "a" from 0 to 2. Moving "f" from 5 to 1 then pushes positions 1 to 4 one back,
    // so "a" ends at 3.
    tokens.move(5, 1).check();
    EXPECT_EQ(textsOf(collection), ",f,,a,,,");

    const auto model = collection.model<ICollectionJetons>();
    EXPECT_FALSE(tokens.add(library().create(ETypeModele::Toast)).ok());
    // With six tokens, 6 is the first position past the end. All three calls must fail for the
    // expression to be false.
    EXPECT_FALSE(model->vbSupprime(6) || model->vbSupprime(-1) || model->vpiGetJeton(6));
    // An insertion may not leave a gap: 7 lies beyond even the end, which is 6.
    EXPECT_EQ(model->vnInsere(*factory()->vpiCreeJeton(), 7), -1);
    // Takes the bad positions past the client, so that the collection's own range checks have to
    // answer, for the source and the target alike.
    const auto editor = uncheckedEditor(tokens);
    for (const EStatutVM status :
         {editor->veEchange(0, 6), editor->veEchange(6, 0), editor->veDeplace(0, 6), editor->veDeplace(UINT32_MAX, 0)})
        EXPECT_EQ(status, EStatutVM::Introuvable);
    // Assigning a collection to itself must not lose its tokens. The copy made next shows that all
    // six are still there.
    collection.assign(collection).check();

    const Value copy = library().create(ETypeModele::CollectionJeton);
    copy.assign(collection).check();
    // Changes the original after the copy, which must keep its "f" because it has tokens of its
    // own.
    tokens.at(1).set(kText1, "changed").check();
    EXPECT_EQ(textsOf(copy), ",f,,a,,,");
    tokens.move(1, 3).check();
    EXPECT_EQ(textsOf(collection), ",,a,changed,,,") << "moving forward shifts those between towards the front";
}

TEST(TokenCollection, AFinishedTokenIsVettedAgainAndItsOwnerMayDropIt) {
    const auto field = Cree<Field>();
    const auto collection = factory()->vpiCreeCollection();
    const Value tokens = Value(collection->vpiElement()).get(kTokens);
    collection->vLie(field.get());
    tokens.addNew().check();

    field->vet = [](STCouleurTranslucide& colour) { return colour.opacite = 128; };
    // The token was added while the field still accepted colours as they were. Finishing the
    // addition is what puts them before the new vetting.
    uncheckedEditor(tokens)->veTermineAjout();
    EXPECT_EQ(collection->vpiGetJeton(0)->vnGetOpacite2(), 128);

    // Empties the collection from within the token's own notification, while `vSetProprietaire` is
    // still at work on that token. The call must survive this and go on to its second
    // announcement.
    field->onNextChange = [&] { collection->vVide(); };
    field->tokenChanges = 0;
    collection->vpiGetJeton(0)->vSetProprietaire(field.get());
    EXPECT_EQ(field->tokenChanges, 2);
    // Undoes the binding, without which the collection and the field would outlive the test.
    collection->vLie(nullptr);
}

TEST(TokenCollection, ABoundFieldOwnsNewTokensAndUnbindingLetsEverythingGo) {
    const auto field = Cree<Field>();
    auto bound = factory()->vpiCreeCollection();
    // A plain pointer, which holds no reference. It stays usable after `bound` is cleared only
    // because the binding keeps the collection alive.
    ICollectionJetons* collection = bound.get();
    collection->vLie(field.get());
    Value(collection->vpiElement()).get(kTokens).addNew().check();
    EXPECT_EQ(collection->vpiGetJeton(0)->vpiGetProprietaire(), field.get());

    bound = nullptr;
    field->listChanges = 0;
    // Inserting at 0 pushes the earlier token to 1, so the removal below takes that one and leaves
    // the new one.
    EXPECT_EQ(collection->vnInsere(*factory()->vpiCreeJeton(), 0), 0);
    EXPECT_EQ(collection->vpiGetJeton(0)->vpiGetProprietaire(), field.get());
    EXPECT_TRUE(collection->vbSupprime(1));
    EXPECT_EQ(field->listChanges, 2);

    // Ends the collection's life, so `collection` must not be used after this.
    collection->vLie(nullptr);
    EXPECT_FALSE(field->bEstPartage()) << "the collection and its tokens are gone";
}

TEST(TokenCollection, ACopyIntoABoundCollectionIsOwnedByTheField) {
    const Value source = library().create(ETypeModele::CollectionJeton);
    // Reading position 1 makes two tokens, the first of them empty.
    source.get(kTokens).at(1).set(kText1, "b").check();
    const auto field = Cree<Field>();
    const auto collection = factory()->vpiCreeCollection();
    collection->vLie(field.get());

    Value(collection->vpiElement()).assign(source).check();
    // The counter has run since before the binding: binding and copying two tokens together make
    // one announcement, not one for each token.
    EXPECT_EQ(field->listChanges, 1);
    // Stops the test here if a token is missing, before the loop dereferences it.
    ASSERT_EQ(collection->vnGetNombre(), 2);
    for (const int32_t i : {0, 1}) EXPECT_EQ(collection->vpiGetJeton(i)->vpiGetProprietaire(), field.get()) << i;
    field->tokenChanges = 0;
    Value(collection->vpiElement()).get(kTokens).at(1).set(kText1, "c").check();
    EXPECT_EQ(field->tokenChanges, 1) << "the field hears of a copied token's change";
    collection->vLie(nullptr);
}

// Reading past the end of a bound collection makes tokens as adding them does: the field hears of the longer list once,
// owns each new token, and hears of their changes.
TEST(TokenCollection, TokensMadeByReadingPastTheEndAreOwnedByTheField) {
    const auto field = Cree<Field>();
    const auto collection = factory()->vpiCreeCollection();
    collection->vLie(field.get());
    const Value tokens = Value(collection->vpiElement()).get(kTokens);

    const Value third = tokens.at(2);
    ASSERT_EQ(collection->vnGetNombre(), 3);
    EXPECT_EQ(field->listChanges, 1);
    for (const int32_t i : {0, 1, 2}) EXPECT_EQ(collection->vpiGetJeton(i)->vpiGetProprietaire(), field.get()) << i;
    field->tokenChanges = 0;
    // `third` is the token in the collection and not a copy, so the field hears of a change made
    // through it.
    third.set(kText1, "c").check();
    EXPECT_EQ(field->tokenChanges, 1);
    tokens.at(1).check();
    EXPECT_EQ(field->listChanges, 1) << "reading a token that is there changes nothing";
    collection->vLie(nullptr);
}

/// A text that the host's heap has no room for is the language's error, never an empty text that stands for the token.
TEST(Token, AShownTextThatMemoryRunsOutForIsTheLanguagesError) {
    const auto field = Cree<Field>();
    const struct {
        const char* what;
        IEcouteurJetons* owner;
        uint32_t member;
    } cases[] = {
        {"its value as text", nullptr, kText1},
        {"its value as the owner shows it", field.get(), kText1},
        {"its second text, from the first", nullptr, kText2},
    };
    for (const auto& c : cases) {
        const auto token = factory()->vpiCreeJeton();
        const Value object(token->vpiElement());
        token->vSetProprietaire(c.owner);
        // With no text set, all three cases have to derive their answer from this value, and 200
        // characters need memory from the host.
        token->vSetValeur(CValeurVM::Texte(std::u16string(200, u'v'), ETypeVM::Texte));
        // Refuses every allocation, but only around the one read. The token and its value are made
        // before, and the checks run after, when memory is available again.
        Allocator::setRationing([] { return false; });
        const Value answer = object.get(c.member);
        Allocator::setRationing(nullptr);
        EXPECT_EQ(answer.errorCode(), 700019u) << c.what;
        token->vSetProprietaire(nullptr);
    }
}

}  // namespace
}  // namespace zo::host
