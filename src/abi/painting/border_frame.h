// abi/painting/border_frame.h: the drawing component's frame of four lines, which draws paragraph and cell borders.
#pragma once

#include "abi/constant_slots.h"
#include "abi/drawing_values.h"
#include "abi/geometry.h"
#include "abi/painting/colour.h"
#include "abi/ref.h"

namespace zo {

class IPeintre;

enum class ETraitCadre : uint32_t { Plein = 1, Tirets = 2, Points = 3, TiretPoint = 4 };

struct STCoteCadre {
    ETraitCadre trait = ETraitCadre::Plein;
    double epaisseur = 0;  ///< Millimetres.
    CCouleur couleur = kCouleurNoire;
    bool visible = false;
    uint8_t opacite = kOpaque;
};

class ICadrePNT : public IObjetRefCompte {
public:
    /// Back to an opaque frame without visible sides.
    virtual void vReinitialise() = 0;
    virtual STCoteCadre& vCote(ECoteCadre cote) = 0;
    virtual const STCoteCadre& vCote(ECoteCadre cote) const = 0;
    virtual bool vbADesLignesVisibles() const = 0;
    virtual uint8_t vnGetOpacite() const = 0;
    virtual void vSetOpacite(uint8_t opacite) = 0;
    virtual void vCopie(const ICadrePNT& source) = 0;

protected:
    ~ICadrePNT() = default;
};

/// Tells the component how the caller's millimetres become pixels. Lent for one call.
class IConvertisseurUnites {
public:
    virtual void vAddRef() const {}                                      // 0
    virtual void vRelease() const {}                                     // 1
    virtual uint32_t vnGetVersion() const { return 10; }                 // 2
    virtual int32_t vnLargeurEnPixels(double millimetres) const = 0;     // 3
    virtual int32_t vnHauteurEnPixels(double millimetres) const = 0;     // 4
    virtual double vdGetOrigineX() const { return 0; }                   // 5
    virtual double vdGetOrigineY() const { return 0; }                   // 6
    virtual double vdAjuste(double longueur) const { return longueur; }  // 7
    ZO_CONSTANTES(8, 2, 1)
    ZO_CONSTANTES(10, 1, 0)
    virtual double vdGetZoomX() const { return 1.0; }         // 11
    virtual double vdGetZoomY() const { return 1.0; }         // 12
    virtual double vdGetEchelleX() const { return 1.0; }      // 13
    virtual double vdGetEchelleY() const { return 1.0; }      // 14
    virtual double vdGetEchelleTexte() const { return 1.0; }  // 15
    virtual double vdGetEchelleTrait() const { return 1.0; }  // 16

protected:
    ~IConvertisseurUnites() = default;
};

/// The drawing component's shared object.
class IObjetPartagePNT : public IObjetRefCompte {
public:
    virtual Ref<ICadrePNT> vpiCreeCadre() const = 0;
    /// Each line starts at its edge of `rectangle` and grows rightwards or downwards, by one pixel at least, so that
    /// frames that share an edge share its line.
    virtual void vDessineCadre(const ICadrePNT& cadre, IPeintre& peintre, const CXRect& rectangle,
                               const IConvertisseurUnites& unites) const = 0;

protected:
    ~IObjetPartagePNT() = default;
};

}  // namespace zo
