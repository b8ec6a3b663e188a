// diagram/geometry/corner_index.cpp: where the top-left corners of a changing set of boxes lie.
#include "diagram/geometry/corner_index.h"

#include <bit>
#include <cmath>

#include "diagram/geometry/boxes.h"

namespace zo {
namespace {

/// Wide enough that the points within the tolerance of most points lie in one cell, and no divisor of round numbers,
/// that the corners of a grid do not fall on the edges of cells.
constexpr double kCote = 161.8034 * kEpsilonDiagramme;
/// Wider than the tolerance, that rounding in the test of a distance cannot take a corner outside the cells searched.
constexpr double kMarge = 2 * kEpsilonDiagramme;

bool bFini(CPointF point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

/// Adding zero makes a negative zero positive, that it hashes as the zero it equals.
double nCellule(double coordonnee) {
    constexpr double kParCote = 1 / kCote;
    return std::floor(coordonnee * kParCote) + 0.0;
}

/// The next cell; beyond 2^53, the next whole number that a double holds.
double nCelluleSuivante(double cellule) {
    const double suivante = cellule + 1;
    return suivante > cellule ? suivante : std::nextafter(cellule, INFINITY);
}

/// Spreads the bits of a double, whose low ones are all zero when it holds a small whole number.
uint64_t nMelange(double valeur) {
    uint64_t bits = std::bit_cast<uint64_t>(valeur);
    bits = (bits ^ (bits >> 33)) * 0xFF51AFD7ED558CCDu;
    return bits ^ (bits >> 33);
}

}  // namespace

size_t CIndexCoins::STRegleCellule::nHache(Vue cellule) {
    return nMelange(cellule.x) * 31 + nMelange(cellule.y);
}

CIndexCoins::STCellule CIndexCoins::CelluleDe(CPointF point) {
    return {nCellule(point.x), nCellule(point.y)};
}

void CIndexCoins::Ajoute(CPointF coin) {
    if (!bFini(coin)) return;
    std::vector<STCoin>& coins = *m_cellules.pclTrouveOuAjoute(CelluleDe(coin));
    const auto trouve = std::ranges::find_if(coins, [&](const STCoin& autre) { return autre.coin == coin; });
    if (trouve != coins.end())
        ++trouve->nombre;
    else
        coins.push_back({coin, 1});
}

void CIndexCoins::Retire(CPointF coin) {
    if (!bFini(coin)) return;
    const STCellule cellule = CelluleDe(coin);
    std::vector<STCoin>* coins = m_cellules.pclCherche(cellule);
    if (!coins) return;
    const auto trouve = std::ranges::find_if(*coins, [&](const STCoin& autre) { return autre.coin == coin; });
    if (trouve == coins->end() || --trouve->nombre > 0) return;
    coins->erase(trouve);
    if (coins->empty()) m_cellules.bSupprime(cellule);
}

bool CIndexCoins::bContient(CPointF point) const {
    if (!bFini(point)) return false;
    const STCellule debut = CelluleDe({point.x - kMarge, point.y - kMarge});
    const STCellule fin = CelluleDe({point.x + kMarge, point.y + kMarge});
    for (double x = debut.x;; x = nCelluleSuivante(x)) {
        for (double y = debut.y;; y = nCelluleSuivante(y)) {
            const std::vector<STCoin>* coins = m_cellules.pclCherche({x, y});
            if (coins && std::ranges::any_of(*coins, [&](const STCoin& coin) { return bProches(coin.coin, point); }))
                return true;
            if (y >= fin.y) break;
        }
        if (x >= fin.x) return false;
    }
}

}  // namespace zo
