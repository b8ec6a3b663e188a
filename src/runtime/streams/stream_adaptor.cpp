// runtime/streams/stream_adaptor.cpp: streams over a block of memory and over a memory stream.
#include "runtime/streams/stream_adaptor.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "runtime/errors/exception_error.h"

namespace zo {

bool CFluxAdaptateur::bAttache(std::span<uint8_t> bloc) {
    if (m_eEtat != EEtat::Ferme) return false;
    m_bPossede = false;
    m_possede = std::vector<uint8_t>();
    m_emprunte = bloc;
    m_pEmprunteModifiable = bloc.data();
    m_bEnLectureSeule = false;
    m_nPosition = 0;
    m_eEtat = EEtat::Attache;
    return true;
}

bool CFluxAdaptateur::bAttacheEnLecture(Octets bloc) {
    if (!bAttache({})) return false;
    m_emprunte = bloc;
    m_bEnLectureSeule = true;
    return true;
}

bool CFluxAdaptateur::bOuvreSur(Octets bloc, std::u16string_view nom) {
    return bAttacheEnLecture(bloc) && bOuvre(nom, EAcces::Lecture, EPartage::Tout, EDisposition::OuvreExistant);
}

bool CFluxAdaptateur::bCree(std::u16string_view nom) {
    return bOuvre(nom, EAcces::LectureEcriture, EPartage::Tout, EDisposition::CreeToujours);
}

void CFluxAdaptateur::CommenceBloc() {
    m_bPossede = true;
    m_possede.clear();
}

bool CFluxAdaptateur::bRedimensionne(size_t taille) {
    if (m_bPossede) {
        try {
            m_possede.resize(taille);
        } catch (const std::exception&) {
            return false;
        }
    } else {
        if (taille > m_emprunte.size()) return false;
        m_emprunte = m_emprunte.first(taille);
    }
    m_nPosition = std::min(m_nPosition, taille);
    return true;
}

bool CFluxAdaptateur::bOuvre(std::u16string_view nom, EAcces acces, EPartage, EDisposition disposition, uint32_t,
                             bool* pbCree) {
    // A refused open leaves the stream as it was, its name too: the name is taken only once the open is sure.
    const bool bNouveau = disposition == EDisposition::CreeToujours;
    if (!bPermetLecture(acces) && !bPermetEcriture(acces)) return false;
    if (!bNouveau && (disposition != EDisposition::OuvreExistant || m_eEtat != EEtat::Attache)) return false;
    // A write that asks for a count would else be told that none of it fitted, as if the block were full.
    if (!bNouveau && m_bEnLectureSeule && bPermetEcriture(acces)) return false;
    try {
        m_sNom = nom;
    } catch (const std::exception&) {
        return false;
    }

    if (bNouveau) CommenceBloc();
    if (pbCree) *pbCree = bNouveau;
    m_nPosition = 0;
    m_eAcces = acces;
    m_eEtat = EEtat::Ouvert;
    return true;
}

bool CFluxAdaptateur::Ferme() {
    m_eEtat = EEtat::Ferme;
    return true;
}

std::optional<size_t> CFluxAdaptateur::nEcritDansBloc(size_t position, Octets octets, bool bPartiel) {
    if (const size_t fin = position + octets.size(); m_bPossede && fin > m_possede.size()) {
        // With room to spare, so that a few bytes after one large write do not move it all; without, when memory is
        // short only of the spare.
        if (fin > m_possede.capacity()) {
            try {
                m_possede.reserve(fin + fin / 2);
            } catch (const std::exception&) {
            }
        }
        m_possede.resize(fin);
    }
    uint8_t* const debut = m_bPossede ? m_possede.data() : m_pEmprunteModifiable;
    const size_t n = std::min(octets.size(), GetOctets().size() - position);
    // Only an empty block may have no bytes to point at: bytes attached for reading have none that can be written.
    if ((n > 0 && !debut) || (n < octets.size() && !bPartiel)) return std::nullopt;
    std::copy_n(octets.begin(), n, debut + position);
    return n;
}

bool CFluxAdaptateur::bEcrit(Octets octets, size_t* pnEcrits) {
    if (pnEcrits) *pnEcrits = 0;
    if (!bEstOuvert() || !bPermetEcriture(m_eAcces)) return false;
    std::optional<size_t> n;
    try {
        n = nEcritDansBloc(m_nPosition, octets, pnEcrits != nullptr);
    } catch (const std::exception&) {
        // The caller may be the host, which is only told of a failure: the stream keeps its cause.
        SignaleExceptionCourante(&GetErreur());
    }
    if (!n) return false;
    m_nPosition += *n;
    if (pnEcrits) *pnEcrits = *n;
    return pnEcrits || *n == octets.size();
}

bool CFluxAdaptateur::bLit(std::span<uint8_t> tampon, size_t* pnLus) {
    if (pnLus) *pnLus = 0;
    if (!bEstOuvert() || !bPermetLecture(m_eAcces)) return false;
    CLecteurOctets lecteur(GetOctets());
    lecteur.Positionne(m_nPosition);
    const auto lus = lecteur.LitOctets(pnLus ? std::min(tampon.size(), lecteur.nReste()) : tampon.size());
    if (!lecteur.bOk()) return false;

    std::ranges::copy(lus, tampon.begin());
    m_nPosition += lus.size();
    if (pnLus) *pnLus = lus.size();
    return true;
}

bool CFluxAdaptateur::bPositionne(int64_t decalage, EOrigine origine) {
    // Unsigned arithmetic makes a target before the start one far past the end.
    const size_t taille = GetOctets().size();
    const auto pas = static_cast<size_t>(decalage);
    size_t cible = pas;
    if (origine == EOrigine::Courante) cible = m_nPosition + pas;
    if (origine == EOrigine::Fin) cible = decalage < 0 ? taille + pas : taille - pas;
    if (origine > EOrigine::Fin || cible > taille) return false;
    m_nPosition = cible;
    return true;
}

bool CFluxAdaptateur::bSetFin(int64_t decalage, bool bDepuisLaFin) {
    const int64_t depuis = bDepuisLaFin ? nGetTaille() : 0;
    if (depuis < 0 || decalage > INT64_MAX - depuis) return false;
    const int64_t taille = decalage + depuis;
    return bEstOuvert() && bPermetEcriture(m_eAcces) && taille >= 0 && bRedimensionne(static_cast<size_t>(taille)) &&
           bPositionne(taille);
}

IXStream::Octets CFluxAdaptateur::LitPlage(uint64_t debut, size_t n, CXBuffer&) {
    CLecteurOctets lecteur(GetOctets());
    lecteur.Positionne(debut);
    return lecteur.bOk() ? lecteur.LitOctets(n) : Octets();
}

CFluxAdaptateurMemoire::CFluxAdaptateurMemoire(CFluxMemoire& flux) : CFluxAdaptateur(EEtat::Attache), m_flux(&flux) {
    flux.bDecode();
    flux.Rembobine();
}

bool CFluxAdaptateurMemoire::bRedimensionne(size_t taille) {
    try {
        if (taille > 0 && !m_flux->bDecode()) return false;
        m_flux->SetTaille(taille);
    } catch (const std::exception&) {
        return false;
    }
    return bPositionne(std::min(nGetPosition(), nGetTaille()));
}

std::optional<size_t> CFluxAdaptateurMemoire::nEcritDansBloc(size_t position, Octets octets, bool) {
    if (!m_flux->bDecode()) return std::nullopt;
    m_flux->Positionne(static_cast<int64_t>(position));
    m_flux->Ecrit(octets);
    return octets.size();
}

bool CFluxAdaptateurMemoire::bSuitLaPosition() {
    return m_flux->bPositionneLecture(static_cast<size_t>(nGetPosition()));
}

bool CFluxAdaptateurMemoire::bLit(std::span<uint8_t> tampon, size_t* pnLus) {
    return CFluxAdaptateur::bLit(tampon, pnLus) && !m_flux->bEstEncode() && bSuitLaPosition();
}

bool CFluxAdaptateurMemoire::bPositionne(int64_t decalage, EOrigine origine) {
    return CFluxAdaptateur::bPositionne(decalage, origine) && bSuitLaPosition();
}

}  // namespace zo
