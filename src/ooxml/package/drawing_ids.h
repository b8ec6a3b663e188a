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
    /// Takes an id that was read. False when it is 0, too large or already in use: the drawing is then given one of its
    /// own. 0 stands for none, since the ids answer it once they have run out. Nothing of a document is found by a
    /// drawing's id (the ends of a connector name the shapes of its group or canvas by theirs, which are kept as
    /// read), so a new one changes nothing else.
    bool bReserve(uint32_t id);
    void CopieDepuis(const CIdentifiantsDessin& source);
    void Vide();

private:
    mutable std::mutex m_verrou;
    uint32_t m_nDernier = 0;
    std::unordered_set<uint32_t> m_utilises;
};

}  // namespace zo
