// tests/planning/records/event_test.cpp: the reminders of an event, as the language edits them, its calendar, and the
// language's view of a link.
#include <gtest/gtest.h>

#include "abi/vm_collections.h"
#include "planning/events/appointment_record.h"
#include "planning/events/calendar.h"
#include "planning/events/event.h"
#include "planning/events/reminder.h"
#include "planning/links/link.h"
#include "runtime/errors/error.h"
#include "runtime/values/value.h"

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

// A copy takes every value of its source, and a later change of either leaves the other as it was.
TEST(EventValues, ACopyTakesEveryValue) {
    CXError error;
    const STAppel call{nullptr, error};
    const auto calendar = Cree<CCalendrier>(), copied = Cree<CCalendrier>();
    EXPECT_EQ(static_cast<int32_t>(calendar->nGetNombre()), -72'498'978) << "not set";
    EXPECT_EQ(std::u16string_view(calendar->pszGetTexte4()), u"");
    calendar->SetNombre(7);
    calendar->SetTexte1(u"one");
    calendar->SetTexte2(u"two");
    calendar->SetTexte3(u"three");
    calendar->SetTexte4(u"four");
    copied->vCopieDepuis(*calendar, call);
    copied->SetTexte1(u"changed");
    const auto texts = [](const CCalendrier& c) {
        return sVersUTF8(
            sConcatene({c.pszGetTexte1(), u" ", c.pszGetTexte2(), u" ", c.pszGetTexte3(), u" ", c.pszGetTexte4()}));
    };
    EXPECT_EQ(texts(*calendar), "one two three four");
    EXPECT_EQ(texts(*copied), "changed two three four");
    EXPECT_EQ(copied->nGetNombre(), 7u);

    const auto reminder = Cree<CRappel>(), copiedReminder = Cree<CRappel>();
    reminder->SetValeur1(3);
    reminder->SetValeur2(-4);
    copiedReminder->vCopieDepuis(*reminder, call);
    EXPECT_EQ(std::pair(copiedReminder->nGetValeur1(), copiedReminder->nGetValeur2()), std::pair(3, -4));

    const auto link = Cree<CLienGantt>(), copiedLink = Cree<CLienGantt>();
    link->SetTypeLien(EGenreLien::DebutFin);
    link->SetTypeLien(EGenreLien{4});
    EXPECT_EQ(link->nGetTypeLien(), EGenreLien::DebutFin) << "an unknown kind is ignored";
    link->SetPredecesseur(u"A");
    link->SetSuccesseur(u"B");
    copiedLink->vCopieDepuis(*link, call);
    copiedLink->SetPredecesseur(u"C");
    EXPECT_EQ(std::u16string_view(link->pszGetPredecesseur()), u"A");
    EXPECT_EQ(std::u16string_view(copiedLink->pszGetSuccesseur()), u"B");
    EXPECT_EQ(copiedLink->nGetTypeLien(), EGenreLien::DebutFin);
}

// A bound given as a number, which only a model's axis can place, goes with a copy; a reset drops it, and keeps the
// serial number, that of the series for an occurrence.
TEST(EventValues, ANumericBoundGoesWithACopyButNotThroughAReset) {
    const auto event = Cree<CRendezVous>(), copy = Cree<CRendezVous>();
    event->SetDebutValeur(CValeurVM::Entier(5), nullptr);
    event->SetFinValeur(CValeurVM::Entier(6), nullptr);
    copy->CopieEvenement(*event);
    EXPECT_EQ(copy->GetDebutValeur().nEnEntier(), 5);
    EXPECT_EQ(copy->GetFinValeur().nEnEntier(), 6);

    const uint32_t serial = event->Enregistrement().nGetNumeroSerie();
    event->Reinitialise();
    EXPECT_EQ(event->GetDebutValeur().Type(), ETypeVM::DateHeure);
    EXPECT_EQ(event->GetFinValeur().Type(), ETypeVM::DateHeure);
    EXPECT_EQ(event->Enregistrement().nGetNumeroSerie(), serial);

    const auto series = Cree<CEnregistrementRendezVous>();
    const Ref<CEnregistrementRendezVous> occurrence = series->pclCreeCopieOccurrence({}, {});
    event->SetEnregistrement(*occurrence);
    event->Reinitialise();
    EXPECT_EQ(occurrence->nGetNumeroSerie(), series->nGetNumeroSerie());
}

// Without a model a number of any integer type waits, as it was given, for an axis to place it; any other value is read
// as a date at once, and one that stands for no value leaves the start as it was.
TEST(EventValues, OnlyAnIntegerBoundWaitsForAnAxis) {
    const STDateHeure friday = STDateHeure::De(2024, 3, 8, 8);
    enum { Kept, Read, Ignored };
    const struct {
        CValeurVM value;
        int outcome;
    } cases[] = {
        {CValeurVM::DepuisNatif(ETypeVM::Naturel8, uint8_t{5}), Kept},
        {CValeurVM::DepuisNatif(ETypeVM::Entier16, int16_t{5}), Kept},
        {CValeurVM::Naturel(5), Kept},
        {CValeurVM::Entier64(5), Kept},
        {CValeurVM::DepuisNatif(ETypeVM::Identifiant, int64_t{5}), Kept},
        {CValeurVM::Booleen(true), Read},
        {CValeurVM::Reel(5), Read},
        {CValeurVM::Absente(ETypeVM::DateHeure), Ignored},
    };
    for (const auto& c : cases) {
        const auto event = Cree<CRendezVous>();
        event->SetDebut(friday);
        event->SetDebutValeur(c.value, nullptr);
        const CValeurVM start = event->GetDebutValeur();
        const int type = static_cast<int>(c.value.Type());
        if (c.outcome == Kept) {
            EXPECT_EQ(start.Type(), c.value.Type()) << type;
            EXPECT_EQ(start.nEnEntier(), 5) << type;
            EXPECT_TRUE(event->GetDebut().bEstVide()) << type;
        } else {
            EXPECT_EQ(start.Type(), ETypeVM::DateHeure) << type;
        }
        if (c.outcome == Ignored) {
            EXPECT_EQ(event->GetDebut(), friday) << type;
        }
    }
}

}  // namespace
}  // namespace zo::test
