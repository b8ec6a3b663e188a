// abi/drawing_values.h: the language's colour, background, line, corner and frame, which models hold and listen to.
#pragma once

#include <cstddef>
#include <cstdint>

#include "abi/painting/hatch.h"
#include "abi/vm_element.h"

namespace zo {

class IValeurEcoutee;

class IEcouteurValeur : public IObjetRefCompte {
public:
    /// May change the value again, or stop listening.
    virtual void vValeurModifiee(IValeurEcoutee& valeur) = 0;

protected:
    ~IEcouteurValeur() = default;
};

/// A value that tells its listeners of each real change to itself or to one of its parts, once. A copy through the
/// element interface is one change, and takes no listeners along.
class IValeurEcoutee : public IModeleVM {
public:
    /// The value keeps the listener, which therefore must not hold the value. Adding it again does nothing.
    virtual void vAjouteEcouteur(Ref<IEcouteurValeur> ecouteur) = 0;
    virtual void vRetireEcouteur(const IEcouteurValeur& ecouteur) = 0;
    /// The changes up to the matching `vFinMiseAJour` count as one. Brackets nest; see `CMiseAJourValeur`.
    virtual void vDebutMiseAJour() = 0;
    virtual void vFinMiseAJour() = 0;

protected:
    ~IValeurEcoutee() = default;
};

/// `kDescripteurCouleur`: 0x00BBGGRR and an opacity. A new one is opaque black.
class ICouleurVM : public IValeurEcoutee {
public:
    static constexpr uint8_t kOpaque = 255;

    virtual uint8_t vnGetOpacite() const = 0;                         // 20
    virtual uint32_t vnGetCouleur() const = 0;                        // 22
    virtual void vSetCouleur(uint32_t couleur, uint8_t opacite) = 0;  // 25

protected:
    ~ICouleurVM() = default;
};

/// A value that has a colour object as one of its parts.
class IValeurColoree : public IValeurEcoutee {
public:
    /// Lent; null once the colour has been cleared.
    virtual ICouleurVM* vpiGetCouleur() const = 0;
    /// Makes the colour object when there is none.
    virtual void vSetCouleur(uint32_t couleur, uint8_t opacite) = 0;
    virtual void vEffaceCouleur() = 0;

protected:
    ~IValeurColoree() = default;
};

enum class EGenreFond : uint32_t { Uni = 0, Aucun = 1, Hachure = 2 };

/// `kDescripteurFond`. A new one has no fill and no hatch.
class IFondVM : public IValeurColoree {
public:
    virtual EGenreFond veGetGenre() const = 0;     // 9
    virtual void vSetGenre(EGenreFond genre) = 0;  // 10
    virtual EHachure veGetHachure() const = 0;
    virtual void vSetHachure(EHachure hachure) = 0;

protected:
    ~IFondVM() = default;
};

/// `kDescripteurTrait`. A new one is no line, of width 0.
class ITraitVM : public IValeurColoree {
public:
    static constexpr uint32_t kSansTrait = 0xFFFFFFFF;

    /// `kSansTrait`, or one of the drawing component's line styles, 0 to 7.
    virtual uint32_t vnGetStyle() const = 0;     // 9
    virtual void vSetStyle(uint32_t style) = 0;  // 10
    /// In millimetres.
    virtual double vdGetEpaisseur() const = 0;         // 11
    virtual void vSetEpaisseur(double epaisseur) = 0;  // 12

protected:
    ~ITraitVM() = default;
};

/// `kDescripteurCoin`: the size of a corner's rounding, in millimetres. A new one is square.
class ICoinVM : public IValeurEcoutee {
public:
    virtual double vdGetLargeur() const = 0;       // 9
    virtual void vSetLargeur(double largeur) = 0;  // 10
    virtual double vdGetHauteur() const = 0;       // 11
    virtual void vSetHauteur(double hauteur) = 0;  // 12

protected:
    ~ICoinVM() = default;
};

enum class ECoteCadre : uint32_t { Haut = 0, Gauche = 1, Bas = 2, Droite = 3 };

/// What a frame says of its four lines and four corners at once. The constants are the answers when they differ.
struct STValeursCadre {
    static constexpr uint32_t kCouleursMelees = 0xFBADC0DE;
    static constexpr uint32_t kStylesMeles = 0xFFFFFFFF;
    static constexpr double kLongueursMelees = -1.0;
    static constexpr uint32_t kTousLesCotes = 15;

    uint32_t couleur = 0;
    double epaisseur = 0;
    uint32_t style = ITraitVM::kSansTrait;
    uint32_t masque = kTousLesCotes;  ///< Only carried along.
    double largeurCoins = 0;
    double hauteurCoins = 0;

    bool operator==(const STValeursCadre&) const = default;
};

/// `kDescripteurCadre`. Under a host that knows no lines or no corners it lacks those parts, and stores the values.
class ICadreVM : public IValeurEcoutee {
public:
    static constexpr size_t kNbParties = 4;

    /// Lent; null for a frame without that part.
    virtual ITraitVM* vpiGetTrait(ECoteCadre cote) const = 0;
    virtual ICoinVM* vpiGetCoin(size_t indice) const = 0;

    virtual STValeursCadre vGetValeurs() const = 0;
    // Each sets all four parts.
    virtual void vSetCouleur(uint32_t couleur) = 0;
    virtual void vSetEpaisseur(double epaisseur) = 0;
    virtual void vSetStyle(uint32_t style) = 0;
    virtual void vSetLargeurCoins(double largeur) = 0;
    virtual void vSetHauteurCoins(double hauteur) = 0;
    virtual void vSetMasque(uint32_t masque) = 0;

protected:
    ~ICadreVM() = default;
};

}  // namespace zo
