// ooxml/wordml/numbering/counters.h: where each list has got to, for whoever walks the paragraphs in order.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace zo {

class CElementW_num;
class CFluxMemoire;

/// Lists that share a definition continue one another; each applies its own start overrides once. A list that names no
/// definition counts on its own. This is a value that refers to no element: a copy is a checkpoint, and equal states
/// give equal labels from there on.
class CCompteursNumerotation {
public:
    /// A file may name any level. One outside these counts as the nearest.
    static constexpr int32_t kNiveauxMax = 32;

    /// Counts one paragraph of a list. Answers the counters from the first level down to the paragraph's, which are
    /// valid until the next change.
    std::span<const int32_t> Compte(const CElementW_num& liste, int32_t niveau);
    void Vide() { *this = {}; }

    void Ecrit(CFluxMemoire& flux) const;
    /// Replaces the state of the lists that the snapshot has. Nothing changes when it is damaged.
    bool bLit(CFluxMemoire& flux);

    bool operator==(const CCompteursNumerotation&) const = default;

private:
    struct STListe {
        int64_t compteurs = 0;         ///< The key of the counters that the list uses.
        uint32_t debutsAppliques = 0;  ///< One bit a level.

        bool operator==(const STListe&) const = default;
    };

    bool bLitDefinitions(CFluxMemoire& flux);
    bool bLitListes(CFluxMemoire& flux);

    /// Keyed by definition id, or, for a list that names none, by its own id past the range of definition ids.
    std::map<int64_t, std::vector<int32_t>> m_parDefinition;
    std::map<int32_t, STListe> m_listes;
};

}  // namespace zo
