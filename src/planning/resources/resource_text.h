// planning/resources/resource_text.h: the text of a resource, which may enclose a name apart from what is shown.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zo {

struct STTexteRessource {
    std::u16string nom;      ///< What lies between the first two separators (ESC K), unescaped.
    std::u16string affiche;  ///< What lies around them.
};

/// Nothing for a text without two separators, which is its own name and is shown whole.
std::optional<STTexteRessource> DecoupeTexteRessource(std::u16string_view texte);

}  // namespace zo
