// pivot/facts/member_ranks.cpp: placing new members among the known ones.
#include "pivot/facts/member_ranks.h"

#include <algorithm>

#include "runtime/text/encoding.h"

namespace zo {

std::vector<uint32_t> CRangsMembresTCD::Rangs(std::span<const CValeurVM> valeurs, size_t pas) {
    // Forgetting keeps the cost of a batch in proportion to its own size.
    constexpr size_t kToujoursRetenus = 1024;
    if (m_connus.size() > kToujoursRetenus + valeurs.size() / pas) {
        m_connus.clear();
        m_rangs.clear();
    }

    const size_t nbAvant = m_rangs.size();
    std::vector<const uint32_t*> places;
    for (size_t i = 0; i < valeurs.size(); i += pas) {
        const bool bRepete = i > 0 && bMemeRepresentation(valeurs[i], valeurs[i - pas]);
        places.push_back(bRepete ? places.back() : pRangDe(valeurs[i]));
    }
    if (m_rangs.size() != nbAvant) {
        for (uint32_t suivant = 0; auto& [membre, rang] : m_rangs) rang = suivant++;
    }

    std::vector<uint32_t> rangs(places.size());
    std::ranges::transform(places, rangs.begin(), [](const uint32_t* rang) { return *rang; });
    return rangs;
}

const uint32_t* CRangsMembresTCD::pRangDe(const CValeurVM& membre) {
    if (bEstTypeReference(membre.Type())) return &m_rangs[{membre}];
    const uint16_t type = membre.nMotType();
    m_cle.assign(reinterpret_cast<const char*>(&type), sizeof type).append(EnTexte(membre.Octets()));
    const uint32_t*& rang = m_connus[m_cle];
    if (!rang) rang = &m_rangs[{membre}];
    return rang;
}

}  // namespace zo
