// abi/widgets/maps.h: the markers and overlays that the host's map control draws.
//
// The module only holds and checks them: what a mode, a flag or a second text means is the control's business. Setters
// store what they are given, and getters bring it into range.
#pragma once

#include <string_view>

#include "abi/geo_position.h"
#include "abi/widgets/translucent_colour.h"

namespace zo {

class CImage;
class CValeurResolueVM;
class CValeurVM;
class CXString;
class IImagePNT;

/// In degrees; 0, 0 for what has no position. Note the order: operations that set a position take the latitude first.
struct STCoordonnees {
    double longitude = 0, latitude = 0;
    bool operator==(const STCoordonnees&) const = default;
};

class IMarqueurCarte : public IModeleVM {
public:
    virtual const CXString& vsGetIdentifiant() const = 0;         // 7
    virtual void vSetIdentifiant(std::u16string_view texte) = 0;  // 8
    virtual const CXString& vsGetTexteB() const = 0;              // 9
    virtual void vSetTexteB(std::u16string_view texte) = 0;       // 10
    /// Creates the position when there is none and a VM is given.
    virtual Ref<IGeoPosition> vpiGetPosition(IVMHote* vm) = 0;  // 11
    virtual STCoordonnees vGetCoordonnees() const = 0;          // 12
    virtual uint32_t vnGetMode() const = 0;                     // 13
    virtual void vSetMode(uint32_t mode) = 0;                   // 14
    virtual uint32_t vnGetCompte() const = 0;                   // 15
    virtual void vSetCompte(uint32_t compte) = 0;               // 16

    // The three resolved values: the object (lent; null leaves the reason in `erreur`), the record, the assignment.
    virtual IObjetRefCompte* vpiGetObjet1(CXError* erreur) const = 0;                         // 17
    virtual CValeurResolueVM& vGetValeur1() = 0;                                              // 18
    virtual void vAffecteValeur1(IVMHote* vm, CXError* erreur, const CValeurVM& valeur) = 0;  // 19
    virtual IObjetRefCompte* vpiGetObjet2(CXError* erreur) const = 0;                         // 20
    virtual CValeurResolueVM& vGetValeur2() = 0;                                              // 21
    virtual void vAffecteValeur2(IVMHote* vm, CXError* erreur, const CValeurVM& valeur) = 0;  // 22
    virtual IObjetRefCompte* vpiGetObjet3(CXError* erreur) const = 0;                         // 23
    virtual CValeurResolueVM& vGetValeur3() = 0;                                              // 24
    virtual void vAffecteValeur3(IVMHote* vm, CXError* erreur, const CValeurVM& valeur) = 0;  // 25

    virtual uint32_t vnGetPourcentage() const = 0;           // 26
    virtual void vSetPourcentage(uint32_t pourcentage) = 0;  // 27
    virtual bool vbGetDrapeauA() const = 0;                  // 28
    virtual void vSetDrapeauA(bool b) = 0;                   // 29
    virtual bool vbGetDrapeauC() const = 0;                  // 30
    virtual void vSetDrapeauC(bool b) = 0;                   // 31
    virtual bool vbGetDrapeauB() const = 0;                  // 32
    virtual void vSetDrapeauB(bool b) = 0;                   // 33

    /// The picture's element, else its image, else its path.
    virtual CValeurVM vGetValeurImage() const = 0;         // 34
    virtual const CXString& vsGetCheminImage() const = 0;  // 35
    virtual IImagePNT* vpiGetImage() const = 0;            // 36
    virtual IModeleVM* vpiGetElementImage() const = 0;     // 37
    /// A value that is no picture leaves the marker without one.
    virtual void vSetValeurImage(const CValeurVM& valeur) = 0;  // 38
    /// Leaves the image and the element as they are.
    virtual void vSetCheminImage(std::u16string_view chemin) = 0;  // 39

    virtual Ref<IMarqueurCarte> vpiClone(const STAppel& appel) const = 0;  // 40
    /// The control's own text: neither a copy nor a reset touches it.
    virtual const CXString& vsGetTexteC() const = 0;                         // 41
    virtual void vSetTexteC(std::u16string_view texte) = 0;                  // 42
    virtual CValeurVM vGetValeurLibre() const = 0;                           // 43
    virtual void vSetValeurLibre(IVMHote* vm, const CValeurVM& valeur) = 0;  // 44

protected:
    ~IMarqueurCarte() = default;
};

/// Describes a picture that the control draws for a marker.
class IMarqueurImage : public IModeleVM {
public:
    virtual bool vbVerifie(CXError& erreur) const = 0;                         // 7
    virtual uint32_t vnGetGenre() const = 0;                                   // 8
    virtual void vSetGenre(uint32_t genre) = 0;                                // 9
    virtual uint32_t vnGetNombre() const = 0;                                  // 10
    virtual void vSetNombre(uint32_t nombre) = 0;                              // 11
    virtual const CXString& vsGetTexte() const = 0;                            // 12
    virtual void vSetTexte(std::u16string_view texte) = 0;                     // 13
    virtual STCouleurTranslucide vGetCouleur1() const = 0;                     // 14
    virtual void vSetCouleur1(IVMHote* vm, STCouleurTranslucide couleur) = 0;  // 15
    virtual STCouleurTranslucide vGetCouleur2() const = 0;                     // 16
    virtual void vSetCouleur2(IVMHote* vm, STCouleurTranslucide couleur) = 0;  // 17
    virtual Ref<IMarqueurImage> vpiClone(const STAppel& appel) const = 0;      // 18

protected:
    ~IMarqueurImage() = default;
};

class IFormeVectorielleCarte;
class IImageCarte;

/// An overlay. The interfaces that it leads to are lent for its life. Without a VM, a setter that would have to create
/// a colour, a position or an array does nothing.
class IFormeCarte : public IModeleVM {
public:
    virtual const CXString& vsGetIdentifiant() const = 0;                   // 1
    virtual const CXString& vsGetTexteB() const = 0;                        // 2
    virtual int32_t vnGetCompte() const = 0;                                // 3
    virtual IObjetRefCompte* vpiGetObjet(CXError* erreur) const = 0;        // 4
    virtual CValeurResolueVM& vGetValeur() = 0;                             // 5
    virtual void vSetIdentifiant(const CXString& texte) = 0;                // 6
    virtual void vSetTexteB(const CXString& texte) = 0;                     // 7
    virtual void vSetCompte(int32_t compte) = 0;                            // 8
    virtual void vAffecteValeur(IVMHote* vm, const CValeurVM& valeur) = 0;  // 9
    /// Whether the shape can be drawn; the first reason why not goes into `erreur`.
    virtual bool vbVerifie(CXError* erreur) = 0;                               // 10
    virtual IFormeVectorielleCarte* vpiCommeVectorielle() { return nullptr; }  // 12
    virtual IImageCarte* vpiCommeImage() { return nullptr; }                   // 13
    virtual Ref<IFormeCarte> vpiClone(const STAppel& appel) const = 0;         // 14

protected:
    ~IFormeCarte() = default;
};

class ICercleCarte {
public:
    virtual STCoordonnees vGetCentre() const = 0;                   // 0
    virtual double vdGetRayon() const = 0;                          // 1
    virtual void vSetLatitude(IVMHote* vm, double latitude) = 0;    // 2
    virtual void vSetLongitude(IVMHote* vm, double longitude) = 0;  // 3
    virtual void vSetRayon(double rayon) = 0;                       // 4

protected:
    ~ICercleCarte() = default;
};

class IListePointsCarte {
public:
    virtual uint32_t vnGetNombrePoints() const = 0;                                          // 0
    virtual STCoordonnees vGetPoint(uint32_t indice) const = 0;                              // 1
    virtual bool vbGetDrapeau() const = 0;                                                   // 2
    virtual void vAjoutePoint(const STAppel& appel, double latitude, double longitude) = 0;  // 3
    virtual void vSetDrapeau(bool b) = 0;                                                    // 4

protected:
    ~IListePointsCarte() = default;
};

/// The rest of a circle, a polygon or a polyline.
class IFormeVectorielleCarte {
public:
    virtual STCouleurTranslucide vGetCouleurTrait() const = 0;                     // 15
    virtual STCouleurTranslucide vGetCouleurFond() const = 0;                      // 16
    virtual int32_t vnGetGenreTrait() const = 0;                                   // 17
    virtual int32_t vnGetEpaisseurTrait() const = 0;                               // 18
    virtual void vSetCouleurTrait(IVMHote* vm, STCouleurTranslucide couleur) = 0;  // 19
    virtual void vSetCouleurFond(IVMHote* vm, STCouleurTranslucide couleur) = 0;   // 20
    virtual void vSetGenreTrait(int32_t genre) = 0;                                // 21
    virtual void vSetEpaisseurTrait(int32_t epaisseur) = 0;                        // 22
    virtual Ref<IFormeCarte> vpiClone(const STAppel& appel) const = 0;             // 23
    virtual ICercleCarte* vpiCommeCercle() { return nullptr; }                     // 24
    virtual IListePointsCarte* vpiCommePolygone() { return nullptr; }              // 25
    virtual IListePointsCarte* vpiCommePolyligne() { return nullptr; }             // 26

protected:
    ~IFormeVectorielleCarte() = default;
};

/// The rest of a picture laid over the map.
class IImageCarte {
public:
    virtual int32_t vnGetGenre() const = 0;                             // 15
    virtual double vdGetTaille1() const = 0;                            // 16
    virtual double vdGetTaille2() const = 0;                            // 17
    virtual int32_t vnGetAngle() const = 0;                             // 18
    virtual int32_t vnGetPourcentage() const = 0;                       // 19
    virtual STCoordonnees vGetCoordonnees() const = 0;                  // 20
    virtual CImage& vGetImage() = 0;                                    // 21
    virtual void vSetGenre(int32_t genre) = 0;                          // 22
    virtual void vSetTaille1(double taille) = 0;                        // 23
    virtual void vSetTaille2(double taille) = 0;                        // 24
    virtual void vSetAngle(int32_t degres) = 0;                         // 25
    virtual void vSetPourcentage(int32_t pourcentage) = 0;              // 26
    virtual void vSetLatitude(IVMHote* vm, double latitude) = 0;        // 27
    virtual void vSetLongitude(IVMHote* vm, double longitude) = 0;      // 28
    virtual void vSetImage(const CImage& image) = 0;                    // 29
    virtual Ref<IFormeCarte> vpiClone(const STAppel& appel) const = 0;  // 30

protected:
    ~IImageCarte() = default;
};

}  // namespace zo
