// document/editing/steps/measure.h: by how much an edit has changed the length of its story.
#pragma once

#include <algorithm>

#include "document/story.h"

namespace zo {

/// Commands report this rather than what they meant to do: labels come and go, and some marks cannot be removed.
class CMesureHistoire {
public:
    explicit CMesureHistoire(const IDocument& histoire) : m_racine(histoire.pclGetRacine()) {}

    /// Since it was made.
    int32_t nDelta() const { return static_cast<int32_t>(m_racine.nGetLongueur() - m_nDepart); }
    /// The same, for an edit that only inserts.
    uint32_t nAjoutes() const { return static_cast<uint32_t>(std::max(nDelta(), 0)); }

private:
    const CRacineHistoire m_racine;
    const uint32_t m_nDepart = m_racine.nGetLongueur();
};

}  // namespace zo
