// platform/files.h: open files. Every call that fails leaves the reason as the thread's last error.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/file_modes.h"

namespace zo {

enum class EVerrouPlage { Partage, Exclusif };
enum class EAttenteVerrou { Echoue, Attend };

/// Owns one handle of the system, or none.
class CFichierSysteme {
public:
    CFichierSysteme() = default;
    CFichierSysteme(const CFichierSysteme&) = delete;
    CFichierSysteme& operator=(const CFichierSysteme&) = delete;
    ~CFichierSysteme();

    /// Closes the file that was open. A folder is refused.
    bool bOuvre(std::u16string_view chemin, EAcces acces, EDisposition disposition);
    /// The handle is gone either way; false when the system reports a write that it had put off.
    bool bFerme();
    bool bEstOuvert() const { return m_nDescripteur >= 0; }
    /// For traces; -1 when closed.
    intptr_t nGetHandle() const { return m_nDescripteur; }

    /// Fills `tampon` unless the file ends first. `nLus` counts what came, even on failure.
    bool bLit(std::span<uint8_t> tampon, size_t& nLus);
    /// Writes everything or fails. `nEcrits` counts what went, even on failure.
    bool bEcrit(std::span<const uint8_t> octets, size_t& nEcrits);
    /// Answers the new position.
    std::optional<uint64_t> nPositionne(int64_t decalage, EOrigine origine);
    bool bSetTaille(uint64_t taille);
    bool bVideTampons();

    /// The lock belongs to this handle, and binds only those who lock too.
    bool bVerrouille(uint64_t debut, uint64_t longueur, EVerrouPlage genre, EAttenteVerrou attente);
    bool bDeverrouille(uint64_t debut, uint64_t longueur);

    /// Where the file is now, without links; nothing when the system cannot tell.
    std::optional<std::u16string> sGetCheminReel() const;

private:
    friend class CRemplacementFichier;

    bool bOuvreNatif(const std::string& chemin, int drapeaux, unsigned droits);

    int m_nDescripteur = -1;
};

/// Gives a file new content in one step: it is written beside the file, and takes its name when complete. Until then,
/// and when the object dies first, the file is as it was.
class CRemplacementFichier {
public:
    CRemplacementFichier() = default;
    ~CRemplacementFichier();

    /// Links are followed, permissions are kept, and a file that may not be written is refused. What cannot be
    /// replaced, such as a device or a pipe, is written to directly.
    bool bCommence(std::u16string_view chemin);
    CFichierSysteme& Fichier() { return m_fichier; }
    /// Puts everything written on the disk and closes the file, which keeps the name that it has beside the target
    /// until `bValide`: a replacement that is to wait for others is then as far as it may go without showing.
    bool bTermineEcriture();
    bool bValide();

private:
    CFichierSysteme m_fichier;
    std::string m_sCible;
    std::string m_sProvisoire;
};

}  // namespace zo
