// abi/diagram/input.h: the records in which the diagram control passes the mouse, the wheel and the scroll bars.
#pragma once

#include <cstddef>
#include <cstdint>

#include "abi/geometry.h"

namespace zo {

/// Points are pixels of the control's client area. Which keys and buttons set the flags is the host's choice.
struct STEvenementSouris {
    CXPoint point;
    bool premierModificateur = false;  ///< Toggles the selection, locks an axis, keeps proportions.
    bool secondModificateur = false;   ///< Turns snapping off; with the first one, draws a link.
    bool panoramique = false;          ///< The press pans the view, whatever lies under it.
    uint8_t reserve = 0;
};
static_assert(sizeof(STEvenementSouris) == 12 && offsetof(STEvenementSouris, panoramique) == 10);

struct STEvenementMolette {
    CXPoint point;
    bool zoom = false;
    bool horizontal = false;
    int32_t delta = 0;  ///< Steps; positive ones zoom in, or scroll towards the origin.
};
static_assert(sizeof(STEvenementMolette) == 16 && offsetof(STEvenementMolette, delta) == 12);

/// A model of a shape library that enters the view. Both indexes count from 0.
struct STGlisserModele {
    int32_t bibliotheque = 0, element = 0;
    bool premierModificateur = false, secondModificateur = false;
    CXPoint point;
};
static_assert(sizeof(STGlisserModele) == 20 && offsetof(STGlisserModele, point) == 12);

/// Coming from the host, any value but `Verticale` is the horizontal bar.
enum class EBarreDefilement : uint32_t { Verticale = 0, Horizontale = 1, LesDeux = 2 };
enum class EPhaseDefilement : uint32_t { Aucune = 0, DebutSuivi = 1, FinSuivi = 2 };

/// Lengths are diagram units, here and below.
struct STEvenementDefilement {
    EBarreDefilement barre = EBarreDefilement::Verticale;
    double position = 0;
    EPhaseDefilement phase = EPhaseDefilement::Aucune;  ///< Of the drag of a thumb.
};
static_assert(sizeof(STEvenementDefilement) == 24 && offsetof(STEvenementDefilement, phase) == 16);

struct STInfoDefilement {
    double maximum = 0, page = 0, position = 0, pasLigne = 0, pasPage = 0;
    bool operator==(const STInfoDefilement&) const = default;
};
static_assert(sizeof(STInfoDefilement) == 40);

}  // namespace zo
