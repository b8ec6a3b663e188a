// widgets/maps/circle.h: a circle over the map.
#pragma once

#include "widgets/maps/shape.h"

namespace zo {

// Keeps a circle as a centre, made into a host object only when one is needed, and a radius that
// starts at 100. The setters take any value: vbVerifie judges the centre later, and the radius is
// filtered as it is read.
class CCercleCarte final : public CFormeVectorielleCarte, public ICercleCarte {
public:
    CPositionDifferee centre;
    double rayon = 100;

    CCercleCarte() : CFormeVectorielleCarte(u"Circle") {}

    ETypeModele veGetTypeModele() const override { return ETypeModele::CarteCercle; }
    // The fresh circle has no centre object, so this one lets go of its own: whoever still holds
    // that object sees no change.
    void vReinitialise(const STAppel&) override { *this = CCercleCarte(); }
    Ref<IFormeCarte> vpiClone(const STAppel& appel) const override { return piCloneEn<CCercleCarte>(appel); }
    bool vbVerifie(CXError* erreur) override { return bVerifieCoordonnees(centre.Get(), erreur); }
    ICercleCarte* vpiCommeCercle() override { return this; }

    STCoordonnees vGetCentre() const override { return centre.Get(); }
    // A centre that memory runs out for is not made, and the host is told.
    void vSetLatitude(IVMHote* vm, double latitude) override {
        SansException([&] { centre.SetLatitude(vm, latitude); });
    }
    void vSetLongitude(IVMHote* vm, double longitude) override {
        SansException([&] { centre.SetLongitude(vm, longitude); });
    }
    double vdGetRayon() const override { return dPositifOuZero(rayon); }
    void vSetRayon(double nouveau) override { rayon = nouveau; }

private:
    bool vbCopieDepuis(const CFormeCarte& source, const STAppel& appel) override {
        const auto& cercle = static_cast<const CCercleCarte&>(source);
        // The radius waits until this copy is accepted, so a refusal leaves it as it was.
        if (!bCopieVectorielle(cercle, appel, centre, cercle.centre)) return false;
        rayon = cercle.rayon;
        return true;
    }
};

}  // namespace zo
