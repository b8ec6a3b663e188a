// document/tables/cell_grid.cpp: following the spans of a row, and a vertical merge up to its first cell.
#include "document/tables/cell_grid.h"

#include <algorithm>

#include "document/stories/text_holder.h"
#include "ooxml/wordml/inline/wrapper.h"

namespace zo {

struct CIndexGrilles::STGrille {
    const CElementW_tbl& tableau;
    /// Both empty when the table holds only rows, which it then finds by their index. The table's own rows are those
    /// that its edits count; its grid also has those that wrappers hold, as layout shows them.
    std::vector<CElementW_tr*> lignes, lignesGrille;
    std::vector<std::optional<std::vector<STPlage>>> plages;

    CElementW_tr* pclGetLigne(size_t rang) const {
        if (lignes.empty()) return tableau.pclGetLigne(rang);
        return rang < lignes.size() ? lignes[rang] : nullptr;
    }
    const CElementW_tr& LigneDeGrille(size_t rang) const {
        return lignesGrille.empty() ? *tableau.pclGetLigne(rang) : *lignesGrille[rang];
    }
};

CIndexGrilles::CIndexGrilles(const IDocument& histoire) : m_histoire(histoire) {}

CIndexGrilles::~CIndexGrilles() = default;

void CIndexGrilles::OublieSiPerime() {
    const uint64_t generation = m_histoire.pclGetCentreNotification()->nGetGeneration();
    if (std::exchange(m_nGeneration, generation) != generation) m_grilles.clear();
}

// What memory that runs out leaves half made is not kept: a grid or a row is filed only once it is whole, so that the
// next look-up works it out again rather than answering from it.

CIndexGrilles::STGrille& CIndexGrilles::GrilleDe(const CElementW_tbl& tableau) {
    OublieSiPerime();
    if (const auto trouvee = m_grilles.find(&tableau); trouvee != m_grilles.end()) return *trouvee->second;
    auto grille = std::make_unique<STGrille>(tableau);
    if (tableau.nGetNombreLignes() != tableau.nGetNombreEnfants()) {
        grille->lignes = tableau.Lignes();
        grille->lignesGrille = ElementsAvecEnveloppes<CElementW_tr>(tableau);
    }
    grille->plages.resize(grille->lignesGrille.empty() ? tableau.nGetNombreLignes() : grille->lignesGrille.size());
    return *m_grilles.emplace(&tableau, std::move(grille)).first->second;
}

const std::vector<CIndexGrilles::STPlage>& CIndexGrilles::PlagesDe(STGrille& grille, size_t rang) {
    const auto bProlonge = [&](size_t r) {
        return std::ranges::any_of(ElementsAvecEnveloppes<CElementW_tc>(grille.LigneDeGrille(r)),
                                   &CElementW_tc::bProlongeUneFusion);
    };
    // A cell that goes on with a merge belongs to the cell that the row above has at its first column, when that one
    // starts or goes on with a merge there, as the table's placing of its cells found; under any other cell, it is a
    // cell of its own. Those rows come first, from the highest that is needed, so that a merge down a long table is no
    // deep call.
    size_t premiere = rang;
    while (!grille.plages[premiere] && premiere > 0 && !grille.plages[premiere - 1] && bProlonge(premiere)) --premiere;
    for (size_t r = premiere; r <= rang; ++r) {
        if (grille.plages[r]) continue;
        std::vector<STPlage> plages;
        // Worked out above whenever this row needs it.
        const std::vector<STPlage>* dessus = r > 0 && grille.plages[r - 1] ? &*grille.plages[r - 1] : nullptr;
        const CElementW_tr& ligne = grille.LigneDeGrille(r);
        auto debut = static_cast<int64_t>(ligne.nGetColonnesAvant());
        for (CElementW_tc* cellule : ElementsAvecEnveloppes<CElementW_tc>(ligne)) {
            const int64_t fin = debut + cellule->nGetFusionHorizontale();
            const STPlage* tete = nullptr;
            if (cellule->bProlongeUneFusion() && !cellule->bFusionSansTete() && dessus) {
                const auto trouvee = std::ranges::lower_bound(*dessus, debut, {}, &STPlage::debut);
                if (trouvee != dessus->end() && trouvee->debut == debut) tete = &*trouvee;
            }
            if (tete) {
                plages.push_back({debut, fin, tete->cellule, tete->debutCellule, true});
            } else {
                plages.push_back({debut, fin, cellule, debut, false});
            }
            debut = fin;
        }
        grille.plages[r] = std::move(plages);
    }
    return *grille.plages[rang];
}

CElementW_tr* CIndexGrilles::pclGetLigne(const CElementW_tbl& tableau, size_t rang) {
    const std::lock_guard garde(m_section);
    return GrilleDe(tableau).pclGetLigne(rang);
}

STCelluleGrille CIndexGrilles::Cellule(const CElementW_tbl& tableau, int64_t ligne, int64_t colonne) {
    const std::lock_guard garde(m_section);
    STGrille& grille = GrilleDe(tableau);
    if (ligne < 0 || colonne < 0 || static_cast<uint64_t>(ligne) >= grille.plages.size()) return {};
    const std::vector<STPlage>& plages = PlagesDe(grille, static_cast<size_t>(ligne));
    const auto plage = std::ranges::upper_bound(plages, colonne, {}, &STPlage::debut);
    if (plage == plages.begin() || std::prev(plage)->fin <= colonne) return {};
    const STPlage& trouvee = *std::prev(plage);
    return {trouvee.cellule, trouvee.bPlusHaut || colonne > trouvee.debutCellule};
}

CIndexGrilles& IndexGrillesDe(IDocument& histoire) {
    return dynamic_cast<CPorteurTexte&>(histoire).IndexGrilles();
}

}  // namespace zo
