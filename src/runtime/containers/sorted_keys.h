// runtime/containers/sorted_keys.h: an array kept in the order of keys made of several VM values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "runtime/containers/chunked_array.h"
#include "runtime/values/value.h"

namespace zo {

/// One value a column. A column that is null, in a key or in a record, is not compared.
using CleValeurs = std::span<const CValeurVM* const>;

/// Orders the value of a key against that of a record, in one column: negative, 0 or positive.
using ComparateurCles = std::function<int32_t(size_t colonne, const CValeurVM& cle, const CValeurVM& stockee)>;

/// The host's order, except that a null value comes before any other. Values that cannot be compared count as equal.
int32_t nCompareValeurCle(const CValeurVM& a, const CValeurVM& b);

/// A copy of a key.
class CTableauValeursCle {
public:
    explicit CTableauValeursCle(CleValeurs cle);

    size_t size() const { return m_valeurs.size(); }
    /// Null for a column without a value.
    const CValeurVM* operator[](size_t colonne) const {
        return colonne < size() && m_valeurs[colonne] ? &*m_valeurs[colonne] : nullptr;
    }

private:
    std::vector<std::optional<CValeurVM>> m_valeurs;
};

class CTableauTrieCles {
public:
    size_t size() const { return m_cles.size(); }
    bool empty() const { return size() == 0; }
    const CTableauValeursCle& operator[](size_t index) const { return m_cles[index]; }

    /// An equal key goes right after the one that the search meets.
    void Insere(CleValeurs cle, const ComparateurCles& comparateur);
    bool bCherche(CleValeurs cle, const ComparateurCles& comparateur, size_t* pIndex = nullptr) const;
    /// False when no key is equal.
    bool bSupprime(CleValeurs cle, const ComparateurCles& comparateur);
    void Vide() { m_cles = {}; }
    /// Becomes these keys, which must be in order; whole or not at all.
    void Copie(std::span<const CTableauValeursCle> cles);

private:
    /// Answers the index of the last record compared, and in `ordre` how the key stood to it. An empty array answers as
    /// if the key came before a first record: answering that it met its key would have it find and remove a record that
    /// is not there, and insert past its end.
    size_t nRechercheDichotomique(CleValeurs cle, const ComparateurCles& comparateur, int32_t& ordre) const;

    CTableauParBlocs<CTableauValeursCle> m_cles;
};

}  // namespace zo
