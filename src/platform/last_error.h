// platform/last_error.h: each thread's last system error, by its Win32 number, and the texts of those numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zo {

inline constexpr uint32_t kErreurFichierIntrouvable = 2;
inline constexpr uint32_t kErreurCheminIntrouvable = 3;
inline constexpr uint32_t kErreurTropDeFichiers = 4;
inline constexpr uint32_t kErreurAccesRefuse = 5;
inline constexpr uint32_t kErreurHandleInvalide = 6;
inline constexpr uint32_t kErreurMemoire = 8;
inline constexpr uint32_t kErreurDisqueProtege = 19;
inline constexpr uint32_t kErreurGenerale = 31;
inline constexpr uint32_t kErreurPartage = 32;
inline constexpr uint32_t kErreurPlageVerrouillee = 33;
inline constexpr uint32_t kErreurCheminReseauIntrouvable = 53;
inline constexpr uint32_t kErreurFichierExiste = 80;
inline constexpr uint32_t kErreurParametreInvalide = 87;
inline constexpr uint32_t kErreurDisquePlein = 112;
inline constexpr uint32_t kErreurNomInvalide = 123;
inline constexpr uint32_t kErreurExisteDeja = 183;
inline constexpr uint32_t kErreurNomTropLong = 206;

uint32_t nDerniereErreur();
void SetDerniereErreur(uint32_t code);

/// Leaves `code` as the last error, and answers false.
bool bEchec(uint32_t code);
/// Whether a POSIX call succeeded; a negative result leaves what `errno` says as the last error. The call's native path
/// tells a missing folder from a missing file.
bool bAppelReussi(int64_t resultat, std::string_view chemin = {});

/// Empty for a number that has no text.
std::u16string sTexteErreurSysteme(uint32_t code);

}  // namespace zo
