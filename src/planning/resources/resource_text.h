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

/// Whether two texts name the same resource: alike but for case, as the host compares them, and with the same capitals,
/// by which a model files its rows. A dotless i has the capital of i, yet "Kırk" is not "Kirk".
bool bMemeTexteRessource(std::u16string_view a, std::u16string_view b);

}  // namespace zo
