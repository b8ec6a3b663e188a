// tests/support/occurrences.h: how often a text stands within another, as tests of saved XML ask.
#pragma once

#include <cstddef>
#include <string_view>

namespace zo::test {

/// How many times `what` starts within `text`, those that overlap counted too.
inline size_t nOccurrences(std::string_view text, std::string_view what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace zo::test
