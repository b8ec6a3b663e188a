// runtime/streams/block.cpp: reading a size-prefixed block.
#include "runtime/streams/block.h"

#include <algorithm>

namespace zo {

CLectureBloc::CLectureBloc(CFluxMemoire& flux, ETailleBloc exigence) : m_flux(flux), m_nDebut(flux.nPosition()) {
    const size_t fin = flux.nLitTailleBloc(m_nTaille);
    if (m_nTaille == 0 && exigence == ETailleBloc::Facultative) {
        m_nFin = flux.nGetTaille();
        return;
    }
    // A size counts its own four bytes, so a smaller one is invalid and gives no end to move to.
    flux.bExige(m_nTaille >= sizeof m_nTaille && fin <= flux.nGetTaille());
    m_nFin = std::min(fin, flux.nGetTaille());
    m_bFinARejoindre = m_nTaille >= sizeof m_nTaille;
}

size_t CLectureBloc::nReste() const {
    // Past the end this gives 0 instead of wrapping round.
    return m_nFin - std::min(m_nFin, m_flux.nPosition());
}

std::optional<uint32_t> CLectureBloc::nLitCompte(size_t tailleMin) {
    const auto n = m_flux.nLitCompte(tailleMin);
    // The 64-bit product keeps a large count from wrapping into one that seems to fit.
    return n && m_flux.bExige(uint64_t{*n} * tailleMin <= nReste()) ? n : std::nullopt;
}

bool CLectureBloc::bTermine() {
    // Clearing the flag keeps the destructor from ending the block a second time.
    if (std::exchange(m_bFinARejoindre, false)) bTermineBlocFlux(m_flux, m_nDebut, m_nTaille);
    return m_flux.bOk();
}

}  // namespace zo
