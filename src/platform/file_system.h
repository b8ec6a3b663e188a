// platform/file_system.h: paths, folders and attributes. A call that fails leaves the thread's last error.
//
// The library writes paths the Windows way. Here they become native: either separator is a slash, and the long-path
// prefix is dropped. No drive letter and no network share names anything on this system.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zo {

inline constexpr std::u16string_view kPrefixeCheminLong = u"\\\\?\\";
/// The long form of a share's path: "\\?\UNC\server\share" names "\\server\share".
inline constexpr std::u16string_view kPrefixeCheminLongPartage = u"\\\\?\\UNC\\";

inline constexpr uint32_t kAttributLectureSeule = 0x01;
inline constexpr uint32_t kAttributDossier = 0x10;
inline constexpr uint32_t kAttributNormal = 0x80;

enum class ETypeLecteur : uint32_t { Inconnu = 0, SansRacine = 1, Fixe = 3, Reseau = 4, Optique = 5, Memoire = 6 };

/// The path as the system's calls take it; nothing for one that can name no file here.
std::optional<std::string> sCheminNatif(std::u16string_view chemin);

/// The absolute path without "." and "..", worked out from the text alone; empty when there is none. A path on a drive
/// or a share is left as it is.
std::u16string sCheminAbsolu(std::u16string_view chemin);

std::optional<uint32_t> nAttributsSysteme(std::u16string_view chemin);
/// Nothing for what is not a regular file, such as a folder, a device or a pipe.
std::optional<uint64_t> nTailleFichierOrdinaire(std::u16string_view chemin);
ETypeLecteur eTypeLecteurSysteme(std::u16string_view chemin);
/// Makes one folder, whose parent exists.
bool bCreeDossierSysteme(std::u16string_view chemin);
bool bSupprimeFichierSysteme(std::u16string_view chemin);
/// Removes a folder only when it is empty.
bool bSupprimeDossierVideSysteme(std::u16string_view chemin);
/// Ends with a separator.
std::u16string sDossierTemporaireSysteme();

/// A folder to remove again unless it is let go, such as one that a piece of work makes for its files. Its native path
/// is held from before the folder is made, so that removing it, which may clean up after memory ran out, takes none.
class CDossierARetirer {
public:
    CDossierARetirer() = default;
    CDossierARetirer(const CDossierARetirer&) = delete;
    CDossierARetirer& operator=(const CDossierARetirer&) = delete;
    /// Removes the folder when it is empty.
    ~CDossierARetirer();

    /// The folder about to be made. False, with the last error, for a path that can name none here.
    bool bRetient(std::u16string_view chemin);
    /// The folder stays.
    void Lache() noexcept { m_sNatif.clear(); }

private:
    std::string m_sNatif;
};

}  // namespace zo
