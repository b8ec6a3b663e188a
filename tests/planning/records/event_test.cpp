// tests/planning/records/event_test.cpp: the reminders of an event, as the language edits them.
#include <gtest/gtest.h>

#include "abi/vm_collections.h"
#include "planning/events/event.h"
#include "planning/events/reminder.h"
#include "runtime/errors/error.h"

namespace zo::test {
namespace {

TEST(EventReminders, RefusePositionsThatTheyDoNotHave) {
    const auto event = Cree<CRendezVous>();
    const Ref<ICollectionVM> reminders = event->pclGetRappels();
    const Ref<IModificationCollectionVM> editor = reminders->vpiGetModification();
    CXError error;
    const STAppel call{nullptr, error};
    const auto reminder = Cree<CRappel>();
    uint32_t position = 0;
    ASSERT_EQ(editor->veAjoute(*reminder, position, call), EStatutVM::Succes);

    const struct {
        const char* change;
        EStatutVM answer;
    } cases[] = {
        {"remove", editor->veSupprime(1, call)},
        {"insert", editor->veInsere(2, *Cree<CRappel>(), call)},
        {"insert a new one", editor->veInsereNouveau(2, call)},
        {"swap", editor->veEchange(0, 1)},
        {"move", editor->veDeplace(1, 0)},
        {"move far", editor->veDeplace(0, UINT32_MAX)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.answer, EStatutVM::Introuvable) << c.change;
    ASSERT_EQ(reminders->vnGetNombre(), 1);
    CXError none;
    EXPECT_EQ(reminders->vpiGetItem(0, {nullptr, none}), reminder);

    EXPECT_EQ(editor->veInsereNouveau(1, call), EStatutVM::Succes);
    EXPECT_EQ(editor->veDeplace(0, 1), EStatutVM::Succes);
    EXPECT_EQ(reminders->vpiGetItem(1, call), reminder);
}

}  // namespace
}  // namespace zo::test
