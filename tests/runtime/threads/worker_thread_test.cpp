// tests/runtime/threads/worker_thread_test.cpp: the worker thread.
#include "runtime/threads/worker_thread.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <latch>
#include <string>

namespace zo {
namespace {

// Drives a worker through start, pause, resume, stop and restart. The loop asks for a pause, takes
// the work, then stops at the pause point; the test adds a job and resumes, so a lost wake-up
// shows as a hang. Asking for the pause before reading `asked` matters: a resume that comes after
// the read cancels the pause, where the reverse order would sleep on a job not yet seen.
TEST(WorkerThread, NeverMissesWorkAndStopsWhilePaused) {
    std::atomic<int> starts = 0, asked = 0, done = 0;
    std::string name;
    const auto loop = [&](CThreadTravail& worker) {
        ++starts;
        worker.MarqueDemarre();
        // The system keeps 15 characters of a thread's name.
        char named[16] = {};
        pthread_getname_np(pthread_self(), named, sizeof named);
        if (starts == 1) name = named;
        while (!worker.bArretDemande()) {
            worker.DemandePause();
            done = asked.load();
            worker.PointDePause();
        }
    };
    CThreadTravail worker(u"test worker");
    for (int run = 1; run <= 20; ++run) {
        ASSERT_EQ(worker.nDemarre(loop), EDemarrage::EnMarche);
        // A second start of a running worker also answers EnMarche but runs no other thread, which
        // the count of starts confirms below.
        ASSERT_EQ(worker.nDemarre(loop), EDemarrage::EnMarche);
        for (int job = 0; job < 10; ++job) {
            ++asked;
            worker.Reprend();
            while (done != asked) std::this_thread::yield();
        }
        ASSERT_TRUE(worker.bAttendDemarrage());
        // By now the worker has done its last job and is pausing or paused, so the stop has to
        // wake it.
        worker.Arrete();
        ASSERT_FALSE(worker.bEstEnMarche());
        ASSERT_FALSE(worker.bAttendDemarrage());
        ASSERT_EQ(starts, run);
    }
    EXPECT_EQ(name, "test worker");
}

TEST(WorkerThread, CountsAsStoppedHoweverItEnds) {
    CThreadTravail worker;
    // A function that returns without calling MarqueDemarre leaves its start unconfirmed.
    EXPECT_EQ(worker.nDemarre([](CThreadTravail&) {}), EDemarrage::NonConfirme);
    EXPECT_EQ(worker.nDemarre([](CThreadTravail& self) {
        self.MarqueDemarre();
        // Thrown after the start was confirmed: the worker has to catch it, since an exception
        // that leaves a thread ends the process.
        throw std::runtime_error("failed");
    }),
              EDemarrage::EnMarche);
    worker.AttendFin();
    EXPECT_TRUE(worker.bArretDemande());
}

TEST(WorkerThread, AStopGivesUpAfterItsTimeoutAndARestartWaits) {
    std::latch release(1);
    bool firstEnded = false;
    CThreadTravail worker({}, std::chrono::milliseconds(1));
    worker.nDemarre([&](CThreadTravail& self) {
        self.MarqueDemarre();
        release.wait();
        firstEnded = true;
    });
    // Returns after the 1 ms timeout, as the thread is still held by the latch.
    worker.Arrete();
    EXPECT_TRUE(worker.bEstEnMarche());
    // Must come before the next start, which waits for this thread.
    release.count_down();
    // The start waits for the first thread's end, then runs the second function on a thread of its own.
    bool secondRan = false;
    EXPECT_EQ(worker.nDemarre([&](CThreadTravail& self) {
        secondRan = true;
        if (firstEnded) self.MarqueDemarre();
    }),
              EDemarrage::EnMarche);
    EXPECT_TRUE(secondRan);
}

}  // namespace
}  // namespace zo
