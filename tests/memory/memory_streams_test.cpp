// tests/memory/memory_streams_test.cpp: the streams over memory, which the host's services write into, answer a
// shortage with a failed operation, and keep the bytes that they had.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/streams/file_stream.h"
#include "runtime/streams/memory_stream.h"
#include "runtime/streams/stream_adaptor.h"
#include "runtime/text/encoding.h"
#include "runtime/text/host_string.h"
#include "tests/memory/heap.h"
#include "tests/support/temporary_folder.h"

namespace zo::test {
namespace {

// Two kinds of stream are crossed with three operations, and each pair is run again and again
// while memory is refused at a later point. An operation has to answer true, or else leave the
// four bytes of "kept" and the position after them as they were. An exception that gets out fails
// the test in either case.
TEST(MemoryStreams, AShortageFailsTheWriteOrTheResizeAndKeepsTheBytes) {
    const std::string kept = "kept";
    const std::vector<uint8_t> more(100000, 'x');
    const struct {
        const char* stream;
        std::function<Ref<CFluxAdaptateur>()> make;
    } streams[] = {
        {"an owned block", [] { return Ref<CFluxAdaptateur>(Cree<CFluxAdaptateur>()); }},
        {"a memory stream", [] { return Ref<CFluxAdaptateur>(Cree<CFluxAdaptateurMemoire>(*Cree<CFluxMemoire>())); }},
    };
    const struct {
        const char* what;
        std::function<bool(CFluxAdaptateur&)> call;
    } calls[] = {
        {"a write", [&](CFluxAdaptateur& s) { return s.bEcrit(more); }},
        {"a counted write",
         [&](CFluxAdaptateur& s) {
             size_t written = 0;
             // The count has to agree as well: a write that answers true but counts fewer than
             // 100000 bytes is taken as not done, and the old bytes are then demanded of it.
             return s.bEcrit(more, &written) && written == more.size();
         }},
        {"a new end", [&](CFluxAdaptateur& s) { return s.bSetFin(1 << 20); }},
    };
    for (const auto& [stream, make] : streams) {
        for (const auto& [what, call] : calls) {
            Ref<CFluxAdaptateur> fresh;
            bool done = false;
            const size_t refused = failEachHostCallInTurn(
                [&] {
                    fresh = make();
                    // The stream is created before it is written to, and these four bytes set both
                    // the content and the position that the check compares with.
                    ASSERT_TRUE(fresh->bCree() && fresh->bEcrit(EnOctets(kept)));
                },
                [&] { done = call(*fresh); },
                [&](size_t allowed, bool escaped) {
                    EXPECT_FALSE(escaped) << stream << ", " << what << ' ' << allowed << ": an exception escaped";
                    if (!done) {
                        EXPECT_EQ(EnTexte(fresh->GetOctets()), kept) << stream << ", " << what << ' ' << allowed;
                        EXPECT_EQ(fresh->nGetPosition(), std::ssize(kept)) << stream << ", " << what;
                    }
                    // Cleared for the next run, where a call that throws would never assign it and
                    // would pass for done.
                    done = false;
                });
            // Without one refusal the checks above would have proved nothing about a shortage.
            EXPECT_GT(refused, 0u) << stream << ", " << what;
        }
    }
}

// The host's archive reads a package through this, and builds no exception handling of its own.
TEST(MemoryStreams, ARangeThatAFileCannotGiveIsNoExceptionForTheHost) {
    const TemporaryFolder folder;
    const auto path = folder / "package";
    writeFile(path, "some bytes");
    CXStreamFichier file;
    // Written only, the file refuses the read, and its error takes memory to describe it.
    ASSERT_TRUE(file.bOuvre(path.u16string(), EAcces::Ecriture, EPartage::Tout, EDisposition::OuvreExistant));
    CXBuffer buffer;
    // Nothing is set up between runs: a refused read is expected to give an empty range, so the
    // same file and buffer serve again.
    const size_t refused = failEachHostCallInTurn(
        [] {}, [&] { EXPECT_TRUE(file.LitPlage(0, 4, buffer).empty()); },
        [](size_t allowed, bool escaped) { EXPECT_FALSE(escaped) << allowed << ": an exception escaped"; });
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace zo::test
