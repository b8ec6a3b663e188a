// ooxml/drawingml/objects/overlapping_objects.cpp: which objects the collector keeps.
#include "ooxml/drawingml/objects/overlapping_objects.h"

#include "runtime/geometry/rectangles.h"

namespace zo {

bool CCollecteurObjetsSuperposes::bDebutPasse() {
    if (m_nIndiceCible) return false;
    m_objets.clear();
    return true;
}

void CCollecteurObjetsSuperposes::Ajoute(uint32_t identifiant, const CRectF& rectangle) {
    if (m_nIndiceCible) {
        if (!bRectanglesSeChevauchent(rectangle, m_objets[*m_nIndiceCible].rectangle)) return;
    } else if (identifiant == m_nCible) {
        // Room for the target first: one that memory runs out for leaves the list, and the target unmet, as they were.
        m_objets.reserve(m_objets.size() + 1);
        std::erase_if(m_objets,
                      [&](const auto& objet) { return !bRectanglesSeChevauchent(objet.rectangle, rectangle); });
        m_nIndiceCible = m_objets.size();
    }
    m_objets.push_back({identifiant, rectangle});
}

}  // namespace zo
