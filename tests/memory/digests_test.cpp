// tests/memory/digests_test.cpp: a digest that finds no memory to finish leaves its message whole, to be finished
// again.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "runtime/sha.h"
#include "tests/memory/old_or_new.h"

namespace zo {
namespace {

TEST(Digests, FinishAMessageAgainAfterAShortage) {
    const std::vector<uint8_t> message = {'a', 'b', 'c'};
    for (const EGenreSHA kind :
         {EGenreSHA::SHA1, EGenreSHA::SHA256, EGenreSHA::SHA384, EGenreSHA::SHA512, EGenreSHA::DoubleSHA256}) {
        CHachageSHA reference(kind);
        reference.vAjoute(message);
        const std::vector<uint8_t> expected = reference.vTermine();

        std::optional<CHachageSHA> digest;
        std::optional<std::vector<uint8_t>> finished;
        test::checkAfterEachFailure(
            [&] {
                digest.emplace(kind);
                digest->vAjoute(message);
                finished.reset();
            },
            [&] { finished = digest->vTermine(); },
            [&] { EXPECT_EQ(finished ? *finished : digest->vTermine(), expected) << static_cast<int>(kind); });
    }
}

}  // namespace
}  // namespace zo
