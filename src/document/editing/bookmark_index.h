// document/editing/bookmark_index.h: spares each new bookmark a walk of the whole document.
#pragma once

#include <optional>
#include <string>
#include <unordered_set>

namespace zo {

class CDocument;

/// The names and ids that may be in use. It is not told of removals, so a name that it holds is checked by a walk; it
/// starts again after whatever can bring bookmarks in. The caller holds the write lock.
///
/// A name is in use when a bookmark has it in any case: the document's list of bookmarks and its page references take
/// two names that differ only by case for one, and would show or reach only the first of the two bookmarks.
class CIndexSignets {
public:
    bool bExiste(CDocument& document, std::u16string_view nom);
    /// Notes a new bookmark, and answers an id that no other has: one above them all, or, once that would pass the
    /// largest id that a file holds, the smallest that none has.
    int32_t nReserve(CDocument& document, std::u16string_view nom);
    void Perime() { m_nRejeux.reset(); }

private:
    void MetAJour(CDocument& document);

    std::optional<uint64_t> m_nRejeux;          ///< The history's count when the document was walked.
    std::unordered_set<std::u16string> m_noms;  ///< By `sCleDeSignet`.
    std::unordered_set<int32_t> m_ids;
    int64_t m_nIdLibre = 0;
    int32_t m_nIdBas = 0;  ///< None below it is free.
};

}  // namespace zo
