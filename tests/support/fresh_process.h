// tests/support/fresh_process.h: a test run in a process of its own, for what a process does only once.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

namespace zo::test {

/// Runs `test` in a process started afresh for it, so that what earlier tests, or earlier rounds of a repeated run,
/// left behind in this one (a face already opened, a library already loaded) does not count. Its failures fail the
/// calling test, with the child's output.
template <class Test>
void inFreshProcess(Test test) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT((test(), std::_Exit(testing::Test::HasFailure())), testing::ExitedWithCode(0), "");
}

}  // namespace zo::test
