// runtime/streams/stream_base.cpp: lines, copies and ranges, for any stream.
#include "runtime/streams/stream_base.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <new>
#include <utility>
#include <vector>

#include "runtime/errors/exception_error.h"
#include "runtime/files/file_utils.h"
#include "runtime/streams/file_stream.h"
#include "runtime/streams/stream_adaptor.h"
#include "runtime/text/encoding.h"
#include "runtime/text/host_string.h"

namespace zo {
namespace {

constexpr size_t kTailleMorceauCopie = 65536;
constexpr size_t kTailleMorceauLigne = 80;
constexpr std::array<uint8_t, 1> kOctetNul{};

/// Appends up to one chunk of characters to `texte`; false when the read fails.
template <class Car>
bool bLitMorceau(IXStream& flux, std::basic_string<Car>& texte, bool& bFinDuFlux) {
    std::array<Car, kTailleMorceauLigne> morceau;
    size_t nOctets = 0;
    if (!flux.bLit({reinterpret_cast<uint8_t*>(morceau.data()), sizeof morceau}, &nOctets)) return false;
    texte.append(morceau.data(), nOctets / sizeof(Car));
    bFinDuFlux = nOctets < sizeof morceau;
    return true;
}

template <class Car>
bool bLitLigneDe(IXStream& flux, std::span<Car> ligne, bool* pbCoupee, uint32_t drapeaux) {
    if (pbCoupee) *pbCoupee = false;
    const int64_t depart = flux.nGetPosition();
    if (ligne.empty() || depart < 0) return false;
    ligne[0] = Car{};

    std::basic_string<Car> lu;
    bool bFinDuFlux = false;
    size_t longueur = 0;
    size_t tailleFin = 0;
    for (;; ++longueur) {
        // One character of look-ahead tells CR from CR LF. The first line end ends the line, wherever the chunks
        // fall: an LF that came before a CR in the same chunk would otherwise stay in the line, and the same file read
        // in chunks cut elsewhere would give other lines.
        if (longueur + 1 >= lu.size() && !bFinDuFlux && !bLitMorceau(flux, lu, bFinDuFlux)) return false;
        if (longueur == lu.size()) break;
        if (lu[longueur] == '\r' && lu[longueur + 1] == '\n') {
            tailleFin = 2;
        } else if (!(drapeaux & kLigneCRLFSeulement) && (lu[longueur] == '\r' || lu[longueur] == '\n')) {
            tailleFin = 1;
        }
        if (tailleFin > 0 || longueur + 1 == ligne.size()) break;
    }
    if (lu.empty()) return false;

    ligne[lu.copy(ligne.data(), longueur)] = Car{};
    if (pbCoupee) *pbCoupee = tailleFin == 0 && longueur < lu.size();
    return flux.bPositionne(depart + static_cast<int64_t>((longueur + tailleFin) * sizeof(Car)));
}

}  // namespace

bool CXStreamBase::bRouvre(EAcces acces, EPartage partage, EDisposition disposition, uint32_t drapeaux) {
    // A copy, since the open stores the path that it is given; one that memory cannot hold leaves the stream as it
    // was.
    std::u16string chemin;
    try {
        chemin = sGetChemin();
    } catch (const std::bad_alloc&) {
        SignaleExceptionCourante(&m_erreur);
        return false;
    }
    return Ferme() && bOuvre(chemin, acces, partage, disposition, drapeaux);
}

bool CXStreamBase::bVaA(uint64_t position) {
    // An offset that no position holds reads as negative: the seek refuses it, and leaves the reason. Compared with
    // the position first, it could match a position that a stream cannot give (-1), and stay where it is.
    const auto cible = static_cast<int64_t>(position);
    return cible < 0 ? bPositionne(cible) : nGetPosition() == cible || bPositionne(cible);
}

bool CXStreamBase::bEcritA(uint64_t position, Octets octets, size_t* pnEcrits) {
    return bVaA(position) && bEcrit(octets, pnEcrits);
}

bool CXStreamBase::bLitA(uint64_t position, std::span<uint8_t> tampon, size_t* pnLus) {
    return bVaA(position) && bLit(tampon, pnLus);
}

int64_t CXStreamBase::nVaALaFin() {
    return bPositionne(0, EOrigine::Fin) ? nGetPosition() : -1;
}

bool CXStreamBase::bEtend(uint64_t n) {
    // An end beyond what a position holds would wrap round to one before the present end, and cut the stream.
    const int64_t taille = nGetTaille();
    return taille >= 0 && n <= static_cast<uint64_t>(INT64_MAX - taille) && bSetFin(static_cast<int64_t>(n), true);
}

template <class Operation>
bool CXStreamBase::bSansPenurie(Operation operation) noexcept {
    const int64_t position = nGetPosition();
    try {
        return operation();
    } catch (const std::bad_alloc&) {
        if (position >= 0 && nGetPosition() != position) bPositionne(position);
        SignaleExceptionCourante(&m_erreur);
        return false;
    }
}

bool CXStreamBase::bEcritFormate(std::u16string_view format, Arguments arguments) {
    return bSansPenurie([&] { return bEcrit(EnOctets(sFormateV(format, arguments))); });
}

bool CXStreamBase::bEcritFormate(std::string_view format, Arguments arguments) {
    return bSansPenurie([&] { return bEcrit(EnOctets(sFormateV(format, arguments))); });
}

bool CXStreamBase::bLitLigne(std::span<char16_t> ligne, bool* pbCoupee, uint32_t drapeaux) {
    return bSansPenurie([&] { return bLitLigneDe(*this, ligne, pbCoupee, drapeaux); });
}

bool CXStreamBase::bLitLigne(std::span<char> ligne, bool* pbCoupee, uint32_t drapeaux) {
    return bSansPenurie([&] { return bLitLigneDe(*this, ligne, pbCoupee, drapeaux); });
}

bool CXStreamBase::bCopieVers(IXStream& destination, int64_t n) {
    // A count is the number of bytes to copy, not a bound: a source that ends first fails the copy with the reason of
    // its short read, so that a range saved or appended is never silently shorter than asked. All the rest is -1.
    if (n < 0) {
        const int64_t taille = nGetTaille();
        if (taille < 0) return false;
        n = std::max<int64_t>(taille - nGetPosition(), 0);
    }
    auto reste = static_cast<size_t>(n);
    std::vector<uint8_t> tampon;
    try {
        tampon.resize(std::min(reste, kTailleMorceauCopie));
    } catch (const std::bad_alloc&) {
        SignaleExceptionCourante(&m_erreur);
        return false;
    }
    while (reste > 0) {
        const auto morceau = std::span(tampon).first(std::min(reste, tampon.size()));
        if (!bLit(morceau)) return false;
        if (!destination.bEcrit(morceau)) {
            m_erreur.Copie(destination.GetErreur());
            return false;
        }
        reste -= morceau.size();
    }
    return true;
}

bool CXStreamBase::bSetNomAffiche(std::u16string_view nom) {
    // A name that memory cannot hold leaves the one before.
    try {
        m_sNomAffiche = nom;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

std::u16string_view CXStreamBase::sGetNomAffiche() const {
    return m_sNomAffiche.empty() ? sGetChemin() : m_sNomAffiche;
}

IXStream::Octets CXStreamBase::LitPlage(uint64_t debut, size_t n, CXBuffer& tampon) {
    // The host's archive reads a whole package through this: a failure that memory runs short to describe is still
    // only an empty range. A shortage is kept in the stream's error, where the archive finds it: it is no fault of the
    // bytes.
    try {
        const int64_t taille = nGetTaille();
        if (taille < 0 || debut > static_cast<uint64_t>(taille) || n > taille - debut) return {};
        // The position comes back whether the bytes came or not.
        const int64_t position = nGetPosition();
        if (tampon.nSetTaille(n) != 0) {
            GetErreur().SetErreur(EErreur::MemoireInsuffisante);
            return {};
        }
        if (!bLitA(debut, tampon.EnEcriture())) {
            GardeErreurPendant([&] { nGetPosition() == position || bPositionne(position); });
            return {};
        }
        if (!bPositionne(position)) return {};
        return tampon;
    } catch (const std::exception&) {
        SignaleExceptionCourante(&GetErreur());
        return {};
    }
}

bool CXStreamBase::bPrealloue(uint64_t n) {
    return n > 0 && bSetFin(static_cast<int64_t>(n)) && bEcritA(n - 1, kOctetNul);
}

bool CXStreamBase::bSauvePlage(std::u16string_view chemin, uint64_t debut, int64_t n) {
    // Naming the file and telling why it could not be written take memory too.
    return bSansPenurie([&] {
        CFluxAdaptateur plage;
        return plage.bCree() && bVaA(debut) && bCopieVers(plage, n) &&
               bEcritFichierEntier(plage.GetOctets(), chemin, &m_erreur);
    });
}

bool CXStreamBase::bAjoutePlageFichier(std::u16string_view chemin, uint64_t debut, int64_t n) {
    const int64_t fin = nVaALaFin();
    if (fin < 0) return false;
    CXStreamFichier source;
    if (source.bOuvre(chemin, EAcces::Lecture, EPartage::LectureEcriture, EDisposition::OuvreExistant) &&
        source.bPositionne(static_cast<int64_t>(debut)) && source.bCopieVers(*this, n)) {
        return true;
    }
    // The range comes whole or not at all: what came of it is cut off again, and the error says why it stopped.
    m_erreur.Deplace(source.GetErreur());
    GardeErreurPendant([&] { nGetTaille() == fin || bSetFin(fin); });
    return false;
}

}  // namespace zo
