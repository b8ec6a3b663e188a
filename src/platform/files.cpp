// platform/files.cpp: open files over POSIX descriptors.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <utility>

#include "platform/code_pages.h"
#include "platform/file_system.h"
#include "platform/guid.h"
#include "platform/last_error.h"

namespace zo {
namespace {

constexpr mode_t kDroitsParDefaut = 0666;
// A replacement starts out readable by its owner alone, because `bCommence` copies the old file's
// owner and mode only after creating it.
constexpr mode_t kDroitsPrives = 0600;
constexpr int kLiensMax = 40;

// `appel` must report failure as a negative result with the reason in `errno`. Any failure but
// EINTR comes back with `errno` untouched for the caller to read.
template <class Appel>
auto nMalgreLesSignaux(Appel appel) {
    auto resultat = appel();
    while (resultat < 0 && errno == EINTR) resultat = appel();
    return resultat;
}

// Reading and writing with `CreeNouveau` gives O_RDWR | O_CREAT | O_EXCL. `TronqueExistant`
// without write access leaves the switch and yields nothing, as does a value outside the
// enumeration.
std::optional<int> nDrapeauxOuverture(EAcces acces, EDisposition disposition) {
    const int mode = !bPermetEcriture(acces) ? O_RDONLY : bPermetLecture(acces) ? O_RDWR : O_WRONLY;
    switch (disposition) {
        case EDisposition::CreeNouveau: return mode | O_CREAT | O_EXCL;
        case EDisposition::CreeToujours: return mode | O_CREAT | O_TRUNC;
        case EDisposition::OuvreExistant: return mode;
        case EDisposition::OuvreToujours: return mode | O_CREAT;
        case EDisposition::TronqueExistant:
            if (bPermetEcriture(acces)) return mode | O_TRUNC;
    }
    return std::nullopt;
}

bool bPoseVerrou(int descripteur, int commande, short genre, uint64_t debut, uint64_t longueur) {
    if (longueur == 0) return true;  // POSIX would read it as "to the end".
    struct flock verrou {};
    verrou.l_type = genre;
    verrou.l_whence = SEEK_SET;
    // This comes before the subtraction below, which would wrap around for a start past INT64_MAX.
    // With a start of INT64_MAX - 10, a length of 20 exceeds the 10 left and becomes 0.
    if (debut > uint64_t{INT64_MAX}) return bEchec(kErreurParametreInvalide);
    verrou.l_start = static_cast<off_t>(debut);
    // A length that runs past the last offset that the system can name locks all the rest, as 0 says: cast, it would
    // be negative, and lock the bytes before the start.
    verrou.l_len = longueur > uint64_t{INT64_MAX} - debut ? 0 : static_cast<off_t>(longueur);
    if (nMalgreLesSignaux([&] { return fcntl(descripteur, commande, &verrou); }) == 0) return true;
    // POSIX allows either code when another holder's lock is in the way.
    return errno == EAGAIN || errno == EACCES ? bEchec(kErreurPlageVerrouillee) : bAppelReussi(-1);
}

/// What the chain of links at `chemin` ends on, whether that exists or not.
std::filesystem::path CibleDesLiens(std::filesystem::path chemin) {
    // The bound ends a cycle of links.
    for (int i = 0; i < kLiensMax; ++i) {
        std::error_code pasUnLien;
        const auto cible = std::filesystem::read_symlink(chemin, pasUnLien);
        if (pasUnLien) break;
        // A relative target counts from the link's own folder: "/a/b/l" pointing to "../c" gives
        // "/a/b/../c". An absolute target replaces the whole path.
        chemin = chemin.parent_path() / cible;
    }
    return chemin;
}

}  // namespace

// A failure to close goes unreported here; a caller who needs to know of it calls `bFerme` first.
CFichierSysteme::~CFichierSysteme() {
    if (bEstOuvert()) close(m_nDescripteur);
}

bool CFichierSysteme::bOuvre(std::u16string_view chemin, EAcces acces, EDisposition disposition) {
    bFerme();
    const auto drapeaux = nDrapeauxOuverture(acces, disposition);
    if (!drapeaux) return bEchec(kErreurParametreInvalide);
    const auto natif = sCheminNatif(chemin);
    return natif && bOuvreNatif(*natif, *drapeaux, kDroitsParDefaut);
}

bool CFichierSysteme::bOuvreNatif(const std::string& chemin, int drapeaux, unsigned droits) {
    m_nDescripteur = nMalgreLesSignaux([&] { return open(chemin.c_str(), drapeaux | O_CLOEXEC, droits); });
    if (!bEstOuvert()) return errno == EEXIST ? bEchec(kErreurFichierExiste) : bAppelReussi(-1, chemin);

    struct stat etat {};
    // POSIX opens a folder for reading without complaint, so it has to be recognised after the
    // open.
    if (fstat(m_nDescripteur, &etat) == 0 && S_ISDIR(etat.st_mode)) {
        bFerme();
        return bEchec(kErreurAccesRefuse);
    }
    return true;
}

bool CFichierSysteme::bFerme() {
    // The member becomes -1 before the close, so no later call can close the number again once the
    // system has reused it. The close is not repeated after a signal, since Linux has released the
    // descriptor even then.
    return !bEstOuvert() || bAppelReussi(close(std::exchange(m_nDescripteur, -1)));
}

bool CFichierSysteme::bLit(std::span<uint8_t> tampon, size_t& nLus) {
    // One `read` may bring less than was asked, as from a pipe, so the loop goes on until the
    // buffer is full or `read` answers 0, the end of the file.
    for (nLus = 0; nLus < tampon.size();) {
        const auto reste = tampon.subspan(nLus);
        const ssize_t n = nMalgreLesSignaux([&] { return read(m_nDescripteur, reste.data(), reste.size()); });
        // With a descriptor still held, EBADF means that the file was opened without read access.
        if (n < 0 && errno == EBADF && bEstOuvert()) return bEchec(kErreurAccesRefuse);
        if (n <= 0) return bAppelReussi(n);
        nLus += static_cast<size_t>(n);
    }
    return true;
}

bool CFichierSysteme::bEcrit(std::span<const uint8_t> octets, size_t& nEcrits) {
    for (nEcrits = 0; nEcrits < octets.size();) {
        const auto reste = octets.subspan(nEcrits);
        const ssize_t n = nMalgreLesSignaux([&] { return write(m_nDescripteur, reste.data(), reste.size()); });
        if (n < 0 && errno == EBADF && bEstOuvert()) return bEchec(kErreurAccesRefuse);
        // A write that takes nothing is made a failure, or the loop would never end. If 60 of 100
        // bytes go and then none, `nEcrits` stays at 60.
        if (n <= 0) return n == 0 ? bEchec(kErreurDisquePlein) : bAppelReussi(n);
        nEcrits += static_cast<size_t>(n);
    }
    return true;
}

std::optional<uint64_t> CFichierSysteme::nPositionne(int64_t decalage, EOrigine origine) {
    if (origine > EOrigine::Fin) {
        SetDerniereErreur(kErreurParametreInvalide);
        return std::nullopt;
    }
    const int depuis = origine == EOrigine::Debut ? SEEK_SET : origine == EOrigine::Courante ? SEEK_CUR : SEEK_END;
    const off_t position = lseek(m_nDescripteur, decalage, depuis);
    if (!bAppelReussi(position)) return std::nullopt;
    return static_cast<uint64_t>(position);
}

bool CFichierSysteme::bSetTaille(uint64_t taille) {
    return bAppelReussi(nMalgreLesSignaux([&] { return ftruncate(m_nDescripteur, static_cast<off_t>(taille)); }));
}

// `fsync` answers EINVAL for what has nothing to synchronise, such as a pipe. That counts as
// success, so `bTermineEcriture` also works on a target written to directly.
bool CFichierSysteme::bVideTampons() {
    const int resultat = nMalgreLesSignaux([&] { return fsync(m_nDescripteur); });
    const bool bSansTampons = resultat < 0 && errno == EINVAL;
    return bSansTampons || bAppelReussi(resultat);
}

// These locks belong to the open file description, not the process: two separate opens in one
// process can conflict, and closing another descriptor of the same file releases nothing.
bool CFichierSysteme::bVerrouille(uint64_t debut, uint64_t longueur, EVerrouPlage genre, EAttenteVerrou attente) {
    return bPoseVerrou(m_nDescripteur, attente == EAttenteVerrou::Attend ? F_OFD_SETLKW : F_OFD_SETLK,
                       genre == EVerrouPlage::Exclusif ? F_WRLCK : F_RDLCK, debut, longueur);
}

bool CFichierSysteme::bDeverrouille(uint64_t debut, uint64_t longueur) {
    return bPoseVerrou(m_nDescripteur, F_OFD_SETLK, F_UNLCK, debut, longueur);
}

// Follows the link that the kernel keeps for the descriptor, so a rename since the open is seen. A
// closed file, a pipe or a deleted file generally resolves to no path and gives nothing.
std::optional<std::u16string> CFichierSysteme::sGetCheminReel() const {
    std::error_code erreur;
    const auto chemin = std::filesystem::canonical("/proc/self/fd/" + std::to_string(m_nDescripteur), erreur);
    if (erreur) return std::nullopt;
    return sDepuisUTF8(chemin.native());
}

// The name is non-empty only while a provisional file awaits its rename.
CRemplacementFichier::~CRemplacementFichier() {
    if (!m_sProvisoire.empty()) unlink(m_sProvisoire.c_str());
}

bool CRemplacementFichier::bCommence(std::u16string_view chemin) {
    const auto natif = sCheminNatif(chemin);
    if (!natif) return false;

    struct stat ancien {};
    const bool bExiste = stat(natif->c_str(), &ancien) == 0;
    // ENOENT alone means a new file; a link to a missing target also lands here, and the target is
    // then created.
    if (!bExiste && errno != ENOENT) return bAppelReussi(-1, *natif);
    // `m_sProvisoire` stays empty on this path, so `bValide` has nothing to rename.
    if (bExiste && !S_ISREG(ancien.st_mode)) return m_fichier.bOuvreNatif(*natif, O_WRONLY, 0);
    // Renaming needs rights on the folder only, so without this check a read-only file would be
    // replaced.
    if (bExiste && !bAppelReussi(faccessat(AT_FDCWD, natif->c_str(), W_OK, AT_EACCESS))) return false;

    // Both names are held before the file is made, so that no shortage can leave it behind unknown.
    const auto cible = CibleDesLiens(*natif);
    // The provisional file shares the target's folder because a rename cannot cross file systems.
    m_sProvisoire = cible.parent_path() / (".zo-" + sVersUTF8(sGuidEnHexa(NouveauGuid())) + ".tmp");
    m_sCible = cible;
    if (!m_fichier.bOuvreNatif(m_sProvisoire, O_WRONLY | O_CREAT | O_EXCL,
                               bExiste ? kDroitsPrives : kDroitsParDefaut)) {
        // The destructor must not unlink a name that this object did not create.
        m_sProvisoire.clear();
        return false;
    }
    if (bExiste) {
        // As far as the caller's rights and the file system go: neither is a reason to refuse a save.
        const int descripteur = m_fichier.m_nDescripteur;
        // An unprivileged caller usually cannot give the file away, so the second call leaves the
        // owner (-1) and tries the group alone. Both precede the mode, whose group rights would
        // otherwise go briefly to the wrong group.
        std::ignore = fchown(descripteur, ancien.st_uid, ancien.st_gid) == 0 ||
                      fchown(descripteur, static_cast<uid_t>(-1), ancien.st_gid) == 0;
        fchmod(descripteur, ancien.st_mode & ACCESSPERMS);
    }
    return true;
}

bool CRemplacementFichier::bTermineEcriture() {
    // Flushing comes first, as it needs the open descriptor. Once closed, a repeated call
    // succeeds, which lets `bValide` follow an earlier call.
    return !m_fichier.bEstOuvert() || (m_fichier.bVideTampons() && m_fichier.bFerme());
}

bool CRemplacementFichier::bValide() {
    if (!bTermineEcriture()) return false;
    // The rename comes after the flush, so the target's name never passes to content still
    // unwritten. If it fails, the name is kept and the destructor removes the provisional file.
    if (!m_sProvisoire.empty() && !bAppelReussi(rename(m_sProvisoire.c_str(), m_sCible.c_str()))) return false;
    m_sProvisoire.clear();
    return true;
}

}  // namespace zo
