// ooxml/drawingml/objects/drawing_content.h: what a drawing object holds, whether it is DrawingML or VML.
//
// Lengths are in micrometres and angles in radians, except that what is drawn is in pixels at 96 dots an inch.
#pragma once

#include <string_view>

#include "abi/geometry.h"
#include "abi/ref.h"
#include "ooxml/tree/node.h"
#include "ooxml/tree/visitors.h"

namespace zo {

class CElementW_txbxContent;
class CValeurVM;
class CXString;
class IRestauration;
class IVisiteurDocument;
struct CMatrice;
struct STCouleurRVBA;
struct STDescTrait;

/// The story of a text box (text_box.h).
using IContenuZoneTexte = CElementW_txbxContent;

/// A pic:pic or a v:imagedata.
class IImageDessin {
public:
    virtual CElementOOXML* pclGetElement() = 0;

    /// The bytes of an embedded picture, or the path of a linked one, which `ChargeImageDessin` knows how to load.
    virtual CValeurVM GetDonneesImage() const = 0;
    /// A relationship of the enclosing part; empty when there is none.
    virtual std::string_view szGetIdRelation() const = 0;
    virtual void SetIdRelation(std::string_view id) = 0;

    virtual double dGetRotation() const { return 0; }
    virtual bool bRetourneH() const { return false; }
    virtual bool bRetourneV() const { return false; }
    /// The crops in per cent, as (left, top, right - left, bottom - top).
    virtual CRectF GetRectangleSource() const { return {}; }

protected:
    ~IImageDessin() = default;
};

/// The outline, fill and line of a shape. A setter that answers no record has changed nothing.
class IFormeDessin {
public:
    /// Where the shape lies, given the frame that it is in.
    virtual CXRect GetRectangleForme(const CXRect& cadre) const = 0;
    /// Sets the pen and the brush, and adds the paths of a shape of that size. An unknown preset does nothing.
    virtual void ConstruitDessin(STDescTrait& description, CSizeF taille) const = 0;

    virtual bool bEstPredefinie() const = 0;
    virtual CXString sGetFormePredefinie() const = 0;
    /// An empty name gives a plain rectangle.
    virtual Ref<IRestauration> SetFormePredefinie(std::u16string_view nom) = 0;

    /// All zeros unless the shape has a solid fill of its own.
    virtual STCouleurRVBA GetCouleurFond() const = 0;
    virtual Ref<IRestauration> SetCouleurFond(STCouleurRVBA couleur) = 0;
    /// Leaves the shape showing no fill, even one that its style would give it. Null when it shows none already.
    virtual Ref<IRestauration> SupprimeFond() = 0;

    /// Zeros unless the shape has a line of its own.
    virtual STCouleurRVBA GetCouleurTrait() const = 0;
    virtual int32_t nGetEpaisseurTrait() const = 0;
    /// A colour without alpha hides the line, its style's too; null when none is shown.
    virtual Ref<IRestauration> SetCouleurTrait(STCouleurRVBA couleur) = 0;
    virtual Ref<IRestauration> SetEpaisseurTrait(int32_t epaisseur) = 0;

protected:
    ~IFormeDessin() = default;
};

enum class EAncrageTexte : uint32_t { Bas, Centre, Reparti, Justifie, Haut };

/// One of the four insets of a shape's text.
enum class EMargeTexte : uint32_t { Gauche, Haut, Droite, Bas };

constexpr int32_t nMargeTexteParDefaut(EMargeTexte marge) {
    return marge == EMargeTexte::Gauche || marge == EMargeTexte::Droite ? 2540 : 1270;
}

/// A shape, which may hold text: a wps:wsp or a VML shape.
class IFormeTexte : public INoeudDocument {
public:
    IFormeTexte* pclEnFormeTexte() override { return this; }

    /// UTF-8; empty when there is none.
    virtual std::string_view sGetNom() const = 0;
    /// Null when there is nothing to draw.
    virtual IFormeDessin* piGetFormeDessin() = 0;
    virtual CXRect GetRectangleForme(const CXRect& cadre) const = 0;
    virtual double dGetRotation() const { return 0; }
    virtual bool bRetourneH() const { return false; }
    virtual bool bRetourneV() const { return false; }

    /// Null when the shape holds no text.
    virtual IContenuZoneTexte* piGetContenuTexte() const = 0;
    virtual EVisite VisiteContenuTexte(IVisiteurDocument& visiteur) = 0;
    virtual EAncrageTexte nGetAncrageTexte() const { return EAncrageTexte::Haut; }
    /// Within the shape.
    virtual double dGetRotationTexte() const { return 0; }
    virtual bool bAjusteFormeAuTexte() const = 0;

    virtual int32_t nGetMarge(EMargeTexte marge) const = 0;
    /// Null when the shape's insets are fixed.
    virtual Ref<IRestauration> SetMarge(EMargeTexte marge, int32_t valeur) = 0;

protected:
    ~IFormeTexte() = default;
};

/// A rectangle with a background and an outline of its own, which holds pictures and shapes.
class ICanevasDessin : public INoeudDocument {
public:
    ICanevasDessin* pclEnCanevas() final { return this; }

    virtual EVisite VisiteMembres(IVisiteurDocument& visiteur) = 0;
    /// Sets the pen and the brush, or marks them as absent.
    virtual void DecritFondCanevas(STDescTrait& description, CSizeF taille) const = 0;

protected:
    ~ICanevasDessin() = default;
};

/// Pictures and shapes that are placed in a space of their own.
class IGroupeFormes : public INoeudDocument {
public:
    IGroupeFormes* pclEnGroupeFormes() final { return this; }

    virtual EVisite VisiteMembres(IVisiteurDocument& visiteur) = 0;
    /// Composes onto `matrice` what takes the members' space to the group's frame.
    virtual void ComposeTransformationGroupe(CMatrice& matrice) const = 0;
    virtual double dGetRotationGroupe() const = 0;
    virtual bool bRetourneH() const = 0;
    virtual bool bRetourneV() const = 0;

protected:
    ~IGroupeFormes() = default;
};

}  // namespace zo
