// ooxml/package/drawing_ids.cpp: the set of the ids in use.
#include "ooxml/package/drawing_ids.h"

namespace zo {
namespace {

// Hands out ids from a rising counter, checked against a set that also holds the reserved ones,
// all under one mutex.
constexpr uint32_t kIdentifiantMax = INT32_MAX;

}  // namespace

uint32_t CIdentifiantsDessin::NouvelIdentifiantDessin() {
    const std::scoped_lock garde(m_verrou);
    // With 1 and 2 reserved, the first call steps past both and returns 3.
    while (++m_nDernier <= kIdentifiantMax) {
        if (m_utilises.insert(m_nDernier).second) return m_nDernier;
    }
    return m_nDernier = 0;
}

bool CIdentifiantsDessin::bReserve(uint32_t id) {
    const std::scoped_lock garde(m_verrou);
    return id != 0 && id <= kIdentifiantMax && m_utilises.insert(id).second;
}

void CIdentifiantsDessin::CopieDepuis(const CIdentifiantsDessin& source) {
    // Both mutexes are taken together without deadlock, even when two sets copy each other;
    // `source` must be another object.
    const std::scoped_lock garde(m_verrou, source.m_verrou);
    m_nDernier = source.m_nDernier;
    m_utilises = source.m_utilises;
}

void CIdentifiantsDessin::Vide() {
    const std::scoped_lock garde(m_verrou);
    m_nDernier = 0;
    m_utilises.clear();
}

}  // namespace zo
