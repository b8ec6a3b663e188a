// document/notifications.cpp: posting changes, and batching repaint requests.
#include "document/notifications.h"

#include <algorithm>
#include <new>

#include "runtime/geometry/rectangles.h"

namespace zo {

void CCentreNotificationDocument::NotifieEcouteurs(const CTableauModifications& liste) {
    PerimeCaches();
    modifications.Diffuse(liste);
}

void CCentreNotificationDocument::DemandeRedessin(const STZoneRedessin* zone) {
    if (!bRetient(zone)) redessin.Diffuse(zone);
}

bool CCentreNotificationDocument::bRetient(const STZoneRedessin* zone) {
    const std::lock_guard garde(m_sectionLot);
    if (m_nLots == 0) return false;
    if (!zone) {
        m_bToutRedessiner = true;
    } else if (const auto connue = std::ranges::find(m_zones, zone->page, &STZoneRedessin::page);
               connue == m_zones.end()) {
        try {
            m_zones.push_back(*zone);
        } catch (const std::bad_alloc&) {
            // A zone that there is no room to keep is not lost: repainting everything takes no memory.
            m_bToutRedessiner = true;
        }
    } else {
        const bool bPageEntiere = connue->rectangle == CRectF{} || zone->rectangle == CRectF{};
        connue->rectangle = bPageEntiere ? CRectF{} : UnionRectangles(connue->rectangle, zone->rectangle);
    }
    return true;
}

void CCentreNotificationDocument::DebutLot() {
    const std::lock_guard garde(m_sectionLot);
    ++m_nLots;
}

bool CCentreNotificationDocument::bFinLot() {
    std::unique_lock garde(m_sectionLot);
    if (m_nLots > 0 && --m_nLots > 0) return false;
    const bool bTout = std::exchange(m_bToutRedessiner, false);
    const std::vector<STZoneRedessin> zones = std::exchange(m_zones, {});
    garde.unlock();

    if (bTout) {
        redessin.Diffuse(nullptr);
    } else {
        for (const STZoneRedessin& zone : zones) redessin.Diffuse(&zone);
    }
    return true;
}

}  // namespace zo
