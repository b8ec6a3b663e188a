// diagram/shapes/oval.h: the ellipse inscribed in an element's box.
#pragma once

#include "diagram/model/elements/element.h"

namespace zo {

class CDiagOvale final : public CDiagForme {
public:
    ETypeModele veGetTypeModele() const override { return ETypeModele::DiagOvale; }
    ETypeForme vnGetType() const override { return ETypeForme::Ovale; }
    // Without rotation the box alone gives the crossings; otherwise the ellipse becomes Bézier
    // curves, turned about the box's centre before the segment is tested.
    std::vector<CPointF> vIntersectionSegment(CPointF p, CPointF q, const CDiagGroupe* groupe = nullptr) const override;
    // The class adds no fields of its own to store here.
    bool bSerialiseElement(CArchiveDiagramme& archive) override { return bSerialiseFormeSimple(archive); }

protected:
    void vDessineForme(IPeintre& peintre, const CTransformation2D& transformation, const CRectF& boite,
                       const STDescCadre& cadre) override;
};

}  // namespace zo
