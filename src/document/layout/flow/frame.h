// document/layout/flow/frame.h: the room that a story is laid out in.
#pragma once

#include "abi/painting/colour.h"
#include "document/layout/flow/anchoring.h"
#include "document/layout/flow/lengths.h"

namespace zo {

class CElementOOXML;

/// What a frame passes on to those nested in it.
struct STHeritageCadre {
    /// The header, footer or text box whose story it shows; null for the body.
    CElementOOXML* proprietaire = nullptr;
    uint32_t imbrication = 0;
    CCouleur fond = kCouleurAucune;  ///< The shading of the enclosing cell.
    bool bCellule = false;
    bool bEntetePied = false;  ///< Page-number fields show the values of the page.
};

/// In the coordinates of the container that receives the lines.
struct STCadre {
    double gauche = 0;  ///< Of the column, like `droite`.
    double droite = 0;
    double hauteur = kHauteurIllimitee;
    STReperesPage reperes = {};
    STHeritageCadre heritage = {};

    /// The inside of a cell or a text box, which stands for the page of what it holds. Its text never overflows.
    static STCadre Interieur(const CRectF& exterieur, CSizeF interieur, STHeritageCadre heritage) {
        ++heritage.imbrication;
        return {0,
                interieur.largeur,
                kHauteurIllimitee,
                {exterieur, {0, 0, interieur.largeur, interieur.hauteur}},
                heritage};
    }
};

}  // namespace zo
