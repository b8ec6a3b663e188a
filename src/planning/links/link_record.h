// planning/links/link_record.h: the dependency of one Gantt task on another.
#pragma once

#include "planning/index_witness.h"

namespace zo {

/// Named after the end of the predecessor that holds back an end of the successor.
enum class EGenreLien : uint32_t { FinDebut = 0, DebutDebut = 1, FinFin = 2, DebutFin = 3 };

constexpr bool bGenreLienValide(EGenreLien genre) {
    return genre <= EGenreLien::DebutFin;
}

/// Shared between a Gantt model and the LienGantt objects that it hands out.
class CEnregistrementLien final : public CObjetRefCompte<> {
public:
    CCleIndexee predecesseur, successeur;  ///< The UIDs of the tasks.
    EGenreLien genre = EGenreLien::FinDebut;

    CEnregistrementLien() = default;
    CEnregistrementLien(const CXString& uidPredecesseur, const CXString& uidSuccesseur, EGenreLien genreLien)
        : predecesseur(uidPredecesseur), successeur(uidSuccesseur), genre(genreLien) {}
};

}  // namespace zo
