// bindings/frame/types.cpp: the functions that all type records share.
#include "bindings/frame/types.h"

#include "module/language_object.h"

namespace zo::liaison {

void CopieObjet(CObjetVM* destination, CObjetVM* source, STContexteAppel* contexte, CXError* erreur) {
    if (destination && source)
        Sert(contexte, erreur, [&](const STAppel& appel) { destination->bCopie(*source, appel); });
}

void CopieNulle(CObjetVM*, CObjetVM*, STContexteAppel*, CXError*) {}

void ReinitialiseObjet(CObjetVM* objet, STContexteAppel* contexte, CXError* erreur) {
    if (auto* propre = dynamic_cast<CObjetModule*>(objet))
        Sert(contexte, erreur, [&](const STAppel& appel) { propre->vReinitialise(appel); });
}

int32_t nCrochetNul() {
    return 0;
}

}  // namespace zo::liaison
