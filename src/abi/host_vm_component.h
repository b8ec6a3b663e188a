// abi/host_vm_component.h: the component through which the VM tells about the running application.
#pragma once

#include "abi/host_components.h"

namespace zo {

class IComposantVM : public IComposantHote {
public:
    static constexpr STIdentiteComposant kIdentite{2, 0, u"VM"};

    /// The platform's number of the language in force.
    virtual uint32_t vnGetLangue() const = 0;
    /// The context that `IServiceVM::vpiGetComposantContexte` takes.
    virtual void* vpGetContexte() const = 0;  // 8

protected:
    ~IComposantVM() = default;
};

}  // namespace zo
