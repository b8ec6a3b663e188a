// abi/painting/icons.h: the module's icons, as the host's controls get them.
#pragma once

#include "abi/constant_slots.h"
#include "abi/painting/image.h"

namespace zo {

/// Icons are numbered from 1. Scales 1, 2 and 3 are 36, 48 and 72 pixels; any other, and the default, is 96.
/// The first icon asked for decides the size of all. Nothing is answered without a drawing component.
class IIconesModule : public IObjetRefCompte {
public:
    ZO_CONSTANTES(2, 1, 1)
    virtual Ref<IImagePNT> vpiGetIcone(int32_t numero) = 0;                          // 3
    virtual Ref<IImagePNT> vpiGetIconeEchelle(int32_t numero, int32_t echelle) = 0;  // 4

protected:
    ~IIconesModule() = default;
};

}  // namespace zo
