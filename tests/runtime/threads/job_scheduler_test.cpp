// tests/runtime/threads/job_scheduler_test.cpp: the order in which background work is handed out.
#include "runtime/threads/job_scheduler.h"

#include <gtest/gtest.h>

#include "runtime/text/format.h"

namespace zo {
namespace {

using enum ENatureTravail;

class JobScheduler : public testing::Test, IProprietaireTravaux, IEcouteurTravaux {
protected:
    struct Job final : ITache {
        Job(std::string& log, const char* name) : log(log), name(name) {}
        void vExecute() override { log += name; }
        std::string& log;
        const char* name;
    };

    JobScheduler() { scheduler.AjouteEcouteur(*this); }

    /// Every pending item, in the order in which it is served.
    std::string drain() {
        for (CTravailPlanifie item; scheduler.nTraiteTravail(item); log += " ") {
            constexpr const char* kNames[] = {"first", "layout", "check", "repaint", "flags", ""};
            log += kNames[static_cast<size_t>(item.nature)];
            if (item.objet) log += sFormate("(%d,%d)", item.plage.debut, item.plage.longueur);
            if (item.drapeaux) log += std::to_string(item.drapeaux);
            if (item.tache) item.tache->vExecute();
        }
        return std::exchange(log, {});
    }

    std::string log;
    int notifications = 0;
    Job a{log, "A"}, b{log, "B"}, c{log, "C"};
    CVerrouLectureEcriture lock;
    CPlanificateurTravaux scheduler{*this};

private:
    struct Range : CObjetRefCompte<> {};
    CVerrouLectureEcriture* pGetVerrou() override { return &lock; }
    Ref<IObjetRefCompte> piCreeObjetTravail(STIntervalle) override { return Cree<Range>(); }
    void vTravailArrive() override { ++notifications; }
};

TEST_F(JobScheduler, ServesEachKindInItsTurn) {
    scheduler.AjouteTache(a);
    scheduler.AjouteTache(b);
    scheduler.DemandeRafraichissement();
    scheduler.AjouteDrapeaux(1);
    scheduler.AjouteDrapeaux(4);
    scheduler.AjoutePlageAVerifier({10, 1});
    scheduler.AjoutePlageATraiter({10, 5});
    scheduler.AjoutePlageATraiter({12, 10});
    scheduler.DemandeRedessin();
    EXPECT_EQ(notifications, 9);
    EXPECT_EQ(drain(), "first repaint layout(10,12) check(10,1) flags5 layout B A ");
}

TEST_F(JobScheduler, KeyedJobsWaitForTheRangesBeforeThem) {
    scheduler.AjoutePlageATraiter({100, 10});
    scheduler.AjoutePlageAVerifier({50, 10});
    scheduler.AjouteTravailCle(40, a);
    scheduler.AjouteTravailCle(50, b);
    scheduler.AjouteTravailCle(50, c);
    EXPECT_EQ(drain(), "first A check(50,10) C B layout(100,10) ");
}

TEST_F(JobScheduler, ServesTheVisibleRangeFirst) {
    scheduler.SetPlageVisible({100, 50});
    scheduler.AjoutePlageATraiter({});
    scheduler.AjoutePlageAVerifier({120, 5});
    EXPECT_EQ(drain(), "first layout(100,50) check(120,30) layout(0,100) layout(150,-1) ");
}

TEST_F(JobScheduler, PendingWorkFollowsAnEdit) {
    scheduler.AjoutePlageAVerifier({50, 10});
    scheduler.AjouteTravailCle(5, a);
    scheduler.AjouteTravailCle(45, b);
    scheduler.AjouteTravailCle(kPositionInconnue, c);
    scheduler.AjusteModification({nullptr, 10, 0, 100});
    scheduler.AjoutePlageATraiter({10, 100});
    EXPECT_EQ(drain(), "first A layout(10,100) B check(150,10) C ");
}

TEST_F(JobScheduler, CancellingSparesNewRangesAndRunsQueuedJobs) {
    drain();
    scheduler.AjoutePlageATraiter({0, 1});
    scheduler.AjoutePlageATraiter({5, 1});
    CTravailPlanifie item;
    scheduler.nTraiteTravail(item);
    scheduler.AjoutePlageATraiter({9, 1});
    scheduler.AnnulePlage();
    EXPECT_EQ(drain(), "layout(9,1) ");

    scheduler.AjoutePlageATraiter();
    scheduler.AjouteTache(a);
    scheduler.AjouteTache(b);
    scheduler.AjouteTravailCle(3, c);
    scheduler.AnnuleTout();
    EXPECT_EQ(std::exchange(log, {}), "BA");
    EXPECT_EQ(drain(), "first C ");
}

TEST_F(JobScheduler, AStepYieldsOnlyToMoreUrgentWork) {
    EXPECT_FALSE(scheduler.bDoitCeder(Drapeaux, 0));
    scheduler.AjouteTache(a);
    EXPECT_TRUE(scheduler.bDoitCeder(Drapeaux, 0));
    EXPECT_FALSE(scheduler.bDoitCeder(Tache, 0));
    scheduler.DemandeRafraichissement();
    EXPECT_FALSE(scheduler.bDoitCeder(Drapeaux, 0));

    scheduler.AjoutePlageATraiter({50, 10});
    EXPECT_TRUE(scheduler.bDoitCeder(Tache, 0));
    EXPECT_FALSE(scheduler.bDoitCeder(MiseEnPage, 50));
    EXPECT_TRUE(scheduler.bDoitCeder(Verification, 51));
    scheduler.SetPlageVisible({55, 20});
    EXPECT_TRUE(scheduler.bDoitCeder(MiseEnPage, 0));
    EXPECT_FALSE(scheduler.bDoitCeder(MiseEnPage, 70));
    scheduler.DemandeRedessin();
    EXPECT_TRUE(scheduler.bDoitCeder(MiseEnPage, 70));
}

}  // namespace
}  // namespace zo
