// tests/gantt/model_test.cpp: the tasks, the links and the settings of a Gantt model.
#include <functional>

#include "planning/events/gantt_task.h"
#include "planning/links/link.h"
#include "tests/gantt/chart.h"

namespace zo::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class GanttModel : public Chart {
protected:
    /// "AB" is a link from A to B.
    std::vector<std::string> links() const {
        // The walk stops at the first index for which the model answers a null link, so the pairs
        // come out in the model's own sort order and the tests can check that order too.
        std::vector<std::string> pairs;
        for (int32_t i = 0; const CEnregistrementLien* link = model->pclGetLienIndice(i); ++i)
            pairs.push_back(sVersUTF8(link->predecesseur.Vue()) + sVersUTF8(link->successeur.Vue()));
        return pairs;
    }
};

TEST_F(GanttModel, StartsWithTheWorkingWeekAndItsHours) {
    const auto hours = [](const STDateHeurePlanning& from, const STDateHeurePlanning& to) {
        return std::pair(from.nHeure(), to.nHeure());
    };
    EXPECT_EQ(model->nGetVersionGantt(), 17u);
    EXPECT_EQ(model->nGetReglageGantt(), 1u);
    EXPECT_EQ(std::pair(model->nGetReglageA(), model->nGetOption3()), std::pair(0u, 0u));
    EXPECT_EQ(model->nGetEchelle(), EEchelle::Etendue);
    EXPECT_EQ(hours(model->pGetDebutPlageHoraire(), model->pGetFinPlageHoraire()), std::pair(8, 20));
    EXPECT_EQ(hours(model->pGetDebutHorairesTravail(), model->pGetFinHorairesTravail()), std::pair(8, 20));
    std::string days;
    for (int day = 0; day < 7; ++day) days += model->bGetJourOuvre(day) ? '1' : '0';
    // Days 0 and 6 are off and 1 to 5 are worked, which fits the weekend that the scheduling tests
    // cross.
    EXPECT_EQ(days, "0111110");
}

TEST_F(GanttModel, ShowsItsTasksFromTheDayBefore) {
    add(u"A", march(4, 8), 2 * kHour);
    add(u"B", march(6, 8), kDay);
    // True means that the extent has changed. A runs on the 4th from 8:00 to 10:00 and B fills the
    // 6th up to 20:00, so with the day before, the scale covers the 3rd to the 6th, four days.
    ASSERT_TRUE(model->bRecalculeEtendue());
    STDateHeurePlanning from, to, first;
    model->GetPeriodeAffichee(from, to);
    model->GetPremierJourAffiche(first);
    EXPECT_EQ(model->nGetNbJoursEchelle(), 4);
    EXPECT_EQ(from, march(3, 8));
    EXPECT_EQ(to, march(6, 20));
    EXPECT_EQ(first, march(3, 8)) << "the reference date is at midnight, before the displayed hours";
    // B then ends at 18:00, not 20:00: the extent follows at once.
    ASSERT_TRUE(model->bSetPlageHoraireTravail(u"08", u"18"));
    // False because the setter has already brought the extent up to date, which leaves nothing to
    // change.
    EXPECT_FALSE(model->bRecalculeEtendue());
}

TEST_F(GanttModel, WarnsOfAMilestoneAtMidnightButKeepsIt) {
    const auto milestone = Cree<CTacheGantt>();
    milestone->SetUID(u"M");
    milestone->SetDebut(march(4));
    milestone->Enregistrement().jalon = true;
    // The index 0 and the error come together: 700061 is a warning, so a caller can't take a set
    // error as proof that the task was refused.
    EXPECT_EQ(model->nAjouteTacheObjet(*milestone, 0, &error), 0);
    EXPECT_EQ(takeError(), 700061u);
    // Midnight to the microsecond.
    for (const auto& [nanoseconds, code] : {std::pair{999u, 700061u}, {1000u, 0u}}) {
        // The record is the listed one, not a copy, so its start can be changed in place and
        // checked again without another addition. At 999 ns the start still counts as midnight; at
        // 1000 ns it no longer does.
        CEnregistrementRendezVous& listed = *model->pclGetRendezVous(0);
        listed.debut = STDateHeurePlanning(march(4), nanoseconds);
        EXPECT_TRUE(model->bTacheValide(listed, &error));
        EXPECT_EQ(takeError(), code) << nanoseconds;
    }
    // Back to exact midnight, which has just been shown to warn, so that the silence below can
    // come only from the new displayed hours.
    model->pclGetRendezVous(0)->debut = march(4);
    model->bSetPlageHoraire(u"00", u"20");
    EXPECT_TRUE(model->bTacheValide(*model->pclGetRendezVous(0), &error));
    EXPECT_EQ(takeError(), 0u) << "the displayed hours start at midnight";
}

/// Takes the first task out when it is told of another, as a control that keeps a window on the chart might.
class DropsTheFirst final : public CObjetRefCompte<IEcouteurModelePlanning> {
public:
    explicit DropsTheFirst(CModeleGantt& model) : model_(model) {}

    void RendezVousAjoute(CEnregistrementRendezVous&, int32_t, uint32_t, CXError*) override {
        // This runs while the addition is still in progress. The indexes after 0 shift down by
        // one, so the index that the model passed to this call no longer points at the added task.
        model_.SupprimeRendezVous(0, kAjoutParProgramme);
    }

private:
    CModeleGantt& model_;
};

TEST_F(GanttModel, LinksATaskThatAListenerHasMoved) {
    add(u"A");
    add(u"B");
    const auto dropper = Cree<DropsTheFirst>(*model);
    // Registered after A and B, so it reacts to C alone. It is taken off again before the
    // reference to it goes out of scope.
    model->AjouteEcouteur(*dropper);
    // Told of C, the listener takes A out, so C is no longer where it was added.
    model->CreeTacheLiee(0, u"C", u"C", march(5, 8), kDay, u"B");
    model->RetireEcouteur(*dropper);
    // C was added at index 2 and stands at 1 once A is gone. The link and the 70 must still reach
    // C, not whatever is at the old index.
    EXPECT_EQ(order(), "BC");
    EXPECT_THAT(links(), ElementsAre("BC"));
    EXPECT_EQ(model->pclGetRendezVous(1)->nombreGantt, 70);
}

TEST_F(GanttModel, RefusesAnInvalidTask) {
    using Task = CEnregistrementRendezVous;
    add(u"A");
    // bAjouteLien refuses a link from a task to itself, but nInsereLien takes it. That is how the
    // list gets the loop that makes the UID "Loop" unacceptable, with 700053.
    model->nInsereLien(Cree<CEnregistrementLien>(u"Loop", u"Loop", EGenreLien::FinDebut).get());
    const struct {
        std::function<void(Task&)> spoil;
        uint32_t code;
    } cases[] = {
        {[](Task& t) { t.ressource = u"Ann"; }, 700054}, {[](Task& t) { t.SetNumeroTexte(kResources); }, 700059},
        {[](Task& t) { t.uid = CXString(); }, 700051},   {[](Task& t) { t.uid = u"A"; }, 700052},
        {[](Task& t) { t.uid = u"Loop"; }, 700053},      {[](Task& t) { t.uniteDuree = EUniteDuree::Aucune; }, 700055},
        {[](Task& t) { t.debut = {}; }, 700058},         {[](Task& t) { t.debut = march(4, 25); }, 700060},
    };
    for (const auto& c : cases) {
        const auto task = Cree<CTacheGantt>();
        // A copy of A under another UID is a valid task, so the one field that the case spoils
        // explains the code. The UID is set before the spoiling because three cases replace it,
        // and with A's own UID left in place the other cases would be doubles too.
        task->CopieEnregistrement(*model->pclGetRendezVous(0));
        task->SetUID(u"B");
        c.spoil(task->Enregistrement());
        // A refused task stays out of the list, so index 0 is still A and can serve as the pattern
        // for the next case.
        EXPECT_EQ(model->nAjouteTacheObjet(*task, 0, &error), -1);
        EXPECT_EQ(takeError(), c.code);
        // Only a new task needs its resource to exist.
        EXPECT_EQ(model->bTacheValide(task->Enregistrement(), nullptr), c.code == 700059) << c.code;
    }
    EXPECT_EQ(order(), "A");
    EXPECT_TRUE(model->bTacheValide(*model->pclGetRendezVous(0), &error)) << "a task is not its own double";
    // Hour 24, which the host may give, is not past the limit; hour 25 is.
    const auto task = Cree<CTacheGantt>();
    task->CopieEnregistrement(*model->pclGetRendezVous(0));
    task->SetUID(u"B");
    task->Enregistrement().debut = march(4, 24, 30);
    EXPECT_TRUE(model->bTacheValide(task->Enregistrement(), &error));
}

TEST_F(GanttModel, AddsTasksInEachWay) {
    // One millisecond short of a day is counted in working hours; B, with a full day, is counted
    // in working days.
    EXPECT_EQ(add(u"A", march(4, 8), kDay - 1), 0);
    EXPECT_EQ(model->pclGetRendezVous(0)->uniteDuree, EUniteDuree::HeuresOuvrees);

    model->CreeTacheLiee(0, u"B", u"B", march(4, 8), kDay, u"A");
    model->CreeTacheLiee(1, u"C", u"C", march(4, 8), kDay, std::nullopt);
    // The UID C is taken, so neither the task nor its link from B is made: the links below hold AB
    // alone, and the title "refused" is missing from the final order.
    model->CreeTacheLiee(1, u"C", u"refused", march(4, 8), kDay, u"B");
    EXPECT_EQ(model->pclGetRendezVous(1)->uniteDuree, EUniteDuree::JoursOuvres);
    EXPECT_EQ(model->pclGetRendezVous(1)->nombreGantt, 70);
    // A task created without a predecessor keeps 0, where one linked at its creation gets 70.
    EXPECT_EQ(model->pclGetRendezVous(2)->nombreGantt, 0);
    EXPECT_THAT(links(), ElementsAre("AB"));

    const auto unchecked = Cree<CTacheGantt>();
    unchecked->SetTitre(u"D");
    listener.take();
    // This way in answers a position counted from 1, so D at index 3 gives 4, while
    // nAjouteTacheObjet answers the index itself. The unknown resource 9 isn't refused: it is
    // added first, at index 5, and then the task.
    EXPECT_EQ(model->nAjouteTacheValeur(CValeurVM::Objet(unchecked->vpiElement()), 9, 1, &error), 4);
    EXPECT_THAT(listener.take(), ElementsAre("RessourceAjoutee 9 5", "RendezVousAjoute D 3 65"));
    EXPECT_EQ(unchecked->piGetModele(), model.get());
    // A value that holds no task object is refused with -1, and the list stays as it was.
    EXPECT_EQ(model->nAjouteTacheValeur(CValeurVM::Entier(1), 0, 0, &error), -1);
    EXPECT_EQ(order(), "ABCD");
}

TEST_F(GanttModel, FindsATaskAfterRenamesAndRemovals) {
    for (const auto uid : {u"A", u"B", u"C"}) add(uid);
    // Renaming through the task object skips the check for doubles, so the tasks titled B and C
    // now share the UID B. A search by the old UID must fail at once.
    piModeleDe<IEvenement>(model->pclGetTache(u"C", &error).get())->SetUID(u"B");
    EXPECT_FALSE(model->pclGetTache(u"C", &error));
    EXPECT_EQ(takeError(), 700050u);

    listener.take();
    model->SupprimeTache(u"B", &error);
    EXPECT_EQ(order(), "AC") << "the first of the two goes";
    EXPECT_THAT(listener.take(), ElementsAre("AvantSuppression B 1 1"));
    // This takes out A, so the task titled C, whose UID is B, moves to index 0. The UID A is free
    // again, but B is still held, and the message names its holder by title.
    model->SupprimeRendezVous(0, 0);
    EXPECT_EQ(add(u"A"), 1);
    EXPECT_EQ(add(u"B"), -1);
    EXPECT_THAT(sVersUTF8(error.sGetMessage()), HasSubstr("C"));

    link(u"A", u"B");
    model->SupprimeTousRendezVous();
    // Clearing the tasks frees their UIDs and drops the links as well; a link left behind would
    // otherwise apply to a new task B.
    EXPECT_EQ(add(u"B"), 0);
    EXPECT_THAT(links(), IsEmpty());
}

TEST_F(GanttModel, KeepsItsLinksSortedAndUnique) {
    // The first character of the pair is the predecessor and the second the successor. No task
    // exists here: links can be stored for UIDs that no task has.
    for (const auto* pair : {u"BC", u"AD", u"AC", u"DA"}) link({pair, 1}, {pair + 1, 1});
    listener.take();
    // Adding a link that exists succeeds without a notification and keeps the first kind, since
    // the two ends alone identify a link. Removing C to A, which isn't there, is silent too.
    link(u"A", u"C", EGenreLien::FinFin);
    model->SupprimeLien(u"C", u"A");
    EXPECT_THAT(listener.take(), IsEmpty());
    // The sort is by successor, then by predecessor: DA ends at A, AC and BC at C, AD at D.
    EXPECT_THAT(links(), ElementsAre("DA", "AC", "BC", "AD"));
    EXPECT_EQ(model->pclGetLienIndice(1)->genre, EGenreLien::FinDebut);

    EXPECT_EQ(model->nInsereLien(Cree<CEnregistrementLien>(u"A", u"B", EGenreLien::FinFin).get()), 1);
    EXPECT_EQ(model->nInsereLien(Cree<CEnregistrementLien>(u"A", u"B", EGenreLien::FinFin).get()), -1);

    // Changing an end moves the link to its sorted place: DA becomes DC and goes from first to
    // fourth.
    RefVers<CLienGantt>(model->pclGetLien(u"D", u"A"))->SetSuccesseur(u"C");
    EXPECT_THAT(links(), ElementsAre("AB", "AC", "BC", "DC", "AD"));
    // A still precedes B, C and D, but no link ends at A any more, and links that leave a task
    // don't count here.
    EXPECT_FALSE(model->bALiens(u"A"));

    model->SupprimeLiensTache(u"C");
    model->SupprimeLien(u"A", u"B");
    EXPECT_THAT(links(), ElementsAre("AD"));
    // AC, BC and DC go in one call and under one notification.
    EXPECT_THAT(listener.take(), ElementsAre("LiensAjoutes", "LiensSupprimes", "LiensSupprimes"));

    link(u"B", u"C");
    link(u"A", u"C");
    RefVers<CLienGantt>(model->pclGetLien(u"A", u"C"))->SetPredecesseur(u"B");
    EXPECT_THAT(links(), ElementsAre("BC", "BC", "AD")) << "links made equal both stay";
    // One call removes both of the equal links.
    model->SupprimeLien(u"B", u"C");
    EXPECT_THAT(links(), ElementsAre("AD"));
}

TEST_F(GanttModel, RemovesALinkNamedByItsOwnTexts) {
    // The host may name a link by the texts of the record that it is lent, which the list alone holds.
    link(u"A", u"B");
    link(u"A", u"C");
    link(u"B", u"C");
    // Index 0 twice, because removing AB brings AC to the front.
    for (const int32_t index : {0, 0}) {
        // The two views point into the record that the call removes, so the model must be done
        // with the texts before it lets the record go. After the call, this reference must not be
        // used.
        const CEnregistrementLien& lent = *model->pclGetLienIndice(index);
        model->SupprimeLien(lent.predecesseur.Vue(), lent.successeur.Vue());
    }
    EXPECT_THAT(links(), ElementsAre("BC"));
    model->SupprimeLiensTache(model->pclGetLienIndice(0)->successeur.Vue());
    EXPECT_THAT(links(), IsEmpty());
}

TEST_F(GanttModel, RefusesAnInvalidLink) {
    const struct {
        const char16_t *from, *to;
        // Kind 4 is the first value past the known kinds 0 to 3.
        uint32_t kind, code;
    } cases[] = {{u"", u"B", 0, 700056}, {u"A", u"", 0, 700056}, {u"A", u"A", 0, 700057}, {u"A", u"B", 4, 700063}};
    for (const auto& c : cases) {
        EXPECT_FALSE(model->bAjouteLien(c.from, c.to, EGenreLien{c.kind}, &error));
        EXPECT_EQ(takeError(), c.code);
    }
    EXPECT_THAT(links(), IsEmpty());
}

TEST_F(GanttModel, SavesItsSettingAndReadsTheOldVersion) {
    const auto bytesOf = [](const std::vector<uint32_t>& words) {
        return CXBuffer({reinterpret_cast<const uint8_t*>(words.data()), words.size() * sizeof(uint32_t)});
    };
    CXBuffer saved;
    model->SetReglageGantt(7);
    ASSERT_TRUE(model->bSauveParametresGantt(saved));
    // The setting is the last word. The second and fifth words are 2 in what is saved, and 1 in
    // the old form read at the end.
    EXPECT_EQ(saved, bytesOf({12, 2, 1, 12, 2, 7}));

    // A value other than 0 shows which loads touch this second setting: the current form leaves it
    // at 5, the old one puts it back to 0.
    model->SetReglageA(5);
    // The first has 3 where 2 is expected, and the second ends before the setting. A refused load
    // must leave the current setting of 7 alone.
    for (const auto& refused : {bytesOf({12, 3, 3, 12, 3, 9}), bytesOf({12, 2, 1, 12, 2})}) {
        EXPECT_FALSE(model->bChargeParametresGantt(refused, &error));
        EXPECT_EQ(takeError(), 700004u);
        EXPECT_EQ(model->nGetReglageGantt(), 7u);
    }
    ASSERT_TRUE(model->bChargeParametresGantt(bytesOf({12, 2, 1, 12, 2, 8}), &error));
    EXPECT_EQ(std::pair(model->nGetReglageGantt(), model->nGetReglageA()), std::pair(8u, 5u));
    ASSERT_TRUE(model->bChargeParametresGantt(bytesOf({12, 1, 1, 12, 1, 9}), &error));
    EXPECT_EQ(std::pair(model->nGetReglageGantt(), model->nGetReglageA()), std::pair(9u, 0u));
}

}  // namespace
}  // namespace zo::test
