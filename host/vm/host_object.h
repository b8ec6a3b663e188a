// host/vm/host_object.h: the base of the objects of the VM's own types (colours, positions, images).
#pragma once

#include "host/vm/types.h"
#include "runtime/vm_object.h"

namespace zo::host {

/// `class Colour : public CAvecInterfacesVM<HostObject, ICouleurVM>`, which also implements `vbCopieObjet`.
class HostObject : public CObjetVM {
public:
    explicit HostObject(const Type& type) : type_(type) {}

    const ITypeVM* piGetTypeVM() const final { return &type_; }

private:
    const Type& type_;
};

}  // namespace zo::host
