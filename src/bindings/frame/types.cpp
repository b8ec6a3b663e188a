// bindings/frame/types.cpp: the functions that all type records share.
#include "bindings/frame/types.h"

#include "module/language_object.h"
#include "runtime/vm_object.h"

namespace zo::liaison {

void CopieObjet(CObjetVM* destination, CObjetVM* source, STContexteAppel* contexte, CXError* erreur) {
    if (!destination || !source) return;
    // An object that does not take the copy, as from an object of another class, answers false with no error of its
    // own: the caller must hear of it all the same.
    Sert(contexte, erreur, [&](const STAppel& appel) {
        if (!destination->bCopie(*source, appel)) bSignaleRefus(appel);
    });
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
