// ooxml/values/measure_table.cpp: the table of measures, and the one that the lengths of every document share.
#include "ooxml/values/measure_table.h"

#include <bit>
#include <new>
#include <utility>

#include "ooxml/values/forms.h"

namespace zo {

size_t CTableMesures::STRegle::nHache(Vue mesure) {
    const auto bits = std::bit_cast<uint64_t>(mesure.valeur);
    return static_cast<size_t>(bits ^ bits >> 29 ^ static_cast<uint64_t>(mesure.unite) << 59);
}

bool CTableMesures::STRegle::bEgales(Vue a, Vue b) {
    return a.unite == b.unite && std::bit_cast<uint64_t>(a.valeur) == std::bit_cast<uint64_t>(b.valeur);
}

uint32_t CTableMesures::nNumero(STMesure mesure) {
    const std::lock_guard verrou(m_verrou);
    if (const uint32_t* numero = m_numeros.pclCherche(mesure)) {
        uint32_t& nDetenteurs = m_entrees[*numero - 1].nDetenteurs;
        if (nDetenteurs != UINT32_MAX) ++nDetenteurs;
        return *numero;
    }
    if (m_numeros.size() >= m_nCapacite) return 0;
    // A shortage leaves the table as it was, so that the measure has no number until an attempt succeeds.
    if (const uint32_t numero = m_nDernierLibre; numero != 0) {
        m_numeros.pAjoute(mesure, numero);
        STEntree& entree = m_entrees[numero - 1];
        m_nDernierLibre = entree.nLibreSuivante;
        entree = {mesure};
        return numero;
    }
    m_entrees.push_back({mesure});
    const auto numero = static_cast<uint32_t>(m_entrees.size());
    try {
        m_numeros.pAjoute(mesure, numero);
    } catch (...) {
        m_entrees.pop_back();
        throw;
    }
    return numero;
}

void CTableMesures::Retient(uint32_t numero) noexcept {
    const std::lock_guard verrou(m_verrou);
    uint32_t& nDetenteurs = m_entrees[numero - 1].nDetenteurs;
    if (nDetenteurs != UINT32_MAX) ++nDetenteurs;
}

void CTableMesures::Relache(uint32_t numero) noexcept {
    const std::lock_guard verrou(m_verrou);
    STEntree& entree = m_entrees[numero - 1];
    if (entree.nDetenteurs == UINT32_MAX || --entree.nDetenteurs != 0) return;
    m_numeros.bSupprime(entree.mesure);
    entree.nLibreSuivante = std::exchange(m_nDernierLibre, numero);
    // Once no length holds a measure, as between the documents of a process that reads one at a time, the room that
    // the largest of them took is given back.
    if (m_numeros.empty()) {
        std::vector<STEntree>().swap(m_entrees);
        m_numeros.Vide();
        m_nDernierLibre = 0;
    }
}

STMesure CTableMesures::Mesure(uint32_t numero) const {
    const std::lock_guard verrou(m_verrou);
    return m_entrees[numero - 1].mesure;
}

size_t CTableMesures::nTaille() const {
    const std::lock_guard verrou(m_verrou);
    return m_numeros.size();
}

namespace {

/// Never destroyed, as a length that a document held until the end of the process may let go of its number after the
/// objects of the library are gone.
CTableMesures& TableMesuresLues() {
    alignas(CTableMesures) static unsigned char stockage[sizeof(CTableMesures)];
    static CTableMesures* const table = new (stockage) CTableMesures;
    return *table;
}

}  // namespace

uint32_t nNumeroMesureLue(STMesure mesure) {
    return mesure.unite == EUnite::Aucune ? 0 : TableMesuresLues().nNumero(mesure);
}

void RetientMesureLue(uint32_t numero) noexcept {
    TableMesuresLues().Retient(numero);
}

void RelacheMesureLue(uint32_t numero) noexcept {
    TableMesuresLues().Relache(numero);
}

STMesure MesureLueNumero(uint32_t numero) {
    return TableMesuresLues().Mesure(numero);
}

size_t nMesuresLuesTenues() {
    return TableMesuresLues().nTaille();
}

}  // namespace zo
