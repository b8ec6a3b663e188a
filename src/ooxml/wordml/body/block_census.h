// ooxml/wordml/body/block_census.h: what a walk would have met before a block, for the walks that start there.
#pragma once

#include <mutex>
#include <vector>

#include "ooxml/tree/container.h"

namespace zo {

/// What precedes a block in its story. Text boxes are stories of their own, and do not count.
struct STAvantBloc {
    uint32_t paragraphes = 0;
    uint32_t tableaux = 0;
    uint32_t champsOuverts = 0;  ///< The complex fields that have begun and not ended.
    uint32_t blocDuChamp = 0;    ///< Where the outermost of them begins.

    bool operator==(const STAvantBloc&) const = default;
};

/// Counts only as far as it is asked. A change inside a block costs a walk of that block, once someone asks about a
/// later one; what follows is counted again only if the block's own figures have changed.
class CRecensementBlocs {
public:
    explicit CRecensementBlocs(const CConteneurOOXML& conteneur) : m_conteneur(conteneur) {}

    // For the writer, who is alone.

    void OublieDepuis(size_t indice);
    void OublieEnfant(const CElementOOXML& enfant);

    /// For any number of readers. `indice` is at most the number of blocks.
    STAvantBloc Avant(size_t indice);

private:
    STAvantBloc AvantConnu(size_t indice) const { return indice == 0 ? STAvantBloc{} : m_apres[indice - 1]; }
    STAvantBloc Recense(size_t indice) const;
    bool bEstPerime(size_t indice) const { return indice < m_bPerimes.size() && m_bPerimes[indice]; }
    void Compacte();

    const CConteneurOOXML& m_conteneur;
    std::vector<STAvantBloc> m_apres;  ///< The figures after each of the first blocks.
    /// Which of them may have changed, no longer than `m_apres`. A block is marked once however often it changes.
    std::vector<bool> m_bPerimes;
    /// The marked blocks, the lowest index on top: a heap, which costs neither an allocation nor a tree's walk for each
    /// edit. It may also hold blocks that are no longer marked, which taking the top passes over.
    std::vector<size_t> m_perimes;
    std::mutex m_verrou;
};

}  // namespace zo
