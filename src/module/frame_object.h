// module/frame_object.h: the frame that a model hands to the language.
#pragma once

#include "runtime/values/frame_content.h"
#include "runtime/vm_object.h"

namespace zo {

/// An object of the VM's own type `Cadre`. A model learns of its changes with a `CVeilleValeur<ICadreVM>`.
class CCadreVM : public CAvecInterfacesVM<CObjetVM, CContenuCadre> {
public:
    /// `vm` makes the lines and the corners; without one the frame has no parts.
    explicit CCadreVM(IVMHote* vm);

    const ITypeVM* piGetTypeVM() const final;

private:
    bool vbCopieObjet(CObjetVM& source, const STAppel& appel) final;
};

}  // namespace zo
