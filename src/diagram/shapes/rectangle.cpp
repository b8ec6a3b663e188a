// diagram/shapes/rectangle.cpp: draws, stores and copies a rectangle.
#include "diagram/shapes/rectangle.h"

#include "diagram/commands/element_state.h"
#include "diagram/drawing/transformed_box.h"
#include "graphics/painting/framed_rectangle.h"

namespace zo {

void CDiagRectangle::SetDiametreCoin(double diametre) {
    if (diametre == dDiametreCoin) return;  // No step.
    // The new diameter is captured by value because the change can run again on a redo, after this
    // call has returned.
    ModifieAvecInstantane(*this, [=](CDiagRectangle& rectangle) { rectangle.dDiametreCoin = diametre; });
}

bool CDiagRectangle::bSerialiseElement(CArchiveDiagramme& archive) {
    if (!bSerialiseFormeSimple(archive)) return false;
    // The same call reads and writes, so its place after the base's fields is part of the stored
    // format.
    archive.EchangeFini(dDiametreCoin);
    return archive.bOk();
}

void CDiagRectangle::vCopieElement(const CDiagForme& source) {
    CopieDepuis(source);
    // The cast gives null for a source of another kind, and this rectangle then keeps its own
    // corner diameter.
    if (const auto* rectangle = dynamic_cast<const CDiagRectangle*>(&source)) dDiametreCoin = rectangle->dDiametreCoin;
}

void CDiagRectangle::vReinitialiseElement() {
    dDiametreCoin = 0;
    CreeSousObjetsElement();
}

void CDiagRectangle::vDessineForme(IPeintre& peintre, const CTransformation2D& transformation, const CRectF& boite,
                                   const STDescCadre& cadre) {
    DessineDansBoite(peintre, transformation, boite, [&](const CRectF& place) {
        // Only an exact zero draws square corners; a diameter of 0.5 already takes the rounded
        // path.
        if (dDiametreCoin == 0)
            DessineRectangleCadre(cadre, peintre, place, true);
        else
            DessineRectangleArrondiCadre(cadre, peintre, place, dDiametreCoin);
    });
}

}  // namespace zo
