// runtime/containers/index_sort.h: sorts items that are only known by their index.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <utility>

namespace zo {

/// Compares two items, answering a negative number, 0 or a positive one, and swaps two items.
template <class T>
concept Triable = requires(T& lecteur, size_t i) {
    { lecteur.nCompare(i, i) } -> std::convertible_to<int>;
    lecteur.Echange(i, i);
};

namespace tri {

struct STTranche {
    size_t debut, fin;
    size_t nTaille() const { return fin - debut; }
};

/// Puts the middle item in its place, and answers what lies before and after it. The scans are bounded, since the
/// values of a column need not be in a consistent order.
template <Triable Lecteur>
std::pair<STTranche, STTranche> Partage(Lecteur& lecteur, STTranche tranche) {
    const size_t pivot = tranche.debut, dernier = tranche.fin - 1;
    lecteur.Echange(pivot, pivot + tranche.nTaille() / 2);
    if (lecteur.nCompare(pivot, dernier) > 0) lecteur.Echange(pivot, dernier);
    size_t i = pivot, j = dernier;
    for (;;) {
        do ++i;
        while (i < dernier && lecteur.nCompare(i, pivot) < 0);
        do --j;
        while (j > pivot && lecteur.nCompare(j, pivot) > 0);
        if (i > j) break;
        if (i != j) lecteur.Echange(i, j);
    }
    if (j != pivot) lecteur.Echange(pivot, j);
    return {{pivot, j}, {i, tranche.fin}};
}

template <Triable Lecteur>
void TrieParInsertion(Lecteur& lecteur, STTranche tranche) {
    for (size_t suivant = tranche.debut + 1; suivant < tranche.fin; ++suivant)
        for (size_t k = suivant; k > tranche.debut && lecteur.nCompare(k - 1, k) > 0; --k) lecteur.Echange(k - 1, k);
}

}  // namespace tri

/// Sorts the items 0 to n - 1, in place. It is not stable, but the order in which it leaves equal items is fixed.
template <Triable Lecteur>
void TrieParRappels(Lecteur& lecteur, size_t n) {
    // A range of eight items is partitioned already: the order in which equal items come out depends on this bound.
    constexpr size_t kTrancheCourte = 7;
    // The shorter part is sorted first, so each waiting range halves what is left.
    std::array<tri::STTranche, 64> enAttente;
    size_t nEnAttente = 0;
    enAttente[nEnAttente++] = {0, n};
    while (nEnAttente > 0) {
        tri::STTranche tranche = enAttente[--nEnAttente];
        while (tranche.nTaille() > kTrancheCourte) {
            const auto [gauche, droite] = tri::Partage(lecteur, tranche);
            const bool bGaucheAttend = gauche.nTaille() > droite.nTaille();
            enAttente[nEnAttente++] = bGaucheAttend ? gauche : droite;
            tranche = bGaucheAttend ? droite : gauche;
        }
        tri::TrieParInsertion(lecteur, tranche);
    }
}

}  // namespace zo
