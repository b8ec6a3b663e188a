// host/services/painting/images/picture.h: the drawing component's image object.
#pragma once

#include "abi/painting/image.h"
#include "host/services/painting/images/artwork.h"

namespace zo::host {

class Picture final : public CObjetRefCompte<IImagePNT> {
public:
    /// The artwork stretched over new pixels; nothing for an unreasonable size.
    static Ref<Picture> rasterise(const Artwork& artwork, CXSize size);

    bool vbChargeFichier(std::u16string_view path, CXError* error) override;
    bool vbChargeMemoire(std::span<const uint8_t> bytes, CXError* error) override;
    bool vbChargeValeur(IChargeurImage* loader, const CImage& value, CXError* error) override;

    int32_t vnGetLargeur() const override { return artwork_ ? artwork_->size().largeur : 0; }
    int32_t vnGetHauteur() const override { return artwork_ ? artwork_->size().hauteur : 0; }
    std::u16string_view vsGetFormat() const override { return artwork_ ? artwork_->format : std::u16string_view(); }
    std::optional<CXSize> vGetTaillePhysique() const override;

    Ref<IImagePNT> vpiCopie() const override;
    /// None when memory runs out, with the shortage in `error`: no exception goes back into the library.
    Ref<IImageVectorielle> vpiGetImageVectorielle(CXError* error) const noexcept override;
    Ref<IImagePNT> vpiRasterise(CXSize size, CXError* error) const override;
    bool vbEncode(const STOptionsEncodage& options, CXBuffer& bytes, CXError* error) const override;
    bool vbSauveFichier(std::u16string_view path, EFormatImage format, CXError* error) const override;

    void draw(cairo_t* canvas, const CStyleImage& style, const CRectF& source, const CRectF& destination) const;

private:
    std::shared_ptr<const Artwork> artwork_;
};

/// From the pixels of `source` to where a style puts them in `destination`.
CMatrice placement(const CStyleImage& style, const CRectF& source, const CRectF& destination);

}  // namespace zo::host
