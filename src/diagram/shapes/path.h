// diagram/shapes/path.h: the shape of a free vector path.
#pragma once

#include "diagram/model/elements/element.h"
#include "graphics/geometry/path.h"

namespace zo {

class CDiagChemin final : public CDiagForme {
public:
    CPath chemin;  ///< In percent of the box.

    ETypeModele veGetTypeModele() const override { return ETypeModele::DiagChemin; }
    ETypeForme vnGetType() const override { return ETypeForme::Chemin; }
    CDiagChemin* vpclCommeChemin() override { return this; }
    std::vector<CPointF> vIntersectionSegment(CPointF p, CPointF q, const CDiagGroupe* groupe = nullptr) const override;
    bool bSerialiseElement(CArchiveDiagramme& archive) override;
    void vCopieElement(const CDiagForme& source) override;
    void vReinitialiseElement() override;

protected:
    void vDessineForme(IPeintre& peintre, const CTransformation2D& transformation, const CRectF& boite,
                       const STDescCadre& cadre) override;
};

}  // namespace zo
