// abi/painting/drawing_component.h: the main object of the platform's drawing component.
#pragma once

#include "abi/host_components.h"
#include "abi/painting/border_frame.h"
#include "abi/painting/device.h"
#include "abi/painting/image.h"
#include "abi/painting/painter.h"

namespace zo {

enum class EGenrePeripherique : uint32_t {
    Mesure = 1,  ///< Only measured on.
    Image = 4,   ///< Four bytes a pixel, transparent at first.
};

/// The device belongs to no window, so that any thread may use it.
inline constexpr uint32_t kPeripheriqueHorsEcran = 16;

class IMainPnt : public IComposantHote {
public:
    static constexpr STIdentiteComposant kIdentite{47, 61, u"MainPnt"};

    /// Nothing when the size is not positive, or absurd, and nothing when memory runs out, which `erreur` then tells.
    virtual Ref<IPeripheriqueDessin> vpiCreePeripherique(CXSize taille, EGenrePeripherique genre, uint32_t options,
                                                         CXError* erreur) = 0;  // 9
    /// None when memory runs out, which `erreur` then tells.
    virtual Ref<IImagePNT> vpiCreeImage(IPeripheriqueDessin* peripherique, CXError* erreur) = 0;  // 19
    virtual Ref<IObjetPartagePNT> vpiGetObjetPartage() = 0;                                       // 29
    /// A painter whose `vpiGetDessin` gives what was drawn in `rectangle`; nothing for an empty or absurd one, and
    /// nothing when memory runs out, which `erreur` then tells.
    virtual Ref<IPeintre> vpiCreeSurfaceVectorielle(const CRectF& rectangle, CXError* erreur) = 0;  // 37

protected:
    ~IMainPnt() = default;
};

}  // namespace zo
