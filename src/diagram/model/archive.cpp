// diagram/model/archive.cpp: the stream, with its direction, through which one routine writes and reads each record.
#include "diagram/model/archive.h"

#include <algorithm>
#include <limits>

#include "runtime/errors/error.h"

namespace zo {

// The position may lie past the end; held to the size, it keeps the `subspan` below within the
// bytes.
CRepriseFlux::CRepriseFlux(CFluxMemoire& flux)
    : m_flux(flux), m_nDebut(std::min(flux.nPosition(), flux.nGetTaille())), m_textesCoupes(flux.TextesCoupes()) {
    const auto suite = flux.GetOctets().subspan(m_nDebut);
    m_suite.assign(suite.begin(), suite.end());
}

void CRepriseFlux::Reprend() {
    // The stream is at least as long as it was: putting the bytes back covers, and the cut that follows only shortens.
    m_flux.Positionne(static_cast<int64_t>(m_nDebut));
    // With 10 bytes and a start at 4, six were kept. If the write grew the stream to 20, they
    // return to places 4 to 9, the size goes back to 10 and the position to 4.
    m_flux.Ecrit(m_suite);
    m_flux.SetTaille(m_nDebut + m_suite.size());
    m_flux.Positionne(static_cast<int64_t>(m_nDebut));
    m_flux.RemetTextesCoupes(std::move(m_textesCoupes));
}

bool CArchiveDiagramme::bConclut(CXError* erreur) {
    if (bOk()) return true;
    if (erreur) erreur->SetErreur(EErreur::DiagrammeInvalide);
    if (!bLit()) {
        // Only a write has a `m_reprise`. The snapshot's objects go with its bytes, as the two are
        // read back together.
        m_reprise->Reprend();
        if (m_pInstantane) m_pInstantane->clear();
    }
    return false;
}

void CArchiveDiagramme::Echange(std::u16string& texte) {
    if (bLit())
        m_flux.bLitChaineW(texte);
    else
        m_flux.EcritChaine(texte);
}

uint32_t CArchiveDiagramme::nEchangeCompte(size_t nombre, size_t tailleMin) {
    // A failed count reads as 0, so a loop over the items does not run.
    if (bLit()) return bOk() ? m_flux.nLitCompte(tailleMin).value_or(0) : 0;
    const bool bTropGrand = nombre > std::numeric_limits<uint32_t>::max();
    m_bIllisible |= bTropGrand;
    const uint32_t compte = bTropGrand ? 0 : static_cast<uint32_t>(nombre);
    m_flux.EcritEntier(compte);
    return compte;
}

CBlocVersion::CBlocVersion(CArchiveDiagramme& archive, STVersionsBloc versions)
    : m_archive(archive), m_nVersion(versions.courante) {
    // The destructor lowers the depth again, so it counts open blocks: the 256th is accepted, the
    // 257th fails.
    const bool bTropProfond = ++archive.m_nProfondeur > kProfondeurMax;
    archive.m_bIllisible |= bTropProfond && !archive.bLit();
    // Written, this is the current version; read, the stored one replaces it before the range
    // check.
    archive.Echange(m_nVersion);
    if (!archive.bLit())
        m_ecriture.emplace(archive.Flux());
    else if (archive.Flux().bExige(!bTropProfond && versions.min <= m_nVersion && m_nVersion <= versions.max))
        m_lecture.emplace(archive.Flux(), ETailleBloc::Facultative);
}

bool CBlocVersion::bTermineBlocVersion() {
    // Closing the block comes before `bOk`, so that the answer covers it too.
    m_ecriture.reset();
    m_lecture.reset();
    return m_archive.bOk();
}

}  // namespace zo
