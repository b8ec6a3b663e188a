// pivot/facts/member_ranks.h: the order of a dimension's members as numbers, which sort much faster than VM values.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "pivot/fields/field.h"

namespace zo {

/// Remembers the members of one dimension from batch to batch, since the same ones keep coming.
class CRangsMembresTCD {
public:
    explicit CRangsMembresTCD(const CChampTCD& champ) : m_champ(&champ), m_rangs(STOrdre{&champ}) {}
    CRangsMembresTCD(CRangsMembresTCD&&) = default;

    /// The rank of `valeurs[0]`, `valeurs[pas]`, `valeurs[2 * pas]`… in the tree's order. Equal members share one.
    std::vector<uint32_t> Rangs(std::span<const CValeurVM> valeurs, size_t pas);

private:
    struct STMembre {
        CValeurVM valeur;
        STApercuTexte apercu = STApercuTexte::De(valeur);
    };
    struct STOrdre {
        const CChampTCD* champ;
        bool operator()(const STMembre& a, const STMembre& b) const {
            return champ->nCompareValeurs(a.valeur, a.apercu, b.valeur, b.apercu, EModeComparaison::Arbre) < 0;
        }
    };

    /// Where the rank of `membre` is kept.
    const uint32_t* pRangDe(const CValeurVM& membre);
    /// The same when it is known; null when it is not.
    const uint32_t* pConnu(const CValeurVM& membre);
    /// Ranks by a sort of the batch alone.
    std::vector<uint32_t> RangsTries(std::span<const CValeurVM> valeurs, size_t pas) const;
    /// The rank that a member of that type and those bytes was given, if it was remembered.
    const uint32_t* pCherche(uint16_t type, std::span<const uint8_t> octets, uint64_t hache) const;
    void Retient(uint16_t type, std::span<const uint8_t> octets, uint64_t hache, const uint32_t* rang);
    /// Forgets every member.
    void Oublie();

    const CChampTCD* m_champ;
    size_t m_nbTris = 0;  ///< Batches of mostly new members.

    std::map<STMembre, uint32_t, STOrdre> m_rangs;
    /// The members remembered, by their type and bytes: a batch whose members keep coming looks each of them up, so
    /// the table is flat and its keys' bytes lie side by side, without a text made for each look-up.
    struct STConnu {
        uint64_t hache;
        const uint32_t* rang;
        size_t debut;  ///< Of its bytes in `m_octetsConnus`.
        uint32_t taille;
        uint16_t type;
    };
    std::vector<STConnu> m_connus;
    std::vector<uint32_t> m_places;  ///< Numbers in `m_connus`, by hash; a power of two of them, at most half used.
    std::string m_octetsConnus;
};

}  // namespace zo
