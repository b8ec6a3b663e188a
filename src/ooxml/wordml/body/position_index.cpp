// ooxml/wordml/body/position_index.cpp: keeping and searching the prefix sums.
#include "ooxml/wordml/body/position_index.h"

#include <algorithm>
#include <bit>
#include <new>

namespace zo {

void CIndexPositions::OublieDepuis(size_t indice) {
    m_sommes.resize(std::min(indice, m_sommes.size()));
    m_bAJour.store(false, std::memory_order_relaxed);
}

void CIndexPositions::OublieEnfant(const CElementOOXML& enfant) {
    const size_t indice = m_conteneur.nIndiceElementTableau(&enfant);
    if (indice >= m_sommes.size() || (!m_perimes.empty() && m_perimes.back() == indice)) return;
    try {
        m_perimes.push_back(indice);
    } catch (const std::bad_alloc&) {
        // The tree is being changed, and must not be left half way: without room to note the block, what is known
        // from it on is forgotten, which takes none.
        OublieDepuis(indice);
        return;
    }
    m_bAJour.store(false, std::memory_order_relaxed);
    if (m_perimes.size() > m_sommes.size()) {  // Starting afresh is now the cheaper way.
        m_perimes.clear();
        m_sommes.clear();
    }
}

uint32_t CIndexPositions::nSomme(size_t nombre) const {
    uint32_t somme = 0;
    for (; nombre > 0; nombre &= nombre - 1) somme += m_sommes[nombre - 1];
    return somme;
}

void CIndexPositions::Corrige(size_t indice) {
    // Unsigned arithmetic wraps, so a child that has shrunk needs no case of its own.
    const uint32_t ecart = m_conteneur.Enfant(indice).nGetLongueur() - (nSomme(indice + 1) - nSomme(indice));
    for (size_t i = indice; i < m_sommes.size(); i |= i + 1) m_sommes[i] += ecart;
}

void CIndexPositions::Prolonge() {
    for (size_t i = m_sommes.size(); i < m_conteneur.nGetNombreEnfants(); ++i) {
        uint32_t somme = m_conteneur.Enfant(i).nGetLongueur();
        for (size_t nombre = i; nombre > (i & (i + 1)); nombre &= nombre - 1) somme += m_sommes[nombre - 1];
        m_sommes.push_back(somme);
    }
}

void CIndexPositions::Actualise() {
    if (m_bAJour.load(std::memory_order_acquire)) return;
    const std::lock_guard garde(m_verrou);
    if (m_bAJour.load(std::memory_order_relaxed)) return;
    for (const size_t indice : m_perimes) {
        if (indice < m_sommes.size()) Corrige(indice);
    }
    m_perimes.clear();
    Prolonge();
    m_bAJour.store(true, std::memory_order_release);
}

uint32_t CIndexPositions::nDebutDe(size_t indice) {
    Actualise();
    return nSomme(std::min(indice, m_sommes.size()));
}

STBlocSitue CIndexPositions::Cherche(uint32_t position) {
    Actualise();
    STBlocSitue bloc;
    for (size_t pas = std::bit_floor(m_sommes.size()); pas > 0; pas /= 2) {
        const size_t fin = bloc.indice + pas;
        if (fin > m_sommes.size()) continue;
        // Without a branch, which would be mispredicted at every other step.
        const uint32_t somme = m_sommes[fin - 1];
        const size_t bAvant = somme <= position - bloc.debut;
        bloc.indice += pas * bAvant;
        bloc.debut += somme * static_cast<uint32_t>(bAvant);
    }
    return bloc;
}

}  // namespace zo
