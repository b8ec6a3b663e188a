// host/vm/objects/foreign_values.cpp: small objects of the language that report each real change, once.
#include "host/vm/objects/foreign_values.h"

#include "abi/geo_position.h"
#include "abi/model_types.h"
#include "host/vm/host_object.h"
#include "runtime/values/frame_content.h"

namespace zo::host {
namespace {

/// An object whose model is `Interface`, as implemented by `Base`, and which can be copied from any other such.
template <class Interface, class Base = CValeurEcoutee<Interface>>
class ForeignValue : public CAvecInterfacesVM<HostObject, Base> {
public:
    using CAvecInterfacesVM<HostObject, Base>::CAvecInterfacesVM;

private:
    /// False, with the call's error, when a part refused: the value is then as it was.
    virtual bool copyFrom(const Interface& source, const STAppel& call) = 0;

    bool vbCopieObjet(CObjetVM& source, const STAppel& call) final {
        const auto model = piModeleDe<Interface>(&source);
        return model && copyFrom(*model, call);
    }
};

class Colour final : public ForeignValue<ICouleurVM> {
public:
    using ForeignValue::ForeignValue;

    ICouleurVM* vpiCouleur() override { return this; }
    uint32_t vnGetCouleur() const override { return value_.first; }
    uint8_t vnGetOpacite() const override { return value_.second; }
    void vSetCouleur(uint32_t colour, uint8_t opacity) override { Change(value_, {colour, opacity}); }

private:
    bool copyFrom(const ICouleurVM& source, const STAppel&) override {
        vSetCouleur(source.vnGetCouleur(), source.vnGetOpacite());
        return true;
    }

    std::pair<uint32_t, uint8_t> value_{0, kOpaque};
};

/// What a background and a line share: a colour object, whose changes are their own.
template <class Interface>
class Coloured : public ForeignValue<Interface> {
public:
    Coloured(const Type& type, const Type& colourType) : ForeignValue<Interface>(type), colourType_(colourType) {
        makeColour();
    }

    ICouleurVM* vpiGetCouleur() const final { return colour_.get(); }

    void vSetCouleur(uint32_t colour, uint8_t opacity) final {
        const CMiseAJourValeur update(*this);
        if (!colour_) makeColour();
        colour_->vSetCouleur(colour, opacity);
    }

    void vEffaceCouleur() final {
        if (colour_) watch_.Oublie(*colour_);
        this->Change(colour_, {});
    }

protected:
    void copyColour(const IValeurColoree& source) {
        const ICouleurVM* colour = source.vpiGetCouleur();
        colour ? vSetCouleur(colour->vnGetCouleur(), colour->vnGetOpacite()) : vEffaceCouleur();
    }

private:
    void makeColour() {
        colour_ = Cree<Colour>(colourType_);
        watch_.Ecoute(*colour_);
        // Nobody listens yet while the constructor runs.
        this->SignaleModification();
    }

    const Type& colourType_;
    Ref<ICouleurVM> colour_;
    CVeilleValeur<> watch_{[this](IValeurEcoutee&) { this->SignaleModification(); }};
};

class Background final : public Coloured<IFondVM> {
public:
    using Coloured::Coloured;

    EGenreFond veGetGenre() const override { return kind_; }
    void vSetGenre(EGenreFond kind) override { Change(kind_, kind); }
    EHachure veGetHachure() const override { return hatch_; }
    void vSetHachure(EHachure hatch) override { Change(hatch_, hatch); }

private:
    bool copyFrom(const IFondVM& source, const STAppel&) override {
        const CMiseAJourValeur update(*this);
        vSetGenre(source.veGetGenre());
        vSetHachure(source.veGetHachure());
        copyColour(source);
        return true;
    }

    EGenreFond kind_ = EGenreFond::Aucun;
    EHachure hatch_ = EHachure::Aucune;
};

class Line final : public Coloured<ITraitVM> {
public:
    using Coloured::Coloured;

    uint32_t vnGetStyle() const override { return style_; }
    void vSetStyle(uint32_t style) override { Change(style_, style); }
    double vdGetEpaisseur() const override { return width_; }
    void vSetEpaisseur(double width) override { Change(width_, width); }

private:
    bool copyFrom(const ITraitVM& source, const STAppel&) override {
        const CMiseAJourValeur update(*this);
        vSetStyle(source.vnGetStyle());
        vSetEpaisseur(source.vdGetEpaisseur());
        copyColour(source);
        return true;
    }

    uint32_t style_ = kSansTrait;
    double width_ = 0;
};

class Corner final : public ForeignValue<ICoinVM> {
public:
    using ForeignValue::ForeignValue;

    double vdGetLargeur() const override { return width_; }
    void vSetLargeur(double width) override { Change(width_, width); }
    double vdGetHauteur() const override { return height_; }
    void vSetHauteur(double height) override { Change(height_, height); }

private:
    bool copyFrom(const ICoinVM& source, const STAppel&) override {
        const CMiseAJourValeur update(*this);
        vSetLargeur(source.vdGetLargeur());
        vSetHauteur(source.vdGetHauteur());
        return true;
    }

    double width_ = 0, height_ = 0;
};

class Frame final : public ForeignValue<ICadreVM, CContenuCadre> {
public:
    Frame(const Type& type, const Type& line, const Type& corner, const STAppel& call) : ForeignValue(type) {
        CreeTraits([&] { return piModeleDe<ITraitVM>(line.create(call).get()); });
        CreeCoins([&] { return piModeleDe<ICoinVM>(corner.create(call).get()); });
    }

private:
    bool copyFrom(const ICadreVM& source, const STAppel& call) override { return bCopieDepuis(source, call); }
};

class GeoPosition final : public ForeignValue<IGeoPosition, IGeoPosition> {
public:
    using ForeignValue::ForeignValue;

    double vdGetLatitude() const override { return latitude_; }
    void vSetLatitude(double latitude) override { latitude_ = latitude; }
    double vdGetLongitude() const override { return longitude_; }
    void vSetLongitude(double longitude) override { longitude_ = longitude; }

private:
    bool copyFrom(const IGeoPosition& source, const STAppel&) override {
        latitude_ = source.vdGetLatitude();
        longitude_ = source.vdGetLongitude();
        return true;
    }

    double latitude_ = 0, longitude_ = 0;
};

template <class Object>
Type::Definition withColour(const Type& colour) {
    return {[&colour](const Type& type, const STAppel&) { return Cree<Object>(type, colour); }};
}

}  // namespace

void defineForeignValues(TypeService& types) {
    types.define<GeoPosition>(kDescripteurGeoPosition);
    const Type& colour = types.define<Colour>(kDescripteurCouleur);
    types.define(kDescripteurFond, withColour<Background>(colour));
    const Type& line = types.define(kDescripteurTrait, withColour<Line>(colour));
    const Type& corner = types.define<Corner>(kDescripteurCoin);
    types.define(kDescripteurCadre, {[&line, &corner](const Type& type, const STAppel& call) {
                     return Cree<Frame>(type, line, corner, call);
                 }});
}

}  // namespace zo::host
