// abi/painting/painter.h: the interface through which everything is drawn. Units are pixels at 96 an inch, y downwards.
// A line between whole points runs through the middle of those pixels, so an outline also covers the pixels of its
// rectangle's right and bottom edges, which a fill leaves out. A painter serves one thread at a time.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "abi/painting/brush.h"
#include "abi/painting/device.h"
#include "abi/painting/pen.h"
#include "abi/painting/rich_text.h"
#include "abi/painting/text.h"

namespace zo {

// These types appear below only by reference or by pointer, for which a declaration is enough.
// Code that builds a style, a generic brush or a region to pass must include its definition
// itself.
class CStyleImage;
class CXError;
struct CBrosseGenerique;
struct CRegionF;

// Only the platform's other modules know these.
class CBrosseDegrade;
class CClipPaths;
class CDescGlyphe;
class IConvertisseurCouleur;
struct STDescTexte;
struct STParamAffichePeripherique;
struct STParamOmbre;

// Both modes can only shrink the clip: one keeps what lies inside the figure, the other takes it
// out. To get back to a wider clip, call `SauveState` before clipping and `RestaureState` after.
enum class EClippingMode : uint32_t { Intersection = 0, Exclusion = 1 };

/// A pixel; its colour is not multiplied by its opacity.
struct RGBQUAD {
    // The bytes run the other way from a `CCouleur`, whose low byte is red, so the two cannot be
    // copied onto each other. Opaque red is 0x0000FF as a `CCouleur` but the bytes 0, 0, 255, 255
    // here. At opacity 128 the same red keeps `rouge` at 255; code that blends must do the
    // multiplication itself.
    uint8_t bleu = 0, vert = 0, rouge = 0, opacite = 0;
};

// The text comes as a view, which owns no characters. Keep the reference while reading it, and
// copy the text if it must outlive the object.
class IDessinVectoriel : public IObjetRefCompte {
public:
    /// The drawing as an SVG document, in UTF-8.
    virtual std::string_view vsGetTexte() const = 0;

protected:
    // Protected, so that holders cannot delete the object through this interface: its life ends
    // with its reference count.
    ~IDessinVectoriel() = default;
};

// The number after a method is its place in declaration order, running from 2 to 105 without a
// gap. A virtual method is found by its place, so adding, removing or moving one in the middle
// shifts those after it, and modules built against the former order would then call the wrong
// method with the wrong arguments.
class IPeintre : public IObjetRefCompte {
public:
    virtual void vSetPeripheriqueDessin(IPeripheriqueDessin* peripherique) = 0;                                 // 2
    virtual void vDessineLigne(const CStylo& stylo, CXPoint origine, CXPoint destination) = 0;                  // 3
    // A span only borrows the points, here and in the other methods that take one: the caller's
    // array must last for the whole call.
    virtual void vDessineCourbe(const CStylo& stylo, std::span<const CXPoint> points) = 0;                      // 4
    // With a pen one pixel wide, a rectangle from 0,0 to 10,10 marks columns and rows 0 to 10,
    // eleven pixels each way, where a fill of the same rectangle covers 0 to 9. To frame a fill
    // without going past it, pass a rectangle one pixel smaller on the right and at the bottom.
    virtual void vDessineRectangle(const CStylo& stylo, const CXRect& rectangle) = 0;                           // 5
    // The brush is a reference but the outline a pointer, so a fill can be asked for without one.
    // An outline makes the figure reach the right and bottom edge pixels that the fill alone
    // leaves out.
    virtual void vRemplitRectangle(const CBrosse& brosse, const CStylo* contour, const CXRect& rectangle) = 0;  // 6
    virtual void vRemplitRectangleDegrade(const CBrosseDegrade& brosse, const CXRect& rectangle) = 0;           // 7
    virtual void vDessinePolygone(const CStylo& stylo, std::span<const CXPoint> points) = 0;                    // 8
    virtual void vRemplitPolygone(const CBrosse& brosse, const CStylo* contour,
                                  std::span<const CXPoint> points) = 0;  // 9
    // One opacity serves the whole triangle, because a `CCouleur` cannot carry its own: a high
    // byte of 0xFF already marks special values such as `kCouleurAucune`. Points and colours are
    // separate spans, and nothing in the types ties their lengths together, so the caller must
    // keep them in step.
    virtual void vRemplitTriangleDegrade(std::span<const CXPoint> points, std::span<const CCouleur> couleurs,
                                         uint8_t opacite) = 0;                                                   // 10
    virtual void vDessineEllipse(const CStylo& stylo, const CRectF& rectangle) = 0;                              // 11
    virtual void vRemplitEllipse(const CBrosse& brosse, const CStylo* contour, const CRectF& rectangle) = 0;     // 12
    // The ends are given as points, not as angles; the portions and the chord below take theirs
    // the same way.
    virtual void vDessineArc(const CStylo& stylo, const CXRect& rectangle, CXPoint debut, CXPoint fin) = 0;      // 13
    virtual void vDessinePortion(const CStylo& stylo, const CXRect& rectangle, CXPoint debut, CXPoint fin) = 0;  // 14
    virtual void vRemplitPortion(const CBrosse& brosse, const CStylo* contour, const CXRect& rectangle, CXPoint debut,
                                 CXPoint fin) = 0;  // 15
    virtual void vRemplitPortionDegrade(const CBrosseDegrade& brosse, const CXRect& rectangle, CXPoint debut,
                                        CXPoint fin) = 0;  // 16
    // This form takes bytes, a format and a rectangle; `vDessineTexteExt` takes a mere position
    // and no format. `vDessineTexteW` and `vDessineTexteExtW` are their counterparts for UTF-16
    // text.
    virtual void vDessineTexte(const IPolice& police, const CFormatTexte& format, std::string_view texte,
                               const CXRect& rectangle) = 0;                                             // 17
    virtual void vDessineTexteExt(const IPolice& police, std::string_view texte, CXPoint position) = 0;  // 18
    virtual void vClipRectangle(const CXRect& rectangle, EClippingMode mode) = 0;                        // 19
    virtual void vClipPolygone(std::span<const CXPoint> points, EClippingMode mode) = 0;                 // 20
    virtual void vClipEllipse(const CXRect& rectangle, EClippingMode mode) = 0;                          // 21
    /// Pushes the clip and the transformation.
    virtual void SauveState() = 0;                                                   // 22
    // Brings back the clip and the transformation of the latest `SauveState` not yet restored, so
    // pairs nest and the last saved comes back first. Every path out of a drawing routine needs
    // its own call, early returns included; otherwise its clip and matrix stay in force for
    // whatever is drawn next.
    virtual void RestaureState() = 0;                                                // 23
    virtual CXSize vGetTextSize(const IPolice& police, std::string_view texte) = 0;  // 24
    virtual Ref<IPeripheriqueDessin> piGetPeripheriqueDessin() = 0;                  // 25
    /// None only when memory runs out.
    virtual Ref<IPolice> vpclCreePolice() = 0;                                          // 26
    virtual void vDessineImage(const IImagePNT& image, const CXRect* destination) = 0;  // 27
    virtual void vDessinePoint(const CStylo& stylo, CXPoint point) = 0;                 // 28
    virtual void vRemplitCorde(const CBrosse& brosse, const CStylo* contour, const CXRect& rectangle, CXPoint debut,
                               CXPoint fin) = 0;  // 29
    // Takes whole pixels only. `vDessineRectangleArrondi` accepts fractions for both the rectangle
    // and the diameter.
    virtual void vDessineRectangleArrondi_OBSOLETE(const CStylo& stylo, const CXRect& rectangle,
                                                   int32_t diametre) = 0;  // 30
    virtual void vRemplitRectangleArrondi_OBSOLETE(const CBrosse& brosse, const CStylo* contour,
                                                   const CXRect& rectangle, int32_t diametre) = 0;  // 31
    // The two overloads differ only in the type of their rectangles, and `CRectangle2D` counts
    // whole pixels. Name the type at the call: a brace list that could build either one would be
    // ambiguous.
    virtual void vDessineImageStyleClip(const IImagePNT& image, const CStyleImage& style, const CRectF& destination,
                                        const CRectF& clip) = 0;  // 32
    virtual void vDessineImageStyleClip(const IImagePNT& image, const CStyleImage& style,
                                        const CRectangle2D& destination, const CRectangle2D& clip) = 0;  // 33
    /// `source` is in pixels of the picture.
    virtual void vDessineImageStyle(const IImagePNT& image, const CStyleImage& style, const CRectangle2D& source,
                                    const CRectF& destination) = 0;  // 34
    virtual void vDessineImageStyle(const IImagePNT& image, const CStyleImage& style, const CRectangle2D& source,
                                    const CRectangle2D& destination) = 0;  // 35
    virtual void vDessineImageStyle(const IImagePNT& image, const CStyleImage& style,
                                    const CRectF& destination) = 0;  // 36
    virtual void vDessineImageStyle(const IImagePNT& image, const CStyleImage& style,
                                    const CRectangle2D& destination) = 0;                // 37
    // Not pure, so a painter without options need not override it and answers 0.
    virtual uint32_t vnGetOptions() { return 0; }                                        // 38
    virtual void _vSetBrosseGlobale(const CBrosse& brosse) = 0;                          // 39
    virtual void _vSetStyloGlobal(const CStylo& stylo) = 0;                              // 40
    // With `vRemplitPath`, this is how a vector picture reaches a painter:
    // `IImageVectorielle::vDessine` plays its outlines through these two calls, with the points
    // already placed in the destination.
    virtual void vDessinePath(const CStylo& stylo, const CPath& chemin) = 0;             // 41
    virtual void vRemplitPath(const CBrosseGenerique& brosse, const CPath& chemin) = 0;  // 42
    /// From now on a point goes through `matrice`, then through what was composed before.
    virtual void vComposeTransforme(const CMatrice& matrice) = 0;  // 43
    // Measures under a format. Pass the same font and format as for the drawing, or the size may
    // not match what is drawn.
    virtual CXSize vGetTextSizeExt(const IPolice& police, const CFormatTexte& format,
                                   std::string_view texte) = 0;        // 44
    virtual bool bFontFamilleExiste(std::u16string_view famille) = 0;  // 45
    virtual void vDessineTexteW(const IPolice& police, const CFormatTexte& format, std::u16string_view texte,
                                const CXRect& rectangle) = 0;                                                // 46
    virtual void vDessineTexteExtW(const IPolice& police, std::u16string_view texte, CXPoint position) = 0;  // 47
    virtual CXSize vGetTextSizeW(const IPolice& police, std::u16string_view texte) = 0;                      // 48
    virtual CXSize vGetTextSizeExtW(const IPolice& police, const CFormatTexte& format,
                                    std::u16string_view texte) = 0;                            // 49
    virtual void vDessinePolyligne(const CStylo& stylo, std::span<const CXPoint> points) = 0;  // 50
    virtual CCouleur vcrRecupereCouleur(CCouleur couleur) = 0;                                 // 51
    virtual std::u16string_view vcszGetFormatsImageSupportes() = 0;                            // 52
    // A bare byte leaves no value free to say that the point has no pixel. `vbGetPixel` reports
    // that case by returning false, and gives the opacity as well.
    virtual uint8_t vnGetOpacite(CXPoint point) = 0;                                           // 53
    virtual std::u16string_view vcszGetExtensionsImageSupportees() = 0;                        // 54
    // The destination comes first here, whereas `vDessineImageStyle` takes the source before it.
    // The source is a pointer, so it can be left out.
    virtual void vDessineImagePartielle(const IImagePNT& image, const CXRect& destination,
                                        const CXRect* source) = 0;  // 55
    virtual void vRemplitCourbeFermee(const CBrosse& brosse, std::span<const CXPoint> points,
                                      const CBrosseGenerique* degrade) = 0;                 // 56
    // One axis at a time: the width when `enLargeur` is true, otherwise the height. For
    // comparison, the interface's own unit of 96 pixels an inch comes to 96 / 25.4, about 3.78
    // pixels a millimetre.
    virtual double vdPixelParMM(bool enLargeur) = 0;                                        // 57
    virtual void _vSetPoliceGlobale(const IPolice& police) = 0;                             // 58
    virtual void vDessineBezier(const CStylo& stylo, std::span<const CXPoint> points) = 0;  // 59
    /// False outside the device, and on one without pixels.
    virtual bool vbGetPixel(CXPoint point, RGBQUAD& pixel) = 0;  // 60
    virtual void vRemplitCourbe(const CBrosse& brosse, CXPoint base, bool horizontal,
                                std::span<const CXPoint> points) = 0;  // 61
    virtual void vClipRectangleArrondi_OBSOLETE(const CXRect& rectangle, int32_t diametre,
                                                EClippingMode mode) = 0;      // 62
    virtual void vSetPeripheriqueRef(IPeripheriqueDessin* peripherique) = 0;  // 63
    /// When excluding, every figure of the path is taken out whole.
    virtual void vClipPath(const CPath& chemin, EClippingMode mode) = 0;  // 64
    virtual void vDessineGlyphes(const IPolice& police, const CDescGlyphe& glyphes, CXPoint position,
                                 const CXRect* clip) = 0;  // 65
    virtual void vClipRectangleArrondiEx_OBSOLETE(const CXRect& rectangle, int32_t largeurCoin, int32_t hauteurCoin,
                                                  EClippingMode mode) = 0;                          // 66
    virtual void vDessineImageEtiree(const IImagePNT& image, const CRectF& destination) = 0;        // 67
    // The matrix is an argument, as in the device's `GetLimitesPath`, so a path can be measured
    // under a matrix that was not composed into the painter.
    virtual CXRect vclCalculeRectangleEnglobant(const CPath& chemin, const CMatrice& matrice) = 0;  // 68
    virtual void vClip(const CClipPaths& chemins) = 0;                                              // 69
    /// In a font of a painter of the same component; none only when memory runs out.
    virtual Ref<IAnalyseDessinTexte> vpiAnalyseDessinTexte(IPolice& police, std::u16string_view texte,
                                                           uint32_t options) = 0;  // 70
    /// `position` is the left end of the baseline.
    virtual void vDessineTexteAnalyse(const IAnalyseDessinTexte& texte, const CBrosse& brosse,
                                      CPointF position) = 0;  // 71
    virtual void vAffichePeripherique(IPeripheriqueDessin& source,
                                      const STParamAffichePeripherique& parametres) = 0;  // 72
    virtual void vAffichePeripheriqueTransparent(IPeripheriqueDessin& source,
                                                 const STParamAffichePeripherique& parametres) = 0;  // 73
    virtual void vDemarreDessin() = 0;                                                               // 74
    virtual void vTermineDessin() = 0;                                                               // 75
    virtual bool vbDessinEnCours() = 0;                                                              // 76
    virtual void vSetTranslationCompatObj(CXPoint decalage) = 0;                                     // 77
    // A painter that does not override this reports 2.
    virtual uint32_t vnGetVersion() { return 2; }                                                    // 78
    virtual void vRemplitRegion(const CBrosseGenerique& brosse, const CRegionF& region) = 0;         // 79
    // Kept for callers that pass no options: it forwards to the overload with `options`, the one
    // an implementation must write. A class that overrides only that one hides this one from calls
    // made through its own type, unless it has a using-declaration; calls through `IPeintre` still
    // find both. Giving `options` a default value there would make calls with four arguments
    // ambiguous.
    virtual Ref<IAgencementTexte> vpiAgenceTexte(std::u16string_view texte, const IPolice& police,
                                                 const CFormatTexte* format, const CSizeF* contraintes) {  // 80
        // The final 0 selects the longer overload. Without it the method would call itself without
        // end.
        return vpiAgenceTexte(texte, police, format, contraintes, 0);
    }
    // Empty rather than pure, so a painter that keeps no cache has nothing to write.
    virtual void vVideCache() {}  // 81
    // Forwards with options 0 to the longer overload, in the same way as `vpiAgenceTexte`. The
    // opacity of a `CBrosseTexte` is a single byte, opaque by default, unlike the 32-bit one of a
    // `CBrosse`.
    virtual void vDessineTextePNT(std::u16string_view texte, const IPolice& police, const CBrosseTexte& brosse,
                                  const CFormatTexte* format, const CRectF& rectangle) {  // 82
        vDessineTextePNT(texte, police, brosse, format, rectangle, 0);
    }
    // Pointer and length stand in for the view. This forwards to the longer `vDessineTexteNPNT`,
    // not to `vDessineTextePNT`; both longer forms are pure, so an implementation has to supply
    // each of them.
    virtual void vDessineTexteNPNT(const char16_t* texte, size_t longueur, const IPolice& police,
                                   const CBrosseTexte& brosse, const CFormatTexte* format,
                                   const CRectF& rectangle) {  // 83
        vDessineTexteNPNT(texte, longueur, police, brosse, format, rectangle, 0);
    }
    virtual Ref<IAgencementTexte> vpiAgenceTexteN(const char16_t* texte, size_t longueur, const IPolice& police,
                                                  const CFormatTexte* format, const CSizeF* contraintes) {  // 84
        return vpiAgenceTexteN(texte, longueur, police, format, contraintes, 0);
    }
    // Draws a layout made by `vpiAgenceTexte`. Brush and position are given only here, so one
    // layout can be drawn again elsewhere or in another colour without breaking the lines anew.
    // The layout is null when memory ran out, so test it before making the reference. `position`
    // has no meaning without `reference`, which says what part of the text it locates.
    virtual void vDessineTexteAgence(const IAgencementTexte& texte, const CBrosseTexte& brosse, CPointF position,
                                     EReferencePositionTexte reference) = 0;  // 85
    // Unlike `vDessineTexteAnalyse`, where the position is the left end of the baseline, this one
    // lets `reference` say what the position stands for.
    virtual void vDessineTexteAnalyseEx(const IAnalyseDessinTexte& texte, const CBrosseTexte& brosse, CPointF position,
                                        EReferencePositionTexte reference) = 0;                               // 86
    // Composition puts the newest matrix first. After `vComposeTransforme` with a shift of 10 and
    // then with a scale of 2, x = 5 is scaled to 10 and then shifted to 20; in the other order it
    // would be shifted to 15 and then scaled to 30.
    virtual bool vbGetTransformationCourante(CMatrice& matrice) = 0;                                          // 87
    virtual void vSetDessinAnalyseDessinTexteParGDIPourCodeQW314523(bool actif) = 0;                          // 88
    virtual void vSetQualiteDessin(uint32_t qualite) = 0;                                                     // 89
    virtual void vRemplitPolygoneDegrade(const CBrosseDegrade& brosse, std::span<const CXPoint> points) = 0;  // 90
    virtual void vSetConvertisseurCouleur(IConvertisseurCouleur* convertisseur) = 0;                          // 91
    virtual bool vbDesactiveCache() = 0;                                                                      // 92
    // The drawing comes as a function that is handed a painter. It must draw on that one and not
    // on a captured painter, since nothing here promises that they are the same.
    virtual void vDessineAvecOmbre(const CRectangle2D& rectangle, const STParamOmbre& ombre,
                                   const std::function<void(IPeintre&)>& dessin) = 0;  // 93
    /// Lays the text out in `rectangle`, aligned as the format says, and draws it.
    virtual void vDessineTextePNT(std::u16string_view texte, const IPolice& police, const CBrosseTexte& brosse,
                                  const CFormatTexte* format, const CRectF& rectangle, uint32_t options) = 0;  // 94
    virtual void vDessineTexteNPNT(const char16_t* texte, size_t longueur, const IPolice& police,
                                   const CBrosseTexte& brosse, const CFormatTexte* format, const CRectF& rectangle,
                                   uint32_t options) = 0;  // 95
    /// Breaks the text into lines no wider than the constraints, where there are any. In a font of a painter of the
    /// same component; none only when memory runs out.
    virtual Ref<IAgencementTexte> vpiAgenceTexte(std::u16string_view texte, const IPolice& police,
                                                 const CFormatTexte* format, const CSizeF* contraintes,
                                                 uint32_t options) = 0;  // 96
    virtual Ref<IAgencementTexte> vpiAgenceTexteN(const char16_t* texte, size_t longueur, const IPolice& police,
                                                  const CFormatTexte* format, const CSizeF* contraintes,
                                                  uint32_t options) = 0;  // 97
    /// Nothing from a painter that lays out no formatted text, and nothing when memory runs out, which `erreur` then
    /// tells.
    virtual Ref<IContexteDessinateurHTML> vpiCreeContexteDessinateurHtml(CXError* erreur) = 0;  // 98
    virtual void vDessineTextePosition(const IPolice& police, const CBrosse& brosse, CPointF position,
                                       const STDescTexte& texte) = 0;                                          // 99
    // False unless overridden, so only a painter for a printer has to say so.
    virtual bool vbEstImprimante() { return false; }                                                           // 100
    // A diameter, not a radius: 8 rounds each corner with a radius of 4.
    virtual void vDessineRectangleArrondi(const CStylo& stylo, const CRectF& rectangle, double diametre) = 0;  // 101
    virtual void vRemplitRectangleArrondi(const CBrosse& brosse, const CStylo* contour, const CRectF& rectangle,
                                          double diametre) = 0;  // 102
    // Takes a width and a height for the corners where the drawing and the filling take one
    // diameter, so a corner here need not be circular.
    virtual void vClipRectangleArrondi(const CRectF& rectangle, double largeurCoin, double hauteurCoin,
                                       EClippingMode mode) = 0;  // 103
    /// Ends the drawing of a vector surface and answers it; nothing from any other painter, and nothing when memory
    /// runs out to write it, which `erreur` then tells.
    virtual Ref<IDessinVectoriel> vpiGetDessin(CXError*) { return nullptr; }  // 104
    // Declared last, so that it takes no number from the methods before it. Unlike the protected
    // destructors of the neighbouring interfaces, it is public and a `delete` through an
    // `IPeintre*` compiles; the object is still counted, so let its `Ref` release it.
    virtual ~IPeintre() = default;                                            // 105
};

}  // namespace zo
