// runtime/files/file_utils.h: whole files and folders. Without an error to fill, the reason is `nDerniereErreur`.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/files.h"
#include "runtime/files/path.h"

namespace zo {

class CXBuffer;
class CXError;

/// `octets` is left as it was on failure.
bool bLitFichierEntier(CXBuffer& octets, std::u16string_view chemin, CXError* erreur = nullptr);

/// Every save ends here: afterwards the file holds all of `octets`, or is as it was. The file is a new one under the
/// old name, so a stream that was open on it must be opened again.
bool bEcritFichierEntier(std::span<const uint8_t> octets, std::u16string_view chemin, CXError* erreur = nullptr);

/// A file whose place is taken before its content is known, as a page's is before it is made: one that cannot be
/// made is known before any work, and until `bTermine` the file is as it was, and stays so when the object dies first.
class CFichierEnCours {
public:
    /// False, with the error of `bEcritFichierEntier`, when the file cannot be made.
    bool bCommence(std::u16string_view chemin, CXError* erreur = nullptr);
    /// Writes the whole content and gives it the file's name.
    bool bTermine(std::span<const uint8_t> octets, CXError* erreur = nullptr);

private:
    CChemin m_complet;
    CRemplacementFichier m_remplacement;
};

/// Files that take their new content together, such as a page's pictures: each is written beside its place, and they
/// take their names only at `bPlace`. Until then, and when the object dies first, every one is as it was.
class CFichiersEnAttente {
public:
    CFichiersEnAttente();
    ~CFichiersEnAttente();

    bool bEcrit(std::span<const uint8_t> octets, std::u16string_view chemin, CXError* erreur = nullptr);
    /// Stops at the first that cannot take its name; those before it have theirs.
    bool bPlace(CXError* erreur = nullptr);
    /// Removes what was written, leaving every file as it was.
    void Abandonne();

private:
    struct STFichier;
    std::vector<std::unique_ptr<STFichier>> m_fichiers;
};

bool bSupprimeFichier(std::u16string_view chemin);

/// Creates a folder and its missing parents; one that exists already is a success.
bool bCreeDossier(std::u16string_view chemin, CXError* erreur = nullptr);
/// Removes a folder that holds nothing; one that holds something is left.
bool bSupprimeDossierVide(std::u16string_view chemin);

/// A folder that a piece of work makes for its files, such as a page's pictures, and removes again, once they are gone,
/// when it dies first: unless the folder was there already, or `Garde` has kept it. The removal takes no memory, as it
/// may follow memory running out.
class CDossierEnCours {
public:
    /// Makes the folder as `bCreeDossier` does.
    bool bCree(std::u16string_view chemin, CXError* erreur = nullptr);
    void Garde() noexcept { m_aRetirer.Lache(); }

private:
    CDossierARetirer m_aRetirer;
};

/// The `kAttribut...` flags of a file or folder; false when they cannot be read.
bool bGetAttributsFichier(std::u16string_view chemin, uint32_t& attributs, uint32_t* pErreurSysteme = nullptr);

/// The temporary folder with its final separator; false when it is too long for a path.
bool bGetDossierTemporaire(std::u16string& dossier);

/// The kind of volume that holds a folder.
ETypeLecteur eGetTypeLecteur(std::u16string_view dossier);

}  // namespace zo
