// platform/file_system.cpp: paths, folders and attributes over POSIX.
#include "platform/file_system.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/code_pages.h"
#include "platform/last_error.h"
#include "platform/unicode.h"

namespace zo {
namespace {

std::u16string_view sSansPrefixe(std::u16string_view chemin) {
    return chemin.substr(chemin.starts_with(kPrefixeCheminLong) ? kPrefixeCheminLong.size() : 0);
}

/// "C:name" is an ordinary file name here, and so is "1:"; only a letter and a colon as a whole element are a drive.
bool bSurLecteur(std::u16string_view chemin) {
    const std::u16string_view premier = chemin.substr(0, chemin.find_first_of(u"\\/"));
    return premier.size() == 2 && bEstLettreASCII(premier[0]) && premier[1] == u':';
}

/// Two separators of either kind begin a share, as the system reads them: "//server/share" is no local folder.
bool bSurPartage(std::u16string_view chemin) {
    const auto bSeparateur = [](char16_t c) { return c == u'\\' || c == u'/'; };
    return chemin.size() >= 2 && bSeparateur(chemin[0]) && bSeparateur(chemin[1]);
}

/// "UNC" is read without regard to case, as the system reads it.
bool bPartageSousPrefixe(std::u16string_view chemin) {
    const std::u16string_view tete = chemin.substr(0, kPrefixeCheminLongPartage.size());
    return std::ranges::equal(tete, kPrefixeCheminLongPartage, {}, cMajusculeASCII<char16_t>);
}

}  // namespace

std::optional<std::string> sCheminNatif(std::u16string_view chemin) {
    // Read off, the long form's prefix would leave a share as a folder of the current one.
    const bool bPartageLong = bPartageSousPrefixe(chemin);
    chemin = sSansPrefixe(chemin);
    if (chemin.empty() || bSurLecteur(chemin)) {
        SetDerniereErreur(kErreurCheminIntrouvable);
    } else if (bPartageLong || bSurPartage(chemin)) {
        SetDerniereErreur(kErreurCheminReseauIntrouvable);
    } else if (chemin.find(u'\0') != chemin.npos || bAUnSubstitutSeul(chemin)) {
        // Half of a pair has no UTF-8 form: it would become a replacement character, and so name another file.
        SetDerniereErreur(kErreurNomInvalide);
    } else {
        std::string natif = sVersUTF8(chemin);
        std::ranges::replace(natif, '\\', '/');
        return natif;
    }
    return std::nullopt;
}

std::u16string sCheminAbsolu(std::u16string_view chemin) {
    if (chemin.starts_with(kPrefixeCheminLong) || bSurLecteur(chemin) || bSurPartage(chemin)) {
        return std::u16string(chemin);
    }
    const auto natif = sCheminNatif(chemin);
    if (!natif) return {};
    std::error_code erreur;
    return sDepuisUTF8(std::filesystem::absolute(*natif, erreur).lexically_normal().native());
}

std::optional<uint32_t> nAttributsSysteme(std::u16string_view chemin) {
    const auto natif = sCheminNatif(chemin);
    struct stat etat {};
    if (!natif || !bAppelReussi(stat(natif->c_str(), &etat), *natif)) return std::nullopt;
    if (S_ISDIR(etat.st_mode)) return kAttributDossier;
    return (etat.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 ? kAttributNormal : kAttributLectureSeule;
}

std::optional<uint64_t> nTailleFichierOrdinaire(std::u16string_view chemin) {
    const auto natif = sCheminNatif(chemin);
    struct stat etat {};
    if (!natif || !bAppelReussi(stat(natif->c_str(), &etat), *natif) || !S_ISREG(etat.st_mode)) return std::nullopt;
    return static_cast<uint64_t>(etat.st_size);
}

ETypeLecteur eTypeLecteurSysteme(std::u16string_view chemin) {
    const auto natif = sCheminNatif(chemin);
    struct statfs volume {};
    if (!natif || statfs(natif->c_str(), &volume) != 0) return ETypeLecteur::SansRacine;
    switch (volume.f_type) {
        case NFS_SUPER_MAGIC:
        case SMB_SUPER_MAGIC:
        case SMB2_SUPER_MAGIC:
        case CIFS_SUPER_MAGIC: return ETypeLecteur::Reseau;
        case ISOFS_SUPER_MAGIC:
        case UDF_SUPER_MAGIC: return ETypeLecteur::Optique;
        case TMPFS_MAGIC:
        case RAMFS_MAGIC: return ETypeLecteur::Memoire;
        default: return ETypeLecteur::Fixe;
    }
}

bool bCreeDossierSysteme(std::u16string_view chemin) {
    const auto natif = sCheminNatif(chemin);
    return natif && bAppelReussi(mkdir(natif->c_str(), ACCESSPERMS), *natif);
}

bool bSupprimeFichierSysteme(std::u16string_view chemin) {
    const auto natif = sCheminNatif(chemin);
    return natif && bAppelReussi(unlink(natif->c_str()), *natif);
}

bool bSupprimeDossierVideSysteme(std::u16string_view chemin) {
    const auto natif = sCheminNatif(chemin);
    return natif && bAppelReussi(rmdir(natif->c_str()), *natif);
}

CDossierARetirer::~CDossierARetirer() {
    if (!m_sNatif.empty()) rmdir(m_sNatif.c_str());
}

bool CDossierARetirer::bRetient(std::u16string_view chemin) {
    auto natif = sCheminNatif(chemin);
    if (!natif) return false;
    m_sNatif = std::move(*natif);
    return true;
}

std::u16string sDossierTemporaireSysteme() {
    const char* choisi = std::getenv("TMPDIR");
    std::u16string dossier = sDepuisUTF8(choisi && *choisi ? choisi : "/tmp");
    if (!dossier.ends_with(u'/')) dossier += u'/';
    return dossier;
}

}  // namespace zo
