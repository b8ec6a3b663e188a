// runtime/modification.h: the change entry, by which an edit says which stretch of which story it changed.
#pragma once

#include <cstdint>
#include <vector>

#include "abi/ref.h"

namespace zo {

/// As the length of a span of characters: to the end of the story.
inline constexpr uint32_t kLongueurJusquALaFin = 0xFFFFFFFF;
inline constexpr uint32_t kPositionInconnue = 0xFFFFFFFF;

enum class ENatureModification : uint32_t {
    Remplacement = 0,  ///< Characters were replaced, or given another format.
    SansMiseEnPage1 = 1,
    SansMiseEnPage2 = 2,
    Propriete = 3,
    Image = 4,  ///< Cached images are stale.
    ToutLeDocument = 5,
    Structure = 6,      ///< The mark of a list paragraph went, or a floating object changed.
    ElementEntier = 7,  ///< A style or a numbering changed.
    Insertion = 8,
};

struct STModification {
    IObjetRefCompte* element = nullptr;  ///< The story; borrowed.
    uint32_t debut = kPositionInconnue;
    uint32_t longueur = kLongueurJusquALaFin;  ///< Characters replaced or affected.
    int32_t delta = 0;                         ///< Characters inserted, less those removed.
    ENatureModification nature = ENatureModification::Remplacement;

    bool operator==(const STModification&) const = default;
};
static_assert(sizeof(STModification) == 24);

using CTableauModifications = std::vector<STModification>;

}  // namespace zo
