// document/formats/hatch_patterns.h: the hatch that each striped shading stands for.
#pragma once

#include <array>

#include "abi/painting/hatch.h"

namespace zo {

/// In the order of the patterns from `EMotifTrame::RayuresH`, which the thin ones repeat.
inline constexpr std::array kHachures{EHachure::Horizontale, EHachure::Verticale, EHachure::DiagonaleInverse,
                                      EHachure::Diagonale,   EHachure::Croix,     EHachure::CroixDiagonale};

}  // namespace zo
