// pivot/facts/member_ranks.cpp: placing new members among the known ones.
#include "pivot/facts/member_ranks.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>

namespace zo {

namespace {

constexpr uint32_t kLibre = UINT32_MAX;

/// Of a member's type word and bytes, eight bytes at a time where they lie; the last eight once more when the size is
/// no multiple of eight. The end mixes every bit into the low ones, which choose a place: a word's last bytes, where
/// members named by numbers mostly differ, would otherwise reach only its high ones.
uint64_t nHacheMembre(uint16_t type, std::span<const uint8_t> octets) {
    constexpr uint64_t kNombreDOr = 0x9E3779B97F4A7C15;
    uint64_t hache = type | uint64_t{octets.size()} << 16;
    const auto Melange = [&](uint64_t mot) { hache = std::rotl((hache ^ mot) * kNombreDOr, 29); };
    uint64_t mot = 0;
    if (octets.size() < sizeof mot) {
        for (size_t i = 0; i < octets.size(); ++i) mot |= uint64_t{octets[i]} << 8 * i;
        Melange(mot);
    } else {
        size_t i = 0;
        for (; i + sizeof mot <= octets.size(); i += sizeof mot) {
            std::memcpy(&mot, octets.data() + i, sizeof mot);
            Melange(mot);
        }
        if (i < octets.size()) {
            std::memcpy(&mot, octets.data() + octets.size() - sizeof mot, sizeof mot);
            Melange(mot);
        }
    }
    hache = (hache ^ hache >> 33) * 0xFF51AFD7ED558CCD;
    return hache ^ hache >> 33;
}

}  // namespace

std::vector<uint32_t> CRangsMembresTCD::Rangs(std::span<const CValeurVM> valeurs, size_t pas) {
    // Forgetting keeps the cost of a batch in proportion to its own size.
    constexpr size_t kToujoursRetenus = 1024;
    if (m_connus.size() > kToujoursRetenus + valeurs.size() / pas) Oublie();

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
    const auto octets = membre.Octets();
    return pCherche(membre.nMotType(), octets, nHacheMembre(membre.nMotType(), octets));
}

const uint32_t* CRangsMembresTCD::pRangDe(const CValeurVM& membre) {
    if (bEstTypeReference(membre.Type())) return &m_rangs[{membre}];
    const uint16_t type = membre.nMotType();
    const auto octets = membre.Octets();
    const uint64_t hache = nHacheMembre(type, octets);
    if (const uint32_t* rang = pCherche(type, octets, hache)) return rang;
    const uint32_t* rang = &m_rangs[{membre}];
    Retient(type, octets, hache, rang);
    return rang;
}

const uint32_t* CRangsMembresTCD::pCherche(uint16_t type, std::span<const uint8_t> octets, uint64_t hache) const {
    if (m_places.empty()) return nullptr;
    const size_t masque = m_places.size() - 1;
    for (size_t i = hache & masque; m_places[i] != kLibre; i = (i + 1) & masque) {
        const STConnu& connu = m_connus[m_places[i]];
        if (connu.hache == hache && connu.type == type && connu.taille == octets.size() &&
            (octets.empty() || std::memcmp(octets.data(), m_octetsConnus.data() + connu.debut, octets.size()) == 0))
            return connu.rang;
    }
    return nullptr;
}

void CRangsMembresTCD::Retient(uint16_t type, std::span<const uint8_t> octets, uint64_t hache, const uint32_t* rang) {
    if (2 * (m_connus.size() + 1) > m_places.size()) {
        std::vector<uint32_t> places(std::max<size_t>(64, 2 * m_places.size()), kLibre);
        for (uint32_t numero = 0; numero < m_connus.size(); ++numero) {
            size_t i = m_connus[numero].hache & (places.size() - 1);
            while (places[i] != kLibre) i = (i + 1) & (places.size() - 1);
            places[i] = numero;
        }
        m_places = std::move(places);
    }
    // The bytes first: a member whose room cannot be had is not remembered, and bytes left over are never read.
    const size_t debut = m_octetsConnus.size();
    m_octetsConnus.append(reinterpret_cast<const char*>(octets.data()), octets.size());
    m_connus.push_back({hache, rang, debut, static_cast<uint32_t>(octets.size()), type});
    size_t i = hache & (m_places.size() - 1);
    while (m_places[i] != kLibre) i = (i + 1) & (m_places.size() - 1);
    m_places[i] = static_cast<uint32_t>(m_connus.size() - 1);
}

void CRangsMembresTCD::Oublie() {
    m_connus.clear();
    std::ranges::fill(m_places, kLibre);
    m_octetsConnus.clear();
    m_rangs.clear();
}

}  // namespace zo
