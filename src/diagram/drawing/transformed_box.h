// diagram/drawing/transformed_box.h: the two ways of drawing into a box under a transformation.
#pragma once

#include "graphics/geometry/transformation.h"
#include "graphics/painting/painter_state.h"

namespace zo {

/// Calls `dessine` while the painter applies the transformation.
template <class Dessin>
void DessineSousTransformation(IPeintre& peintre, const CTransformation2D& transformation, Dessin&& dessine) {
    const CSauvegardeEtatPeintre etat(peintre);
    peintre.vComposeTransforme(transformation.directe);
    dessine();
}

/// Calls `dessine` with the box. A mere move is applied to the box; a zoom or a rotation is left to the painter, so
/// that it acts on lines and letters too.
template <class Dessin>
void DessineDansBoite(IPeintre& peintre, const CTransformation2D& transformation, CRectF boite, Dessin&& dessine) {
    if (transformation.echelleX == 1.0 && transformation.bTransformeRectangleSansRotation(boite)) return dessine(boite);
    DessineSousTransformation(peintre, transformation, [&] { dessine(boite); });
}

}  // namespace zo
