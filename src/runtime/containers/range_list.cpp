// runtime/containers/range_list.cpp: merging, cutting and shifting intervals.
#include "runtime/containers/range_list.h"

#include <algorithm>

namespace zo {

bool bPlagesDisjointes(STIntervalle a, STIntervalle b) {
    return a.debut != b.debut && (a.nFin() <= b.debut || b.nFin() <= a.debut);
}

STIntervalle EnveloppePlages(STIntervalle a, STIntervalle b) {
    if (bPlagesDisjointes(a, b)) return {};
    return STIntervalle::Entre(std::min(a.debut, b.debut), std::max(a.nFin(), b.nFin()));
}

uint32_t nPositionApres(uint32_t position, const STModification& modification) {
    if (modification.debut == kPositionInconnue || position < modification.debut) return position;
    const int64_t delta = modification.delta;
    const int64_t annonces = modification.longueur == kLongueurJusquALaFin ? 0 : modification.longueur;
    const int64_t finRetiree = modification.debut + std::max(annonces, -delta);
    const int64_t apres = position >= finRetiree ? position + delta : std::min<int64_t>(position, finRetiree + delta);
    return static_cast<uint32_t>(std::min<int64_t>(apres, INT32_MAX));
}

std::pair<size_t, size_t> CListePlages::Recouvertes(STIntervalle plage) const {
    const auto premiere = std::ranges::partition_point(
        m_plages, [&](STIntervalle autre) { return autre.debut < plage.debut && autre.nFin() <= plage.debut; });
    const auto fin =
        std::partition_point(premiere, end(), [&](STIntervalle autre) { return !bPlagesDisjointes(autre, plage); });
    return {premiere - begin(), fin - begin()};
}

void CListePlages::Ajoute(STIntervalle plage) {
    if (!plage.bEstValide()) return;
    const auto [premiere, fin] = Recouvertes(plage);
    if (premiere == fin) {
        m_plages.insert(begin() + premiere, plage);
        return;
    }
    m_plages[premiere] = STIntervalle::Entre(std::min(plage.debut, m_plages[premiere].debut),
                                             std::max(plage.nFin(), m_plages[fin - 1].nFin()));
    m_plages.erase(begin() + premiere + 1, begin() + fin);
}

void CListePlages::Retire(STIntervalle plage) {
    if (!plage.bEstValide()) return;
    const auto [premiere, fin] = Recouvertes(plage);
    if (premiere == fin) return;
    // The cut may leave one interval more than it takes. Room is made first, so that memory running out cuts nothing.
    PrevoitPlace(1);
    const uint32_t debutGauche = m_plages[premiere].debut;
    const int64_t finDroite = m_plages[fin - 1].nFin();
    auto place = m_plages.erase(begin() + premiere, begin() + fin);
    if (finDroite > plage.nFin() && plage.nFin() <= INT32_MAX)
        place = m_plages.insert(place, STIntervalle::Entre(plage.nFin(), finDroite));
    if (debutGauche < plage.debut) m_plages.insert(place, STIntervalle::Entre(debutGauche, plage.debut));
}

void CListePlages::SupprimePremier() {
    if (!empty()) m_plages.erase(begin());
}

void CListePlages::Transfere(CListePlages& source) {
    m_plages = std::exchange(source.m_plages, {});
}

int32_t CListePlages::nChercheIntersection(STIntervalle plage) const {
    if (!plage.bEstValide()) return -1;
    const auto [premiere, fin] = Recouvertes(plage);
    return premiere == fin ? -1 : static_cast<int32_t>(std::max(plage.debut, m_plages[premiere].debut));
}

void CListePlages::TransfereVers(const STModification& modification) {
    if (modification.delta == 0) return;
    // Built apart, and then put in place, so that memory running out leaves the list as it was.
    CListePlages suivies;
    for (const STIntervalle plage : m_plages) {
        const int64_t debut = nPositionApres(plage.debut, modification);
        int64_t fin = plage.nFin();
        if (plage.longueur == 0)
            fin = debut;
        else if (fin <= INT32_MAX && fin != modification.debut)  // Text inserted just behind it stays outside.
            fin = nPositionApres(static_cast<uint32_t>(fin), modification);
        if (fin > debut || plage.longueur == 0) suivies.Ajoute(STIntervalle::Entre(debut, fin));
    }
    m_plages.swap(suivies.m_plages);
}

}  // namespace zo
