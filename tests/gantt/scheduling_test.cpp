// tests/gantt/scheduling_test.cpp: the scheduling pass, and the walk over the links.
#include "planning/events/gantt_task.h"
#include "tests/gantt/chart.h"

namespace zo::test {
namespace {

using enum EGenreLien;
using testing::Contains;

class GanttScheduling : public Chart {
protected:
    using Bounds = std::pair<STDateHeurePlanning, STDateHeurePlanning>;

    // A failed assertion leaves this helper, not the test that called it, so the checks after the
    // call still run.
    void schedule() { ASSERT_TRUE(model->bOrdonnanceTaches(&error)) << takeError(); }
    Bounds boundsOf(char title) const {
        Bounds bounds;
        // The position of a character in order() is the index of a task only while the titles are
        // one character long, and the title must be present. The bounds are worked out with the
        // model's calendar, so they show working time.
        model->pclGetRendezVous(static_cast<int32_t>(order().find(title)))
            ->Normalise(bounds.first, bounds.second, &model->pclGetCalendrier());
        return bounds;
    }
};

TEST_F(GanttScheduling, FollowsAChainOverAWeekend) {
    add(u"C", march(20, 8));
    add(u"B", march(1, 8));
    add(u"A", march(8, 8), 2 * kDay);
    link(u"A", u"B");
    link(u"B", u"C");
    schedule();
    EXPECT_EQ(order(), "ABC");
    // The two days are Friday the 8th and Monday the 11th, as the weekend isn't worked. B then
    // takes the 12th, and C moves back from the 20th to the 13th.
    EXPECT_EQ(boundsOf('A'), Bounds(march(8, 8), march(11, 20)));
    EXPECT_EQ(boundsOf('B'), Bounds(march(12, 8), march(12, 20)));
    EXPECT_EQ(boundsOf('C').first, march(13, 8)) << "pulled back";
    EXPECT_THAT(listener.take(), Contains("TachesOrdonnancees"));
    EXPECT_EQ(model->nGetNbJoursEchelle(), 7) << "the 8th to the 13th, and a day ahead";
}

TEST_F(GanttScheduling, TakesDurationsAtEitherEndOf64Bits) {
    // Every sum over them stays within 64 bits: the tasks are added or refused, and scheduled, each in the calendar.
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min(), kMax = std::numeric_limits<int64_t>::max();
    const int64_t durations[] = {kMin, kMin + 1, -kDay, kMax - 1, kMax};
    std::u16string previous;
    // By reference, because the number in the UID comes from the address of the element within the
    // array.
    for (const int64_t& duration : durations) {
        const std::u16string uid = sFormate(u"T%d", static_cast<int>(&duration - durations));
        model->CreeTacheLiee(0, uid, uid, march(4, 8), duration,
                             previous.empty() ? std::nullopt : TexteFacultatif(previous));
        // A refused task must not become the predecessor of the next. The search has to come
        // before the addition below, whose title, such as "T1a", contains "T1" and would make a
        // refused T1 look present.
        if (order().find(sVersUTF8(uid)) != std::string::npos) previous = uid;
        error = {};
        add(uid + u"a", march(4, 8), duration, 1);
        error = {};
    }
    // The answer is ignored: success or failure, what counts is that every listed task still has
    // valid dates.
    model->bOrdonnanceTaches(&error);
    for (int32_t i = 0; i < model->nGetNbRendezVous(); ++i) {
        STDateHeurePlanning start, end;
        model->pclGetRendezVous(i)->Normalise(start, end, &model->pclGetCalendrier());
        EXPECT_TRUE(start.bDateValide() && end.bDateValide()) << i;
    }
}

TEST_F(GanttScheduling, OrdersEachWaveByStartThenTitle) {
    add(u"E", march(1, 8));
    add(u"D", march(5, 8));
    add(u"C", march(5, 8));
    add(u"B", march(6, 8));
    add(u"A", march(7, 8));
    link(u"D", u"E");
    link(u"nobody", u"B");
    schedule();
    // C, D, B and A wait for no known task and form the first wave; C and D start together, so the
    // title decides. E starts earliest but comes last, since it waits for D. The link from
    // "nobody" doesn't hold B back.
    EXPECT_EQ(order(), "CDBAE");
}

TEST_F(GanttScheduling, WaitsForTheLatestPredecessorAndForTheResource) {
    add(u"A", march(4, 8), 3 * kDay);
    add(u"B", march(4, 8), kDay);
    add(u"C", march(1, 8), kDay, 1);
    add(u"D");
    model->AjouteAbsenceRessource(1, march(7), march(7));
    link(u"A", u"C");
    link(u"B", u"C");
    link(u"C", u"D");
    schedule();
    // A ends on Wednesday the 6th, later than B, so C could start on the 7th, but its resource is
    // away that whole day. C takes Friday the 8th, and D, on another resource, Monday the 11th.
    EXPECT_EQ(boundsOf('C').first, march(8, 8));
    EXPECT_EQ(boundsOf('D').first, march(11, 8));
}

TEST_F(GanttScheduling, AppliesEachKindOfLink) {
    const struct {
        EGenreLien kind;
        STDateHeurePlanning start;
        Bounds after;
    } cases[] = {
        {DebutDebut, march(4, 8), {march(6, 10), march(6, 12)}}, {DebutDebut, march(7, 8), {march(7, 8), march(7, 10)}},
        {FinFin, march(4, 8), {march(4, 8), march(6, 15)}},      {FinFin, march(7, 8), {march(7, 8), march(7, 10)}},
        {DebutFin, march(4, 8), {march(4, 8), march(6, 10)}},
    };
    for (const auto& c : cases) {
        // This drops the links too, so no kind carries over into the next case.
        model->SupprimeTousRendezVous();
        add(u"P", march(6, 10), 5 * kHour);
        // P runs on the 6th from 10:00 to 15:00 and Q on the 4th from 8:00 to 11:00, so P sets the
        // later bound for each kind. A link on the start moves S, while one on the end keeps its
        // start and stretches it: with FinFin, S runs from the 4th at 8:00 to the 6th at 15:00.
        add(u"Q", march(4, 8), 3 * kHour);
        add(u"S", c.start, 2 * kHour);
        link(u"P", u"S", c.kind);
        link(u"Q", u"S", c.kind);
        schedule();
        EXPECT_EQ(boundsOf('S'), c.after) << &c - cases;
    }
    model->SupprimeLiensTache(u"S");
    schedule();
    // Without links, S is back to its own two hours from 8:00, so the stretched end was not stored
    // as its duration.
    EXPECT_EQ(boundsOf('S').second, march(4, 10)) << "the earliest end goes with its link";
}

TEST_F(GanttScheduling, TakesNoDateFromAPredecessorWithoutAStart) {
    // A task added unchecked may have no start: it holds back no other task, whose start stays a date.
    for (const EGenreLien kind : {FinDebut, DebutDebut, FinFin, DebutFin}) {
        model->SupprimeTousRendezVous();
        const auto undated = Cree<CTacheGantt>();
        undated->SetUID(u"P");
        undated->SetTitre(u"P");
        undated->SetDureeHeures(CValeurVM::Duree(5 * kHour));
        // The checked ways in refuse a task without a start, so P has to come through this one.
        // The answer 1 is its position counted from 1.
        ASSERT_EQ(model->nAjouteTacheValeur(CValeurVM::Objet(undated->vpiElement()), 0, 0, &error), 1);
        add(u"S", march(4, 8), kDay);
        link(u"P", u"S", kind);
        schedule();
        EXPECT_EQ(boundsOf('S'), Bounds(march(4, 8), march(4, 20))) << static_cast<int>(kind);
    }
}

TEST_F(GanttScheduling, ChangesNothingWhenItFails) {
    add(u"C");
    // False without an error means that there was nothing to schedule, so callers must look at the
    // error to tell this from a failure.
    EXPECT_FALSE(model->bOrdonnanceTaches(&error));
    EXPECT_EQ(takeError(), 0u) << "a single task";

    for (const auto uid : {u"B", u"A", u"D"}) add(uid);
    // B and C wait for each other, which no order can satisfy. A and D are outside the cycle, so a
    // pass that wrote its results as it went would already have moved D.
    for (const auto* pair : {u"AD", u"AB", u"BC", u"CB"}) link({pair, 1}, {pair + 1, 1});
    EXPECT_FALSE(model->bOrdonnanceTaches(&error));
    EXPECT_EQ(takeError(), 700047u);

    model->SupprimeLien(u"C", u"B");
    // Written straight into the record, which skips the check for doubles. The cycle has to be
    // broken first, so that the shared UID is the one fault left.
    model->pclGetRendezVous(0)->uid = u"A";
    EXPECT_FALSE(model->bOrdonnanceTaches(&error));
    EXPECT_EQ(sVersUTF8(error.sGetMessage()), "The tasks 'A' and 'C' have the same identifier 'A'.")
        << "the UID, the later task, the earlier one";
    EXPECT_EQ(takeError(), 700048u);
    // The walk can't be made either while two tasks share a UID; it answers null and accepts
    // having no error to fill.
    EXPECT_FALSE(model->pclCreeParcoursLiens(nullptr));

    EXPECT_EQ(order(), "CBAD");
    // The link from A would have moved D to the 5th.
    EXPECT_EQ(boundsOf('D').first, march(4, 8));
}

TEST_F(GanttScheduling, WalksTheLinksOfKnownTasks) {
    struct Log final : IActionLien {
        std::string text;
        // The successor comes first in the parameters, but the text puts the predecessor first, to
        // read like the pairs above.
        void Applique(CEnregistrementRendezVous& to, CEnregistrementRendezVous& from, EGenreLien kind) override {
            text += sVersUTF8(from.titre) + sVersUTF8(to.titre) + std::to_string(static_cast<int>(kind)) + ' ';
        }
    } all, one;
    for (const auto uid : {u"C", u"B", u"A"}) add(uid);
    link(u"B", u"C", FinFin);
    for (const auto* pair : {u"AB", u"AC", u"XC", u"AX"}) link({pair, 1}, {pair + 1, 1});

    ASSERT_TRUE(model->bParcourtLiens(all, &error));
    // The tasks are taken in list order, C, B, A, each with the links that end at it, sorted by
    // predecessor. The two links with X are skipped, as no task has that UID.
    EXPECT_EQ(all.text, "AC0 BC2 AB0 ");
    model->pclCreeParcoursLiens(&error)->ParcourtTache(*model->pclGetRendezVous(1), one);
    // Index 1 is B: the walk over one task gives the link that enters it, not the one to C that
    // leaves it.
    EXPECT_EQ(one.text, "AB0 ");
}

}  // namespace
}  // namespace zo::test
