// pivot/facts/member_ranks.cpp: placing new members among the known ones.
#include "pivot/facts/member_ranks.h"

#include <algorithm>
#include <numeric>

#include "runtime/text/encoding.h"

namespace zo {

std::vector<uint32_t> CRangsMembresTCD::Rangs(std::span<const CValeurVM> valeurs, size_t pas) {
    // Forgetting keeps the cost of a batch in proportion to its own size.
    constexpr size_t kToujoursRetenus = 1024;
    if (m_connus.size() > kToujoursRetenus + valeurs.size() / pas) {
        m_connus.clear();
        m_rangs.clear();
    }

    std::vector<const uint32_t*> places;
    size_t nbNouveaux = 0;
    for (size_t i = 0; i < valeurs.size(); i += pas) {
        const bool bRepete = i > 0 && bMemeRepresentation(valeurs[i], valeurs[i - pas]);
        places.push_back(bRepete ? places.back() : pConnu(valeurs[i]));
        nbNouveaux += !places.back();
    }
    // Members that keep coming are placed by the ranks that they had; a batch of mostly new ones by its own sort, which
    // compares fewer pairs than placing each among those remembered. Some of those batches are remembered all the
    // same, so that members that begin to come again are soon known.
    constexpr size_t kTrisParRetenu = 8;
    if (2 * nbNouveaux > places.size() && m_nbTris++ % kTrisParRetenu != 0) return RangsTries(valeurs, pas);

    const size_t nbAvant = m_rangs.size();
    for (size_t i = 0, k = 0; i < valeurs.size(); i += pas, ++k) {
        if (!places[k]) places[k] = pRangDe(valeurs[i]);
    }
    if (m_rangs.size() != nbAvant) {
        for (uint32_t suivant = 0; auto& [membre, rang] : m_rangs) rang = suivant++;
    }

    std::vector<uint32_t> rangs(places.size());
    std::ranges::transform(places, rangs.begin(), [](const uint32_t* rang) { return *rang; });
    return rangs;
}

std::vector<uint32_t> CRangsMembresTCD::RangsTries(std::span<const CValeurVM> valeurs, size_t pas) const {
    std::vector<STApercuTexte> apercus;
    for (size_t i = 0; i < valeurs.size(); i += pas) apercus.push_back(STApercuTexte::De(valeurs[i]));
    // The field's order of glimpses, taken once for the many comparisons of the sort.
    const int32_t sens = m_champ->nSensApercus(EModeComparaison::Arbre);
    const auto nCompare = [&](uint32_t a, uint32_t b) {
        if (const auto ordre = sens ? nCompareApercus(apercus[a], apercus[b]) : std::nullopt) return sens * *ordre;
        return m_champ->nCompareValeurs(valeurs[a * pas], valeurs[b * pas], EModeComparaison::Arbre);
    };
    std::vector<uint32_t> ordre(apercus.size());
    std::iota(ordre.begin(), ordre.end(), 0);
    std::ranges::stable_sort(ordre, [&](uint32_t a, uint32_t b) { return nCompare(a, b) < 0; });

    std::vector<uint32_t> rangs(ordre.size());
    for (size_t k = 1; k < ordre.size(); ++k)
        rangs[ordre[k]] = rangs[ordre[k - 1]] + (nCompare(ordre[k - 1], ordre[k]) != 0);
    return rangs;
}

const uint32_t* CRangsMembresTCD::pConnu(const CValeurVM& membre) {
    if (bEstTypeReference(membre.Type())) return nullptr;
    const uint16_t type = membre.nMotType();
    m_cle.assign(reinterpret_cast<const char*>(&type), sizeof type).append(EnTexte(membre.Octets()));
    const auto connu = m_connus.find(m_cle);
    return connu == m_connus.end() ? nullptr : connu->second;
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
