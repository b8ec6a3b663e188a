// runtime/containers/text_tables.h: the hash tables whose keys are texts. They are all searched with a view.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "abi/ref.h"
#include "runtime/containers/hash_table.h"
#include "runtime/text/host_string.h"

namespace zo {

struct STCleTexte {
    using Vue = std::u16string_view;
    static size_t nHache(Vue cle) { return std::hash<Vue>()(cle); }
    static bool bEgales(Vue a, Vue b) { return a == b; }
};

/// Ignores case, but not accents.
template <class Car>
struct STCleSansCasse {
    using Vue = std::basic_string_view<Car>;
    static size_t nHache(Vue cle);
    static bool bEgales(Vue a, Vue b);
};
extern template struct STCleSansCasse<char16_t>;
extern template struct STCleSansCasse<char>;

template <class Valeur, class Regle = STCleTexte>
using TTableHachageTextes = CTableHachageGenerique<std::u16string, Valeur, Regle>;

template <class T>
using CTableHachageChaineObjet = TTableHachageTextes<Ref<T>>;
/// Its keys and values view a text that the caller keeps alive.
using CTableHachageChaineValeur = CTableHachageGenerique<std::u16string_view, std::u16string_view, STCleTexte>;

// These ignore the case of their keys.
using CEnsembleChaines = TTableHachageTextes<uint32_t, STCleSansCasse<char16_t>>;
using CTableHachageChaines = CTableHachageGenerique<CXStringA, CXStringA, STCleSansCasse<char>>;
using CTableHachageChainesW = CTableHachageGenerique<CXString, CXString, STCleSansCasse<char16_t>>;

}  // namespace zo
