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
/// The side of the square that takes a link's end or an anchor point. A passage point is taken by a smaller square, the
/// editor's hit test's own.
inline constexpr double kCoteGrandePoignee = 25;

constexpr CRectF clGetCarrePoignee(CPointF centre, double cote = kCotePoignee) {
    return {centre.x - cote / 2, centre.y - cote / 2, cote, cote};
}

/// Where the square of a handle starts along one side of its box, from the parts of its code for that side (its
/// start, middle and end); 0 when the code holds none of them, not one of the box's edges.
constexpr double dDebutCarrePoignee(uint32_t code, uint32_t debut, uint32_t milieu, uint32_t fin, double origine,
                                    double longueur) {
    const double demiCote = kCotePoignee / 2;
    if (code & debut) return origine - demiCote;
    if (code & milieu) return origine + longueur / 2 - demiCote;
    if (code & fin) return origine + longueur - demiCote;
    return 0;
}

constexpr CRectF clGetRectanglePoignee(uint32_t code, const CRectF& boite) {
    using namespace poignee;
    return {dDebutCarrePoignee(code, kGauche, kCentre, kDroite, boite.x, boite.largeur),
            dDebutCarrePoignee(code, kHaut, kMilieu, kBas, boite.y, boite.hauteur), kCotePoignee, kCotePoignee};
}

}  // namespace zo
