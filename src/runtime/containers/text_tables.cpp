// runtime/containers/text_tables.cpp: keys without case are hashed and compared in one folded form, so that equal keys
// always meet.
#include "runtime/containers/text_tables.h"

#include <algorithm>

#include "runtime/text/locale_text.h"

namespace zo {
namespace {

template <class Car>
std::basic_string<Car> sSansCasse(std::basic_string_view<Car> texte) {
    const bool bASCII = std::ranges::all_of(texte, [](Car c) { return static_cast<char16_t>(c) < 0x80; });
    return bASCII ? sMinusculesASCII(texte) : sMappeTexte(kMappeMinuscules, texte);
}

}  // namespace

template <class Car>
size_t STCleSansCasse<Car>::nHache(Vue cle) {
    return std::hash<Vue>()(sSansCasse(cle));
}

template <class Car>
bool STCleSansCasse<Car>::bEgales(Vue a, Vue b) {
    return a == b || sSansCasse(a) == sSansCasse(b);
}

template struct STCleSansCasse<char16_t>;
template struct STCleSansCasse<char>;

}  // namespace zo
