// document/layout/flow/anchoring.h: where a floating object goes, and the room that it takes from the text.
#pragma once

#include "abi/geometry.h"
#include "ooxml/drawingml/objects/drawing_object.h"

namespace zo {

/// The page as a frame sees it, in the frame's own coordinates.
struct STReperesPage {
    CRectF page;
    CRectF marges;  ///< What lies between them.
    bool bPaire = false;
};

/// The place of an object's anchor in the text.
struct STReperesTexte {
    CPointF plume;
    CPointF paragraphe;  ///< Its top left corner.
    double gaucheColonne = 0;
    double droiteColonne = 0;
    /// Where the line starts once it has cleared the other objects.
    double gaucheLibre = 0;
};

CRectF RectangleObjet(const IObjetDessin& objet, EModeHabillage mode, CSizeF taille, const STReperesPage& page,
                      const STReperesTexte& texte);
/// The offsets, in pixels, at which an absolute position would put the object where `rectangle` shows it: what an
/// aligned object is moved from when it is dragged.
CPointF DecalageAffiche(const IObjetDessin& objet, EModeHabillage mode, const CRectF& rectangle,
                        const STReperesPage& page, const STReperesTexte& texte);
/// Empty for an object behind or in front of the text.
CRectF RectangleExclusion(const IObjetDessin& objet, EModeHabillage mode, const CRectF& rectangle,
                          const STReperesPage& page);
/// Whether its height on the page does not depend on the text.
bool bAncreALaPage(const IObjetDessin& objet);

}  // namespace zo
