// bindings/frame/function_call.h: what the body of a global function knows of its call, and how it resolves a control.
#pragma once

#include <functional>

#include "abi/vm_arguments.h"
#include "runtime/text/host_string.h"

namespace zo {

struct STAppelFonction : STAppel {
    int32_t indiceFonction = -1;  ///< -1 outside a global function.
};

/// The host's name for the function with that index; empty when the module has no such function.
void nGetNomFonctionGlobale(CXString& nom, int32_t indice);

/// Raises 700009: the argument is not a control that the function can work on.
void SignaleParametreInvalide(const STAppelFonction& appel, const IParametreVM& parametre);

/// `objet` as a `T`; nothing, with 700009 raised, when it is none.
template <class T>
Ref<T> pclExigeObjetParametre(const STAppelFonction& appel, IParametreVM& parametre,
                              const Ref<IObjetRefCompte>& objet) {
    Ref<T> resolu = RefVers<T>(objet);
    if (!resolu) SignaleParametreInvalide(appel, parametre);
    return resolu;
}

/// The model of a planning control.
template <class T>
Ref<T> pclGetObjetParametre(const STAppelFonction& appel, IParametreVM& parametre) {
    return pclExigeObjetParametre<T>(appel, parametre, parametre.vpiGetModelePlanning());
}

/// Whether the control is a timeline.
inline bool bVerifieObjetParametre(const STAppelFonction& appel, IParametreVM& parametre) {
    return bool(pclExigeObjetParametre<IObjetRefCompte>(appel, parametre, parametre.vpiGetModeleTimeline()));
}

/// The model of a Gantt control.
template <class T>
Ref<T> pclGetObjetParametreType(const STAppelFonction& appel, IParametreVM& parametre) {
    return pclExigeObjetParametre<T>(appel, parametre, parametre.vpiGetModeleGantt());
}

/// The control itself.
template <class T>
Ref<T> pclGetObjetControleParametre(const STAppelFonction& appel, IParametreVM& parametre) {
    return pclExigeObjetParametre<T>(appel, parametre, parametre.vpiGetControle());
}

/// The editor of a diagram control.
template <class T>
Ref<T> pclGetObjetParametreFamille(const STAppelFonction& appel, IParametreVM& parametre) {
    return pclExigeObjetParametre<T>(appel, parametre, parametre.vpiGetEditeurDiagramme());
}

/// What `partie` answers of a planning control's model; a model that answers nothing counts as a wrong control.
template <class T, class Partie>
auto nGetValeurObjetParametre(const STAppelFonction& appel, IParametreVM& parametre, Partie partie) {
    const Ref<T> modele = RefVers<T>(parametre.vpiGetModelePlanning());
    auto valeur = modele ? std::invoke(partie, *modele) : nullptr;
    if (!valeur) SignaleParametreInvalide(appel, parametre);
    return valeur;
}

}  // namespace zo
