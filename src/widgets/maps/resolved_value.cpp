// widgets/maps/resolved_value.cpp: the way through the page gate, and resolution by object or by name.
#include "widgets/maps/resolved_value.h"

#include "abi/exports.h"
#include "abi/vm_host.h"
#include "abi/widgets/host_objects.h"
#include "module/boundary.h"
#include "module/components.h"
#include "runtime/host_services.h"
#include "runtime/scope_exit.h"

namespace zo {
namespace {

/// The outermost assignment fetches the gate, and those that the gate makes meanwhile share it. What is inside the
/// gate is kept for each thread rather than once for the process: nested assignments run on the thread of the one
/// that the gate is serving, and an assignment on another thread neither borrows nor releases that gate.
void PassePageGate(CValeurResolueVM& cible, IVMHote& vm, CXError* erreur) {
    thread_local IPageGate* piEnCours = nullptr;
    const Ref<IPageGate> porte = piEnCours ? Ref(piEnCours) : piComposant<IPageGate>(erreur);
    if (!porte) return;
    const CValeurTemporaire dedans(piEnCours, porte.get());
    porte->vEchangeValeur(cible, vm, erreur);
}

bool bResoutParObjet(CValeurResolueVM& cible) {
    if (cible.valeur.Type() != ETypeVM::PointeurObjet || cible.valeur.bEstAbsente()) return false;
    auto* pointe = cible.valeur.pObjet<IObjetPointe>();
    if (!pointe || pointe->vnGetGenre() != IObjetPointe::kGenreResolu) return false;
    cible.objet = pointe->vpiGetObjetResolu();
    return true;
}

}  // namespace

void vAffecteValeurViaPageGate(CValeurResolueVM& cible, IVMHote* vm, CXError* erreurAppelant, const CValeurVM& valeur) {
    // Put back when memory runs out on the way, so that the new value is never kept without its object, nor without
    // the reason it has none.
    CValeurResolueVM ancienne = cible;
    try {
        cible.valeur = valeur;
        cible.erreur.Reinitialise();
        cible.objet = nullptr;

        const bool bModePageGate = ServicesHote().mode == kModeHotePageGate;
        if (bModePageGate && vm) PassePageGate(cible, *vm, erreurAppelant);
        if (bResoutParObjet(cible)) return;

        const CXString nom = cible.valeur.sEnChaine();
        if (!nom.empty() && vm) {
            // The VM reads the name up to its first NUL: one that holds a NUL would name what its start names.
            if (nom.Vue().find(u'\0') == std::u16string_view::npos)
                cible.objet = vm->pclResoutTexte(nom.c_str(), cible.erreur);
            else
                cible.erreur.SetErreur(EErreur::ValeurInvalide, nom);
        }
        if (!bModePageGate && cible.erreur.bEnErreur()) cible.pclGetObjet(erreurAppelant);
    } catch (...) {
        cible = std::move(ancienne);
        throw;
    }
}

IObjetRefCompte* CValeurResolueVM::pclGetObjetPourHote(CXError* erreurAppelant) const noexcept {
    SansException([&] { pclGetObjet(erreurAppelant); }, erreurAppelant);
    return objet.get();
}

void AffecteValeurPourHote(CValeurResolueVM& cible, IVMHote* vm, CXError* erreurAppelant,
                           const CValeurVM& valeur) noexcept {
    SansException([&] { vAffecteValeurViaPageGate(cible, vm, erreurAppelant, valeur); }, erreurAppelant);
}

}  // namespace zo
