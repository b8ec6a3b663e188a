// tests/memory/zip_entries_test.cpp: an entry that memory runs out for, as an archive takes it, leaves nothing behind,
// and is listed just when the archive holds it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "host/services/zip/zip_service.h"
#include "runtime/errors/error.h"
#include "runtime/text/encoding.h"
#include "runtime/text/host_string.h"
#include "tests/memory/heap.h"
#include "tests/support/failing_stream.h"

namespace zo::test {
namespace {

TEST(ZipEntries, LeaveNothingBehindWhenMemoryRunsOut) {
    // Compressed, under a name that a string holds outside itself.
    const CXBuffer content(EnOctets(std::string(100'000, 'a')));
    const std::u16string path = u"word\\a part whose name a string holds outside itself.xml";
    const Ref<FailingStream> target = Cree<FailingStream>();
    std::optional<CXError> error;
    Ref<IArchiveZip> archive;
    size_t held = 0;
    const size_t refused = failEachAllocationInTurn(
        [&] {
            held = liveAllocations();
            error.emplace();
            archive = host::ZipService().piCreeArchive();
            ASSERT_TRUE(archive->bCreeEnEcriture(*error, *target));
        },
        [&] { archive->bAjouteEntree(content, true, path, *error); },
        [&](size_t allowed) {
            // The archive holds the entry just when it says so: one that it held unlisted would refuse to be added.
            {
                const bool listed = archive->bEntreeExiste(path);
                CXError again;
                EXPECT_NE(archive->bAjouteEntree(content, true, path, again), listed)
                    << allowed << " allocations allowed";
            }
            archive = nullptr;
            error.reset();
            EXPECT_EQ(liveAllocations(), held) << allowed << " allocations allowed";
        });
    EXPECT_GT(refused, 0u);
}

/// The helpers that compress the slices of a large entry find no room: the shortage reaches the caller as the call's
/// error, not as an exception, and the archive does not hold the entry.
TEST(ZipEntries, AnEntryWhoseHelpersRunOutOfMemoryIsAShortage) {
    std::string text;
    for (int i = 0; text.size() < 2'000'000; ++i) text += "line " + std::to_string(i * 7919 % 100'003) + "\n";
    const CXBuffer content(EnOctets(text));
    const Ref<FailingStream> target = Cree<FailingStream>();
    CXError error;
    const Ref<IArchiveZip> archive = host::ZipService().piCreeArchive();
    ASSERT_TRUE(archive->bCreeEnEcriture(error, *target));
    oneAllocationFailed();
    bool added = false, threw = false;
    {
        const ShortageElsewhere shortage;
        try {
            added = archive->bAjouteEntree(content, true, u"word\\big.xml", error);
        } catch (...) {
            threw = true;
        }
    }
    if (!oneAllocationFailed()) GTEST_SKIP() << "the entry was compressed without helpers";
    EXPECT_FALSE(threw);
    EXPECT_FALSE(added);
    EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante);
    error.Reinitialise();
    EXPECT_FALSE(archive->bEntreeExiste(u"word\\big.xml"));
    // With memory back, the same entry goes in.
    EXPECT_TRUE(archive->bAjouteEntree(content, true, u"word\\big.xml", error));
}

}  // namespace
}  // namespace zo::test
