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
    } else if (connue->rectangle != CRectF{}) {
        // Four zeros stand for the whole page; any other rectangle without size adds nothing, even to another one.
        if (zone->rectangle == CRectF{}) {
            connue->rectangle = {};
        } else if (!bRectangleVide(zone->rectangle)) {
            connue->rectangle = UnionRectangles(connue->rectangle, zone->rectangle);
        }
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
