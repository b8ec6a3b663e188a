// widgets/maps/resolved_value.h: a value of the language, with the object of the host that it names.
#pragma once

#include "abi/vm_element.h"
#include "runtime/errors/error.h"
#include "runtime/values/value.h"

namespace zo {

/// A copy shares the object.
class CValeurResolueVM {
public:
    CValeurResolueVM() = default;
    CValeurResolueVM(const CValeurResolueVM&) = default;
    CValeurResolueVM(CValeurResolueVM&&) noexcept = default;
    /// Made apart, then moved in: when memory runs out, the value is left as it was, never with another's reason.
    CValeurResolueVM& operator=(const CValeurResolueVM& autre) { return *this = CValeurResolueVM(autre); }
    CValeurResolueVM& operator=(CValeurResolueVM&&) noexcept = default;

    CValeurVM valeur{ETypeVM::Chaine};  ///< Exactly as it was assigned.
    Ref<IObjetRefCompte> objet;
    CXError erreur;  ///< Why there is no object.

    /// The object, lent. When there is none, the reason goes into `erreurAppelant`.
    IObjetRefCompte* pclGetObjet(CXError* erreurAppelant) const {
        if (!objet && erreurAppelant && erreurAppelant != &erreur) erreurAppelant->Copie(erreur);
        return objet.get();
    }
    /// The same for a call of the host: when memory runs out for the reason, `erreurAppelant` is the shortage.
    IObjetRefCompte* pclGetObjetPourHote(CXError* erreurAppelant) const noexcept;
};

/// Stores `valeur` and resolves it. In the page gate's host mode the gate sees it first, and a failure stays in the
/// record instead of also reaching `erreurAppelant`.
void vAffecteValeurViaPageGate(CValeurResolueVM& cible, IVMHote* vm, CXError* erreurAppelant, const CValeurVM& valeur);
/// The same for a call of the host, which no exception may reach: memory that runs out leaves the record as it was,
/// and is reported in `erreurAppelant`, or to the host when there is none.
void AffecteValeurPourHote(CValeurResolueVM& cible, IVMHote* vm, CXError* erreurAppelant,
                           const CValeurVM& valeur) noexcept;

}  // namespace zo
