// tests/memory/memory_streams_test.cpp: the streams over memory, which the host's services write into, answer a
// shortage with a failed operation, and keep the bytes that they had.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/streams/memory_stream.h"
#include "runtime/streams/stream_adaptor.h"
#include "runtime/text/encoding.h"
#include "tests/memory/heap.h"

namespace zo::test {
namespace {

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
                    ASSERT_TRUE(fresh->bCree() && fresh->bEcrit(EnOctets(kept)));
                },
                [&] { done = call(*fresh); },
                [&](size_t allowed, bool escaped) {
                    EXPECT_FALSE(escaped) << stream << ", " << what << ' ' << allowed << ": an exception escaped";
                    if (!done) {
                        EXPECT_EQ(EnTexte(fresh->GetOctets()), kept) << stream << ", " << what << ' ' << allowed;
                        EXPECT_EQ(fresh->nGetPosition(), std::ssize(kept)) << stream << ", " << what;
                    }
                    done = false;
                });
            EXPECT_GT(refused, 0u) << stream << ", " << what;
        }
    }
}

}  // namespace
}  // namespace zo::test
