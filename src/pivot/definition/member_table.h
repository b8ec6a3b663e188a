// pivot/definition/member_table.h: the numbers that the control attaches to header positions and to cells.
#pragma once

#include <map>

#include "pivot/fields/field.h"

namespace zo {

enum class EGenreAxe : int32_t { Cellule = -1, Lignes = 0, Colonnes = 1 };

struct STCleMembreTCD {
    EGenreAxe axe;
    CTableauValeursVM membres;
    uint32_t secondeCle = 0;

    bool operator<(const STCleMembreTCD& autre) const;
};

struct CEntreeMembreTCD {
    static constexpr uint32_t kAvecSupplement = 2;
    static constexpr uint32_t kSansSupplement = 0xFFFFFFFF;

    int32_t etat = -1;
    uint32_t drapeaux = 0;
    uint32_t supplement = kSansSupplement;
};

using CTableMembresTCD = std::map<STCleMembreTCD, CEntreeMembreTCD>;

// The stored table also holds the collapsed and expanded members of `champs`. A failed read changes nothing.
void EcritTableMembres(const CTableMembresTCD& table, const Dimensions& champs, CFluxMemoire& flux);
bool bLitTableMembres(CTableMembresTCD& table, const Dimensions& champs, CFluxMemoire& flux);

}  // namespace zo
