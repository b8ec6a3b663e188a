// ooxml/drawingml/objects/wrapping.h: the five ways in which text goes round a floating drawing. Lengths are in EMU.
#pragma once

#include "ooxml/drawingml/objects/drawing_object.h"
#include "ooxml/drawingml/objects/transform.h"
#include "ooxml/tree/schema.h"

namespace zo {

class CElementWp_effectExtent final : public CElementDecrit<CElementWp_effectExtent, ETypeElement::Wp_effectExtent> {
public:
    static const STSchema kSchema;

    /// 64 bits, as the schema's coordinates are: one beyond 32 bits is written back as it was read.
    int64_t gauche = 0, haut = 0, droite = 0, bas = 0;
};

using CElementWp_start = TElementPoint<ETypeElement::Wp_start>;
using CElementWp_lineTo = TElementPoint<ETypeElement::Wp_lineTo>;

/// Its list holds the corners after the first.
class CElementWp_wrapPolygon final
    : public CElementDecrit<CElementWp_wrapPolygon, ETypeElement::Wp_wrapPolygon, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    bool bRetouche = false;
    CEnfant<CElementWp_start> depart;

    /// The drawing's whole box.
    void vCreeContenuParDefaut() override;
};

/// Each kind reads and writes only the fields that it has a use for.
class CHabillage : public CElementOOXML {
public:
    ECoteHabillage cote = ECoteHabillage::LesDeux;
    /// Kept to be written back as they were read: the text keeps its distance from the drawing by those of the
    /// drawing itself (`CElementWp_anchor`), which a file gives as well.
    uint32_t distanceHaut = 0, distanceBas = 0, distanceGauche = 0, distanceDroite = 0;

protected:
    using CElementOOXML::CElementOOXML;
};

class CElementWp_wrapNone final : public CElementDecrit<CElementWp_wrapNone, ETypeElement::Wp_wrapNone, CHabillage> {};

class CElementWp_wrapSquare final
    : public CElementDecrit<CElementWp_wrapSquare, ETypeElement::Wp_wrapSquare, CHabillage> {
public:
    static const STSchema kSchema;

    CEnfant<CElementWp_effectExtent> margesEffet;
};

class CElementWp_wrapTopAndBottom final
    : public CElementDecrit<CElementWp_wrapTopAndBottom, ETypeElement::Wp_wrapTopAndBottom, CHabillage> {
public:
    static const STSchema kSchema;

    CEnfant<CElementWp_effectExtent> margesEffet;
};

class CHabillageAContour : public CHabillage {
public:
    static const STSchema kSchema;

    CEnfant<CElementWp_wrapPolygon> contour;

    void vCreeContenuParDefaut() override;

protected:
    using CHabillage::CHabillage;
};

class CElementWp_wrapTight final
    : public CElementDecrit<CElementWp_wrapTight, ETypeElement::Wp_wrapTight, CHabillageAContour> {};
class CElementWp_wrapThrough final
    : public CElementDecrit<CElementWp_wrapThrough, ETypeElement::Wp_wrapThrough, CHabillageAContour> {};

extern const FamilleEnfants kHabillages;

/// With its default content; null for a drawing that is in line.
ElementPossede pclCreeHabillage(EModeHabillage mode);

}  // namespace zo
