// officecrypt/compound/sector_stream.cpp: neighbouring sectors are read together.
#include "officecrypt/compound/sector_stream.h"

#include <algorithm>

namespace zo {

// Serves a read from scattered sectors by splitting it into runs that are adjacent in the source.
// The request is first cut to what remains of the stream, so a short read answers false while
// `nLus` tells how much arrived.
bool CFluxComposite::vbLit(std::span<uint8_t> tampon, size_t& nLus) {
    const auto disponible = tampon.first(std::min<uint64_t>(tampon.size(), nReste()));
    for (nLus = 0; nLus < disponible.size();) {
        const size_t n = nLitContigu(disponible.subspan(nLus));
        if (n == 0) break;
        nLus += n;
    }
    return nLus == tampon.size();
}

size_t CFluxComposite::nLitContigu(std::span<uint8_t> tampon) {
    const size_t premiere = m_nPosition / m_nUnite;
    const size_t decalage = m_nPosition % m_nUnite;
    if (premiere >= m_positions.size()) return 0;

    size_t n = m_nUnite - decalage;
    // With units of 512 at 1024, 1536 and 4096, position 500 starts with 12 bytes, gains 512 from
    // the second unit and stops before the third.
    for (size_t i = premiere + 1; n < tampon.size() && i < m_positions.size(); ++i, n += m_nUnite) {
        if (m_positions[i] != m_positions[i - 1] + m_nUnite) break;
    }
    n = std::min(n, tampon.size());
    if (!m_source->bLitA(m_positions[premiere] + decalage, tampon.first(n))) return 0;
    m_nPosition += n;
    return n;
}

}  // namespace zo
