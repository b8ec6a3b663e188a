// ooxml/drawingml/colours/preset_colours.h: the colours that have a name, from "aliceBlue" to "yellowGreen".
#pragma once

#include <optional>
#include <string_view>

#include "abi/painting/colour.h"

namespace zo {

struct STCouleurPredefinie {
    std::string_view nom;
    CCouleur couleur;
};

inline constexpr uint32_t kIndiceNoirPredefini = 7;

/// Names are compared exactly.
std::optional<uint32_t> IndiceCouleurPredefinie(std::string_view nom);
/// Null outside the table.
const STCouleurPredefinie* pclGetCouleurPredefinie(uint32_t indice);
/// Black for an unknown name.
CCouleur CouleurPredefinie(std::string_view nom);

}  // namespace zo
