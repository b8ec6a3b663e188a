// runtime/containers/range_list.h: the ordered intervals of characters in which pending work is recorded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/containers/room.h"
#include "runtime/modification.h"

namespace zo {

/// An interval of characters. By default it is none: a start that is negative as a signed number means no interval.
struct STIntervalle {
    uint32_t debut = kPositionInconnue;
    uint32_t longueur = kLongueurJusquALaFin;

    constexpr bool bEstValide() const { return static_cast<int32_t>(debut) >= 0; }
    constexpr bool bVaJusquALaFin() const { return longueur == kLongueurJusquALaFin; }
    /// Past its last character; beyond every position when it runs to the end.
    constexpr int64_t nFin() const { return bVaJusquALaFin() ? INT64_MAX : int64_t{debut} + longueur; }
    constexpr bool bContient(uint32_t position) const { return bEstValide() && debut <= position && position < nFin(); }

    /// From `debut` to just before `fin`, which is as `nFin` gives it.
    static constexpr STIntervalle Entre(int64_t debut, int64_t fin) {
        return {static_cast<uint32_t>(debut),
                fin - debut >= kLongueurJusquALaFin ? kLongueurJusquALaFin : static_cast<uint32_t>(fin - debut)};
    }

    bool operator==(const STIntervalle&) const = default;
};

inline constexpr STIntervalle kToutLeDocument{0, kLongueurJusquALaFin};

/// Whether one ends before, or just where, the other starts. Two that start together are never apart: an empty
/// interval is work pending at one place, such as where text was removed, and the list holds one interval for each
/// start, so that one added where another starts is merged with it instead of being left out.
bool bPlagesDisjointes(STIntervalle a, STIntervalle b);
/// The least interval that covers both; none when they are apart.
STIntervalle EnveloppePlages(STIntervalle a, STIntervalle b);

/// Where a position stands after an edit. One in the removed text goes no further than the end of what replaced it.
uint32_t nPositionApres(uint32_t position, const STModification& modification);

/// Sorted intervals that never overlap; those that only touch stay separate. An invalid interval is ignored.
class CListePlages {
public:
    size_t size() const { return m_plages.size(); }
    bool empty() const { return m_plages.empty(); }
    const STIntervalle& operator[](size_t index) const { return m_plages[index]; }
    auto begin() const { return m_plages.begin(); }
    auto end() const { return m_plages.end(); }

    /// Merges it with those that it overlaps.
    void Ajoute(STIntervalle plage);
    /// Makes room for `n` more intervals, so that adding that many takes no memory. Emptying the list keeps the room;
    /// making it follow an edit does not.
    void PrevoitPlace(size_t n) { zo::PrevoitPlace(m_plages, n); }
    /// Cuts its characters out. An empty one takes out the empty interval at its place, and cuts the one that holds
    /// that place in two, which then touch.
    void Retire(STIntervalle plage);
    void SupprimePremier();
    void Vide() { m_plages.clear(); }
    /// Takes the source's intervals in place of its own, and leaves it empty.
    void Transfere(CListePlages& source);

    /// The first position of `plage` that the list holds, or -1.
    int32_t nChercheIntersection(STIntervalle plage) const;

    /// Makes the intervals follow their characters through an edit of their story, whose `delta` must be the change
    /// that really took place. Those whose characters were all removed go. Pending work stays on the characters that
    /// it names, so that none is done on other text or left undone; an edit that keeps the length moves nothing.
    void TransfereVers(const STModification& modification);

private:
    /// The indexes, first and past the last, of the intervals that are not apart from `plage`.
    std::pair<size_t, size_t> Recouvertes(STIntervalle plage) const;

    std::vector<STIntervalle> m_plages;
};

}  // namespace zo
