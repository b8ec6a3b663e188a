// ooxml/drawingml/objects/transform.h: points, extents, and the transform that places a shape with them.
#pragma once

#include "abi/geometry.h"
#include "ooxml/tree/container.h"

namespace zo {

struct CMatrice;

class CPointEmu : public CElementOOXML {
public:
    static const STSchema kSchema;

    int64_t x = 0, y = 0;

protected:
    using CElementOOXML::CElementOOXML;
};

class CEtendueEmu : public CElementOOXML {
public:
    static const STSchema kSchema;

    int64_t cx = 0, cy = 0;

protected:
    using CElementOOXML::CElementOOXML;
};

template <ETypeElement Type>
class TElementPoint final : public CElementDecrit<TElementPoint<Type>, Type, CPointEmu> {};
template <ETypeElement Type>
class TElementEtendue final : public CElementDecrit<TElementEtendue<Type>, Type, CEtendueEmu> {};

using CElementA_off = TElementPoint<ETypeElement::A_off>;
using CElementA_chOff = TElementPoint<ETypeElement::A_chOff>;
using CElementA_ext = TElementEtendue<ETypeElement::A_ext>;
using CElementA_chExt = TElementEtendue<ETypeElement::A_chExt>;

/// An angle of the file, in 60000ths of a degree.
double dAngleEnRadians(int64_t angle);
/// `cadre` with its right, or its bottom, edge at that many micrometres from the opposite one.
CXRect AvecLargeur(CXRect cadre, int32_t largeur);
CXRect AvecHauteur(CXRect cadre, int32_t hauteur);

class CElementA_xfrm final : public CElementDecrit<CElementA_xfrm, ETypeElement::A_xfrm> {
public:
    static const STSchema kSchema;

    int32_t rotation = 0;
    bool bRetourneH = false;
    bool bRetourneV = false;
    CEnfant<CElementA_off> origine;
    CEnfant<CElementA_ext> etendue;
    /// The space of a group's members.
    CEnfant<CElementA_chOff> origineEnfants;
    CEnfant<CElementA_chExt> etendueEnfants;

    /// The top left corner of `cadre` moved by the offset, with the extent as its size. In micrometres.
    CXRect Place(CXRect cadre) const;
    /// After this, `matrice` first moves a point by minus the children's offset, then scales it to the extent.
    void ComposeEspaceEnfants(CMatrice& matrice) const;
};

/// The properties of a shape, a picture or a group, which all begin with a transform.
class CProprietesPlacees : public CConteneurOOXML {
public:
    CEnfant<CElementA_xfrm> transformation;

    double dGetRotation() const { return transformation ? dAngleEnRadians(transformation->rotation) : 0; }
    bool bRetourneH() const { return transformation && transformation->bRetourneH; }
    bool bRetourneV() const { return transformation && transformation->bRetourneV; }

protected:
    using CConteneurOOXML::CConteneurOOXML;
};

}  // namespace zo
