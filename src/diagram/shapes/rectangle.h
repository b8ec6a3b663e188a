// diagram/shapes/rectangle.h: the box shape, whose corners may be rounded.
#pragma once

#include "diagram/model/elements/element.h"

namespace zo {

/// Links end on its square outline, whatever the rounding.
class CDiagRectangle final : public CDiagForme {
public:
    double dDiametreCoin = 0;

    /// Repaints and can be undone.
    void SetDiametreCoin(double diametre);

    ETypeModele veGetTypeModele() const override { return ETypeModele::DiagRectangle; }
    ETypeForme vnGetType() const override { return ETypeForme::Rectangle; }
    CDiagRectangle* vpclCommeRectangle() override { return this; }
    bool bSerialiseElement(CArchiveDiagramme& archive) override;
    void vCopieElement(const CDiagForme& source) override;
    /// The base's reset, and square corners: the language's reset gives back a new rectangle, whose fill, border and
    /// text are reset in place, so that the objects that the language holds of them stay bound to it.
    void vReinitialiseElement() override;

protected:
    void vDessineForme(IPeintre& peintre, const CTransformation2D& transformation, const CRectF& boite,
                       const STDescCadre& cadre) override;
};

}  // namespace zo
