// host/services/painting/css_values.cpp: reads declarations, numbers and colours.
#include "host/services/painting/css_values.h"

#include <pango/pango.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "runtime/text/text_utils.h"

namespace zo::host {

namespace {

/// Where the declaration that opens `list` ends: at a semicolon that is neither escaped nor in a quoted text, such as
/// the name of a family that holds one.
size_t declarationEnd(std::string_view list) {
    // The quote character that is open, or 0 outside quoted text.
    char quote = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const char c = list[i];
        if (c == '\\') {
            // Skips the escaped character, within quotes or not. A backslash at the very end takes
            // `i` past the size, which just ends the loop.
            ++i;
        } else if (quote) {
            // Only the character that opened the text closes it, so an apostrophe within double
            // quotes is plain text.
            quote = c == quote ? 0 : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            return i;
        }
    }
    // The last declaration needs no semicolon, and a quote left open runs to the end of the list.
    return list.size();
}

}  // namespace

std::vector<std::pair<std::string, std::string>> cssDeclarations(std::string_view list) {
    std::vector<std::pair<std::string, std::string>> declarations;
    while (!list.empty()) {
        const size_t end = declarationEnd(list);
        const std::string_view declaration = list.substr(0, end);
        // Without a semicolon `end` is already the size, and removing one more character than
        // there are would be undefined.
        list.remove_prefix(std::min(end + 1, list.size()));
        const size_t colon = declaration.find(':');
        // Empty declarations, as between two semicolons, are dropped here along with those that
        // have no colon.
        if (colon == declaration.npos) continue;
        // The first colon splits, so `a:b:c` gives the name `a` and the value `b:c`. Only the name
        // is lowered, and a repeated property is kept each time.
        declarations.emplace_back(sMinusculesASCII(SansBlancs(declaration.substr(0, colon))),
                                  SansBlancs(declaration.substr(colon + 1)));
    }
    return declarations;
}

std::vector<double> numbersIn(std::string_view text) {
    std::vector<double> numbers;
    for (const char *next = text.data(), *end = next + text.size(); next != end;) {
        double number;
        const auto [after, error] = std::from_chars(next, end, number);
        // `from_chars` also reads `inf` and `nan`, which are no use as values. `number` is looked
        // at only after a success, as it is not set otherwise.
        const bool found = error == std::errc() && std::isfinite(number);
        if (found) numbers.push_back(number);
        // Each round moves on by at least one character, so the loop ends. `10,-5%` gives 10, then
        // fails on the comma, gives -5 and fails on the percent sign.
        next = found ? after : next + 1;
    }
    return numbers;
}

std::optional<CCouleur> cssColour(std::string_view value) {
    if (value.starts_with("rgb")) {
        const std::vector<double> numbers = numbersIn(value);
        if (numbers.size() < 3) return std::nullopt;
        // One percent sign anywhere scales all three channels: 20% becomes 51.
        const double scale = value.find('%') == value.npos ? 1 : 2.55;
        // Clamped before the cast, which would wrap: 300 gives 255 and -5 gives 0.
        const auto channel = [&](size_t i) { return uint8_t(std::lround(std::clamp(numbers[i] * scale, 0.0, 255.0))); };
        return CouleurRVB(channel(0), channel(1), channel(2));
    }
    PangoColor colour;
    if (!pango_color_parse(&colour, std::string(value).c_str())) return std::nullopt;
    // Pango's channels have 16 bits, of which the high byte is kept: 0x8080 becomes 0x80.
    return CouleurRVB(colour.red >> 8, colour.green >> 8, colour.blue >> 8);
}

}  // namespace zo::host
