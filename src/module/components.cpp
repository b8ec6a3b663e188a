// module/components.cpp: the request behind piComposant.
#include "module/components.h"

#include <new>

#include "runtime/errors/error.h"
#include "runtime/host_services.h"

namespace zo {
namespace {

/// The host tells its reason in an error of its own: a component that it found no memory to start is a shortage,
/// thrown, and no component that it lacks, which the caller would report. Any other reason is the caller's.
template <class Demande>
Ref<IComposantHote> piRecoitComposant(Demande demande, CXError* erreur) {
    CXError cause;
    auto composant = Ref<IComposantHote>::Adopte(demande(&cause));
    if (composant || !cause.bEnErreur()) return composant;
    if (cause.eGetCode() == EErreur::MemoireInsuffisante) throw std::bad_alloc();
    if (erreur) *erreur = std::move(cause);
    return nullptr;
}

}  // namespace

Ref<IComposantHote> piDemandeComposant(const STIdentiteComposant& identite, CXError* erreur) {
    IServiceVM* vm = ServicesHote().vm;
    if (!vm) return nullptr;
    const auto& [famille, interface, nom, version] = identite;
    return piRecoitComposant(
        [&](CXError* cause) {
            return version ? vm->vpiGetComposantVersion(famille, interface, version, nom, cause)
                           : vm->vpiGetComposant(famille, interface, nom, cause);
        },
        erreur);
}

Ref<IComposantHote> piDemandeComposantContexte(void* contexte, const STIdentiteComposant& identite, CXError* erreur) {
    IServiceVM* vm = ServicesHote().vm;
    if (!vm) return nullptr;
    const auto& [famille, interface, nom, version] = identite;
    return piRecoitComposant(
        [&](CXError* cause) { return vm->vpiGetComposantContexte(contexte, famille, interface, version, nom, cause); },
        erreur);
}

}  // namespace zo
