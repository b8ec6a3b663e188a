// diagram/shapes/path.cpp: draws, stores and copies a path shape.
#include "diagram/shapes/path.h"

#include "diagram/model/archive.h"
#include "diagram/shapes/percent_outline.h"
#include "graphics/painting/framed_rectangle.h"
#include "graphics/painting/generic_brush.h"

namespace zo {

std::vector<CPointF> CDiagChemin::vIntersectionSegment(CPointF p, CPointF q, const CDiagGroupe* groupe) const {
    return IntersectionContourEnPourcents(*this, chemin, p, q, groupe);
}

bool CDiagChemin::bSerialiseElement(CArchiveDiagramme& archive) {
    CBlocVersion bloc(archive, {1});
    if (!bloc || !CDiagForme::bSerialiseElement(archive)) return false;
    if (archive.bLit())
        archive.Flux().bExige(chemin.LitDepuisFlux(archive.Flux()));
    else
        chemin.EcritDansFlux(archive.Flux());
    return bloc.bTermineBlocVersion();
}

void CDiagChemin::vCopieElement(const CDiagForme& source) {
    CopieDepuis(source);
    if (const auto* autre = dynamic_cast<const CDiagChemin*>(&source)) chemin.Affecte(autre->chemin);
}

void CDiagChemin::vReinitialiseElement() {
    chemin = {};
    CreeSousObjetsElement();
}

void CDiagChemin::vDessineForme(IPeintre& peintre, const CTransformation2D& transformation, const CRectF& boite,
                                const STDescCadre& cadre) {
    CPath trace = chemin;
    trace.Transforme(transformation.directe * MatriceDepuisPourcents(boite));
    if (cadre.bAFond()) {
        peintre.vRemplitPath(
            CBrosseGenerique::CBrosseGeneriqueCouleur(cadre.couleurFond, nOpaciteDepuisPourcent(cadre.opacite)), trace);
    }
    if (cadre.bABord()) peintre.vDessinePath(StyloDepuisCadre(cadre, false), trace);
}

}  // namespace zo
