// ooxml/drawingml/geometry/custom_geometry.h: the outline of a shape, as paths over guides that follow its box.
#pragma once

#include "ooxml/drawingml/geometry/path_commands.h"
#include "ooxml/tree/kept_element.h"

namespace zo {

using CElementA_ahLst = TElementConserve<ETypeElement::A_ahLst>;
using CElementA_cxnLst = TElementConserve<ETypeElement::A_cxnLst>;

/// Where the text goes, as four operands.
class CElementA_rect final : public CElementDecrit<CElementA_rect, ETypeElement::A_rect> {
public:
    static const STSchema kSchema;

    std::string gauche, haut, droite, bas;
};

class CElementA_custGeom : public CElementDecrit<CElementA_custGeom, ETypeElement::A_custGeom> {
public:
    static const STSchema kSchema;

    CEnfant<CElementA_avLst> ajustements;
    CEnfant<CElementA_gdLst> guides;
    CEnfant<CElementA_ahLst> poignees;
    CEnfant<CElementA_cxnLst> connexions;
    CEnfant<CElementA_rect> zoneTexte;
    CEnfant<CElementA_pathLst> chemins;

    /// Appends one sub-path for each path, for a box whose size is in pixels. `surcharges`, which may be null, replaces
    /// adjust values.
    void ConstruitCheminsGeometrie(STDescTrait& description, const CElementA_avLst* surcharges, CSizeF taille) const;
};

}  // namespace zo
