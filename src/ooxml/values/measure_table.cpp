// ooxml/values/measure_table.cpp: the table of measures, and the one that the lengths of every document share.
#include "ooxml/values/measure_table.h"

#include <bit>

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
    if (const uint32_t* numero = m_numeros.pclCherche(mesure)) return *numero;
    if (m_mesures.size() >= m_nCapacite) return 0;
    // A shortage in the index takes the measure out again, so that it has no number until an attempt succeeds.
    m_mesures.push_back(mesure);
    const auto numero = static_cast<uint32_t>(m_mesures.size());
    try {
        m_numeros.pAjoute(mesure, numero);
    } catch (...) {
        m_mesures.pop_back();
        throw;
    }
    return numero;
}

STMesure CTableMesures::Mesure(uint32_t numero) const {
    const std::lock_guard verrou(m_verrou);
    return m_mesures[numero - 1];
}

namespace {

CTableMesures& TableMesuresLues() {
    static CTableMesures table;
    return table;
}

}  // namespace

uint32_t nNumeroMesureLue(STMesure mesure) {
    return mesure.unite == EUnite::Aucune ? 0 : TableMesuresLues().nNumero(mesure);
}

STMesure MesureLueNumero(uint32_t numero) {
    return TableMesuresLues().Mesure(numero);
}

}  // namespace zo
