// pivot/facts/member_ranks.h: the order of a dimension's members as numbers, which sort much faster than VM values.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "pivot/fields/field.h"

namespace zo {

/// Ranks the members of one dimension within a batch.
class CRangsMembresTCD {
public:
    explicit CRangsMembresTCD(const CChampTCD& champ) : m_champ(&champ) {}
    CRangsMembresTCD(CRangsMembresTCD&&) = default;

    /// The rank of `valeurs[0]`, `valeurs[pas]`, `valeurs[2 * pas]`… in the tree's order. Equal members share one.
    std::vector<uint32_t> Rangs(std::span<const CValeurVM> valeurs, size_t pas);

private:
    /// Where the member of `valeurs[i]` stands among the batch's distinct ones.
    uint32_t nDistinct(std::span<const CValeurVM> valeurs, size_t i);

    const CChampTCD* m_champ;
    // Kept from batch to batch for their memory.
    std::vector<const CValeurVM*> m_distincts;
    std::unordered_map<std::string, uint32_t> m_parOctets;  ///< By type and bytes.
    std::string m_cle;
};

}  // namespace zo
