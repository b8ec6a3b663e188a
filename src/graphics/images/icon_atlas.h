// graphics/images/icon_atlas.h: cuts single icons from the module's sheet.
#pragma once

#include "abi/painting/icons.h"
#include "module/boundary.h"

namespace zo {

class CAtlasIcones {
public:
    static constexpr int32_t kEchelleParDefaut = 4;

    /// Numbers and scales as in `IIconesModule`; a number outside the sheet gives an empty cell.
    Ref<IImagePNT> pclChargeIconeAtlas(int32_t numero, int32_t echelle = kEchelleParDefaut);

private:
    bool bChargePlanche(int32_t echelle);

    Ref<IImagePNT> m_planche;
    int32_t m_nTailleIcone = 0;
};

class CIconesModule final : public CObjetRefCompte<IIconesModule> {
public:
    Ref<IImagePNT> vpiGetIcone(int32_t numero) override {
        return SansException([&] { return m_atlas.pclChargeIconeAtlas(numero); });
    }
    Ref<IImagePNT> vpiGetIconeEchelle(int32_t numero, int32_t echelle) override {
        return SansException([&] { return m_atlas.pclChargeIconeAtlas(numero, echelle); });
    }

private:
    CAtlasIcones m_atlas;
};

}  // namespace zo
