// ooxml/values/measure_table.h: the measures that lengths were read in, each kept once while a length holds it.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "ooxml/values/units.h"
#include "runtime/containers/hash_table.h"

namespace zo {

/// Numbers the measures that lengths were read in, so that a length holds a number of 32 bits in place of its measure
/// and one that was read in its field's unit, as nearly all are, costs little more than its plain number. Each number
/// counts the lengths that hold it, whatever document or copy they belong to, and a measure that none holds any more
/// leaves the table: a process that reads documents all its life keeps only the measures of those that it still holds,
/// and a document costs the table no more than one entry for each of its lengths. While a measure is held, the same
/// measure, to the bit, has the same number. It is safe to use from several threads, as documents are read and saved
/// on different ones.
class CTableMesures {
public:
    /// As many as the numbers of 32 bits, so that only the lengths held at once bound the table.
    static constexpr uint32_t kCapacite = UINT32_MAX - 1;

    explicit CTableMesures(uint32_t capacite = kCapacite) : m_nCapacite(capacite) {}
    CTableMesures(const CTableMesures&) = delete;
    CTableMesures& operator=(const CTableMesures&) = delete;

    /// The number of a measure, from 1, held once more; 0 when the table holds as many measures as it can and not
    /// this one.
    uint32_t nNumero(STMesure mesure);
    /// Holds a number that `nNumero` gave once more, for a copy of its length.
    void Retient(uint32_t numero) noexcept;
    /// Lets go of a number that `nNumero` or `Retient` held: its measure leaves the table once no one holds it.
    void Relache(uint32_t numero) noexcept;
    /// The measure of a number held.
    STMesure Mesure(uint32_t numero) const;
    /// How many measures are held.
    size_t nTaille() const;

private:
    /// Measures are the same when their units and the bits of their numbers are: -0 is not 0.
    struct STRegle {
        using Vue = const STMesure&;
        static size_t nHache(Vue mesure);
        static bool bEgales(Vue a, Vue b);
    };
    /// A measure and how many hold it; a free number holds none, and links to the one freed before it.
    struct STEntree {
        STMesure mesure;
        uint32_t nDetenteurs = 1;  ///< Never lets go once it reaches the most that it can count.
        uint32_t nLibreSuivante = 0;
    };

    const uint32_t m_nCapacite;
    mutable std::mutex m_verrou;
    std::vector<STEntree> m_entrees;  ///< By number, from 1.
    uint32_t m_nDernierLibre = 0;     ///< 0 for none.
    CTableHachageGenerique<STMesure, uint32_t, STRegle> m_numeros;
};

/// How many measures the lengths of the process hold, in the table that every document shares.
size_t nMesuresLuesTenues();

}  // namespace zo
