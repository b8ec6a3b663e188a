// tests/runtime/threads/job_scheduler_test.cpp: the order in which background work is handed out, and how edit threads
// and the worker share it. A threading fault shows as a hang, a failed expectation or a race under ThreadSanitizer.
#include "runtime/threads/job_scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <latch>
#include <new>
#include <thread>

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

    /// Every pending item, in the order in which it is served; no more than a hundred, so that work that is served for
    /// ever shows as a long log instead of a hang.
    std::string drain() {
        CTravailPlanifie item;
        for (int served = 0; served < 100 && scheduler.bTraiteTravail(item); ++served, log += " ") {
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
    int failingRanges = 0;  ///< How many of the next work objects cannot be made.
    Job a{log, "A"}, b{log, "B"}, c{log, "C"};
    CVerrouLectureEcriture lock;
    CPlanificateurTravaux scheduler{*this};

private:
    struct Range : CObjetRefCompte<> {};
    CVerrouLectureEcriture* pGetVerrou() override { return &lock; }
    Ref<IObjetRefCompte> piCreeObjetTravail(STIntervalle) override {
        if (failingRanges > 0) {
            --failingRanges;
            throw std::bad_alloc();
        }
        return Cree<Range>();
    }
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
    // An empty visible range has nothing to serve first.
    scheduler.SetPlageVisible({20, 0});
    scheduler.AjoutePlageATraiter({0, 50});
    EXPECT_EQ(drain(), "layout(0,50) ");
}

TEST_F(JobScheduler, ARangeWhoseWorkCannotBeMadeWaitsForTheNextStep) {
    drain();
    scheduler.SetPlageVisible({10, 5});
    scheduler.AjoutePlageATraiter({0, 30});
    failingRanges = 1;
    CTravailPlanifie item;
    EXPECT_THROW(scheduler.bTraiteTravail(item), std::bad_alloc);
    EXPECT_EQ(drain(), "layout(10,5) layout(0,10) layout(15,15) ");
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

TEST_F(JobScheduler, JobsThatAnEditBringsToOnePositionKeepTheirTurns) {
    Job d{log, "D"};
    scheduler.AjouteTravailCle(20, a);
    scheduler.AjouteTravailCle(30, b);
    scheduler.AjouteTravailCle(30, c);
    // Removing what lies between 15 and 35 brings all three to 15, where they are served as they would have been;
    // one added there afterwards is the last added, and comes first.
    scheduler.AjusteModification({nullptr, 15, 0, -20});
    scheduler.AjouteTravailCle(15, d);
    EXPECT_EQ(drain(), "first D A C B ");
}

TEST_F(JobScheduler, CancellingSparesNewRangesAndRunsQueuedJobs) {
    drain();
    scheduler.AjoutePlageATraiter({0, 1});
    scheduler.AjoutePlageATraiter({5, 1});
    CTravailPlanifie item;
    scheduler.bTraiteTravail(item);
    scheduler.AjoutePlageATraiter({9, 1});
    scheduler.AnnulePlage();
    EXPECT_EQ(drain(), "layout(9,1) ");

    // Cancelling everything also forgets the visible range and the repaint request.
    scheduler.AjoutePlageATraiter();
    scheduler.SetPlageVisible({50, 10});
    scheduler.DemandeRedessin();
    scheduler.AjouteTache(a);
    scheduler.AjouteTache(b);
    scheduler.AjouteTravailCle(3, c);
    scheduler.AnnuleTout();
    EXPECT_EQ(std::exchange(log, {}), "BA");
    scheduler.AjoutePlageATraiter({0, 100});
    EXPECT_EQ(drain(), "first layout(0,100) C ");

    // An owner that stops for good runs the keyed jobs in the order in which they would have been served.
    scheduler.AjouteTravailCle(7, a);
    scheduler.AjouteTravailCle(3, b);
    scheduler.AjouteTravailCle(3, c);
    scheduler.ExecuteTravauxCles();
    EXPECT_EQ(std::exchange(log, {}), "CBA");
    EXPECT_EQ(drain(), "");
    // One that comes after that would wait for nobody: it runs at once, and is not served again.
    scheduler.AjouteTravailCle(2, a);
    EXPECT_EQ(std::exchange(log, {}), "A");
    scheduler.ExecuteTravauxCles();
    EXPECT_EQ(drain(), "");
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
    EXPECT_FALSE(scheduler.bDoitCeder(Verification, 51)) << "a range added since the last step";
    scheduler.SetPlageVisible({55, 20});
    EXPECT_TRUE(scheduler.bDoitCeder(MiseEnPage, 0));
    EXPECT_FALSE(scheduler.bDoitCeder(MiseEnPage, 70));
    scheduler.DemandeRedessin();
    EXPECT_TRUE(scheduler.bDoitCeder(MiseEnPage, 70));
    EXPECT_TRUE(scheduler.bDoitCeder(Redessin, 70)) << "a repaint gives way to the one asked for since";
}

TEST_F(JobScheduler, ARangeStepYieldsToWorkLeftBehindItsPosition) {
    CTravailPlanifie item;
    scheduler.AjoutePlageATraiter({50, 10});
    scheduler.AjoutePlageAVerifier({200, 10});
    ASSERT_TRUE(scheduler.bTraiteTravail(item) && scheduler.bTraiteTravail(item));
    ASSERT_EQ(item.plage, (STIntervalle{50, 10}));
    EXPECT_FALSE(scheduler.bDoitCeder(MiseEnPage, 55));
    EXPECT_FALSE(scheduler.bDoitCeder(MiseEnPage, 200)) << "the check starts where the step is, not before";
    EXPECT_TRUE(scheduler.bDoitCeder(MiseEnPage, 201)) << "the check that the last step left at 200";
    // A range added meanwhile is served after the step, unless the visible range holds it; a keyed job is pending
    // as soon as it is added.
    scheduler.AjoutePlageATraiter({10, 5});
    EXPECT_FALSE(scheduler.bDoitCeder(MiseEnPage, 55));
    scheduler.SetPlageVisible({0, 12});
    EXPECT_TRUE(scheduler.bDoitCeder(MiseEnPage, 55));
    scheduler.SetPlageVisible({});
    scheduler.AjouteTravailCle(20, a);
    EXPECT_TRUE(scheduler.bDoitCeder(MiseEnPage, 55));
}

/// A document as the threads see it: its lock, and a worker that sleeps until a listener says that work has come.
class Threaded : public testing::Test, protected IProprietaireTravaux, IEcouteurTravaux {
protected:
    struct Counted final : ITache {
        void vExecute() override { ++runs; }
        std::atomic<int> runs = 0;
    };

    Threaded() { scheduler.AjouteEcouteur(*this); }
    ~Threaded() override { scheduler.RetireEcouteur(*this); }

    /// Serves every item that comes, running its job, until `bFini` says that all is done.
    void work(const std::function<bool()>& bFini) {
        for (;;) {
            {
                std::unique_lock held(m_wake);
                m_woken.wait(held, [&] { return m_bWork || bFini(); });
                if (!m_bWork) return;
                m_bWork = false;
            }
            for (CTravailPlanifie item; scheduler.bTraiteTravail(item);)
                if (item.tache) item.tache->vExecute();
        }
    }
    /// Wakes the worker to look at `bFini` again.
    void wake() {
        const std::lock_guard held(m_wake);
        m_woken.notify_all();
    }

    CVerrouLectureEcriture lock;
    CPlanificateurTravaux scheduler{*this};
    std::atomic<int> arrivals = 0;
    std::function<void()> duringStep = [] {};

private:
    struct Range : CObjetRefCompte<> {};
    CVerrouLectureEcriture* pGetVerrou() override { return &lock; }
    Ref<IObjetRefCompte> piCreeObjetTravail(STIntervalle) override {
        duringStep();
        return Cree<Range>();
    }
    void vTravailArrive() override {
        ++arrivals;
        const std::lock_guard held(m_wake);
        m_bWork = true;
        m_woken.notify_all();
    }

    std::mutex m_wake;
    std::condition_variable m_woken;
    bool m_bWork = false;
};

TEST_F(Threaded, EditThreadsAndTheWorkerServeEachJobOnce) {
    constexpr int kEditors = 3, kJobs = 40;
    std::vector<Counted> jobs(kEditors * kJobs * 2);
    std::atomic<int> editorsLeft = kEditors;
    const auto bAllRan = [&] {
        return editorsLeft == 0 && std::ranges::all_of(jobs, [](const Counted& job) { return job.runs > 0; });
    };
    {
        const std::jthread worker([&] { work(bAllRan); });
        // The owner moves the visible range and cuts laid-out ranges, and a running step asks whether to give way,
        // while the others add and take work.
        const std::jthread owner([&] {
            for (uint32_t position = 0; editorsLeft > 0; position = (position + 10) % (10 * kJobs)) {
                scheduler.SetPlageVisible({position, 50});
                scheduler.AnnulePlage({position, 5});
                scheduler.bDoitCeder(MiseEnPage, position);
            }
        });
        std::vector<std::jthread> editors;
        for (int editor = 0; editor < kEditors; ++editor) {
            editors.emplace_back([&, editor] {
                for (int j = 0; j < kJobs; ++j) {
                    const uint32_t position = 10 * j;
                    Counted* mine = &jobs[2 * (editor * kJobs + j)];
                    scheduler.AjouteTache(mine[0]);
                    scheduler.AjouteTravailCle(position, mine[1]);
                    scheduler.AjoutePlageATraiter({position, 5});
                    const CVerrouEcriture edit(lock);
                    scheduler.AjusteModification({nullptr, position, 0, 3});
                }
                --editorsLeft;
                wake();
            });
        }
    }
    for (const Counted& job : jobs) EXPECT_EQ(job.runs, 1);
    EXPECT_EQ(arrivals, kEditors * kJobs * 4);
}

TEST_F(Threaded, AStepKeepsTheDocumentFromWriters) {
    std::atomic<bool> stepEnded = false, writerIn = false;
    std::latch stepLeft(1);
    std::jthread writer;
    duringStep = [&] {
        writer = std::jthread([&] {
            const CVerrouEcriture edit(lock);
            writerIn = true;
            EXPECT_TRUE(stepEnded);
            stepLeft.wait();
        });
        while (!lock.bEcritureDemandeeParAutreThread()) std::this_thread::yield();
        EXPECT_FALSE(writerIn);
        // Said before the step lets go, so that a writer kept out can never be seen ahead of it.
        stepEnded = true;
    };
    scheduler.AjoutePlageATraiter({0, 10});
    CTravailPlanifie item;
    ASSERT_TRUE(scheduler.bTraiteTravail(item) && scheduler.bTraiteTravail(item));
    EXPECT_EQ(item.nature, ENatureTravail::MiseEnPage);
    stepLeft.count_down();
}

TEST_F(Threaded, CancellingEverythingReleasesAThreadThatWaitsForItsJob) {
    struct Event final : ITache {
        void vExecute() override { set.count_down(); }
        std::latch set{1};
    } event;
    const std::jthread waiter([&] {
        scheduler.AjouteTache(event);
        event.set.wait();
    });
    while (arrivals == 0) std::this_thread::yield();
    scheduler.AnnuleTout();
}

}  // namespace
}  // namespace zo
