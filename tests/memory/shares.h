// tests/memory/shares.h: a long table of operations, each run with every allocation failing in turn, runs as several
// tests of a share of its rows each, so that the memory tests' shards can run the shares side by side.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>

namespace zo::test {

/// A test of one share of a table's rows: the rows whose index leaves the test's parameter when divided by `kShares`.
class ShareOfRows : public ::testing::TestWithParam<size_t> {
public:
    static constexpr size_t kShares = 4;

protected:
    bool ofThisShare(size_t row) const { return row % kShares == GetParam(); }
};

}  // namespace zo::test

/// Makes the tests of `Suite`, a `ShareOfRows`, one for each share.
#define ZO_SHARES_OF_ROWS(Suite) \
    INSTANTIATE_TEST_SUITE_P(Shares, Suite, ::testing::Range<size_t>(0, ::zo::test::ShareOfRows::kShares))
