// module/thread_flags.cpp: the per-thread word behind the flags.
#include "module/thread_flags.h"

namespace zo {
namespace {

// Holds the flags as bits of one word per thread, so threads never see each other's. A scope
// object saves its flag, changes it and puts it back, which lets scopes nest.
constinit thread_local uint32_t gnDrapeaux = 0;

void Fixe(EDrapeauThread drapeau, bool bActif) {
    const auto bit = static_cast<uint32_t>(drapeau);
    gnDrapeaux = bActif ? gnDrapeaux | bit : gnDrapeaux & ~bit;
}

}  // namespace

CDrapeauxThread::CDrapeauxThread(EDrapeauThread drapeau, bool bActif)
    : m_eDrapeau(drapeau), m_bEtaitActif(bEstActif(drapeau)) {
    Fixe(drapeau, bActif);
}

CDrapeauxThread::~CDrapeauxThread() {
    // Other flags changed within the scope keep their new state.
    Fixe(m_eDrapeau, m_bEtaitActif);
}

bool CDrapeauxThread::bEstActif(EDrapeauThread drapeau) {
    return gnDrapeaux & static_cast<uint32_t>(drapeau);
}

}  // namespace zo
