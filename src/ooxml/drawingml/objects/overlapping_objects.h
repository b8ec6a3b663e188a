// ooxml/drawingml/objects/overlapping_objects.h: the floating objects among which one moves forward or back.
#pragma once

#include <optional>
#include <vector>

#include "abi/geometry.h"

namespace zo {

struct STObjetSuperpose {
    uint32_t identifiant;
    CRectF rectangle;
};

/// It is shown the laid-out floating objects of each page in turn, from back to front, until it has found its target.
class CCollecteurObjetsSuperposes {
public:
    explicit CCollecteurObjetsSuperposes(uint32_t cible) : m_nCible(cible) {}

    /// Forgets the page before. False, and nothing is forgotten, once the target is found: the walk is then over.
    bool bDebutPasse();
    void Ajoute(uint32_t identifiant, const CRectF& rectangle);

    /// The target's place in `Objets`; nothing until it is found.
    std::optional<size_t> nGetIndiceCible() const { return m_nIndiceCible; }
    /// Once the target is found: itself, and those that overlap it.
    const std::vector<STObjetSuperpose>& Objets() const { return m_objets; }

private:
    uint32_t m_nCible;
    std::optional<size_t> m_nIndiceCible;
    std::vector<STObjetSuperpose> m_objets;
};

}  // namespace zo
