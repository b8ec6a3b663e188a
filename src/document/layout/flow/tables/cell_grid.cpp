// document/layout/flow/tables/cell_grid.cpp: reads the rows of a table, and settles the edges that cells share.
#include "document/layout/flow/tables/cell_grid.h"

#include "ooxml/wordml/inline/wrapper.h"
#include "ooxml/wordml/tables/table.h"

namespace zo {
namespace {

using enum ECoteBordure;

/// Past this column a cell spans only one, so that the grid stays in proportion to the file.
constexpr size_t kColonnesFusionneesMax = 256;
constexpr size_t kAucune = SIZE_MAX;

bool bVisible(const IBordure* bordure) {
    return LitBordure(bordure).bVisible();
}

/// Calls `lit(child, position)` for each child, and for each child of the wrappers and content controls among them, at
/// any depth: the rows of a table, or the cells of a row, that they hold are its own.
template <class Lecture>
void ParcourtEnfants(const CElementOOXML& parent, uint32_t position, const Lecture& lit) {
    for (const ElementPossede& enfant : parent.Enfants()) {
        if (bEstEnveloppe(*enfant)) {
            ParcourtEnfants(*enfant, position, lit);
        } else {
            lit(*enfant, position);
        }
        position += enfant->nGetLongueur();
    }
}

class CLecteurGrille {
public:
    CLecteurGrille(const ITableauDocument& tableau, STGrilleCellules& grille) : m_tableau(tableau), m_grille(grille) {}

    void LitLigne(ILigneDocument& ligne, uint32_t position) {
        auto& cellules = m_grille.cellules;
        const size_t premiere = cellules.size();
        m_grille.lignes.push_back({&ligne, position, premiere});
        ParcourtEnfants(ligne, position, [&](CElementOOXML& enfant, uint32_t debut) {
            if (auto* cellule = enfant.pclEn<ICelluleDocument>())
                LitCellule(*cellule, debut, cellules.size() == premiere ? ligne.nGetColonnesAvant() : kAucune);
        });
        m_grille.lignes.back().fin = cellules.size();

        const auto siennes = std::span(cellules).subspan(premiere);
        for (STCelluleMiseEnPage& cellule : siennes)
            LitBordures(cellule, &cellule == &siennes.front(), &cellule == &siennes.back());
        ResoutBorduresCellules(siennes);
    }

private:
    /// `premiereColonne` is that of the row's first cell, and `kAucune` for the others, which follow the one before.
    void LitCellule(ICelluleDocument& element, uint32_t position, size_t premiereColonne) {
        auto& cellules = m_grille.cellules;
        STCelluleMiseEnPage cellule{&element, position, m_grille.lignes.size() - 1};
        cellule.colonne =
            premiereColonne != kAucune ? premiereColonne : cellules.back().colonne + cellules.back().nColonnes;
        const size_t libres = kColonnesFusionneesMax - std::min(cellule.colonne, kColonnesFusionneesMax - 1);
        cellule.nColonnes = std::clamp<size_t>(element.nGetFusionHorizontale(), 1, libres);
        cellule.ancre = cellules.size();

        if (const size_t rang = cellule.colonne < m_parColonne.size() ? m_parColonne[cellule.colonne] : kAucune;
            rang != kAucune) {
            STCelluleMiseEnPage& dessus = cellules[rang];
            const bool bContigue = dessus.ligne + dessus.nLignes == cellule.ligne;
            // A cell goes on with the merge that the cell above starts or goes on with at the same column, as far as
            // the table's placing of its cells found it to: under any other cell, it shows as an empty cell of its
            // own.
            cellule.bCouverte = bContigue && element.bProlongeUneFusion() && dessus.colonne == cellule.colonne &&
                                dessus.element->nGetFusionVerticale() > dessus.nLignes;
            if (cellule.bCouverte) {
                cellule.ancre = rang;
                ++dessus.nLignes;
                // The merged cell covers its own columns, whatever the span of the cell that goes on with it: the next
                // cell of the row starts after them, and neither lies over the other.
                cellule.nColonnes = dessus.nColonnes;
            }
            cellule.bHautPartage = bContigue && !dessus.bCouverte && bVisible(dessus.bordures.bas);
        }
        m_parColonne.resize(std::max(m_parColonne.size(), cellule.colonne + cellule.nColonnes), kAucune);
        std::ranges::fill(std::span(m_parColonne).subspan(cellule.colonne, cellule.nColonnes), cellule.ancre);
        cellules.push_back(cellule);
    }

    /// The first and the last cells of a row take the table's outer borders, wherever the row starts and ends.
    void LitBordures(STCelluleMiseEnPage& cellule, bool bPremiere, bool bDerniere) const {
        if (cellule.bCouverte) return;
        const ILigneDocument& ligne = *m_grille.lignes.back().element;
        const auto Bordure = [&](ECoteBordure cote, bool bExterieur, ECoteBordure interieur) -> const IBordure* {
            if (const IBordure* propre = cellule.element->pclGetBordureCellule(cote)) return propre;
            const IBordure* exception = ligne.pclGetBordureExceptionLigne(bExterieur ? cote : interieur);
            return exception ? exception : m_tableau.pclGetBordure(bExterieur ? cote : interieur);
        };
        cellule.bordures = {.haut = Bordure(Haut, cellule.ligne == 0, InterieurH),
                            .bas = Bordure(Bas, cellule.element->bAtteintDerniereLigne(), InterieurH),
                            .gauche = Bordure(Gauche, bPremiere, InterieurV),
                            .droite = Bordure(Droite, bDerniere, InterieurV)};
    }

    /// An edge between neighbours is drawn once, as the left border of the second, unless a merge makes them unequal.
    void ResoutBorduresCellules(std::span<STCelluleMiseEnPage> ligne) const {
        for (size_t i = 1; i < ligne.size(); ++i) {
            STCelluleMiseEnPage &gauche = ligne[i - 1], &droite = ligne[i];
            if (gauche.bCouverte || gauche.element->nGetFusionVerticale() > 1) continue;
            if (bVisible(m_grille.cellules[droite.ancre].bordures.gauche)) {
                gauche.bordures.droite = nullptr;
            } else if (!droite.bCouverte) {
                droite.bordures.gauche = std::exchange(gauche.bordures.droite, nullptr);
            }
        }
    }

    const ITableauDocument& m_tableau;
    STGrilleCellules& m_grille;
    std::vector<size_t> m_parColonne;  ///< The last cell that showed in each.
};

}  // namespace

STGrilleCellules::STGrilleCellules(const ITableauDocument& tableau, uint32_t position) {
    CLecteurGrille lecteur(tableau, *this);
    ParcourtEnfants(tableau, position, [&](CElementOOXML& enfant, uint32_t debut) {
        if (auto* ligne = enfant.pclEn<ILigneDocument>()) lecteur.LitLigne(*ligne, debut);
    });
}

}  // namespace zo
