// tests/system/toasts_test.cpp: toasts, filled by the language and read by the host.
#include <gtest/gtest.h>

#include "abi/widgets/toast.h"
#include "host/vm/call.h"
#include "tests/system/system.h"
#include "tests/system/unchecked_editor.h"

namespace zo::host {
namespace {

// An enumerator without a value takes the next number, so kNumberA is 683, kNumberB 684 and kArray
// 688; a name inserted in the middle would shift those behind it.
enum : uint32_t { kDuration = 682, kNumberA, kNumberB, kPercentage = 687, kArray };
// The first two are set on a button, the last two on the object read through kArray.
enum : uint32_t { kButtonText = 691, kAction, kArrayNumber = 694, kButtons };

TEST(Toast, StartsWithItsDefaults) {
    constexpr uint32_t kFlagA = 686;
    const Value toast = library().create(ETypeModele::Toast);
    const auto model = toast.model<IToast>();
    // Joining the texts checks both at once, and both pointers must be non-null even when the text
    // is empty.
    EXPECT_EQ(std::u16string(model->vpszGetTexte1()) + model->vpszGetTexte2(), u"");
    EXPECT_EQ(model->veGetModeDuree(), EDureeToast::Predefinie0);
    EXPECT_EQ(model->vnGetDuree(), 0u);
    EXPECT_EQ(model->vnGetNombreA(), 2u);
    EXPECT_EQ(model->vnGetNombreB(), 1u);
    EXPECT_EQ(model->vnGetNombreC(), -1);
    EXPECT_EQ(model->vnGetDrapeauA(), 1);
    EXPECT_EQ(model->vnGetPourcentage(), 0u);
    EXPECT_TRUE(model->vbGetDrapeauB());
    EXPECT_EQ(model->vnCompteBoutons(), 0u);
    EXPECT_EQ(model->vnGetNombreDuTableau(), 1u);
    EXPECT_FALSE(model->vpiGetBouton(0));

    toast.set(kFlagA, false).check();
    EXPECT_EQ(model->vnGetDrapeauA(), 0);
    EXPECT_FALSE(toast.get(kFlagA).boolean());
}

TEST(Toast, ARefusedValueChangesNothing) {
    const Value toast = library().create(ETypeModele::Toast);
    const Value array = toast.get(kArray);
    // The steps share one toast and run in order, so each starts from the value the last one left:
    // after 100 is accepted, 99 is refused and 100 is still read.
    const struct {
        const Value& object;
        uint32_t member;
        int32_t given, read;
    } steps[] = {
        {toast, kDuration, 100, 100},   {toast, kDuration, 99, 100},    {toast, kDuration, 150, 150},
        {toast, kDuration, 1, 1},       {toast, kDuration, 50, 1},      {toast, kDuration, 2, 1},
        {toast, kDuration, -1, 1},      {toast, kNumberA, 3, 2},        {toast, kNumberB, 0, 0},
        {toast, kPercentage, 100, 100}, {toast, kPercentage, 101, 100}, {toast, kPercentage, -1, 100},
        {array, kArrayNumber, 3, 1},    {array, kArrayNumber, 2, 2},
    };
    for (const auto& step : steps) {
        // A refusal is recognised by given differing from read, so a refused row must not offer
        // the value already held.
        EXPECT_EQ(step.object.set(step.member, step.given).errorCode(), step.given == step.read ? 0u : 700001u);
        EXPECT_EQ(step.object.get(step.member).integer(), step.read) << step.member << ' ' << step.given;
    }
    // The member last read 1, yet the model still gives 150: accepting 1 did not overwrite the
    // earlier duration.
    EXPECT_EQ(toast.model<IToast>()->vnGetDuree(), 150u);
    EXPECT_EQ(toast.model<IToast>()->vnGetNombreDuTableau(), 2u);
}

TEST(Toast, ACopyHasNewButtonsWithTheSameActions) {
    struct Action : CObjetRefCompte<> {};
    const auto action = Cree<Action>();
    const Value toast = library().create(ETypeModele::Toast), copy = library().create(ETypeModele::Toast);
    const auto model = copy.model<IToast>();
    // Without any button the text is null; further down, index 1 beside a single button must give
    // an empty string instead.
    EXPECT_FALSE(model->vpszGetTexteBouton(0));
    {
        const Value buttons = toast.get(kArray).get(kButtons);
        EXPECT_FALSE(buttons.at(2).ok()) << "only the next place creates a button";
        buttons.at(0).set(kButtonText, "gone").check();
        buttons.at(1).set(kButtonText, "Undo").check();
        buttons.at(1).set(kAction, CValeurVM::Objet(action.get(), ETypeVM::Procedure)).check();
        // Removal closes the gap, so "Undo" moves from place 1 to place 0 and place 1 is not found
        // below.
        buttons.remove(0).check();
        toast.get(kArray).set(kArrayNumber, 2).check();
        Call call;
        EXPECT_EQ(uncheckedEditor(buttons)->veSupprime(1, call.frame()), EStatutVM::Introuvable);
        // Assigning a toast to itself must keep its buttons, since the copy is taken from it next.
        toast.assign(toast).check();
        copy.assign(toast).check();
        EXPECT_NE(model->vpiGetBouton(0), buttons.at(0).object());
    }
    // The source is emptied first, so what is read below can only belong to the copy.
    toast.reset().check();
    EXPECT_EQ(model->vnGetNombreDuTableau(), 2u) << "the array's number comes with its buttons";
    EXPECT_EQ(model->vnCompteBoutons(), 1u);
    EXPECT_EQ(std::u16string(model->vpszGetTexteBouton(0)), u"Undo");
    EXPECT_EQ(std::u16string(model->vpszGetTexteBouton(1)), u"");
    EXPECT_EQ(model->vpiGetActionBouton(0), action.get());

    // With both toasts reset, the local pointer must be the sole holder; a reference kept by a
    // button would leave the action shared.
    copy.reset().check();
    EXPECT_FALSE(action->bEstPartage());
}

}  // namespace
}  // namespace zo::host
