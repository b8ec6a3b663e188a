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

}  // namespace
}  // namespace zo::test
