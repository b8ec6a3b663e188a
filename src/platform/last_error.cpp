// platform/last_error.cpp: one table joins the Win32 numbers, their texts and the values of errno.
#include "platform/last_error.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace zo {
namespace {

struct STErreurSysteme {
    uint32_t code;
    int posix[3];
    std::u16string_view texte;
};

constexpr STErreurSysteme kErreurs[] = {
    {kErreurFichierIntrouvable, {ENOENT}, u"The file was not found."},
    {kErreurCheminIntrouvable, {ENOTDIR, ELOOP}, u"The path was not found."},
    {kErreurTropDeFichiers, {EMFILE, ENFILE}, u"Too many files are open."},
    {kErreurAccesRefuse, {EACCES, EPERM, EISDIR}, u"Access is denied."},
    {kErreurHandleInvalide, {EBADF}, u"The file is not open."},
    {kErreurMemoire, {ENOMEM}, u"There is not enough memory."},
    {kErreurDisqueProtege, {EROFS}, u"The disk is write-protected."},
    {kErreurGenerale, {EIO}, u"The device failed."},
    {kErreurPartage, {EBUSY, ETXTBSY}, u"The file is in use by another process."},
    {kErreurPlageVerrouillee, {}, u"A part of the file is locked."},
    {kErreurCheminReseauIntrouvable, {}, u"The network path was not found."},
    {kErreurFichierExiste, {}, u"The file exists."},
    {kErreurParametreInvalide, {EINVAL, ESPIPE, EOVERFLOW}, u"A parameter is incorrect."},
    {kErreurDisquePlein, {ENOSPC, EDQUOT, EFBIG}, u"There is not enough space on the disk."},
    {kErreurNomInvalide, {EILSEQ}, u"The name is not valid."},
    {kErreurExisteDeja, {EEXIST}, u"A file or folder of that name already exists."},
    {kErreurNomTropLong, {ENAMETOOLONG}, u"The name is too long."},
};

thread_local uint32_t derniereErreur = 0;

bool bDossierAbsent(std::string_view chemin) {
    const std::filesystem::path dossier = std::filesystem::path(chemin).parent_path();
    std::error_code ignoree;
    return !dossier.empty() && !std::filesystem::exists(dossier, ignoree);
}

}  // namespace

uint32_t nDerniereErreur() {
    return derniereErreur;
}

void SetDerniereErreur(uint32_t code) {
    derniereErreur = code;
}

bool bEchec(uint32_t code) {
    SetDerniereErreur(code);
    return false;
}

bool bAppelReussi(int64_t resultat, std::string_view chemin) {
    if (resultat >= 0) return true;
    const int cause = errno;
    if (cause == ENOENT && bDossierAbsent(chemin)) return bEchec(kErreurCheminIntrouvable);
    const auto erreur =
        std::ranges::find_if(kErreurs, [cause](const auto& e) { return std::ranges::count(e.posix, cause) > 0; });
    return bEchec(cause != 0 && erreur != std::end(kErreurs) ? erreur->code : kErreurGenerale);
}

std::u16string sTexteErreurSysteme(uint32_t code) {
    const auto erreur = std::ranges::find(kErreurs, code, &STErreurSysteme::code);
    return std::u16string(erreur != std::end(kErreurs) ? erreur->texte : u"");
}

}  // namespace zo
