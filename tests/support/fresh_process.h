// tests/support/fresh_process.h: a test run in a process of its own, for what a process does only once.
#pragma once

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

namespace zo::test {

/// What the child says once it has come back from its test without a failure.
inline constexpr const char* kCameBack = "the test in a fresh process came back without a failure";

/// Runs `test` in a process started afresh for it, so that what earlier tests, or earlier rounds of a repeated run,
/// left behind in this one (a face already opened, a library already loaded) does not count. Every failure that the
/// child meets, on any of its threads, fails the calling test with the child's own words; so does a child that throws
/// or ends in any other way than by coming back from `test`.
template <class Test>
void inFreshProcess(Test test) {
    // The child is a new run of this program, which runs this test again up to here: a forked copy would keep what
    // this process holds.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto runAndTell = [&] {
        testing::TestPartResultArray here, elsewhere;
        {
            using Reporter = testing::ScopedFakeTestPartResultReporter;
            const Reporter others(Reporter::INTERCEPT_ALL_THREADS, &elsewhere);
            const Reporter mine(Reporter::INTERCEPT_ONLY_CURRENT_THREAD, &here);
            try {
                test();
            } catch (const std::exception& exception) {
                ADD_FAILURE() << "the test threw: " << exception.what();
            } catch (...) {
                ADD_FAILURE() << "the test threw";
            }
        }
        int failures = 0;
        for (const testing::TestPartResultArray* results : {&here, &elsewhere}) {
            for (int i = 0; i < results->size(); ++i) {
                const testing::TestPartResult& result = results->GetTestPartResult(i);
                if (!result.failed()) continue;
                std::cerr << result << '\n';
                ++failures;
            }
        }
        // Said last, so that a child that leaves early with success, from a call deep down, is not taken for one
        // that passed.
        if (failures == 0) std::cerr << kCameBack << '\n';
        std::cerr.flush();
        std::_Exit(failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE);
    };
    EXPECT_EXIT(runAndTell(), testing::ExitedWithCode(EXIT_SUCCESS), kCameBack);
    GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace zo::test
