// module/type_handles.cpp: the module-wide variables that keep the handles.
#include "module/type_handles.h"

#include <array>

namespace zo {
namespace {

constinit std::array<const ITypeVM*, kNbTypesModele> gtabTypesModele{};
constinit STTypesEtrangers gstTypesEtrangers;

}  // namespace

const ITypeVM* piTypeModele(ETypeModele type) {
    return gtabTypesModele[static_cast<size_t>(type)];
}

void GardeTypeModele(ETypeModele type, const ITypeVM* poignee) {
    gtabTypesModele[static_cast<size_t>(type)] = poignee;
}

const STTypesEtrangers& TypesEtrangers() {
    return gstTypesEtrangers;
}

bool bChercheTypesEtrangers(IServiceTypesVM& types, void* contexte) {
    // A type that the host lacks stops the search and keeps the handle that an earlier search found.
    const auto bCherche = [&](const ITypeVM*& poignee, const char16_t* descripteur) {
        const ITypeVM* trouvee = types.vpiChercheType(descripteur, contexte);
        if (trouvee) poignee = trouvee;
        return trouvee != nullptr;
    };
    return bCherche(gstTypesEtrangers.geoPosition, kDescripteurGeoPosition) &&
           bCherche(gstTypesEtrangers.cadre, kDescripteurCadre) &&
           bCherche(gstTypesEtrangers.couleur, kDescripteurCouleur);
}

}  // namespace zo
