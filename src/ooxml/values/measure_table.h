// ooxml/values/measure_table.h: the measures that lengths were read in, each kept once for the whole process.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "ooxml/values/units.h"
#include "runtime/containers/hash_table.h"

namespace zo {

/// Numbers the measures that lengths were read in, so that a length holds a number of 32 bits in place of its measure
/// and one that was read in its field's unit, as nearly all are, costs little more than its plain number. The table
/// only grows: a measure keeps its number for as long as the table lives, whatever document or copy holds it, and
/// the same measure, to the bit, always has the same number. It is safe to use from several threads, as documents are
/// read and saved on different ones.
class CTableMesures {
public:
    /// Enough for every measure of any real document; a hostile one cannot grow it further.
    static constexpr uint32_t kCapacite = 65536;

    explicit CTableMesures(uint32_t capacite = kCapacite) : m_nCapacite(capacite) {}
    CTableMesures(const CTableMesures&) = delete;
    CTableMesures& operator=(const CTableMesures&) = delete;

    /// The number of a measure, from 1; 0 when the table is full and does not hold it already.
    uint32_t nNumero(STMesure mesure);
    /// The measure of a number that `nNumero` gave.
    STMesure Mesure(uint32_t numero) const;

private:
    /// Measures are the same when their units and the bits of their numbers are: -0 is not 0.
    struct STRegle {
        using Vue = const STMesure&;
        static size_t nHache(Vue mesure);
        static bool bEgales(Vue a, Vue b);
    };

    const uint32_t m_nCapacite;
    mutable std::mutex m_verrou;
    std::vector<STMesure> m_mesures;  ///< By number, from 1.
    CTableHachageGenerique<STMesure, uint32_t, STRegle> m_numeros;
};

}  // namespace zo
