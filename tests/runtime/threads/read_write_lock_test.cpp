// tests/runtime/threads/read_write_lock_test.cpp: the reader/writer lock. A fault shows as a wrong order, a hang, or a
// race under ThreadSanitizer.
#include "runtime/threads/read_write_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <memory>
#include <string>
#include <thread>

#include "tests/support/bounded_wait.h"

namespace zo {
namespace {

// Checks the lock through its scoped read and write holds: nesting, upgrade, downgrade, and who
// goes first among waiting threads. Where a faulty lock could block for good, the body runs under
// endsInTime, and lock and results sit in a shared_ptr that each thread copies, so a body still
// stuck after the test gave up keeps using live memory. waitForAnotherWriter spins until a thread
// other than the caller asks to write, which fixes the order of events without a guessed sleep.
void waitForAnotherWriter(const CVerrouLectureEcriture& lock) {
    while (!lock.bEcritureDemandeeParAutreThread()) std::this_thread::yield();
}

TEST(ReadWriteLock, NestedHoldsAreNotAnotherWriter) {
    CVerrouLectureEcriture lock;
    {
        // Every hold here is taken by one thread, so a write must not wait for the reads of its
        // own thread: counted as another's, they would never leave.
        const CVerrouLecture read(lock), again(lock);
        const CVerrouEcriture write(lock), nested(lock);
        const CVerrouLecture inside(lock);
        EXPECT_FALSE(lock.bEcritureDemandeeParAutreThread());
    }
    // Asked with no hold left, both releases return false; as || goes on after a false, both are
    // tried.
    EXPECT_FALSE(lock.bLibereLecture() || lock.bLibereEcriture());
    // The temporary jthread joins at the end of this statement, so the test hangs here if a nested
    // hold was not given back.
    std::jthread([&] { const CVerrouEcriture write(lock); });
}

TEST(ReadWriteLock, AWaitingWriterComesAfterTheHolderAndBeforeNewReaders) {
    // Held by the threads too, as in the tests below: a lock that never lets one of them go keeps them for good.
    struct Shared {
        CVerrouLectureEcriture lock;
        std::string order;
    };
    const auto shared = std::make_shared<Shared>();
    const bool ended = test::endsInTime([shared] {
        // Declared before the read hold so that they are joined after its release. The other way
        // round, the join would wait for a writer that waits for this read.
        std::jthread writer, newReader;
        const CVerrouLecture read(shared->lock);
        writer = std::jthread([shared] {
            const CVerrouEcriture write(shared->lock);
            shared->order += "writer ";
        });
        // The writer must already be in line before the new reader and the upgrade ask, or the
        // expected order would be left to chance.
        waitForAnotherWriter(shared->lock);
        newReader = std::jthread([shared] {
            const CVerrouLecture late(shared->lock);
            shared->order += "reader";
        });
        // A thread that already reads must pass the waiting writer: that writer waits for the
        // first read to end.
        const CVerrouLecture again(shared->lock);
        CVerrouEcriture upgrade(shared->lock);
        shared->order += "upgrade ";
        // Gives up the write only. Both reads remain, so the writer stays out while "downgrade "
        // is added.
        upgrade.Libere();
        shared->order += "downgrade ";
    });
    ASSERT_TRUE(ended) << "the holder's upgrade waited behind the writer that waits for it, or someone never got in";
    EXPECT_EQ(shared->order, "upgrade downgrade writer reader");
}

TEST(ReadWriteLock, AnUpgradeWaitsForTheOtherReaderToLeave) {
    struct Shared {
        CVerrouLectureEcriture lock;
        std::latch secondReads{1};
        // Atomic, so that a lock that lets the upgrade in too early gives a failed expectation and
        // not a data race on the flags.
        std::atomic<bool> secondLeft = false, seenLeft = false;
    };
    const auto shared = std::make_shared<Shared>();
    const bool ended = test::endsInTime([shared] {
        const CVerrouLecture read(shared->lock);
        const std::jthread second([shared] {
            CVerrouLecture alsoRead(shared->lock);
            shared->secondReads.count_down();
            // The second reader holds its read until the upgrade is asked for, so the upgrade
            // really has someone to wait for.
            waitForAnotherWriter(shared->lock);
            // Said before it is done, so that a correct lock can never be seen ahead of it.
            shared->secondLeft = true;
            alsoRead.Libere();
        });
        shared->secondReads.wait();
        const CVerrouEcriture upgrade(shared->lock);
        // Sampled once the write is held: true only if the second reader had set its flag, the
        // step just before its release.
        shared->seenLeft = shared->secondLeft.load();
    });
    ASSERT_TRUE(ended) << "the other reader never saw the upgrade ask for the lock";
    EXPECT_TRUE(shared->seenLeft);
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
        // Released by hand because `other` is declared later and so joined first: at the end of
        // the scope, the join would wait for a thread that waits for this write.
        write.Libere();
    });
    ASSERT_TRUE(ended) << "the writer waited to read, behind the writer that waits for it";
    EXPECT_EQ(shared->order, "reads, other writes");
    EXPECT_FALSE(shared->lock.bEcritureDemandeeParAutreThread());
}

TEST(ReadWriteLock, TwoReadersMayUpgradeAtOnce) {
    struct Shared {
        CVerrouLectureEcriture lock;
        // Both threads hold their read before either asks to write, so neither upgrade can find
        // itself the only reader.
        std::latch bothRead{2};
        // A plain int on purpose: only the write hold protects it, so two writers at once are also
        // a race for ThreadSanitizer.
        int writes = 0;
        std::atomic<int> writing = 0;
        std::atomic<bool> overlapped = false;
    };
    const auto shared = std::make_shared<Shared>();
    const bool ended = test::endsInTime([shared] {
        const auto upgrade = [shared] {
            const CVerrouLecture read(shared->lock);
            shared->bothRead.arrive_and_wait();
            // One upgrade can go ahead only if the lock does not make it wait for a reader that is
            // itself waiting to upgrade.
            const CVerrouEcriture write(shared->lock);
            // Long enough for the other upgrade to come in, were it let in.
            if (++shared->writing > 1) shared->overlapped = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            --shared->writing;
            ++shared->writes;
        };
        const std::jthread a(upgrade), b(upgrade);
    });
    ASSERT_TRUE(ended) << "each upgrade waited for the other reader, which waits to upgrade too";
    EXPECT_EQ(shared->writes, 2);
    EXPECT_FALSE(shared->overlapped) << "both upgrades wrote at once";
}

TEST(ReadWriteLock, ReadersNeverSeeHalfAWrite) {
    constexpr int kThreads = 4, kRounds = 600;
    CVerrouLectureEcriture lock;
    int left = 0, right = 0;
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int round = 0; round < kRounds; ++round) {
                // Three kinds of round: 0 starts from a null lock, so its write is no upgrade; 1
                // upgrades from a read; 2 only reads.
                const CVerrouLecture read(round % 3 != 0 ? &lock : nullptr);
                if (round % 3 != 2) {
                    const CVerrouEcriture write(lock);
                    ++left;
                    // Invites a switch between the two increments, when left is one ahead of
                    // right.
                    std::this_thread::yield();
                    ++right;
                }
                const CVerrouLecture check(lock);
                // A failure returns from this thread's function only; the scoped holds are
                // released on the way, so the others can finish.
                ASSERT_EQ(left, right);
            }
        });
    }
    // Joins all the threads, so the count below is read without the lock.
    threads.clear();
    // Two rounds in three write: 4 * 600 * 2 / 3 = 1600.
    EXPECT_EQ(left, kThreads * kRounds * 2 / 3);
}

}  // namespace
}  // namespace zo
