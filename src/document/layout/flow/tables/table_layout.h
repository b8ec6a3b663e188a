// document/layout/flow/tables/table_layout.h: lays a whole table out as rows, which are then handed to pages.
#pragma once

#include "document/layout/flow/frame.h"
#include "document/layout/flow/paginator.h"
#include "document/layout/flow/tables/column_widths.h"

namespace zo {

struct STLigneDisposee {
    std::unique_ptr<CBoiteConteneur> boite;
    uint32_t position = 0;
    double hauteur = 0;
    double etendue = 0;  ///< Down to the bottom of its merged cells.
    /// Those whose top border is not drawn right under the row before.
    std::vector<CBoiteBordure*> hautsPartages = {};
};

/// All that the result depends on, besides the document.
struct STDemandeTableau {
    ITableauDocument* tableau = nullptr;
    double largeurDisponible = 0;
    double largeurCorps = 0;  ///< Between the margins of the page.
    double largeurPage = 0;
    CCompteursNumerotation compteurs;

    bool operator==(const STDemandeTableau&) const = default;
};

struct STTableauDispose {
    STDemandeTableau demande;
    std::vector<STLigneDisposee> lignes = {};
    size_t prochaine = 0;  ///< The rows before it are on pages.
    double largeur = 0;
    /// A copy of the first row, when that is shown again on each page.
    std::unique_ptr<CBoiteConteneur> entete = {};
    CCompteursNumerotation compteursApres = {};
    STUsageChamps champs = {};
};

/// Nothing when the layout was interrupted.
std::optional<STTableauDispose> ConstruitTableau(CContexteFlux& contexte, STDemandeTableau demande, uint32_t position,
                                                 const STHeritageCadre& heritage);

}  // namespace zo
