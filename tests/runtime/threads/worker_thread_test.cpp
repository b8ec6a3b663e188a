// tests/runtime/threads/worker_thread_test.cpp: the worker thread.
#include "runtime/threads/worker_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>

namespace zo {
namespace {

TEST(WorkerThread, NeverMissesWorkAndStopsWhilePaused) {
    std::atomic<int> starts = 0, asked = 0, done = 0;
    const auto loop = [&](CThreadTravail& worker) {
        ++starts;
        worker.MarqueDemarre();
        while (!worker.bArretDemande()) {
            worker.DemandePause();
            done = asked.load();
            worker.PointDePause();
        }
    };
    CThreadTravail worker(u"test worker");
    for (int run = 1; run <= 20; ++run) {
        ASSERT_EQ(worker.nDemarre(loop), EDemarrage::EnMarche);
        ASSERT_EQ(worker.nDemarre(loop), EDemarrage::EnMarche);
        for (int job = 0; job < 10; ++job) {
            ++asked;
            worker.Reprend();
            while (done != asked) std::this_thread::yield();
        }
        ASSERT_TRUE(worker.bAttendDemarrage());
        worker.Arrete();
        ASSERT_FALSE(worker.bEstEnMarche());
        ASSERT_FALSE(worker.bAttendDemarrage());
        ASSERT_EQ(starts, run);
    }
}

TEST(WorkerThread, CountsAsStoppedHoweverItEnds) {
    CThreadTravail worker;
    EXPECT_EQ(worker.nDemarre([](CThreadTravail&) {}), EDemarrage::NonConfirme);
    EXPECT_EQ(worker.nDemarre([](CThreadTravail& self) {
        self.MarqueDemarre();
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
    worker.Arrete();
    EXPECT_TRUE(worker.bEstEnMarche());
    release.count_down();
    EXPECT_EQ(worker.nDemarre([&](CThreadTravail& self) {
        if (firstEnded) self.MarqueDemarre();
    }),
              EDemarrage::EnMarche);
}

}  // namespace
}  // namespace zo
