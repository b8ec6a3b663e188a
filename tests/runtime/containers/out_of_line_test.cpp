// tests/runtime/containers/out_of_line_test.cpp: values held out of line, as the texts that a reader keeps.
#include "runtime/containers/out_of_line.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace zo {
namespace {

using Text = CHorsLigne<std::string>;

// Checks a holder that keeps a string out of line and may also hold none. This helper fills a
// holder through emplace, while a default-built one stays without a value, which makes an empty
// text and no text two different operands. The tests compare such holders, then use the address of
// the held string to tell a copied value from one that was handed over.
Text with(const char* text) {
    Text held;
    held.emplace(text);
    return held;
}

TEST(OutOfLine, AreEqualByTheirValuesAndAnEmptyValueIsNoAbsentOne) {
    const struct {
        const char* what;
        Text a, b;
        bool equal;
    } cases[] = {
        {"both absent", {}, {}, true},
        {"an empty text and none", with(""), {}, false},
        {"none and an empty text", {}, with(""), false},
        {"two empty texts", with(""), with(""), true},
        {"the same text held twice", with("x1"), with("x1"), true},
        {"two texts", with("x1"), with("x2"), false},
        {"a text and none", with("x1"), {}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.what;
        EXPECT_EQ(c.a != c.b, !c.equal) << c.what;
    }
}

TEST(OutOfLine, ACopyHoldsAValueOfItsOwnAndAMoveTakesTheValue) {
    const std::string kept(40, 'k');  // Longer than a text holds in place.
    Text source = with(kept.c_str());
    Text copy(source);
    *copy += "!";
    EXPECT_EQ(*source, kept);

    Text assigned = with("before");
    assigned = source;
    ASSERT_TRUE(assigned);
    EXPECT_NE(&*assigned, &*source);
    EXPECT_EQ(*assigned, kept);
    assigned = Text();
    EXPECT_FALSE(assigned) << "a copy of none is none";

    // An assignment that dropped its old value before reading the source would lose the text here,
    // since both are the same object.
    auto& self = source;
    source = self;
    ASSERT_TRUE(source) << "assigned to itself";
    EXPECT_EQ(*source, kept);

    // This address stays good through both moves only because the string itself changes hands;
    // source is not read again.
    const std::string* held = &*source;
    Text moved(std::move(source));
    EXPECT_EQ(&*moved, held) << "a move takes the value without copying it";
    Text movedAgain;
    movedAgain = std::move(moved);
    EXPECT_EQ(&*movedAgain, held);
}

}  // namespace
}  // namespace zo
