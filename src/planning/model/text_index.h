// planning/model/text_index.h: finds the first row of a list that has a text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zo {

/// Follows the changes of its list. Those at the end cost nothing; after any other, the next search renumbers the rows.
class CIndexTextes {
public:
    /// Texts are equal when the host maps them alike under these flags of abi/host_locale.h.
    explicit CIndexTextes(uint32_t mappage) : m_nMappage(mappage) {}

    /// -1 when no row has it.
    int32_t nCherche(std::u16string_view texte) const;

    void Insere(size_t ligne, std::u16string_view texte);
    void Supprime(size_t ligne);
    void Vide();

private:
    uint32_t m_nMappage;
    std::vector<std::u16string> m_cles;
    mutable std::unordered_map<std::u16string, size_t> m_lignes;
    mutable bool m_bLignesAJour = true;
};

}  // namespace zo
