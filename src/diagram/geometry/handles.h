// diagram/geometry/handles.h: the squares by which the mouse takes hold of a box or a point.
#pragma once

#include <array>
#include <cstdint>

#include "abi/geometry.h"

namespace zo {

/// A handle's code is one row and one column.
namespace poignee {
inline constexpr uint32_t kHaut = 1, kMilieu = 2, kBas = 4;
inline constexpr uint32_t kGauche = 16, kCentre = 32, kDroite = 64;
}  // namespace poignee

/// The resize handles, in the order in which they are tried and drawn.
inline constexpr std::array<uint32_t, 8> kCodesPoignees = [] {
    using namespace poignee;
    return std::array{kHaut | kGauche,   kHaut | kCentre, kHaut | kDroite, kMilieu | kGauche,
                      kMilieu | kDroite, kBas | kGauche,  kBas | kCentre,  kBas | kDroite};
}();

inline constexpr double kCotePoignee = 10;
/// The side of the square that takes a link's end, an anchor point or a passage point.
inline constexpr double kCoteGrandePoignee = 25;

constexpr CRectF clGetCarrePoignee(CPointF centre, double cote = kCotePoignee) {
    return {centre.x - cote / 2, centre.y - cote / 2, cote, cote};
}

constexpr CRectF clGetRectanglePoignee(uint32_t code, const CRectF& boite) {
    using namespace poignee;
    const double colonne = code & kGauche ? 0 : code & kCentre ? 0.5 : 1;
    const double ligne = code & kHaut ? 0 : code & kMilieu ? 0.5 : 1;
    return clGetCarrePoignee({boite.x + boite.largeur * colonne, boite.y + boite.hauteur * ligne});
}

}  // namespace zo
