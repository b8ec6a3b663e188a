// bindings/frame/function_call.cpp: the name of the function in error texts.
#include "bindings/frame/function_call.h"

#include "abi/vm_types.h"
#include "bindings/frame/registry.h"
#include "runtime/errors/error.h"
#include "runtime/host_services.h"

namespace zo {

void nGetNomFonctionGlobale(CXString& nom, int32_t indice) {
    const STFonctionGlobale* fonction = RegistreLiaisons().pChercheFonction(indice);
    IServiceNoms* noms = ServicesHote().noms;
    nom = fonction && noms ? noms->vpszNomFonction(*fonction, IServiceNoms::kLangueCourante) : nullptr;
}

void SignaleParametreInvalide(const STAppelFonction& appel, const IParametreVM& parametre) {
    CXString nom;
    nGetNomFonctionGlobale(nom, appel.indiceFonction);
    appel.erreur.SetErreur(EErreur::ParametreInvalide, nom, parametre.vpszDescription());
}

}  // namespace zo
