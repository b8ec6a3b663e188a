// runtime/streams/file_stream.cpp: the file stream and its buffered form.
#include "runtime/streams/file_stream.h"

#include <exception>
#include <new>
#include <utility>

#include "platform/last_error.h"
#include "runtime/errors/exception_error.h"
#include "runtime/files/file_errors.h"
#include "runtime/text/host_string.h"

namespace zo {
namespace {

std::optional<EMessage> MessageOuverture(EDisposition disposition) {
    switch (disposition) {
        case EDisposition::CreeToujours: return EMessage::FichierNonCree;
        case EDisposition::OuvreExistant: return EMessage::FichierNonOuvert;
        case EDisposition::OuvreToujours: return EMessage::FichierNonOuvertNiCree;
        default: return std::nullopt;
    }
}

}  // namespace

void CXStreamFichier::OublieErreur() {
    if (GetErreur().bEnErreur()) GetErreur().Reinitialise();
}

template <class Description>
bool CXStreamFichier::bDecrit(Description decrit) noexcept {
    const uint32_t erreurSysteme = nDerniereErreur();
    try {
        decrit();
    } catch (...) {
        GetErreur().SetNiveau(ENiveauErreur::Erreur);
        GetErreur().Champs().erreurSysteme = erreurSysteme;
        SetDerniereErreur(erreurSysteme);
    }
    return false;
}

bool CXStreamFichier::bSignale(std::optional<EMessage> message, uint64_t debut, uint64_t longueur) noexcept {
    return bDecrit([&] {
        SignaleErreurFichier(GetErreur(), nDerniereErreur(), message, sGetNomAffiche(), debut, longueur);
        TraceHandleFichier(GetErreur(), m_fichier);
    });
}

bool CXStreamFichier::bOuvre(std::u16string_view chemin, EAcces acces, EPartage, EDisposition disposition, uint32_t,
                             bool* pbCree) {
    // Opening again closes the former file first, so that its display name does not name the new one. A failed open
    // thus cannot leave the stream as it was: it stays closed on the path it tried, which its error names and which a
    // reopen tries again.
    CXStreamFichier::Ferme();
    OublieErreur();
    if (pbCree) *pbCree = false;
    // Keeping a long path, and making it the system's, take memory: running out fails the open, at the host too.
    try {
        if (!chemin.empty() && chemin != sGetChemin()) m_chemin.bSetCheminComplet(chemin);
        m_eAcces = acces;
        m_nPosition = 0;

        const bool bAuBesoin = disposition == EDisposition::OuvreToujours;
        if (bAuBesoin && m_fichier.bOuvre(m_chemin, acces, EDisposition::OuvreExistant)) {
            SetDerniereErreur(kErreurExisteDeja);
            return true;
        }
        if (!m_fichier.bOuvre(m_chemin, acces, disposition)) return bSignale(MessageOuverture(disposition));
        SetDerniereErreur(0);
        if (pbCree) *pbCree = bAuBesoin || disposition == EDisposition::CreeToujours;
        return true;
    } catch (const std::bad_alloc&) {
        m_eAcces = EAcces::Aucun;
        SignaleExceptionCourante(&GetErreur());
        SetDerniereErreur(kErreurMemoire);
        return false;
    }
}

bool CXStreamFichier::Ferme() {
    if (!bEstOuvert()) return true;
    const bool bFerme = m_fichier.bFerme() || bSignale(EMessage::FichierNonEcrit);
    m_nPosition = 0;
    m_eAcces = EAcces::Aucun;
    bSetNomAffiche({});
    return bFerme;
}

bool CXStreamFichier::bEcrit(Octets octets, size_t* pnEcrits) {
    OublieErreur();
    size_t nEcrits = 0;
    const bool bOk = m_fichier.bEcrit(octets, nEcrits);
    m_nPosition += nEcrits;
    if (pnEcrits) *pnEcrits = nEcrits;
    return bOk || bDecrit([&] { SignaleErreurEcriture(GetErreur(), sGetNomAffiche(), m_fichier, m_eAcces); });
}

bool CXStreamFichier::bLit(std::span<uint8_t> tampon, size_t* pnLus) {
    OublieErreur();
    size_t nLus = 0;
    const bool bOk = m_fichier.bLit(tampon, nLus);
    const uint64_t depart = std::exchange(m_nPosition, m_nPosition + nLus);
    if (pnLus) *pnLus = nLus;
    if (bOk && (pnLus || nLus == tampon.size())) return true;

    if (bOk) SetDerniereErreur(0);
    bSignale(EMessage::FichierNonLu);
    return bDecrit([&] {
        GetErreur().AjouteTrace(u"##(IXStream)-bExact=<%d>##", pnLus ? 0 : 1);
        GetErreur().AjouteTrace(u"##(IXStream)-A lire=<%u>, lu=<%u>##", tampon.size(), nLus);
        GetErreur().AjouteTrace(u"##(IXStream)-Offset=<%I64u>##", depart);
    });
}

bool CXStreamFichier::bPositionne(int64_t decalage, EOrigine origine) {
    OublieErreur();
    const auto position = m_fichier.nPositionne(decalage, origine);
    if (!position) return bSignale(EMessage::FichierNonPositionne);
    m_nPosition = *position;
    return true;
}

int64_t CXStreamFichier::nGetTaille() {
    // The host's archive asks this first. A file that cannot seek, such as a pipe, fails here, and describing that
    // takes memory, which may run out.
    try {
        const auto position = static_cast<int64_t>(m_nPosition);
        const int64_t taille = nVaALaFin();
        return taille >= 0 && bPositionne(position) ? taille : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

bool CXStreamFichier::bVideTampons() {
    OublieErreur();
    return m_fichier.bVideTampons() || bSignale(EMessage::FichierTamponsNonVides);
}

bool CXStreamFichier::bSetFin(int64_t decalage, bool bDepuisLaFin) {
    if (!bPositionne(decalage, bDepuisLaFin ? EOrigine::Fin : EOrigine::Debut)) return false;
    return m_fichier.bSetTaille(m_nPosition) || bSignale(EMessage::FichierNonRedimensionne);
}

bool CXStreamFichier::bVerrouillePlage(uint64_t debut, uint64_t longueur) {
    OublieErreur();
    return bVerrouillePlageSansErreur(debut, longueur) || bSignale(EMessage::FichierNonVerrouille, debut, longueur);
}

bool CXStreamFichier::bDeverrouillePlage(uint64_t debut, uint64_t longueur) {
    OublieErreur();
    return bDeverrouillePlageSansErreur(debut, longueur) || bSignale(EMessage::FichierNonDeverrouille, debut, longueur);
}

bool CXStreamFichier::bVerrouillePlageSansErreur(uint64_t debut, uint64_t longueur) {
    // The system gives an exclusive lock only to a writer.
    const auto genre = bPermetEcriture(m_eAcces) ? EVerrouPlage::Exclusif : EVerrouPlage::Partage;
    return m_fichier.bVerrouille(debut, longueur, genre, EAttenteVerrou::Echoue);
}

bool CXStreamFichier::bDeverrouillePlageSansErreur(uint64_t debut, uint64_t longueur) {
    return m_fichier.bDeverrouille(debut, longueur);
}

bool CXStreamFichier::bVerrouilleFichier(bool bVerrouille, bool bExclusif) {
    OublieErreur();
    const uint64_t longueur = bExclusif ? 2 : 1;
    if (!bVerrouille) {
        m_fichier.bDeverrouille(0, longueur);
        return true;
    }
    const auto genre = bExclusif ? EVerrouPlage::Exclusif : EVerrouPlage::Partage;
    return m_fichier.bVerrouille(0, longueur, genre, EAttenteVerrou::Attend) ||
           bSignale(EMessage::FichierNonVerrouille, 0, 1);
}

bool CXStreamFichier::bGetCheminReel(CXString& chemin) {
    // A path that memory cannot hold is none, and leaves `chemin` as it was.
    try {
        const auto reel = m_fichier.sGetCheminReel();
        if (reel) chemin = *reel;
        return reel.has_value();
    } catch (const std::bad_alloc&) {
        SignaleExceptionCourante(&GetErreur());
        return false;
    }
}

bool CXStreamFichierTampon::bVideTamponEcriture() {
    if (m_enAttente.empty()) return true;
    size_t nEcrits = 0;
    const bool bOk = CXStreamFichier::bEcrit(m_enAttente, &nEcrits);
    m_enAttente.erase(m_enAttente.begin(), m_enAttente.begin() + static_cast<ptrdiff_t>(nEcrits));
    return bOk;
}

bool CXStreamFichierTampon::bOuvre(std::u16string_view chemin, EAcces acces, EPartage partage, EDisposition disposition,
                                   uint32_t drapeaux, bool* pbCree) {
    bFermeEtOublieTampon();
    return CXStreamFichier::bOuvre(chemin, acces, partage, disposition, drapeaux, pbCree);
}

bool CXStreamFichierTampon::Ferme() {
    return bVideTamponEcriture() && CXStreamFichier::Ferme();
}

bool CXStreamFichierTampon::bFermeEtOublieTampon() {
    // What waits goes out if it can. What cannot is given up, and the file is closed all the same: the error that tells
    // of the lost bytes stays.
    if (!Ferme()) GardeErreurPendant([&] { CXStreamFichier::Ferme(); });
    m_enAttente.clear();
    return false;
}

bool CXStreamFichierTampon::bPeutAttendre(size_t n) noexcept {
    if (n > m_nCapacite - m_enAttente.size() || !bEstOuvert() || !bPermetEcriture(eGetAcces())) return false;
    try {
        m_enAttente.reserve(m_nCapacite);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool CXStreamFichierTampon::bEcrit(Octets octets, size_t* pnEcrits) {
    if (pnEcrits) *pnEcrits = 0;
    if (m_enAttente.size() + octets.size() > m_nCapacite && !bVideTamponEcriture()) return false;
    // What cannot wait goes out after what waits, in the order it was written.
    if (!bPeutAttendre(octets.size())) return bVideTamponEcriture() && CXStreamFichier::bEcrit(octets, pnEcrits);

    m_enAttente.insert(m_enAttente.end(), octets.begin(), octets.end());
    if (pnEcrits) *pnEcrits = octets.size();
    return true;
}

bool CXStreamFichierTampon::bLit(std::span<uint8_t> tampon, size_t* pnLus) {
    return bVideTamponEcriture() && CXStreamFichier::bLit(tampon, pnLus);
}

bool CXStreamFichierTampon::bPositionne(int64_t decalage, EOrigine origine) {
    return bVideTamponEcriture() && CXStreamFichier::bPositionne(decalage, origine);
}

int64_t CXStreamFichierTampon::nGetTaille() {
    return bVideTamponEcriture() ? CXStreamFichier::nGetTaille() : -1;
}

bool CXStreamFichierTampon::bVideTampons() {
    return bVideTamponEcriture() && CXStreamFichier::bVideTampons();
}

bool CXStreamFichierTampon::bVerrouilleFichier(bool bVerrouille, bool bExclusif) {
    if (bVideTamponEcriture()) return CXStreamFichier::bVerrouilleFichier(bVerrouille, bExclusif);
    if (!bVerrouille) {
        // Bytes that could not be written before the unlock are lost to the others, but the file is theirs again; the
        // error that says so stays.
        GardeErreurPendant([&] { CXStreamFichier::bVerrouilleFichier(false, bExclusif); });
    }
    return false;
}

int64_t CXStreamFichierTampon::nGetPosition() {
    return bVideTamponEcriture() ? CXStreamFichier::nGetPosition() : -1;
}

}  // namespace zo
