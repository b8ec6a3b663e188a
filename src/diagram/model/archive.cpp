// diagram/model/archive.cpp: the stream, with its direction, through which one routine writes and reads each record.
#include "diagram/model/archive.h"

#include "runtime/errors/error.h"

namespace zo {

bool CArchiveDiagramme::bConclut(CXError* erreur) {
    if (bOk()) return true;
    if (erreur) erreur->SetErreur(EErreur::DiagrammeInvalide);
    if (!bLit()) {
        m_flux.SetTaille(m_nDebut);
        m_flux.Positionne(static_cast<int64_t>(m_nDebut));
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
    if (bLit()) return bOk() ? m_flux.nLitCompte(tailleMin).value_or(0) : 0;
    m_flux.EcritEntier(static_cast<uint32_t>(nombre));
    return static_cast<uint32_t>(nombre);
}

CBlocVersion::CBlocVersion(CArchiveDiagramme& archive, STVersionsBloc versions)
    : m_archive(archive), m_nVersion(versions.courante) {
    const bool bTropProfond = ++archive.m_nProfondeur > kProfondeurMax;
    archive.m_bTropProfond |= bTropProfond && !archive.bLit();
    archive.Echange(m_nVersion);
    if (!archive.bLit())
        m_ecriture.emplace(archive.Flux());
    else if (archive.Flux().bExige(!bTropProfond && versions.min <= m_nVersion && m_nVersion <= versions.max))
        m_lecture.emplace(archive.Flux(), ETailleBloc::Facultative);
}

bool CBlocVersion::bTermineBlocVersion() {
    m_ecriture.reset();
    m_lecture.reset();
    return m_archive.bOk();
}

}  // namespace zo
