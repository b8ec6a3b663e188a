// officecrypt/compound/storage.cpp: the order and search of a node's children.
#include "officecrypt/compound/storage.h"

#include <algorithm>

namespace zo {

// Keeps children as separately allocated nodes, so a reference to one survives later insertions.
// Sorted insertion puts shorter names first, so "Z" comes before "AB"; otherwise the order of
// arrival is kept.
CStockageComposite& CStockageComposite::AjouteEnfant(STEntreeComposite entree, bool bTrie) {
    const auto vientApres = [&](const auto& enfant) {
        const std::u16string& nom = enfant->m_entree.nom;
        return nom.size() != entree.nom.size() ? nom.size() > entree.nom.size() : nom > entree.nom;
    };
    const auto place = bTrie ? std::ranges::find_if(m_enfants, vientApres) : m_enfants.end();
    // The place must be found before this move, since the comparison reads the name in `entree`.
    return **m_enfants.insert(place, std::make_unique<CStockageComposite>(std::move(entree)));
}

// A linear search for the exact name, as loaded children are not sorted.
CStockageComposite* CStockageComposite::pclEnfant(std::u16string_view nom) const {
    const auto trouve =
        std::ranges::find_if(m_enfants, [&](const auto& enfant) { return enfant->m_entree.nom == nom; });
    return trouve == m_enfants.end() ? nullptr : trouve->get();
}

uint32_t CStockageComposite::nIdentifiantMax() const {
    uint32_t max = m_entree.identifiant;
    for (const auto& enfant : m_enfants) max = std::max(max, enfant->nIdentifiantMax());
    return max;
}

}  // namespace zo
