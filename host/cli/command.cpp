// host/cli/command.cpp: options and operands.
#include "host/cli/command.h"

#include <algorithm>
#include <utility>

namespace zo::host {

// Takes options out of the word list as they are asked for, so operands() has to come last: it
// refuses any option still there and empties the list.
std::optional<std::string> CommandLine::option(std::string_view name) {
    const auto values = option(name, 1);
    return values ? std::optional(values->front()) : std::nullopt;
}

std::optional<std::vector<std::string>> CommandLine::option(std::string_view name, size_t count) {
    const auto found = std::ranges::find(words_, name);
    if (found == words_.end()) return std::nullopt;
    // The distance counts the name itself: for "a --out" with one value wanted it is 1, so the
    // option is refused before anything is copied or erased.
    if (static_cast<size_t>(words_.end() - found) <= count) throw UsageError(std::string(name) + " lacks a value");
    std::vector<std::string> values(found + 1, found + 1 + count);
    words_.erase(found, found + 1 + count);
    return values;
}

std::vector<std::string> CommandLine::operands(size_t count) {
    for (const std::string& word : words_) {
        if (word.starts_with("--")) throw UsageError("unexpected option " + word);
    }
    if (words_.size() != count) throw UsageError(words_.size() < count ? "too few arguments" : "too many arguments");
    return std::exchange(words_, {});
}

}  // namespace zo::host
