// document/layout/flow/tables/column_widths.cpp: what each column needs, then how the room is shared.
#include "document/layout/flow/tables/column_widths.h"

#include <algorithm>
#include <numeric>

namespace zo {
namespace {

// Turns what the cells need into one width per column. Cells of a single column set its minimum,
// its preference and any imposed width; merged cells then stretch these, and the free columns
// receive their maxima from the room left. Maxima that fit are the result. Otherwise the widths
// start from the minima and grow towards the maxima, or shrink in proportion when even the minima
// do not fit.
struct STBesoinsColonnes {
    explicit STBesoinsColonnes(size_t n) : minimales(n), preferees(n), maximales(n), fixes(n) {}

    std::vector<double> minimales, preferees, maximales;
    std::vector<bool> fixes;
    /// What the fixed columns ask, and what the others prefer, before merged cells widen them: the free columns share
    /// the room in these proportions.
    double fixe = 0, libre = 0;
};

void Releve(double& valeur, double plancher) {
    valeur = std::max(valeur, plancher);
}

STBesoinsColonnes CalculeLargeursColonnes(std::span<const STBesoinCellule> cellules, std::span<const double> grille) {
    size_t n = 0;
    // The cells alone decide the number of columns; further grid entries are ignored.
    for (const STBesoinCellule& cellule : cellules) n = std::max(n, cellule.colonne + cellule.nColonnes);
    STBesoinsColonnes besoins(n);
    std::vector<bool> mesurees(n), couvertes(n);
    for (const STBesoinCellule& cellule : cellules) {
        const size_t c = cellule.colonne;
        // An uncovered cell marks only the columns after its first: at column 2 with a span of 3,
        // it marks 3 and 4. A covered cell marks its whole span.
        for (size_t i = cellule.bCouverte ? 0 : 1; i < cellule.nColonnes; ++i) couvertes[c + i] = true;
        if (cellule.bCouverte || cellule.nColonnes > 1) continue;
        mesurees[c] = true;
        Releve(besoins.minimales[c], cellule.minimale + cellule.marges);
        Releve(besoins.preferees[c], cellule.preferee + cellule.marges);
        if (!cellule.imposee) continue;
        besoins.fixes[c] = true;
        Releve(besoins.maximales[c], *cellule.imposee);
    }
    for (size_t c = 0; c < n; ++c) {
        // The grid is a floor only here; a column measured by its own cells and not marked may end
        // up narrower than its grid width.
        if (c < grille.size() && (couvertes[c] || !mesurees[c])) Releve(besoins.minimales[c], grille[c]);
        if (besoins.fixes[c]) {
            // An imposed 40 over a minimum of 60 becomes 60.
            Releve(besoins.maximales[c], besoins.minimales[c]);
            besoins.fixe += besoins.maximales[c];
        } else {
            besoins.libre += besoins.preferees[c];
        }
    }
    return besoins;
}

/// Widens the columns under a cell, in proportion, until they hold `largeur` or fill the room.
void RepartitLargeurFusion(std::vector<double>& colonnes, const STBesoinCellule& cellule, double largeur,
                           double disponible) {
    const auto couvertes = std::span(colonnes).subspan(cellule.colonne, cellule.nColonnes);
    // Scaling cannot widen a column of zero width, so a span that holds one stays as it is.
    if (std::ranges::find(couvertes, 0.0) != couvertes.end()) return;
    const double somme = dSomme(couvertes);
    // With columns of 30 and 60, 180 asked, 165 in the other columns and a room of 300, the target
    // is 135, and the columns become 45 and 90.
    const double but = std::min(largeur, disponible - (dSomme(colonnes) - somme));
    if (somme <= 0 || but <= somme) return;
    for (double& colonne : couvertes) colonne *= but / somme;
}

/// Only one row is heeded: that of the leftmost merged cell.
void RepartitFusions(STBesoinsColonnes& besoins, std::span<const STBesoinCellule> cellules, double disponible) {
    const auto bFusionnee = [](const STBesoinCellule& cellule) { return cellule.nColonnes > 1 && !cellule.bCouverte; };
    const STBesoinCellule* premiere = nullptr;
    for (const STBesoinCellule& cellule : cellules) {
        if (bFusionnee(cellule) && (!premiere || cellule.colonne < premiere->colonne)) premiere = &cellule;
    }
    for (const STBesoinCellule& cellule : cellules) {
        // The first test skips every cell when none is merged, so a null `premiere` is not read.
        if (!bFusionnee(cellule) || cellule.ligne != premiere->ligne) continue;
        // The maxima of free columns are still zero here, so this widens only spans whose columns
        // are all fixed.
        RepartitLargeurFusion(besoins.maximales, cellule, cellule.imposee.value_or(cellule.preferee), disponible);
        RepartitLargeurFusion(besoins.preferees, cellule, cellule.preferee + cellule.marges, disponible);
        RepartitLargeurFusion(besoins.minimales, cellule, cellule.minimale + cellule.marges, disponible);
    }
}

/// Each free column takes its share of what the fixed ones leave, up to what it prefers.
void PartageEntreColonnesLibres(STBesoinsColonnes& besoins, double disponible) {
    // A room of 500 with 200 fixed and 600 preferred gives 0.5. Fixed columns that fill the room
    // give 0, which leaves the free ones at their minima.
    const double part = besoins.libre > 0 ? std::clamp((disponible - besoins.fixe) / besoins.libre, 0.0, 1.0) : 0;
    for (size_t c = 0; c < besoins.fixes.size(); ++c) {
        if (!besoins.fixes[c]) besoins.maximales[c] = std::max(besoins.preferees[c] * part, besoins.minimales[c]);
    }
}

}  // namespace

double dSomme(std::span<const double> largeurs) {
    return std::accumulate(largeurs.begin(), largeurs.end(), 0.0);
}

std::vector<double> AjusteLargeursColonnes(std::span<const STBesoinCellule> cellules, double disponible,
                                           std::span<const double> grille) {
    disponible = std::max(disponible, 0.0);
    STBesoinsColonnes besoins = CalculeLargeursColonnes(cellules, grille);
    RepartitFusions(besoins, cellules, disponible);
    PartageEntreColonnesLibres(besoins, disponible);
    if (disponible >= dSomme(besoins.maximales)) return besoins.maximales;

    std::vector<double> largeurs = besoins.minimales;
    const double minimum = dSomme(largeurs);
    // `minimum` is above zero in this branch, since the room is not negative, so the division
    // holds.
    if (disponible < minimum) {
        for (double& largeur : largeurs) largeur *= disponible / minimum;
        return largeurs;
    }
    std::vector<double> souhaits;
    // Merged cells may have raised a fixed column's minimum above its maximum; it then asks for
    // nothing more.
    for (size_t c = 0; c < largeurs.size(); ++c) souhaits.push_back(std::max(besoins.maximales[c] - largeurs[c], 0.0));
    const double total = dSomme(souhaits);
    // Minima of 50 and 50, maxima of 150 and 350 and a room of 200 leave 100 to share as 25 and
    // 75, which gives 75 and 125.
    for (size_t c = 0; total > 0 && c < largeurs.size(); ++c)
        largeurs[c] += souhaits[c] * (disponible - minimum) / total;
    return largeurs;
}

}  // namespace zo
