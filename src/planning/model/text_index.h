// planning/model/text_index.h: finds the first row of a list that has a text.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "runtime/containers/text_tables.h"

namespace zo {

/// Follows the changes of its list. Those at the end cost nothing; after any other, the next search renumbers the rows.
class CIndexTextes {
public:
    /// Texts are equal when the host maps them alike under these flags of abi/host_locale.h.
    explicit CIndexTextes(uint32_t mappage) : m_nMappage(mappage) {}

    /// -1 when no row has it.
    int32_t nCherche(std::u16string_view texte) const;

    /// Whole or not at all.
    void Insere(size_t ligne, std::u16string_view texte);
    /// These take no memory, so that a row always leaves.
    void Supprime(size_t ligne) noexcept;
    void Vide() noexcept;

private:
    /// Gives the row to its key, unless an earlier row has that key.
    void Range(size_t ligne) const;
    /// The rows are numbered again by the next search.
    void Perime() noexcept;

    uint32_t m_nMappage;
    /// The mapped texts, by row. Adding or removing the last leaves the others in place, so the rows' keys view them.
    std::deque<std::u16string> m_cles;
    /// A flat table rather than one node a key: a long list is then looked up and grown without a cache miss a row.
    mutable CTableHachageGenerique<std::u16string_view, uint32_t, STCleTexte> m_lignes;
    mutable bool m_bLignesAJour = true;
};

}  // namespace zo
