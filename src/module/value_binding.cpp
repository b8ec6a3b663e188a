// module/value_binding.cpp: fills the record of value callbacks from the host's exports.
#include "module/value_binding.h"

#include <string_view>

#include "runtime/values/value_callbacks.h"

namespace zo {
namespace {

// Binds host functions into the record that `RappelsValeurs` returns, once the version range is
// accepted. Conversions need three named entries, the last of which yields the proxy; calculations
// go through the list `kEntreesCalcul`, and `bLieCalcul` picks the field for each name.
constexpr int32_t kVersionRappels = 2;

// A host at 3 that still serves 1 is accepted; one at 1 is too old, and one at 3 that serves
// nothing below 3 is too new.
bool bVersionServie(int32_t version, int32_t versionMin) {
    return version >= kVersionRappels && versionMin <= kVersionRappels;
}

/// An entry that the library never calls only has to exist.
bool bLieCalcul(const ChercheurExport& cherche, const char* nom, STRappelsValeurs& rappels) {
    // As a view, the name is compared by its text, not by its address.
    const std::string_view entree = nom;
    if (entree == "nAdditionEx") return bLieExport(cherche, nom, rappels.addition);
    if (entree == "nSoustractionEx") return bLieExport(cherche, nom, rappels.soustraction);
    if (entree == "nDivisionEx") return bLieExport(cherche, nom, rappels.division);
    if (entree == "nComparaisonEx") return bLieExport(cherche, nom, rappels.comparaison);
    if (entree == "nEgaliteEx") return bLieExport(cherche, nom, rappels.egalite);
    if (entree == "nSoupleEgalEx") return bLieExport(cherche, nom, rappels.egaliteSouple);
    if (entree == "nSuperieurEx") return bLieExport(cherche, nom, rappels.superieur);
    return cherche(nom) != nullptr;
}

}  // namespace

bool bLieConversions(const ChercheurExport& cherche, int32_t version, int32_t versionMin) {
    auto& rappels = RappelsValeurs();
    void* (*demandeProxy)(int32_t) = nullptr;
    // The version is tested first, so a refused host leaves the record untouched.
    if (!bVersionServie(version, versionMin) || !bLieExport(cherche, "nConversionDepassementExt", rappels.conversion) ||
        !bLieExport(cherche, "FinConversion", rappels.finConversion) ||
        !bLieExport(cherche, "pQueryProxy", demandeProxy)) {
        return false;
    }
    // Asked for only here, when `demandeProxy` is known to be bound.
    rappels.proxy = static_cast<IProxyConversion*>(demandeProxy(kCodeProxyConversion));
    return true;
}

bool bLieCalculs(const ChercheurExport& cherche, int32_t version, int32_t versionMin) {
    if (!bVersionServie(version, versionMin)) return false;
    for (const char* nom : kEntreesCalcul) {
        if (!bLieCalcul(cherche, nom, RappelsValeurs())) return false;
    }
    return true;
}

}  // namespace zo
