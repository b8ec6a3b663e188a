// tests/memory/kept_texts_test.cpp: a text kept out of line, copied over another when memory runs out, leaves the
// other as it was.
#include <gtest/gtest.h>

#include <string>

#include "runtime/containers/out_of_line.h"
#include "tests/memory/old_or_new.h"

namespace zo {
namespace {

TEST(KeptTexts, ACopyOverAnotherIsWholeOrNotMade) {
    const std::string before(40, 'b'), after(50, 'a');  // Longer than a text holds in place.
    CHorsLigne<std::string> source, target;
    source.emplace(after);
    test::expectOldOrNewAfterEachFailure([&] { target.emplace(before); }, [&] { target = source; },
                                         [&] { return target ? *target : std::string("none"); }, before, after);
}

}  // namespace
}  // namespace zo
