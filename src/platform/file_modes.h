// platform/file_modes.h: the words with which a file or a stream is opened and moved in. The values are Win32's.
#pragma once

#include <cstdint>

namespace zo {

enum class EAcces : uint32_t {
    Aucun = 0,
    Ecriture = 0x40000000,
    Lecture = 0x80000000,
    LectureEcriture = 0xC0000000,
};

constexpr bool bPermetLecture(EAcces acces) {
    return acces == EAcces::Lecture || acces == EAcces::LectureEcriture;
}
constexpr bool bPermetEcriture(EAcces acces) {
    return acces == EAcces::Ecriture || acces == EAcces::LectureEcriture;
}

/// What others may do with the file while it is open. POSIX always lets them do everything.
enum class EPartage : uint32_t { Aucun = 0, Lecture = 1, Ecriture = 2, LectureEcriture = 3, Tout = 7 };

enum class EDisposition : uint32_t {
    CreeNouveau = 1,
    CreeToujours = 2,
    OuvreExistant = 3,
    OuvreToujours = 4,
    TronqueExistant = 5,
};

/// A hint among the flags of an open.
inline constexpr uint32_t kAccesAleatoire = 0x10000000;

enum class EOrigine : uint32_t { Debut = 0, Courante = 1, Fin = 2 };

}  // namespace zo
