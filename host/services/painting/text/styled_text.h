// host/services/painting/text/styled_text.h: a short text whose characters vary in style, and its reading from HTML.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "abi/painting/text.h"

namespace zo::host {

struct TextStyle {
    std::string family;
    double size = 16;  ///< Pixels.
    int32_t weight = 400;
    bool italic = false, underlined = false, struck = false;
    double rise = 0;                                       ///< Pixels above the baseline.
    std::optional<CCouleur> colour = {}, background = {};  ///< Without a colour, the brush's.

    bool operator==(const TextStyle&) const = default;
};

struct StyledText {
    struct Span {
        std::string text;  ///< UTF-8.
        TextStyle style;
    };

    std::vector<Span> spans;
    EAlignementTexte alignment = EAlignementTexte::Debut;
};

/// Knows character formatting, paragraphs, lists and line breaks; of any other element it keeps the text.
/// `css` is a list of declarations for the whole. Any input is accepted.
StyledText readHtml(std::string_view html, std::string_view css);

}  // namespace zo::host
