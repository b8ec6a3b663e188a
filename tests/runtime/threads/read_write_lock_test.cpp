// tests/runtime/threads/read_write_lock_test.cpp: the reader/writer lock. A fault shows as a wrong order, a hang, or a
// race under ThreadSanitizer.
#include "runtime/threads/read_write_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <string>
#include <thread>

#include "tests/support/bounded_wait.h"

namespace zo {
namespace {

void waitForAnotherWriter(const CVerrouLectureEcriture& lock) {
    while (!lock.bEcritureDemandeeParAutreThread()) std::this_thread::yield();
}

TEST(ReadWriteLock, NestedHoldsAreNotAnotherWriter) {
    CVerrouLectureEcriture lock;
    {
        const CVerrouLecture read(lock), again(lock);
        const CVerrouEcriture write(lock), nested(lock);
        const CVerrouLecture inside(lock);
        EXPECT_FALSE(lock.bEcritureDemandeeParAutreThread());
    }
    EXPECT_FALSE(lock.bLibereLecture() || lock.bLibereEcriture());
    std::jthread([&] { const CVerrouEcriture write(lock); });
}

TEST(ReadWriteLock, AWaitingWriterComesAfterTheHolderAndBeforeNewReaders) {
    CVerrouLectureEcriture lock;
    std::string order;
    {
        std::jthread writer, newReader;
        const CVerrouLecture read(lock);
        writer = std::jthread([&] {
            const CVerrouEcriture write(lock);
            order += "writer ";
        });
        waitForAnotherWriter(lock);
        newReader = std::jthread([&] {
            const CVerrouLecture late(lock);
            order += "reader";
        });
        const CVerrouLecture again(lock);
        CVerrouEcriture upgrade(lock);
        order += "upgrade ";
        upgrade.Libere();
        order += "downgrade ";
    }
    EXPECT_EQ(order, "upgrade downgrade writer reader");
}

TEST(ReadWriteLock, AnUpgradeWaitsForTheOtherReaderToLeave) {
    CVerrouLectureEcriture lock;
    std::latch secondReads(1);
    std::atomic<bool> secondLeft = false;
    const CVerrouLecture read(lock);
    const std::jthread second([&] {
        CVerrouLecture alsoRead(lock);
        secondReads.count_down();
        waitForAnotherWriter(lock);
        // Said before it is done, so that a correct lock can never be seen ahead of it.
        secondLeft = true;
        alsoRead.Libere();
    });
    secondReads.wait();
    const CVerrouEcriture upgrade(lock);
    EXPECT_TRUE(secondLeft);
}

TEST(ReadWriteLock, AWriterReadsAtOnceWhileAnotherWaitsToWrite) {
    // Held by the threads too: a writer that waits to read would keep them, and the lock, for good.
    struct Shared {
        CVerrouLectureEcriture lock;
        std::string order;
    };
    const auto shared = std::make_shared<Shared>();
    const bool ended = test::endsInTime([shared] {
        CVerrouEcriture write(shared->lock);
        const std::jthread other([shared] {
            const CVerrouEcriture otherWrite(shared->lock);
            shared->order += "other writes";
        });
        waitForAnotherWriter(shared->lock);
        {
            const CVerrouLecture read(shared->lock), again(shared->lock);
            shared->order += "reads, ";
        }
        write.Libere();
    });
    ASSERT_TRUE(ended) << "the writer waited to read, behind the writer that waits for it";
    EXPECT_EQ(shared->order, "reads, other writes");
    EXPECT_FALSE(shared->lock.bEcritureDemandeeParAutreThread());
}

TEST(ReadWriteLock, TwoReadersMayUpgradeAtOnce) {
    CVerrouLectureEcriture lock;
    std::latch bothRead(2);
    int writes = 0;
    const auto upgrade = [&] {
        const CVerrouLecture read(lock);
        bothRead.arrive_and_wait();
        const CVerrouEcriture write(lock);
        ++writes;
    };
    { const std::jthread a(upgrade), b(upgrade); }
    EXPECT_EQ(writes, 2);
}

TEST(ReadWriteLock, ReadersNeverSeeHalfAWrite) {
    constexpr int kThreads = 4, kRounds = 600;
    CVerrouLectureEcriture lock;
    int left = 0, right = 0;
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int round = 0; round < kRounds; ++round) {
                const CVerrouLecture read(round % 3 != 0 ? &lock : nullptr);
                if (round % 3 != 2) {
                    const CVerrouEcriture write(lock);
                    ++left;
                    std::this_thread::yield();
                    ++right;
                }
                const CVerrouLecture check(lock);
                ASSERT_EQ(left, right);
            }
        });
    }
    threads.clear();
    EXPECT_EQ(left, kThreads * kRounds * 2 / 3);
}

}  // namespace
}  // namespace zo
