// tests/host/vm/objects/foreign_values_test.cpp: the language's values tell their listeners of each real change, once.
#include <gtest/gtest.h>

#include "abi/geo_position.h"
#include "abi/model_types.h"
#include "host/vm/call.h"
#include "host/vm/machine.h"
#include "runtime/values/listened_value.h"

namespace zo::host {
namespace {

// Each test builds values through the machine, registers listeners on them, changes them, and
// compares the number of notices with the number of real changes. The shared counter belongs to
// one test, since the framework builds a new fixture for each.
struct ForeignValues : testing::Test {
    template <class Model>
    static Ref<Model> make(const char16_t* descriptor) {
        return piModeleDe<Model>(machine().pclCreeObjetEtranger(descriptor, nullptr).get());
    }
    bool copy(IModeleVM& to, IModeleVM& from) { return to.vpiElement()->bCopie(*from.vpiElement(), call.frame()); }
    // Reading the count also resets it to zero, so each expectation covers only the changes since
    // the previous reading.
    int takeChanges() { return std::exchange(changes, 0); }

    Call call;
    int changes = 0;
    // Declared after the counter that its callback increments, so it is destroyed before it.
    CVeilleValeur<> watch{[this](IValeurEcoutee&) { ++changes; }};
};

TEST_F(ForeignValues, AColourReportsOnlyRealChanges) {
    const auto colour = make<ICouleurVM>(kDescripteurCouleur);
    EXPECT_EQ(colour->vpiGetBase()->vpiCouleur(), colour.get());
    watch.Ecoute(*colour);
    // Listening twice to the same value must still give one notice per change, and the single
    // Oublie below must end it.
    watch.Ecoute(*colour);
    // A new colour already holds 0 at opacity 255, so this sets nothing new.
    colour->vSetCouleur(0, 255);
    EXPECT_EQ(takeChanges(), 0);
    colour->vSetCouleur(0xFF, 35);
    EXPECT_EQ(takeChanges(), 1);
    watch.Oublie(*colour);
    colour->vSetCouleur(1, 1);
    EXPECT_EQ(takeChanges(), 0);
}

TEST_F(ForeignValues, AListenerMayCorrectTheValueOrDropIt) {
    auto colour = make<ICouleurVM>(kDescripteurCouleur);
    // The correction changes the colour from within its own notice. The nested call then finds 255
    // already set, which ends the recursion.
    CVeilleValeur<ICouleurVM> forceOpaque([](ICouleurVM& c) { c.vSetCouleur(c.vnGetCouleur(), 255); });
    forceOpaque.Ecoute(*colour);
    colour->vSetCouleur(0xAB, 10);
    EXPECT_EQ(colour->vnGetOpacite(), 255);

    // Releases the test's own reference in the middle of a notice; the listener registered after
    // this one must still be told.
    CVeilleValeur<> drop([&](IValeurEcoutee&) { colour = nullptr; });
    drop.Ecoute(*colour);
    watch.Ecoute(*colour);
    colour->vSetCouleur(0xCD, 255);
    EXPECT_EQ(takeChanges(), 1);
}

TEST_F(ForeignValues, AListenerMayChangeTheListDuringANotice) {
    const auto colour = make<ICouleurVM>(kDescripteurCouleur);
    std::string heard;
    CVeilleValeur<> late([&](IValeurEcoutee&) { heard += 'l'; });
    CVeilleValeur<> dropped([&](IValeurEcoutee&) { heard += 'd'; });
    // Drops the listener after it and brings in a new one, which hears only the changes after this one.
    CVeilleValeur<> changer([&](IValeurEcoutee& value) {
        heard += 'c';
        dropped.Oublie(value);
        late.Ecoute(value);
    });
    changer.Ecoute(*colour);
    dropped.Ecoute(*colour);
    colour->vSetCouleur(1, 255);
    // The dropped listener is removed before its turn, and the late one joined during the notice,
    // so neither hears this change.
    EXPECT_EQ(heard, "c");
    colour->vSetCouleur(2, 255);
    EXPECT_EQ(heard, "ccl");
}

TEST_F(ForeignValues, ABracketOrACopyIsOneChange) {
    const auto background = make<IFondVM>(kDescripteurFond), other = make<IFondVM>(kDescripteurFond);
    watch.Ecoute(*background);
    {
        // Holds notices back until the end of its scope, where the three changes count as one.
        const CMiseAJourValeur update(*background);
        background->vSetGenre(EGenreFond::Hachure);
        background->vSetCouleur(0xFF00, 64);
        background->vSetHachure(EHachure::Croix);
        EXPECT_EQ(changes, 0);
    }
    EXPECT_EQ(takeChanges(), 1);

    // The first copy makes both equal, so the copy back changes nothing in the watched background.
    EXPECT_TRUE(copy(*other, *background) && copy(*background, *other));
    EXPECT_EQ(takeChanges(), 0);
    EXPECT_EQ(other->veGetHachure(), EHachure::Croix);
    EXPECT_EQ(other->vpiGetCouleur()->vnGetOpacite(), 64);

    other->vSetGenre(EGenreFond::Uni);
    other->vEffaceCouleur();
    EXPECT_TRUE(copy(*background, *other));
    EXPECT_EQ(takeChanges(), 1);
    EXPECT_EQ(background->vpiGetCouleur(), nullptr);
}

TEST_F(ForeignValues, ALineHearsOfItsColourUntilThatIsCleared) {
    const auto line = make<ITraitVM>(kDescripteurTrait);
    watch.Ecoute(*line);
    // Keeps the colour alive after the line clears it, so that it can be changed once detached.
    const Ref colour(line->vpiGetCouleur());
    colour->vSetCouleur(1, 2);
    line->vEffaceCouleur();
    EXPECT_EQ(takeChanges(), 2);
    colour->vSetCouleur(3, 4);
    EXPECT_EQ(takeChanges(), 0);
    // Black at full opacity is what a new colour holds, yet it counts here because the line had no
    // colour.
    line->vSetCouleur(0, 255);
    EXPECT_EQ(takeChanges(), 1);
}

TEST_F(ForeignValues, APositionIsCopiedOnlyFromAPosition) {
    const auto a = make<IGeoPosition>(kDescripteurGeoPosition), b = make<IGeoPosition>(kDescripteurGeoPosition);
    a->vSetLatitude(43.6);
    a->vSetLongitude(3.9);
    EXPECT_TRUE(copy(*b, *a));
    // A refused copy must leave the target's coordinates as they were.
    EXPECT_FALSE(copy(*b, *make<ICoinVM>(kDescripteurCoin)));
    EXPECT_EQ(std::pair(b->vdGetLatitude(), b->vdGetLongitude()), std::pair(43.6, 3.9));
}

}  // namespace
}  // namespace zo::host
