// ooxml/wordml/body/position_index.h: finds the children of a container by character position.
#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "ooxml/tree/container.h"

namespace zo {

/// A child of a story, and the position of its first character.
struct STBlocSitue {
    size_t indice = 0;
    uint32_t debut = 0;

    bool operator==(const STBlocSitue&) const = default;
};

/// The prefix sums of the children's lengths, as a Fenwick tree. A writer only notes what has changed; the first reader
/// to come afterwards catches up. A change inside a child costs a logarithm, and a change of the list costs, like the
/// list's own shifting, the children that follow it.
class CIndexPositions {
public:
    explicit CIndexPositions(const CConteneurOOXML& conteneur) : m_conteneur(conteneur) {}

    // For the writer, who is alone.

    void OublieDepuis(size_t indice);
    void OublieEnfant(const CElementOOXML& enfant);

    // For any number of readers.

    /// The positions that the children before `indice` cover.
    uint32_t nDebutDe(size_t indice);
    /// The child that covers a position; the number of children and the whole length when none does.
    STBlocSitue Cherche(uint32_t position);

private:
    void Actualise();
    uint32_t nSomme(size_t nombre) const;
    void Corrige(size_t indice);
    void Prolonge();

    const CConteneurOOXML& m_conteneur;
    /// Entry `i` sums the lengths of the children from `i & (i + 1)` to `i`.
    std::vector<uint32_t> m_sommes;
    std::vector<size_t> m_perimes;
    std::atomic<bool> m_bAJour{true};
    std::mutex m_verrou;
};

}  // namespace zo
