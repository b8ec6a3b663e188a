// abi/painting/hatch.h: the hatches of a brush, and of the language's backgrounds.
#pragma once

#include <cstdint>

namespace zo {

enum class EHachure : uint32_t {
    Diagonale = 0,
    DiagonaleInverse = 1,
    Croix = 2,
    CroixDiagonale = 3,
    Horizontale = 4,
    Verticale = 5,
    Aucune = 6,
};

}  // namespace zo
