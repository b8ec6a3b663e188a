// ooxml/drawingml/colours/colour_transform.h: the children of a colour that alter it, from a:tint to a:invGamma.
#pragma once

#include "ooxml/drawingml/colours/rgba.h"
#include "ooxml/tree/schema.h"
#include "ooxml/values/forms.h"

namespace zo {

/// Its type tells what it does, and which of its two fields is its "val", if it has one.
class CTransformationCouleur final : public CElementDecrit<CTransformationCouleur, ETypeElement::Variable> {
public:
    using CElementDecrit::CElementDecrit;

    CPourcentage pourcentage = 0;
    int32_t angle = 0;  ///< Of a:hue and a:hueOff, in 60000ths of a degree.

    STCouleurRVBA vAppliqueTransformation(STCouleurRVBA couleur) const;

    const STSchema& vSchema() const override;
};

extern const FamilleEnfants kTransformationsCouleur;

}  // namespace zo
