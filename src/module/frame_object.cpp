// module/frame_object.cpp: makes a frame's parts through the VM.
#include "module/frame_object.h"

#include "abi/vm_host.h"
#include "module/object_creation.h"
#include "module/type_handles.h"
#include "runtime/host_services.h"

namespace zo {
namespace {

template <class Partie>
std::function<Ref<Partie>()> Fabrique(IVMHote& vm, const char16_t* descripteur) {
    auto* types = ServicesHote().types;
    const ITypeVM* type = types ? types->vpiChercheType(descripteur, nullptr) : nullptr;
    return [&vm, type] { return type ? piModeleDe<Partie>(piNouvelObjet(vm, *type).get()) : nullptr; };
}

}  // namespace

CCadreVM::CCadreVM(IVMHote* vm) {
    if (!vm) return;
    CreeTraits(Fabrique<ITraitVM>(*vm, kDescripteurTrait));
    CreeCoins(Fabrique<ICoinVM>(*vm, kDescripteurCoin));
}

const ITypeVM* CCadreVM::piGetTypeVM() const {
    return TypesEtrangers().cadre;
}

bool CCadreVM::vbCopieObjet(CObjetVM& source, const STAppel& appel) {
    const auto cadre = piModeleDe<ICadreVM>(&source);
    return cadre && bCopieDepuis(*cadre, appel);
}

}  // namespace zo
