// runtime/files/file_utils.cpp: whole files and folders.
#include "runtime/files/file_utils.h"

#include "platform/last_error.h"
#include "runtime/files/file_errors.h"
#include "runtime/files/path.h"
#include "runtime/streams/file_stream.h"
#include "runtime/text/host_string.h"

namespace zo {
namespace {

// Reads, saves and deletes whole files, creates and removes folders, and answers small questions
// about paths and drives. A save passes through a `CRemplacementFichier` in a fixed order: begin,
// fill, place. `bEcritFichierEntier` runs the three at once, `CFichierEnCours` begins early and
// does the rest later, and `CFichiersEnAttente` fills several files before it places them. Helpers
// pass the reason of a failure through the system's last error, so it must be read before another
// system call can replace it.
CChemin CheminComplet(std::u16string_view texte, size_t limite = kLongueurMaxChemin) {
    CChemin chemin;
    chemin.bSetCheminComplet(texte, limite);
    return chemin;
}

// Reads into a local buffer that is moved into `octets` as the last step, so a failed size,
// allocation or read leaves the caller's bytes untouched.
bool bLitTout(CXStreamFichier& fichier, CXBuffer& octets) {
    const int64_t taille = fichier.nGetTaille();
    if (taille < 0) return false;
    CXBuffer lus;
    if (lus.nSetTaille(static_cast<size_t>(taille)) != 0) {
        // The failed allocation is recorded in the stream's own error, because that is where
        // `bLitFichierEntier` collects the reason.
        SignaleErreurFichier(fichier.GetErreur(), kErreurMemoire, EMessage::FichierNonLu, fichier.sGetChemin());
        return false;
    }
    if (!fichier.bLit(lus.EnEcriture())) return false;
    octets = std::move(lus);
    return true;
}

/// A drive, or two separators and one name: what cannot be created.
bool bEstRacineDeVolume(std::u16string_view chemin) {
    constexpr std::u16string_view kSeparateurs = u"\\/";
    // `C:` and `\\server` match; `\\server\share` does not, since a separator is found after
    // position 2.
    return (chemin.size() == 2 && chemin[1] == u':') ||
           (chemin.size() >= 2 && chemin.find_first_not_of(kSeparateurs) >= 2 &&
            chemin.find_first_of(kSeparateurs, 2) == chemin.npos);
}

// Attributes that cannot be read count as 0, so a missing path is not a folder.
bool bEstDossier(std::u16string_view chemin) {
    return nAttributsSysteme(chemin).value_or(0) & kAttributDossier;
}

// Climbs until a parent needs no creating, then makes the folders on the way back. For `C:\a\b`
// with neither folder there, the call for `C:\a` finishes before `b` is made. A volume root ends
// the climb with a failure.
bool bCreeDossierRecursif(std::u16string_view chemin) {
    if (bEstRacineDeVolume(chemin)) return bEchec(kErreurAccesRefuse);
    // A path that exists ends the work: a folder is a success, and a file of that name fails as
    // already existing.
    if (nAttributsSysteme(chemin)) return bEstDossier(chemin) || bEchec(kErreurExisteDeja);
    if (nDerniereErreur() == kErreurNomTropLong) return false;  // which also bounds the depth

    const size_t separateur = chemin.find_last_of(u"\\/");
    const auto parent = chemin.substr(0, separateur == chemin.npos ? 0 : separateur);
    // The last error is still the one left by reading the attributes above, so no system call may
    // come between. Another error than a path not found goes straight to the creation, without
    // climbing.
    const bool bParentACreer = nDerniereErreur() == kErreurCheminIntrouvable && sCheminNatif(parent);
    if (bParentACreer && !bCreeDossierRecursif(parent)) return false;
    // Someone else may have made it meanwhile.
    return bCreeDossierSysteme(chemin) || (nDerniereErreur() == kErreurExisteDeja && bEstDossier(chemin));
}

}  // namespace

bool bLitFichierEntier(CXBuffer& octets, std::u16string_view chemin, CXError* erreur) {
    CXStreamFichier fichier;
    if (fichier.bOuvre(chemin, EAcces::Lecture, EPartage::Tout, EDisposition::OuvreExistant, kAccesAleatoire) &&
        bLitTout(fichier, octets)) {
        return true;
    }
    // The stream is local, so its error is moved out before it is destroyed.
    if (erreur) erreur->Deplace(fichier.GetErreur());
    return false;
}

namespace {

// The last error is read first, while it still holds the reason `bCommence` failed.
bool bCommenceRemplacement(CRemplacementFichier& remplacement, const CChemin& complet, CXError* erreur) {
    if (remplacement.bCommence(complet)) return true;
    if (erreur) {
        SignaleErreurFichier(*erreur, nDerniereErreur(), EMessage::FichierNonCree, complet);
        TraceHandleFichier(*erreur, remplacement.Fichier());
    }
    return false;
}

/// Writes the whole content of a replacement begun, beside the file, where it waits for `bValide`.
bool bRempliRemplacement(CRemplacementFichier& remplacement, std::span<const uint8_t> octets, const CChemin& complet,
                         CXError* erreur) {
    // The count is not looked at here: success rests on the answers of `bEcrit` and
    // `bTermineEcriture`, the second being asked after the first succeeds.
    size_t nEcrits = 0;
    if (remplacement.Fichier().bEcrit(octets, nEcrits) && remplacement.bTermineEcriture()) return true;
    if (erreur) SignaleErreurEcriture(*erreur, complet, remplacement.Fichier(), EAcces::Ecriture);
    return false;
}

bool bPlaceRemplacement(CRemplacementFichier& remplacement, const CChemin& complet, CXError* erreur) {
    if (remplacement.bValide()) return true;
    if (erreur) SignaleErreurEcriture(*erreur, complet, remplacement.Fichier(), EAcces::Ecriture);
    return false;
}

// The two steps that leave the target file alone; the caller must still run `bPlaceRemplacement`.
bool bEcritRemplacement(CRemplacementFichier& remplacement, std::span<const uint8_t> octets, const CChemin& complet,
                        CXError* erreur) {
    return bCommenceRemplacement(remplacement, complet, erreur) &&
           bRempliRemplacement(remplacement, octets, complet, erreur);
}

}  // namespace

bool bEcritFichierEntier(std::span<const uint8_t> octets, std::u16string_view chemin, CXError* erreur) {
    const CChemin complet = CheminComplet(chemin);
    CRemplacementFichier remplacement;
    return bEcritRemplacement(remplacement, octets, complet, erreur) &&
           bPlaceRemplacement(remplacement, complet, erreur);
}

bool CFichierEnCours::bCommence(std::u16string_view chemin, CXError* erreur) {
    // Kept in the object because `bTermine` needs the same path to report its errors.
    m_complet = CheminComplet(chemin);
    return bCommenceRemplacement(m_remplacement, m_complet, erreur);
}

bool CFichierEnCours::bTermine(std::span<const uint8_t> octets, CXError* erreur) {
    return bRempliRemplacement(m_remplacement, octets, m_complet, erreur) &&
           bPlaceRemplacement(m_remplacement, m_complet, erreur);
}

// One file waiting for its name. Destroying it destroys its replacement, and `Abandonne` and a
// failed `bPlace` count on that to drop what was written.
struct CFichiersEnAttente::STFichier {
    CChemin complet;
    CRemplacementFichier remplacement;
};

// Defined here and not in the header, because the `unique_ptr` elements need `STFichier` complete
// to delete it.
CFichiersEnAttente::CFichiersEnAttente() = default;
CFichiersEnAttente::~CFichiersEnAttente() = default;

bool CFichiersEnAttente::bEcrit(std::span<const uint8_t> octets, std::u16string_view chemin, CXError* erreur) {
    auto fichier = std::make_unique<STFichier>(CheminComplet(chemin));
    // A file that fails here never joins the list, and those written before it go on waiting.
    if (!bEcritRemplacement(fichier->remplacement, octets, fichier->complet, erreur)) return false;
    m_fichiers.push_back(std::move(fichier));
    return true;
}

void CFichiersEnAttente::Abandonne() {
    m_fichiers.clear();
}

bool CFichiersEnAttente::bPlace(CXError* erreur) {
    // The list is emptied before the first file is placed, so a second call finds nothing to do.
    // If the second of three files fails, the first keeps its new content, and the last two are
    // destroyed unplaced with the temporary list.
    for (const auto& fichier : std::exchange(m_fichiers, {})) {
        if (!bPlaceRemplacement(fichier->remplacement, fichier->complet, erreur)) return false;
    }
    return true;
}

bool bSupprimeFichier(std::u16string_view chemin) {
    return bSupprimeFichierSysteme(CheminComplet(chemin));
}

namespace {

// Uses the shorter limit for folders, 247 characters instead of 260.
CChemin CheminDossier(std::u16string_view chemin) {
    CChemin complet = CheminComplet(chemin, kLongueurMaxDossier);
    // A lone separator is a root and must stay, or the path would be empty. `C:\` becomes `C:`,
    // the form `bEstRacineDeVolume` recognises.
    if (complet.GetChaine().size() > 1) complet.SupprimeSeparateurFinal();
    return complet;
}

bool bCreeDossierComplet(const CChemin& complet, std::u16string_view chemin, CXError* erreur) {
    if (bCreeDossierRecursif(complet)) return true;
    // Reports the path as the caller wrote it, not its absolute form.
    if (erreur) SignaleErreurFichier(*erreur, nDerniereErreur(), EMessage::RepertoireNonCree, chemin);
    return false;
}

}  // namespace

bool bCreeDossier(std::u16string_view chemin, CXError* erreur) {
    if (chemin.empty()) return bEchec(kErreurCheminIntrouvable);
    return bCreeDossierComplet(CheminDossier(chemin), chemin, erreur);
}

bool bSupprimeDossierVide(std::u16string_view chemin) {
    return bSupprimeDossierVideSysteme(CheminDossier(chemin));
}

bool CDossierEnCours::bCree(std::u16string_view chemin, CXError* erreur) {
    if (chemin.empty()) return bEchec(kErreurCheminIntrouvable);
    const CChemin complet = CheminDossier(chemin);
    // Its name is held before it is made: once it is, memory could lack to name it.
    const bool bNouveau = !nAttributsSysteme(complet) && m_aRetirer.bRetient(complet);
    if (bCreeDossierComplet(complet, chemin, erreur)) return true;
    // Without this, the destructor would try to remove a folder this call did not make.
    if (bNouveau) m_aRetirer.Lache();
    return false;
}

bool bGetAttributsFichier(std::u16string_view chemin, uint32_t& attributs, uint32_t* pErreurSysteme) {
    const auto lus = nAttributsSysteme(CheminComplet(chemin));
    // On failure the caller reads 0 here, never an old value.
    attributs = lus.value_or(0);
    if (pErreurSysteme) *pErreurSysteme = lus ? 0 : nDerniereErreur();
    return lus.has_value();
}

bool bGetDossierTemporaire(std::u16string& dossier) {
    dossier = sDossierTemporaireSysteme();
    // 260 characters pass and 261 fail, but `dossier` holds the text in both cases.
    return dossier.size() <= kLongueurMaxChemin || bEchec(kErreurNomTropLong);
}

ETypeLecteur eGetTypeLecteur(std::u16string_view dossier) {
    // The folder is read as a path buffer holds it: what lies past its last character is not looked at.
    std::u16string racine(SansCaractereFin(dossier.substr(0, kLongueurMaxChemin + 1), u' '));
    // A separator already at the end is not doubled, and an empty text stays empty.
    AjouteAntislashFinal(racine);
    return eTypeLecteurSysteme(racine);
}

}  // namespace zo
