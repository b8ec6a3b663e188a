// runtime/streams/memory_stream.cpp: the memory stream's bytes, header and encoding.
#include "runtime/streams/memory_stream.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/memory.h"
#include "runtime/scope_exit.h"
#include "runtime/streams/block_codec.h"
#include "runtime/streams/scrambler.h"
#include "runtime/time/date_time.h"

namespace zo {
namespace {

constexpr uint32_t kPlusAncienLecteur = 1;
constexpr uint32_t kPremiereVersionDonnees = 1;

// Keyed once, at the first call. If keying throws, the static stays unbuilt and the next call
// tries again.
const CBrouilleur& BrouilleurDesFlux() {
    static const CBrouilleur brouilleur = [] {
        CBrouilleur cle;
        cle.vSetCleTexte(u"" ZO_STREAM_KEY_TEXT);
        return cle;
    }();
    return brouilleur;
}

}  // namespace

CFluxMemoire& CFluxMemoire::operator=(CFluxMemoire&& autre) noexcept {
    Deplace(autre);
    return *this;
}

void CFluxMemoire::Init() {
    *this = CFluxMemoire();
}

// Exchanging, rather than just moving, leaves `autre` as an empty stream with a default state, so
// no position or encoding flag outlives its bytes. Moving a stream onto itself changes nothing.
void CFluxMemoire::Deplace(CFluxMemoire& autre) noexcept {
    if (&autre == this) return;
    m_octets = std::exchange(autre.m_octets, {});
    m_etat = std::exchange(autre.m_etat, {});
}

// `n` counts bytes beyond the present size, not a total. The advice comes after the reservation
// because that may move the buffer.
void CFluxMemoire::Reserve(size_t n) {
    m_octets.reserve(nGetTaille() + n);
    ConseilleGrandesPages(m_octets.data(), m_octets.capacity());
}

void CFluxMemoire::SetTaille(size_t taille) {
    if (taille == nGetTaille()) return;
    // A position at or past the new end goes back to the start, not to the end: cutting 100 bytes
    // to 40 sends position 40 to 0 and leaves 39 alone.
    if (taille < nGetTaille() && m_etat.position >= taille) m_etat.position = 0;
    m_octets.resize(taille);
    // The bytes that cut a text are gone: what is written from here on holds no cut text of theirs. A text whose start
    // stays keeps only the bytes that stay, so that a write past them, where its others were, leaves it noted.
    std::erase_if(m_etat.textesCoupes, [&](const STTexteCoupe& coupe) { return taille <= coupe.debut; });
    // Cut to 20 bytes, a text noted from 10 to 30 is kept as 10 to 20, while one that starts at 20
    // has just been dropped.
    for (STTexteCoupe& coupe : m_etat.textesCoupes) coupe.fin = std::min(coupe.fin, taille);
    if (taille == 0) {
        m_octets.shrink_to_fit();
        // With no bytes left there is nothing to decode, and a flag left set would make the next
        // `bDecode` try.
        m_etat.bEncode = false;
    }
}

// A target before the start becomes 0, and one past the end grows the data with zeros.
void CFluxMemoire::Positionne(int64_t decalage, EOrigine origine) {
    const size_t base = origine == EOrigine::Debut ? 0 : origine == EOrigine::Courante ? nPosition() : nGetTaille();
    const auto cible = static_cast<size_t>(std::max<int64_t>(static_cast<int64_t>(base) + decalage, 0));
    if (cible > nGetTaille()) {
        if (!bExige(bDecode())) return;
        ExigeFinBloc(cible);
        // Decoding may have changed the size, hence the maximum: with 50 encoded bytes that decode
        // to 200, a target of 80 must not cut them to 80.
        m_octets.resize(std::max(cible, nGetTaille()));
    }
    m_etat.position = cible;
}

// Also forgets an earlier failure, so `bOk` has to be asked before rewinding.
void CFluxMemoire::Rembobine() {
    m_etat.position = 0;
    m_etat.bOk = true;
}

void CFluxMemoire::Ecrit(std::span<const uint8_t> octets) {
    if (octets.empty() || !bExige(bPrepareAcces(octets.size()))) return;
    ExigeFinBloc(m_etat.position + octets.size());
    if (nReste() == 0) {
        m_octets.insert(m_octets.end(), octets.begin(), octets.end());
    } else {
        // A write may start inside the data and run past its end: 5 bytes at position 8 of 10
        // first grow it to 13. The position moves last, so it is unchanged if growing throws.
        if (octets.size() > nReste()) m_octets.resize(m_etat.position + octets.size());
        std::memcpy(m_octets.data() + m_etat.position, octets.data(), octets.size());
        OublieTextesCoupes(m_etat.position, m_etat.position + octets.size());
    }
    m_etat.position += octets.size();
}

// Ranges are half-open: for a text noted from 10 to 20, a write over 19 to 20 forgets it and one
// over 20 to 24 does not.
void CFluxMemoire::OublieTextesCoupes(size_t debut, size_t fin) noexcept {
    std::erase_if(m_etat.textesCoupes,
                  [&](const STTexteCoupe& coupe) { return coupe.debut < fin && debut < coupe.fin; });
}

// Keeps the list sorted by start, which the binary search relies on; the erasures elsewhere
// preserve that order. Under `noexcept`, an insertion that ran out of memory would end the
// program.
void CFluxMemoire::NoteTexteCoupe(STTexteCoupe&& coupe) noexcept {
    const auto ici = std::ranges::upper_bound(m_etat.textesCoupes, coupe.debut, {}, &STTexteCoupe::debut);
    m_etat.textesCoupes.insert(ici, std::move(coupe));
}

// After a true answer the next `n` bytes fit without reallocation, so a value made of several
// writes is not left half written for lack of memory. From a capacity of 64, an end at 70 reserves
// 128 and an end at 200 reserves 200.
bool CFluxMemoire::bPrepareEcriture(size_t n) {
    if (!bExige(bPrepareAcces(n))) return false;
    const size_t fin = m_etat.position + n;
    ExigeFinBloc(fin);
    // Growing as the writes themselves would, so that a stream made of many such values still grows a few times only.
    if (fin > m_octets.capacity()) m_octets.reserve(std::max(fin, 2 * m_octets.capacity()));
    return true;
}

// Reads what is left when that is under four bytes and leaves the other bytes of `valeur` zero.
// The count returned is how a caller such as `nLitEntete` tells a short read.
size_t CFluxMemoire::nLitEntier(uint32_t& valeur) {
    valeur = 0;
    if (!bExige(bPrepareAcces(sizeof valeur))) return 0;
    const size_t n = std::min(sizeof valeur, nReste());
    Lit({reinterpret_cast<uint8_t*>(&valeur), n});
    return n;
}

// On a short read, the part of `destination` that got no bytes keeps its former content.
bool CFluxMemoire::Lit(std::span<uint8_t> destination) {
    const auto octets = LitOctets(destination.size());
    std::ranges::copy(octets, destination.begin());
    return octets.size() == destination.size();
}

// Refuses a count whose elements could not fit in the bytes left, before a caller sizes anything
// by it. The product is taken in 64 bits: 1073741825 elements of 4 bytes would wrap to 4 in 32.
std::optional<uint32_t> CFluxMemoire::nLitCompte(size_t tailleMin) {
    const uint32_t n = nLitEntier();
    if (!bExige(bOk() && uint64_t{n} * tailleMin <= nReste())) return std::nullopt;
    return n;
}

bool CFluxMemoire::bPositionneLecture(size_t position) {
    // The header is never encoded, so a position within it needs no decoding. Unlike `Positionne`,
    // this never grows the data: a position past the end stops there and fails.
    if (position > m_etat.tailleEntete && !bExige(bDecode())) return false;
    m_etat.position = std::min(position, nGetTaille());
    return bExige(m_etat.position == position);
}

void CFluxMemoire::EcritEntete(uint32_t versionDonnees) {
    // The header lies at the start, which no decoding moves.
    if (m_octets.capacity() < kTailleEntete) m_octets.reserve(kTailleEntete);
    Rembobine();
    MarqueEntete();
    EcritEntier(kTailleEntete);
    EcritEntier(versionDonnees);
    EcritEntier(kPlusAncienLecteur);
}

EEnteteFlux CFluxMemoire::nOuvreEnLecture(uint32_t versionLecteur, uint32_t* pVersionDonnees,
                                          uint32_t* pLecteurRequis) {
    Rembobine();
    MarqueEntete();
    return nLitEntete(versionLecteur, kPremiereVersionDonnees, pVersionDonnees, pLecteurRequis);
}

// The fields are judged in the order they are stored, and each output is set as soon as its field
// is read, so a caller can still report the version it was refused for. Data newer than the reader
// is accepted as long as the reader it requires is not: reader 3 takes version 5 requiring 2, but
// not one requiring 4.
EEnteteFlux CFluxMemoire::nLitEntete(uint32_t versionLecteur, uint32_t versionDonneesMin, uint32_t* pVersionDonnees,
                                     uint32_t* pLecteurRequis) {
    const auto bLitChamp = [this](uint32_t& champ) { return bExige(nLitEntier(champ) == sizeof champ); };

    uint32_t taille = 0;
    if (!bLitChamp(taille)) return EEnteteFlux::Tronquee;
    if (taille < kTailleEntete) return EEnteteFlux::Invalide;

    uint32_t versionDonnees = 0;
    if (!bLitChamp(versionDonnees)) return EEnteteFlux::Tronquee;
    if (pVersionDonnees) *pVersionDonnees = versionDonnees;
    if (versionDonnees < versionDonneesMin) return EEnteteFlux::DonneesTropAnciennes;

    uint32_t lecteurRequis = 0;
    if (!bLitChamp(lecteurRequis)) return EEnteteFlux::Tronquee;
    if (pLecteurRequis) *pLecteurRequis = lecteurRequis;
    if (lecteurRequis > versionLecteur) return EEnteteFlux::LecteurTropAncien;

    if (taille == kTailleEntete) return EEnteteFlux::Acceptee;
    // A longer header has fields unknown here, which are skipped; it must then be followed by
    // data, whereas one of the standard size may end the stream.
    const bool bDonneesSuivent = bPositionneLecture(nPosition() + (taille - kTailleEntete)) && nReste() > 0;
    return bDonneesSuivent ? EEnteteFlux::Acceptee : EEnteteFlux::Invalide;
}

// Keeps the smallest start among nested blocks and returns the former value, for the caller to
// restore. Opening at 60 inside a block at 40 leaves 40.
size_t CFluxMemoire::nOuvreBloc(size_t debut) {
    const size_t ouverture = m_etat.debutBlocExterieur;
    m_etat.debutBlocExterieur = std::min(ouverture, debut);
    return ouverture;
}

void CFluxMemoire::LeveTailleExcessive() {
    throw std::length_error("a stored size cannot reach 4 GiB");
}

// The size counts its own field: with the field at 100 and the position at 130, it writes 30 at
// 100. It is computed before the position is moved back to the field.
uint32_t CFluxMemoire::nEcritTailleBloc(size_t positionTaille) {
    if (!bExige(positionTaille <= nPosition() && nPosition() - positionTaille <= kTailleStockeeMax)) return 0;
    const size_t fin = nPosition();
    const auto taille = static_cast<uint32_t>(fin - positionTaille);
    // A size that runs past the end grows the data, which may run out of memory: the position is then left as it was.
    const CValeurTemporaire position(m_etat.position, positionTaille);
    EcritEntier(taille);
    return taille;
}

// Returns where the block ends, counted from the size field itself, as `nEcritTailleBloc` counts
// it.
size_t CFluxMemoire::nLitTailleBloc(uint32_t& taille) {
    const size_t debut = nPosition();
    taille = nLitEntier();
    return debut + taille;
}

// The bytes after the header. The view dies when `m_octets` is resized, so it is asked for again
// after each `RemplaceCorps`.
std::span<uint8_t> CFluxMemoire::PrepareCodec() {
    return std::span(m_octets).subspan(std::min(m_etat.tailleEntete, nGetTaille()));
}

// `corps` must not point into `m_octets`, which is resized before the copy.
void CFluxMemoire::RemplaceCorps(std::span<const uint8_t> corps) {
    // Reserving first leaves the stream as it was when memory runs out.
    m_octets.reserve(m_etat.tailleEntete + corps.size());
    m_octets.resize(m_etat.tailleEntete);
    m_octets.insert(m_octets.end(), corps.begin(), corps.end());
    if (m_etat.position > nGetTaille()) m_etat.position = 0;
}

void CFluxMemoire::Encode() {
    if (m_etat.bEncode) return;
    // The scrambler is keyed at its first use, which may run out of memory: before the data is compressed.
    const CBrouilleur* brouilleur = m_etat.encodage.bBrouillage ? &BrouilleurDesFlux() : nullptr;
    // Compression comes first because scrambled bytes would leave LZW few repeats; `bDecode`
    // undoes the two in reverse. The flag is set last, so an exception here leaves the stream
    // marked as plain.
    if (m_etat.encodage.bCompression) RemplaceCorps(CCodecBloc::Compresse(PrepareCodec()));
    if (brouilleur) brouilleur->vBrouille(PrepareCodec());
    m_etat.bEncode = true;
}

// Relies on `encodage` being what it was in `Encode`, since it decides which steps are undone.
bool CFluxMemoire::bDecode() {
    if (!m_etat.bEncode) return true;
    const auto corps = PrepareCodec();
    if (m_etat.encodage.bCompression) {
        // Works on a copy, so that a block that does not decompress leaves the stream encoded and
        // intact.
        std::vector<uint8_t> bloc(corps.begin(), corps.end());
        if (m_etat.encodage.bBrouillage) BrouilleurDesFlux().vDebrouille(bloc);
        const auto clair = CCodecBloc::Decompresse(bloc);
        if (!clair) return false;
        RemplaceCorps(*clair);
    } else if (m_etat.encodage.bBrouillage) {
        BrouilleurDesFlux().vDebrouille(corps);
    }
    m_etat.bEncode = false;
    return true;
}

// Moves to the block's end whatever was read. For a block at 100 of size 30, a reader at 120 skips
// to 130 and succeeds; one at 134 is brought back to 130 but fails. A size under 4 cannot even
// hold its own field.
bool bTermineBlocFlux(CFluxMemoire& flux, size_t debut, uint32_t taille) {
    if (!flux.bExige(taille >= sizeof taille)) return false;
    const size_t fin = debut + taille;
    // Tested before the move below, which changes the position.
    const bool bDansLeBloc = flux.bExige(flux.nPosition() <= fin);
    return flux.bPositionneLecture(fin) && bDansLeBloc;
}

void CFluxMemoire::EcritDateHeure(const STDateHeure& date) {
    if (!bPrepareEcriture(2 * sizeof(uint32_t))) return;
    Ecrit<uint32_t>(date.nMotDate());
    Ecrit<uint32_t>(date.millisecondes);
}

STDateHeure CFluxMemoire::LitDateHeure() {
    // Read in its own statement, since the order in which two arguments are evaluated is not fixed
    // and the words could be swapped.
    const uint32_t date = nLitEntier();
    return STDateHeure::DepuisMots(date, nLitEntier());
}

}  // namespace zo
