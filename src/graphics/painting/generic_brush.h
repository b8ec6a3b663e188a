// graphics/painting/generic_brush.h: the brush that fills paths and regions, solid or with a gradient.
#pragma once

#include <vector>

#include "abi/painting/brush.h"
#include "graphics/geometry/matrix.h"

namespace zo {

enum class EGenreBrosseGenerique : uint32_t { Pleine = 0, DegradeLineaire = 1 };

struct STArretDegrade {
    double position = 0;  ///< Percent of the way.
    CCouleur couleur = kCouleurNoire;
    uint32_t opacite = kOpaque;

    bool operator==(const STArretDegrade&) const = default;
};

struct CBrosseGenerique {
    EGenreBrosseGenerique genre = EGenreBrosseGenerique::Pleine;
    CPointF debut = {}, fin = {};  ///< The line along which a gradient runs.
    std::array<double, 2> parametres = {};
    std::vector<STArretDegrade> arrets = {};
    CCouleur couleur = kCouleurNoire;       ///< Of a solid brush; a gradient takes its stops'.
    uint32_t opacite = kOpaciteNonDefinie;  ///< Likewise.
    CMatrice transformation = {};           ///< Maps the gradient's line into the coordinates of the path.
    std::array<uint32_t, 2> reglages = {0, 1};

    /// A solid brush.
    static CBrosseGenerique CBrosseGeneriqueCouleur(CCouleur couleur, uint8_t opacite = kOpaque) {
        return {.couleur = couleur, .opacite = opacite};
    }

    bool operator==(const CBrosseGenerique&) const = default;
};

}  // namespace zo
