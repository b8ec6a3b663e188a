// bindings/types/diagram_members.h: what the members of the diagram types share.
#pragma once

#include "abi/vm_collections.h"

namespace zo::liaison {

inline constexpr uint64_t kDrapeauxDiagramme = 0x48081EB200090;
/// Those of the page format, the permissions and the list of libraries.
inline constexpr uint64_t kDrapeauxReglagesDiagramme = 0x48081EB200010;

/// The enumerator of an object that is its own collection.
inline ICollectionVM& ItemsDe(ICollectionVM& objet) {
    return objet;
}

}  // namespace zo::liaison
