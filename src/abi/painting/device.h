// abi/painting/device.h: what a painter draws on.
#pragma once

#include <string_view>

#include "abi/geometry.h"
#include "abi/painting/colour.h"
#include "abi/ref.h"

namespace zo {

class CPath;
class CXError;
class IImagePNT;
class IPeintre;
class IPeripheriqueDessin;
struct CMatrice;

struct STPositionDestination {
    uint32_t page = 0;
    CRectF rectangle;  ///< In the page's coordinates.
};

/// A place that a link or a bookmark of a paged output leads to.
class IDestination : public IObjetRefCompte {
public:
    virtual void vSetPosition(IPeripheriqueDessin& peripherique, const STPositionDestination& position) = 0;

protected:
    ~IDestination() = default;
};

class ICollecteurDestinations : public IObjetRefCompte {
public:
    virtual Ref<IDestination> vpiCreeDestination(std::u16string_view nom) = 0;
    virtual void vAjouteSignet(std::u16string_view nom, IDestination& destination) = 0;

protected:
    ~ICollecteurDestinations() = default;
};

class IPeripheriqueDessin : public IObjetRefCompte {
public:
    /// A copy of what has been drawn so far; nothing from a device without pixels, and nothing when memory runs out,
    /// which `erreur` then tells.
    virtual Ref<IImagePNT> vpiGetImage(CXError* erreur) const = 0;     // 6
    virtual bool vbImageUtilisable(const IImagePNT& image) const = 0;  // 10
    /// A new painter on this device, without clip or transformation; none only when memory runs out.
    virtual Ref<IPeintre> vpiCreePeintre() = 0;
    /// The whole pixels that a path covers under a matrix.
    virtual CRectangle2D GetLimitesPath(const CPath& chemin, const CMatrice& matrice) const = 0;
    /// The 0x00BBGGRR that the device shows for any colour value.
    virtual CCouleur vcrConvertitCouleur(CCouleur couleur) const = 0;
    /// Nothing from a device that keeps no destinations.
    virtual Ref<ICollecteurDestinations> vpiGetCollecteurDestinations() = 0;

protected:
    ~IPeripheriqueDessin() = default;
};

}  // namespace zo
