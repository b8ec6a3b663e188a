// officecrypt/compound/byte_stream.cpp: exact reads, and the stream over memory.
#include "officecrypt/compound/byte_stream.h"

#include <algorithm>

namespace zo {

// Reads exact byte counts from a stream, and implements the stream over a `CFluxMemoire`.
// `LitExactement` compares the count with what remains before it allocates, and skips `vbLit` for
// zero bytes, since that answers false at the end.
std::optional<std::vector<uint8_t>> IFluxOctets::LitExactement(uint64_t n) {
    if (n > nReste()) return std::nullopt;
    std::vector<uint8_t> octets(n);
    size_t nLus = 0;
    if (n > 0 && !vbLit(octets, nLus)) return std::nullopt;
    return octets;
}

// A buffer of 10 with 4 bytes left reads 4 and succeeds; the next call gives 0 and false.
bool CFluxOctetsMemoire::vbLit(std::span<uint8_t> tampon, size_t& nLus) {
    nLus = std::min(tampon.size(), m_octets->nReste());
    return m_octets->nReste() > 0 && m_octets->Lit(tampon.first(nLus));
}

bool CFluxOctetsMemoire::vbEcrit(std::span<const uint8_t> octets) {
    m_octets->Ecrit(octets);
    return true;
}

bool CFluxOctetsMemoire::vbEcritA(uint64_t position, std::span<const uint8_t> octets) {
    // Kept so that sequential writing resumes where it was.
    const size_t retour = m_octets->nPosition();
    m_octets->Positionne(static_cast<int64_t>(position));
    m_octets->Ecrit(octets);
    m_octets->Positionne(static_cast<int64_t>(retour));
    return true;
}

}  // namespace zo
