// widgets/maps/image_shape.h: a picture laid over the map.
#pragma once

#include "graphics/images/image_holder.h"
#include "widgets/maps/shape.h"

namespace zo {

/// Unlike the other overlays, it has no identifier until its first reset.
class CImageCarte final : public CFormeCarte, public IImageCarte {
public:
    int32_t genre = kGenreDefaut;
    double taille1 = 0, taille2 = 0;
    int32_t angle = 0;
    int32_t pourcentage = kPourcentageMax;
    CPositionDifferee position;
    CImage image;

    ETypeModele veGetTypeModele() const override { return ETypeModele::CarteImage; }
    void vReinitialise(const STAppel&) override;
    Ref<IFormeCarte> vpiClone(const STAppel& appel) const override { return piCloneEn<CImageCarte>(appel); }
    bool vbVerifie(CXError* erreur) override;
    IImageCarte* vpiCommeImage() override { return this; }

    int32_t vnGetGenre() const override { return genre >= 0 && genre <= kGenreMax ? genre : kGenreDefaut; }
    void vSetGenre(int32_t nouveau) override { genre = nouveau; }
    double vdGetTaille1() const override { return dPositifOuZero(taille1); }
    void vSetTaille1(double taille) override { taille1 = taille; }
    double vdGetTaille2() const override { return dPositifOuZero(taille2); }
    void vSetTaille2(double taille) override { taille2 = taille; }
    int32_t vnGetAngle() const override { return (angle % kTour + kTour) % kTour; }
    void vSetAngle(int32_t degres) override { angle = degres; }
    int32_t vnGetPourcentage() const override { return std::clamp(pourcentage, 0, kPourcentageMax); }
    void vSetPourcentage(int32_t nouveau) override { pourcentage = nouveau; }
    STCoordonnees vGetCoordonnees() const override { return position.Get(); }
    // A position that memory runs out for is not made, and the host is told.
    void vSetLatitude(IVMHote* vm, double latitude) override {
        SansException([&] { position.SetLatitude(vm, latitude); });
    }
    void vSetLongitude(IVMHote* vm, double longitude) override {
        SansException([&] { position.SetLongitude(vm, longitude); });
    }
    CImage& vGetImage() override { return image; }
    void vSetImage(const CImage& nouvelle) override;
    /// Throws when memory runs out, and then leaves the picture as it was: for the language, whose frame makes that
    /// the call's error.
    void SetImage(const CImage& nouvelle);

private:
    static constexpr int32_t kGenreDefaut = 2;
    static constexpr int32_t kGenreMax = 4;
    static constexpr int32_t kPourcentageMax = 100;
    static constexpr int32_t kTour = 360;

    bool vbCopieDepuis(const CFormeCarte& source, const STAppel& appel) override;
};

}  // namespace zo
