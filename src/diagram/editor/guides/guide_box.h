// diagram/editor/guides/guide_box.h: boxes of whole diagram units, read along either axis so that one code serves both.
#pragma once

#include <cstdint>

#include "abi/geometry.h"

namespace zo {

enum class EAxe { X, Y };

constexpr EAxe eAutreAxe(EAxe axe) {
    return axe == EAxe::X ? EAxe::Y : EAxe::X;
}

/// Wide enough that sums of 32-bit edges cannot overflow.
struct STPlageGuide {
    int64_t debut = 0, fin = 0;

    constexpr int64_t nLongueur() const { return fin - debut; }
    constexpr int64_t nMilieu() const { return debut + nLongueur() / 2; }
    constexpr STPlageGuide Decale(int64_t distance) const { return {debut + distance, fin + distance}; }
    constexpr STPlageGuide Elargi(int64_t marge) const { return {debut - marge, fin + marge}; }
    constexpr STPlageGuide Union(STPlageGuide autre) const {
        return {std::min(debut, autre.debut), std::max(fin, autre.fin)};
    }
    /// Of negative length when the two are apart.
    constexpr STPlageGuide Intersection(STPlageGuide autre) const {
        return {std::max(debut, autre.debut), std::min(fin, autre.fin)};
    }
    /// Meeting at an end is enough.
    constexpr bool bTouche(STPlageGuide autre) const { return debut <= autre.fin && autre.debut <= fin; }
    bool operator==(const STPlageGuide&) const = default;
};

/// The edges of a dragged box that may go to a guide, on one axis: both for a move, the dragged one for a resize. Only
/// a box that may move as a whole snaps its middle.
struct STBordsMobiles {
    bool debut = true, fin = true;

    constexpr bool bLesDeux() const { return debut && fin; }
    /// Moves the edges that may move.
    constexpr STPlageGuide Decale(STPlageGuide plage, int64_t distance) const {
        return {plage.debut + (debut ? distance : 0), plage.fin + (fin ? distance : 0)};
    }
};

struct STBoiteGuide {
    STPlageGuide x, y;

    static constexpr STBoiteGuide Depuis(const CXRect& r) { return {{r.gauche, r.droite}, {r.haut, r.bas}}; }
    /// The box that spans `surAxe` on `axe`, and `enTravers` on the other one.
    static constexpr STBoiteGuide Selon(EAxe axe, STPlageGuide surAxe, STPlageGuide enTravers) {
        return axe == EAxe::X ? STBoiteGuide{surAxe, enTravers} : STBoiteGuide{enTravers, surAxe};
    }

    constexpr STPlageGuide& operator[](EAxe axe) { return axe == EAxe::X ? x : y; }
    constexpr const STPlageGuide& operator[](EAxe axe) const { return axe == EAxe::X ? x : y; }
    constexpr CRectF Rectangle() const {
        return {double(x.debut), double(y.debut), double(x.nLongueur()), double(y.nLongueur())};
    }
    bool operator==(const STBoiteGuide&) const = default;
};

struct STBordsBoite {
    STBordsMobiles x, y;

    constexpr const STBordsMobiles& operator[](EAxe axe) const { return axe == EAxe::X ? x : y; }
};

}  // namespace zo
