// abi/painting/brush.h: the records that tell the painter how to fill a simple shape or a text.
#pragma once

#include "abi/painting/colour.h"
#include "abi/painting/hatch.h"

namespace zo {

enum class EGenreBrosse : uint32_t { Pleine = 0, Hachuree = 1, Aucune = 3 };

/// The opacity of a brush that was never given one. It paints opaque: only an opacity's low byte counts.
inline constexpr uint32_t kOpaciteNonDefinie = 0xFFFFFFFF;

struct CBrosse {
    CBrosse() = default;
    /// A solid brush.
    explicit CBrosse(CCouleur couleurPleine, uint32_t opacitePleine = kOpaque)
        : couleur(couleurPleine), opacite(opacitePleine) {}
    CBrosse(const CBrosse&) = default;
    CBrosse& operator=(const CBrosse&) = default;
    virtual ~CBrosse() = default;

    bool operator==(const CBrosse&) const = default;

    uint32_t taille = 32;
    EGenreBrosse genre = EGenreBrosse::Pleine;
    EHachure hachure = EHachure::Aucune;
    CCouleur couleur = kCouleurNoire;
    uint32_t opacite = kOpaciteNonDefinie;
};

static_assert(sizeof(CBrosse) == 32);

struct CBrosseTexte {
    CCouleur couleur = kCouleurNoire;
    uint8_t opacite = kOpaque;
};

}  // namespace zo
