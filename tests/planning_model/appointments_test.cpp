// tests/planning_model/appointments_test.cpp: the list of appointments, the range search and the day split.
#include "planning/events/event.h"
#include "planning/events/repetition.h"
#include "tests/planning_model/fixture.h"

namespace zo::test {
namespace {

TEST_F(Planning, TellsOfEveryChangeToItsList) {
    add(u"a", march(4, 9), march(4, 10));
    add(u"b", march(5, 9), march(5, 10));
    // Index 2 is one past the two records and -1 lies before them. Both calls are ignored without
    // a notice, so only the removal with flags 7 shows below.
    model.SupprimeRendezVous(2, 1);
    model.SupprimeRendezVous(-1, 1);
    model.SupprimeRendezVous(0, 7);
    EXPECT_EQ(model.pclGetRendezVous(0)->titre, u"b");
    EXPECT_EQ(model.pclGetRendezVous(1), nullptr);
    // A null record is refused with -1, also silently.
    EXPECT_EQ(model.nAjouteEnregistrement(nullptr, 0, nullptr), -1);
    model.SupprimeTousRendezVous();
    EXPECT_EQ(model.nGetNbRendezVous(), 0);
    // The recorded lines give the title, the index and the flags. Emptying the list sends one pair
    // of notices, before and after, instead of a notice for each record.
    EXPECT_THAT(heard.take(), ElementsAre("RendezVousAjoute a 0 1", "RendezVousAjoute b 1 1", "AvantSuppression a 0 7",
                                          "AvantVidage", "ListeVidee"));

    model.RetireEcouteur(heard);
    add(u"c", march(4), march(5));
    EXPECT_THAT(heard.take(), IsEmpty());
}

TEST_F(Planning, RefusesABadIndexAndAValueThatIsNoDate) {
    for (int i = 0; i < 3; ++i) add(u"a", march(4), march(5));
    // The index counts from 0 but the message counts from 1: index 5 in a list of three is
    // reported as 6, outside 1 to 3.
    EXPECT_FALSE(model.bVerifieIndice(5, &error));
    CXError expected;
    expected.SetErreur(EErreur::IndiceHorsLimites, u"6", u"1", u"3");
    EXPECT_EQ(error.sGetMessage(), expected.sGetMessage());

    // The start is a date and the end is text, so the creation fails as a whole: -1, an error
    // code, and still three records.
    EXPECT_EQ(
        model.nCreeRendezVous(u"a", CValeurVM::DateHeure(march(4)), CValeurVM::Texte(u"soon"), 0, {}, {}, 0, &error),
        -1);
    EXPECT_EQ(error.eGetCode(), EErreur::DateHeureAttendue);
    EXPECT_EQ(model.nGetNbRendezVous(), 3);
}

TEST_F(Planning, CopiesAnEventUnlessAskedToShareIt) {
    const auto event = Cree<CRendezVous>();
    event->Enregistrement().titre = u"lunch";
    // Without the sharing flag the model stores a copy of the record, which takes the given
    // colour; with it the model stores the event's own record.
    model.nAjouteRendezVousObjet(*event, CCouleur{0x123456}, kAjoutParProgramme, nullptr);
    model.nAjouteRendezVousObjet(*event, CCouleur{0x123456}, kAjoutPartage, nullptr);
    EXPECT_EQ(model.pclGetRendezVous(0)->titre, u"lunch");
    EXPECT_EQ(model.pclGetRendezVous(0)->couleur, 0x123456u);
    // Identity tells the two apart: the event's record, and the rule inside it, are found at 1
    // because position 0 holds only a copy.
    EXPECT_EQ(model.nIndiceRendezVous(event->Enregistrement()), 1);
    EXPECT_EQ(model.nIndiceParRepetition(event->Enregistrement().Regle()), 1);
    // The colour given with the call goes to the copy; sharing does not write it into the caller's
    // record.
    EXPECT_EQ(event->Enregistrement().couleur, kCouleurAutomatique);
}

// A copy of a shared event is that event: its changes are the model's, and the model's listeners hear them.
TEST_F(Planning, ACopyOfASharedEventTellsItsModel) {
    add(u"a", march(4), march(5));
    const auto attached = Cree<CRendezVous>(), copy = Cree<CRendezVous>();
    attached->Attache(&model, 0);
    // Sharing has to be on before the copy is made, since that is what makes the copy refer to the
    // model's record instead of duplicating it.
    attached->SetPartage(true);
    copy->CopieEvenement(*attached);
    // Empties the listener of the notice of the addition, so that only the change of title is
    // compared below.
    heard.take();
    copy->SetTitre(u"renamed");
    EXPECT_EQ(model.pclGetRendezVous(0)->titre, u"renamed");
    EXPECT_THAT(heard.take(), ElementsAre("TitreModifie"));
}

TEST_F(Planning, FindsTheFirstPositionOfARecordThroughRemovals) {
    // The references keep both records alive after the list lets them go, so they can still be
    // looked up.
    const Ref a(&add(u"a", march(4), march(5))), b(&add(u"b", march(4), march(5)));
    EXPECT_EQ(model.nIndiceRendezVous(*b), 1);
    // The same record now stands at 0 and 2, and the lookup gives the first. After position 0 is
    // removed the list is b, a and the answer becomes 1; after the other goes it is -1. An index
    // remembered from before a removal would give wrong answers here.
    model.nAjouteEnregistrement(a.get(), 0, nullptr);
    EXPECT_EQ(model.nIndiceRendezVous(*a), 0);
    model.SupprimeRendezVous(0, 0);
    EXPECT_EQ(model.nIndiceRendezVous(*a), 1);
    model.SupprimeRendezVous(1, 0);
    EXPECT_EQ(model.nIndiceRendezVous(*a), -1);
    EXPECT_EQ(model.nIndiceRendezVous(add(u"c", march(4), march(5))), 1);
    model.SupprimeTousRendezVous();
    EXPECT_EQ(model.nIndiceRendezVous(*b), -1);
}

TEST_F(Planning, SurvivesAListenerThatLeavesAndEditsTheList) {
    struct Meddler : CObjetRefCompte<IEcouteurModelePlanning> {
        IModelePlanning& model;
        explicit Meddler(IModelePlanning& model) : model(model) {}
        void AvantSuppression(CEnregistrementRendezVous&, int32_t, uint32_t) override {
            // It leaves first: otherwise its own removal below would call it again, without end.
            model.RetireEcouteur(*this);
            model.SupprimeRendezVous(0, 0);
        }
    };
    for (const auto title : {u"a", u"b", u"c"}) add(title, march(4), march(5));
    // The reference made here ends with the statement, so the model has to hold the listener,
    // including while it takes itself off the list in the middle of a notice.
    model.AjouteEcouteur(*Cree<Meddler>(model));
    // The list is a, b, c and b is being removed when the listener takes out a. Now b is at 0, and
    // a model that went on with index 1 would remove c. Both a and b must go, leaving c.
    model.SupprimeRendezVous(1, 0);
    ASSERT_EQ(model.nGetNbRendezVous(), 1);
    EXPECT_EQ(model.pclGetRendezVous(0)->titre, u"c");
}

TEST_F(Planning, AnAdditionAnswersWhereTheListenersLeaveTheRecord) {
    /// Told of an addition, takes out the first appointment, or the one that was added.
    struct Remover : CObjetRefCompte<IEcouteurModelePlanning> {
        IModelePlanning& model;
        bool itself;
        Remover(IModelePlanning& model, bool itself) : model(model), itself(itself) {}
        // The notice carries the index of the new record, which lets the listener choose between
        // removing that one and removing the first.
        void RendezVousAjoute(CEnregistrementRendezVous&, int32_t indice, uint32_t, CXError*) override {
            model.SupprimeRendezVous(itself ? indice : 0, 0);
        }
    };
    // Calls the model directly, because the fixture's add needs a record to return and here the
    // new one may already be gone.
    const auto create = [&](std::u16string_view title) {
        return model.nCreeRendezVous(title, CValeurVM::DateHeure(march(4)), CValeurVM::DateHeure(march(5)),
                                     kCouleurAutomatique, {}, {}, 0, nullptr);
    };
    for (const auto title : {u"a", u"b"}) add(title, march(4), march(5));
    const auto first = Cree<Remover>(model, false);
    model.AjouteEcouteur(*first);
    // The record c is added at 2, the listener removes a, and the call must answer 1, where c is
    // when it returns. The index is asserted before it is used.
    const int32_t c = create(u"c");
    model.RetireEcouteur(*first);
    ASSERT_EQ(c, 1);
    EXPECT_EQ(model.pclGetRendezVous(c)->titre, u"c");

    const auto itself = Cree<Remover>(model, true);
    model.AjouteEcouteur(*itself);
    // The record was removed while its addition was being told, so it has no index to give. The
    // list is back to b and c.
    EXPECT_EQ(create(u"d"), -1);
    model.RetireEcouteur(*itself);
    EXPECT_EQ(model.nGetNbRendezVous(), 2);
}

TEST_F(Planning, SplitsOnlyWhatCoversSeveralDays) {
    auto& trip = add(u"trip", march(4, 10), march(6, 15));
    // The first day runs from the start to closing time, a middle day covers the working hours,
    // and the last runs from opening time to the end.
    EXPECT_THAT(bounds(search(march(1), march(9), kRechercheDecoupeParJour)),
                ElementsAre("03-04 10:00 to 03-04 18:00", "03-05 08:00 to 03-05 18:00", "03-06 08:00 to 03-06 15:00"));
    // With kRechercheGardeHoraires an appointment with hours stays whole. kRechercheGardeJournees
    // spares only all-day ones, so the trip is still cut in three until it is marked as such.
    EXPECT_THAT(search(march(1), march(9), kRechercheDecoupeParJour | kRechercheGardeHoraires), ElementsAre(&trip));
    EXPECT_EQ(search(march(1), march(9), kRechercheDecoupeParJour | kRechercheGardeJournees).size(), 3u);
    trip.journeeEntiere = true;
    EXPECT_THAT(search(march(1), march(9), kRechercheDecoupeParJour | kRechercheGardeJournees), ElementsAre(&trip));

    // It ends at midnight of the 21st, which does not count as touching that day: one day only, so
    // the record itself comes back and not a piece.
    auto& evening = add(u"evening", march(20, 22), march(21));
    EXPECT_THAT(search(march(20), march(22), kRechercheDecoupeParJour), ElementsAre(&evening));
}

TEST_F(Planning, DayPiecesFollowEachDaysHours) {
    // Weekday 2 is Tuesday, so 5 and 12 March have their own hours while the other days keep the
    // default, 08:00 to 18:00.
    model.bSetHorairesTravail(u"09", u"12", u"14", u"16", 2);
    // It starts after Monday's closing time, so that piece runs on to 23:59; it ends before
    // Wednesday's opening time, so the last piece starts at midnight. Tuesday's piece goes from
    // 09:00 to 16:00 straight across the break.
    EXPECT_THAT(pieces(add(u"late", march(4, 19), march(6, 6))),
                ElementsAre("03-04 19:00 to 03-04 23:59", "03-05 09:00 to 03-05 16:00", "03-06 00:00 to 03-06 06:00"));
    // An end exactly at opening time still leaves a piece, of no length, on the second day.
    EXPECT_THAT(pieces(add(u"to opening", march(4, 10), march(5, 9))),
                ElementsAre("03-04 10:00 to 03-04 18:00", "03-05 09:00 to 03-05 09:00"));
    // An end at midnight of the 8th gives no piece for the 8th.
    EXPECT_THAT(pieces(add(u"to midnight", march(6, 10), march(8))),
                ElementsAre("03-06 10:00 to 03-06 18:00", "03-07 08:00 to 03-07 18:00"));
    // A start at the very end of the day's hours is not after them: its first piece ends there.
    EXPECT_THAT(pieces(add(u"from closing", march(11, 18), march(12, 10))),
                ElementsAre("03-11 18:00 to 03-11 18:00", "03-12 09:00 to 03-12 10:00"));

    // With the hours switched off, middle and last days start at midnight, but the first piece
    // still stops at 18:00.
    model.SetHorairesActifs(false);
    EXPECT_THAT(pieces(add(u"any hour", march(4, 10), march(6, 15))),
                ElementsAre("03-04 10:00 to 03-04 18:00", "03-05 00:00 to 03-05 23:59", "03-06 00:00 to 03-06 15:00"));
}

TEST_F(Planning, SplitsOnlyTheDaysOfTheRange) {
    // It spans the whole calendar, some 3.6 million days, so cutting every day before filtering
    // would be far too slow. Only the days near the range may be visited.
    add(u"ages", STDateHeure::De(1, 1, 1), STDateHeure::De(9999, 12, 31));
    // The piece of the 4th ends at 18:00, before the range starts at 19:00, and is left out. The
    // piece of the 6th starts at 08:00, just where the range ends, and is kept.
    const auto found = search(march(4, 19), march(6, 8), kRechercheDecoupeParJour);
    EXPECT_THAT(bounds(found), ElementsAre("03-05 08:00 to 03-05 18:00", "03-06 08:00 to 03-06 18:00"));
    model.SupprimeTousRendezVous();
    // The pieces still reach their source after the model has been emptied, so they must hold it
    // themselves.
    EXPECT_EQ(found[0]->pclGetSource()->titre, u"ages");
}

TEST_F(Planning, ExpandsARepetitionFromItsOwnEnd) {
    auto& daily = add(u"daily", march(1, 9), march(1, 10));
    daily.Regle().active = true;
    // The original is on the 1st, outside the range, and does not come back. Its copies do, from
    // the 2nd to the 10th, including those before the range, hence nine; the copy of the 11th at
    // 09:00 lies past the end.
    const auto copies = search(march(10), march(11), kRechercheDeveloppeRepetitions);
    ASSERT_EQ(copies.size(), 9u);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(bounds(copies)[i], text(march(2 + i, 9), march(2 + i, 10)));

    // The second flag adds the original itself, ahead of its copies, so there are ten.
    const auto all = search(march(10), march(11), kRechercheDeveloppeRepetitions | kRechercheRepetesDansPeriode);
    ASSERT_EQ(all.size(), 10u);
    EXPECT_EQ(all[0], &daily);
    EXPECT_THAT(search(march(10), march(11), 0), IsEmpty());

    // A date kept from an end by date ends nothing once the repetition has no end: both flags still find it.
    daily.Regle().dateFin = march(5);
    const auto dated = search(march(10), march(11), kRechercheDeveloppeRepetitions | kRechercheRepetesDansPeriode);
    ASSERT_EQ(dated.size(), 10u);
    EXPECT_EQ(dated[0], &daily);
}

TEST_F(Planning, MakesAtMostAHundredThousandCopiesOfOneRepetition) {
    // Each would give some 154,000 copies before the range, as a hostile calendar may ask.
    for (const std::u16string_view title : {u"first", u"second"})
        add(title, STDateHeure::De(1601, 1, 1, 9), STDateHeure::De(1601, 1, 1, 10)).Regle().active = true;
    const auto copies = search(march(10), march(11), kRechercheDeveloppeRepetitions);
    // The limit applies to each appointment, not to the whole search: two of them give 200,000
    // copies, and the first does not use up the share of the second.
    ASSERT_EQ(copies.size(), 200'000u);
    // The first copy falls a day after the original, so copy number 100,000, at index 99,999,
    // falls 100,000 days after 1 January 1601.
    for (const size_t last : {99'999u, 199'999u}) EXPECT_EQ(text(copies[last]->debut), "1874-10-17 09:00");
    EXPECT_EQ(copies.front()->pclGetSource()->titre, u"first");
    EXPECT_EQ(copies.back()->pclGetSource()->titre, u"second");
}

TEST_F(Planning, ShowsACopyOfAnAppointmentThatItsPatternLeavesOut) {
    auto& monday = add(u"monday", march(4, 9), march(4, 10));
    CRegleRepetition& rule = monday.Regle();
    rule.active = true;
    rule.genre = EGenreRepetition::Motif;
    rule.joursSemaine = u"monday";
    // The text of the weekdays is compiled again after each change, before the search that relies
    // on it.
    ASSERT_TRUE(rule.bCompileMotif(nullptr));
    // 4 March is a Monday, so the pattern includes the appointment's own date and the record
    // itself is returned.
    EXPECT_THAT(search(march(4), march(5), kRechercheOccurrencePropre), ElementsAre(&monday));

    rule.joursSemaine = u"thursday";
    ASSERT_TRUE(rule.bCompileMotif(nullptr));
    // The pattern now leaves out the 4th. What comes back is a copy at the next Thursday, the 7th,
    // although that lies after the range asked for.
    const auto found = search(march(4), march(5), kRechercheOccurrencePropre);
    ASSERT_THAT(bounds(found), ElementsAre("03-07 09:00 to 03-07 10:00"));
    EXPECT_TRUE(found[0]->bEstOccurrence());
}

TEST_F(Planning, FiltersByResource) {
    auto& a = add(u"a", march(4, 9), march(4, 10), u"Room");
    add(u"b", march(4, 9), march(4, 10), u"Hall").Regle().active = true;
    // Resource names match whatever their case. The repeated appointment of the other resource is
    // filtered out with all its copies.
    EXPECT_THAT(search(march(1), march(9), kRechercheDeveloppeRepetitions, u"ROOM"), ElementsAre(&a));
    CTableauRendezVous ofRoom, all;
    model.RendezVousRessource(u"room", ofRoom);
    // No resource means every appointment. The repeated one counts once, as this call does not
    // expand repetitions.
    model.RendezVousRessource({}, all);
    EXPECT_THAT(ofRoom, ElementsAre(&a));
    EXPECT_EQ(all.size(), 2u);
}

TEST_F(Planning, ExtremesSkipUndatedAppointmentsAndHeedDurations) {
    CEnregistrementRendezVous *first = nullptr, *last = nullptr;
    EXPECT_FALSE(model.bGetExtremes(first, last));
    // A new record has no dates. It stands first in the list, where it would win as the earliest
    // if it were not skipped.
    model.nAjouteEnregistrement(Cree<CEnregistrementRendezVous>().get(), 0, nullptr);
    add(u"late", march(6), march(9));
    add(u"early", march(4), march(5));
    auto& lasting = add(u"lasting", march(4), march(4));
    lasting.uniteDuree = EUniteDuree::TempsEcoule;
    // Its end field equals its start, the 4th, but ten days of elapsed time carry its real end to
    // the 14th, the same end as the record added next.
    lasting.duree = int64_t{10} * kMsParJour;
    // Of equal ends, as of equal starts, the first is kept.
    add(u"tied", march(10), march(14));
    ASSERT_TRUE(model.bGetExtremes(first, last));
    // Two records start on the 4th and the one added first is kept. The same rule gives the end to
    // the lasting record over the tied one.
    EXPECT_EQ(first->titre, u"early");
    EXPECT_EQ(last, &lasting);
}

// The texts compare exactly: a title, a resource or a UID that differs in case alone is another.
TEST_F(Planning, AnEquivalentHasTheSameUidOrElseTheSameTitle) {
    add(u"A", march(4), march(5));
    add(u"a", march(4), march(5), u"A");
    add(u"a", march(4), march(6));
    add(u"b", march(4), march(5)).uid = CXString(u"k");
    // A clone, so the search cannot succeed by identity and the changes below do not touch the
    // list. The records before index 4 differ in one thing each: the case of the title, the
    // resource, the end, or the title and UID.
    const auto sought = add(u"a", march(4), march(5)).pclClone();
    EXPECT_EQ(model.nCherchePlanningEquivalent(*sought), 4);
    sought->ressource = CXString(u"a");
    EXPECT_EQ(model.nCherchePlanningEquivalent(*sought), -1);
    sought->ressource = CXString(u"");
    sought->uid = CXString(u"k");
    // The UID decides alone: index 3 matches although its title is b.
    EXPECT_EQ(model.nCherchePlanningEquivalent(*sought), 3);
    sought->uid = CXString(u"K");
    // A UID that is not found does not fall back on the title, or index 4 would match again.
    EXPECT_EQ(model.nCherchePlanningEquivalent(*sought), -1);
}

/// A listener that takes out what it is told of, added or changed: the listeners after it, which are told of its
/// removal, are not told afterwards of its addition or of its change, as if it were there.
TEST_F(Planning, WhatAListenerTakesOutIsNotToldOfAgain) {
    struct Remover : CObjetRefCompte<IEcouteurModelePlanning> {
        IModelePlanning& model;
        explicit Remover(IModelePlanning& model) : model(model) {}
        void take(const CEnregistrementRendezVous& record) const {
            model.SupprimeRendezVous(model.nIndiceRendezVous(record), 0);
        }
        void RendezVousAjoute(CEnregistrementRendezVous& record, int32_t, uint32_t, CXError*) override { take(record); }
        void TitreModifie(IEvenement& event) override { take(*event.pGetEnregistrement()); }
    };
    add(u"kept", march(4), march(5));
    const auto event = Cree<CRendezVous>(&model, 0);
    const auto remover = Cree<Remover>(model);
    // The fixture's own listener was added first, then come the remover and this one. One
    // therefore hears events before the removal and the other after it.
    const auto after = Cree<RecordingPlanningListener>();
    model.AjouteEcouteur(*remover);
    model.AjouteEcouteur(*after);
    heard.take();

    EXPECT_EQ(model.nCreeRendezVous(u"x", CValeurVM::DateHeure(march(4)), CValeurVM::DateHeure(march(5)),
                                    kCouleurAutomatique, {}, {}, 0, nullptr),
              -1);
    // The first listener hears both notices in order. The last hears only of the removal, since
    // the addition is no longer true when its turn comes.
    EXPECT_THAT(heard.take(), ElementsAre("RendezVousAjoute x 1 0", "AvantSuppression x 1 0"));
    EXPECT_THAT(after->take(), ElementsAre("AvantSuppression x 1 0"));
    // The title is written before anyone is told, which is why the removal already names the new
    // one.
    event->SetTitre(u"renamed");
    EXPECT_THAT(heard.take(), ElementsAre("TitreModifie", "AvantSuppression renamed 0 0"));
    EXPECT_THAT(after->take(), ElementsAre("AvantSuppression renamed 0 0"));
    model.RetireEcouteur(*remover);
    model.RetireEcouteur(*after);
}

/// The same for an appointment that a listener takes out as it is told that its repetition changed.
TEST_F(Planning, AnAppointmentThatAListenerTakesOutIsNotToldOfAgainForItsRepetition) {
    struct Remover : CObjetRefCompte<IEcouteurModelePlanning> {
        IModelePlanning& model;
        explicit Remover(IModelePlanning& model) : model(model) {}
        void IntervalleModifie(IRepetition& repetition) override {
            // The repetition gives the position of its appointment, which is asked for at the
            // moment of the notice.
            model.SupprimeRendezVous(repetition.nGetIndiceRendezVous(), 0);
        }
    };
    const auto repetition = Cree<CRepetition>(&model, add(u"a", march(4), march(5)));
    const auto remover = Cree<Remover>(model);
    const auto after = Cree<RecordingPlanningListener>();
    model.AjouteEcouteur(*remover);
    model.AjouteEcouteur(*after);
    // The change of interval reaches the remover first; the listener behind it hears of the
    // removal and not of the change.
    repetition->SetIntervalle(2);
    EXPECT_THAT(after->take(), ElementsAre("AvantSuppression a 0 0"));
    model.RetireEcouteur(*remover);
    model.RetireEcouteur(*after);
}

/// A listener that takes out itself the appointment whose removal it is told of: the listeners after it are told of
/// the removal once.
TEST_F(Planning, AnAppointmentThatAListenerTakesOutAsItIsToldOfItsRemovalIsToldOfOnce) {
    struct Remover : CObjetRefCompte<IEcouteurModelePlanning> {
        IModelePlanning& model;
        bool done = false;
        explicit Remover(IModelePlanning& model) : model(model) {}
        void AvantSuppression(CEnregistrementRendezVous& record, int32_t, uint32_t) override {
            // The inner removal tells this listener again. Setting the flag before the call is
            // what stops the recursion.
            if (!std::exchange(done, true)) model.SupprimeRendezVous(model.nIndiceRendezVous(record), 3);
        }
    };
    add(u"a", march(4), march(5));
    add(u"b", march(4), march(5));
    const auto remover = Cree<Remover>(model);
    const auto after = Cree<RecordingPlanningListener>();
    model.AjouteEcouteur(*remover);
    model.AjouteEcouteur(*after);
    model.SupprimeRendezVous(1, 0);
    // The flags are 3, those of the inner call, so this listener was told by the nested removal
    // and not again by the outer one, whose flags are 0.
    EXPECT_THAT(after->take(), ElementsAre("AvantSuppression b 1 3"));
    // The outer call must notice that its record is gone; going on by index could remove another.
    EXPECT_EQ(model.nGetNbRendezVous(), 1);
    model.RetireEcouteur(*remover);
    model.RetireEcouteur(*after);
}

}  // namespace
}  // namespace zo::test
