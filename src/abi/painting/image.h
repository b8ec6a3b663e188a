// abi/painting/image.h: the drawing component's pictures.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "abi/geometry.h"
#include "abi/painting/colour.h"
#include "abi/ref.h"

namespace zo {

class CImage;
class CStyleImage;
class CXBuffer;
class CXError;
class IPeintre;

/// Finds a picture by a name that need not be a path, such as that of a file inside a compiled library.
class IChargeurImage {
public:
    virtual bool vbLitImageNommee(std::u16string_view nom, CXBuffer& octets) = 0;

protected:
    ~IChargeurImage() = default;
};

enum class EFormatImage : uint32_t { Bmp = 0, Png = 1, Jpeg = 3 };

/// The colour that stands for "transparent" where a format has no other way to say so.
inline constexpr CCouleur kCouleurCleDefaut = 0xFF00FF;

struct STOptionsEncodage {
    EFormatImage format = EFormatImage::Png;
    uint32_t resolution = 72;      ///< Dots an inch.
    int32_t parametreFormat = -1;  ///< The quality of a JPEG, 0 to 100; -1 for the format's default.
    CCouleur couleurCle = kCouleurCleDefaut;
};

/// The outlines of a vector picture.
class IImageVectorielle : public IObjetRefCompte {
public:
    /// Plays them as `vRemplitPath` and `vDessinePath` calls, already placed in `destination`. When memory runs out,
    /// `erreur` tells it, and the painter may have been given only some of them.
    virtual void vDessine(IPeintre& peintre, const CStyleImage& style, const CRectF& destination,
                          CXError* erreur) const = 0;  // 60

protected:
    ~IImageVectorielle() = default;
};

/// A picture; empty at first. A load that fails leaves it as it was.
class IImagePNT : public IObjetRefCompte {
public:
    virtual bool vbChargeFichier(std::u16string_view chemin, CXError* erreur) = 0;  // 6
    virtual int32_t vnGetLargeur() const = 0;                                       // 9
    virtual int32_t vnGetHauteur() const = 0;                                       // 10
    /// None only when memory runs out.
    virtual Ref<IImagePNT> vpiCopie() const = 0;                                         // 23
    virtual bool vbChargeMemoire(std::span<const uint8_t> octets, CXError* erreur) = 0;  // 28
    /// What it was loaded from: "PNG", "JPEG", "GIF", "BMP", "SVG" and so on; empty for a drawn picture.
    virtual std::u16string_view vsGetFormat() const = 0;  // 29
    /// In micrometres; nothing when the picture states no resolution.
    virtual std::optional<CXSize> vGetTaillePhysique() const = 0;  // 43
    /// Loads what an image value holds or names. Without a loader a name is a path.
    virtual bool vbChargeValeur(IChargeurImage* chargeur, const CImage& valeur, CXError* erreur) = 0;  // 46
    /// Nothing for a picture made of pixels, and nothing when memory runs out, which `erreur` then tells.
    virtual Ref<IImageVectorielle> vpiGetImageVectorielle(CXError* erreur) const = 0;  // 55
    /// A new picture of that many pixels; nothing when this one is empty or the size absurd, or when memory runs out,
    /// which `erreur` then tells.
    virtual Ref<IImagePNT> vpiRasterise(CXSize taille, CXError* erreur) const = 0;
    virtual bool vbEncode(const STOptionsEncodage& options, CXBuffer& octets, CXError* erreur) const = 0;
    virtual bool vbSauveFichier(std::u16string_view chemin, EFormatImage format, CXError* erreur) const = 0;

protected:
    ~IImagePNT() = default;
};

}  // namespace zo
