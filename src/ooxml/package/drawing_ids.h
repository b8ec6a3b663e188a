// ooxml/package/drawing_ids.h: keeps the ids of a package's drawing objects unique.
#pragma once

#include <cstdint>
#include <mutex>
#include <unordered_set>

namespace zo {

/// May be used from several threads.
class CIdentifiantsDessin {
public:
    /// The next id that is not in use, which it then is; 0 when the ids have run out, after which they start again.
    uint32_t NouvelIdentifiantDessin();
    /// Takes an id that was read. False when it is 0, too large or already in use.
    bool bReserve(uint32_t id);
    void CopieDepuis(const CIdentifiantsDessin& source);
    void Vide();

private:
    mutable std::mutex m_verrou;
    uint32_t m_nDernier = 0;
    std::unordered_set<uint32_t> m_utilises;
};

}  // namespace zo
