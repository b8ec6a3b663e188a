// diagram/geometry/corner_index.cpp: where the top-left corners of a changing set of boxes lie.
#include "diagram/geometry/corner_index.h"

#include "diagram/geometry/boxes.h"

namespace zo {
namespace {

bool bFini(CPointF point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

/// Whether `test` holds for the value of some key close to `cle`.
template <class Table, class Test>
bool bPresDe(const Table& table, double cle, Test test) {
    const auto fin = table.upper_bound(cle + kEpsilonDiagramme);
    return std::any_of(table.lower_bound(cle - kEpsilonDiagramme), fin,
                       [&](const auto& entree) { return bProches(entree.first, cle) && test(entree.second); });
}

}  // namespace

void CIndexCoins::Ajoute(CPointF coin) {
    if (bFini(coin)) ++m_colonnes[coin.x][coin.y];
}

void CIndexCoins::Retire(CPointF coin) {
    if (!bFini(coin)) return;
    auto& colonne = m_colonnes[coin.x];
    if (--colonne[coin.y] == 0) colonne.erase(coin.y);
    if (colonne.empty()) m_colonnes.erase(coin.x);
}

bool CIndexCoins::bContient(CPointF point) const {
    return bFini(point) && bPresDe(m_colonnes, point.x, [&](const auto& colonne) {
               return bPresDe(colonne, point.y, [](size_t) { return true; });
           });
}

}  // namespace zo
