// pivot/facts/member_ranks.cpp: sorting a batch's distinct members once, and numbering them.
#include "pivot/facts/member_ranks.h"

#include <algorithm>
#include <numeric>

#include "runtime/text/encoding.h"

namespace zo {

uint32_t CRangsMembresTCD::nDistinct(std::span<const CValeurVM> valeurs, size_t i) {
    const CValeurVM& membre = valeurs[i];
    // An object's bytes are only its address, which tells nothing of its order or its equals.
    if (!bEstTypeReference(membre.Type())) {
        const uint16_t type = membre.nMotType();
        m_cle.assign(reinterpret_cast<const char*>(&type), sizeof type).append(EnTexte(membre.Octets()));
        const auto [place, bNouveau] = m_parOctets.try_emplace(m_cle, m_distincts.size());
        if (!bNouveau) return place->second;
    }
    m_distincts.push_back(&membre);
    return m_distincts.size() - 1;
}

std::vector<uint32_t> CRangsMembresTCD::Rangs(std::span<const CValeurVM> valeurs, size_t pas) {
    m_distincts.clear();
    m_parOctets.clear();
    std::vector<uint32_t> rangs;
    for (size_t i = 0; i < valeurs.size(); i += pas) {
        const bool bRepete = i > 0 && bMemeRepresentation(valeurs[i], valeurs[i - pas]);
        rangs.push_back(bRepete ? rangs.back() : nDistinct(valeurs, i));
    }

    // Each distinct member is compared with a few others, instead of each fact with many.
    std::vector<uint32_t> ordre(m_distincts.size());
    std::iota(ordre.begin(), ordre.end(), 0);
    const auto nCompare = [&](uint32_t a, uint32_t b) {
        return m_champ->nCompareValeurs(*m_distincts[a], *m_distincts[b], EModeComparaison::Arbre);
    };
    std::ranges::stable_sort(ordre, [&](uint32_t a, uint32_t b) { return nCompare(a, b) < 0; });
    std::vector<uint32_t> rangDuDistinct(ordre.size());
    for (size_t i = 1; i < ordre.size(); ++i)
        rangDuDistinct[ordre[i]] = rangDuDistinct[ordre[i - 1]] + (nCompare(ordre[i - 1], ordre[i]) < 0);

    for (uint32_t& rang : rangs) rang = rangDuDistinct[rang];
    return rangs;
}

}  // namespace zo
