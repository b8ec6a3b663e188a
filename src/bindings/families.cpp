// bindings/families.cpp: turns families.inc into a list.
#include "bindings/frame/registry.h"

namespace zo {

namespace liaison {
#define ZO_FAMILLE(nom) extern const STFamille nom;
#include "bindings/families.inc"
#undef ZO_FAMILLE
}  // namespace liaison

std::span<const STFamille* const> FamillesDuModule() {
    static constexpr std::initializer_list<const STFamille*> kFamilles = {
#define ZO_FAMILLE(nom) &liaison::nom,
#include "bindings/families.inc"
#undef ZO_FAMILLE
    };
    return kFamilles;
}

}  // namespace zo
