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
        // Finished with no allocation refused, so its bytes are the measure for each round below.
        CHachageSHA reference(kind);
        reference.Ajoute(message);
        const std::vector<uint8_t> expected = reference.Termine();

        std::optional<CHachageSHA> digest;
        std::optional<std::vector<uint8_t>> finished;
        // When the refused allocation makes Termine throw, finished stays empty, and the check
        // calls Termine on the same digest without adding the message again.
        test::checkAfterEachFailure(
            [&] {
                digest.emplace(kind);
                digest->Ajoute(message);
                // Without this, the result of an earlier round would hide a failed one, and the
                // digest would not be finished a second time.
                finished.reset();
            },
            [&] { finished = digest->Termine(); },
            [&] { EXPECT_EQ(finished ? *finished : digest->Termine(), expected) << static_cast<int>(kind); });
    }
}

}  // namespace
}  // namespace zo
