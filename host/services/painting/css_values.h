// host/services/painting/css_values.h: the little CSS that formatted texts and vector outlines are described in.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "abi/painting/colour.h"

namespace zo::host {

/// Properties, in lower case, with their values, in the order of the list.
std::vector<std::pair<std::string, std::string>> cssDeclarations(std::string_view list);

/// Every number in a text, whatever stands between them.
std::vector<double> numbersIn(std::string_view text);

/// A name, `#rgb`, `#rrggbb` or `rgb(...)`; nothing for anything else, such as `none`.
std::optional<CCouleur> cssColour(std::string_view value);

}  // namespace zo::host
