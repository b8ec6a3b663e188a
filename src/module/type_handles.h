// module/type_handles.h: the host's handles of the module's own types, and of the foreign types that it creates.
#pragma once

#include "abi/model_types.h"
#include "abi/vm_types.h"

namespace zo {

/// Null until the host has registered the type.
const ITypeVM* piTypeModele(ETypeModele type);
void GardeTypeModele(ETypeModele type, const ITypeVM* poignee);

struct STTypesEtrangers {
    const ITypeVM* geoPosition = nullptr;
    const ITypeVM* cadre = nullptr;
    const ITypeVM* couleur = nullptr;
};

/// Null until the host has asked the module to resolve them.
const STTypesEtrangers& TypesEtrangers();

/// Looks the foreign types up in order, and stops at the first that the host lacks.
bool bChercheTypesEtrangers(IServiceTypesVM& types, void* contexte);

}  // namespace zo
