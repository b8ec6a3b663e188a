// tests/support/forwarding_pictures.h: the real drawing component and its pictures, of which a test changes an answer.
#pragma once

#include <utility>

#include "abi/painting/drawing_component.h"
#include "abi/painting/image.h"
#include "abi/ref.h"
#include "graphics/painting/painter_access.h"

namespace zo::test {

/// A decoded picture that answers as the real one does, where the test that derives from it does not say otherwise.
class ForwardingPicture : public CObjetRefCompte<IImagePNT> {
public:
    explicit ForwardingPicture(Ref<IImagePNT> real) : real_(std::move(real)) {}

    bool vbChargeFichier(std::u16string_view path, CXError* error) override {
        return real_->vbChargeFichier(path, error);
    }
    int32_t vnGetLargeur() const override { return real_->vnGetLargeur(); }
    int32_t vnGetHauteur() const override { return real_->vnGetHauteur(); }
    Ref<IImagePNT> vpiCopie() const override { return real_->vpiCopie(); }
    bool vbChargeMemoire(std::span<const uint8_t> bytes, CXError* error) override {
        return real_->vbChargeMemoire(bytes, error);
    }
    std::u16string_view vsGetFormat() const override { return real_->vsGetFormat(); }
    std::optional<CXSize> vGetTaillePhysique() const override { return real_->vGetTaillePhysique(); }
    bool vbChargeValeur(IChargeurImage* loader, const CImage& value, CXError* error) override {
        return real_->vbChargeValeur(loader, value, error);
    }
    Ref<IImageVectorielle> vpiGetImageVectorielle(CXError* error) const override {
        return real_->vpiGetImageVectorielle(error);
    }
    Ref<IImagePNT> vpiRasterise(CXSize size, CXError* error) const override { return real_->vpiRasterise(size, error); }
    bool vbEncode(const STOptionsEncodage& options, CXBuffer& bytes, CXError* error) const override {
        return real_->vbEncode(options, bytes, error);
    }
    bool vbSauveFichier(std::u16string_view path, EFormatImage format, CXError* error) const override {
        return real_->vbSauveFichier(path, format, error);
    }

protected:
    const Ref<IImagePNT> real_;
};

/// The real drawing component, but that each picture it decodes is handed out as `piEnveloppe` makes it.
class ForwardingDrawing : public CObjetRefCompte<IMainPnt> {
public:
    Ref<IPeripheriqueDessin> vpiCreePeripherique(CXSize size, EGenrePeripherique kind, uint32_t options,
                                                 CXError* error) override {
        return real_->vpiCreePeripherique(size, kind, options, error);
    }
    Ref<IImagePNT> vpiCreeImage(IPeripheriqueDessin* device, CXError* error) override {
        return piEnveloppe(real_->vpiCreeImage(device, error));
    }
    Ref<IObjetPartagePNT> vpiGetObjetPartage() override { return real_->vpiGetObjetPartage(); }
    Ref<IPeintre> vpiCreeSurfaceVectorielle(const CRectF& box, CXError* error) override {
        return real_->vpiCreeSurfaceVectorielle(box, error);
    }

protected:
    virtual Ref<IImagePNT> piEnveloppe(Ref<IImagePNT> real) = 0;

private:
    const Ref<IMainPnt> real_ = piGetMainPnt();
};

}  // namespace zo::test
