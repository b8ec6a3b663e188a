// tests/host/painting/fresh_process_test.cpp: a test run in a process of its own fails with what went wrong there,
// which the font shortage tests rely on.
#include "tests/support/fresh_process.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace zo {
namespace {

/// What the child does, read by the statement that cannot take the loop's variables.
void (*child)() = nullptr;

TEST(FreshProcesses, FailWithWhatWentWrongInTheChild) {
    const struct {
        const char* what;
        void (*child)();
        const char* told;
    } cases[] = {
        {"a failure", [] { ADD_FAILURE() << "the child's own words"; }, "the child's own words"},
        {"a failure that stops it", [] { FAIL() << "stopped short"; }, "stopped short"},
        {"a failure on another of its threads", [] { std::thread([] { ADD_FAILURE() << "from a worker"; }).join(); },
         "from a worker"},
        {"an exception, after a failure",
         [] {
             ADD_FAILURE() << "before it threw";
             throw std::runtime_error("thrown out of the test");
         },
         "before it threw"},
        {"a crash before any check", [] { std::abort(); }, "signal"},
        {"an end with success before any check", [] { std::exit(EXIT_SUCCESS); }, "not with expected error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        child = c.child;
        EXPECT_NONFATAL_FAILURE(test::inFreshProcess([] { child(); }), c.told);
    }
    test::inFreshProcess([] { EXPECT_TRUE(true); });
}

}  // namespace
}  // namespace zo
