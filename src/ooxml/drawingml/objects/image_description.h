// ooxml/drawingml/objects/image_description.h: gathers what one drawing object holds.
#pragma once

#include <vector>

#include "ooxml/drawingml/objects/drawing_content.h"
#include "ooxml/drawingml/objects/drawing_object.h"
#include "runtime/values/value.h"

namespace zo {

/// How much of a picture is cut off on each side, in per cent.
struct STRognage {
    double gauche = 0, haut = 0, droite = 0, bas = 0;

    bool operator==(const STRognage&) const = default;
};

/// It borrows the elements that it lists, so it lasts no longer than the lock on their document.
class CDescriptionImage final : public IVisiteurGraphique {
public:
    CDescriptionImage() = default;
    explicit CDescriptionImage(IObjetDessin& objet) { objet.VisiteGraphique(*this); }

    // Of the last picture met.
    CValeurVM image;
    double rotation = 0;
    CRectF rectangle;  ///< As `IImageDessin::GetRectangleSource` gives it.
    bool bRetourneH = false;
    bool bRetourneV = false;

    std::vector<IFormeTexte*> formes;
    ICanevasDessin* canevas = nullptr;
    IGroupeFormes* groupe = nullptr;

    STRognage Rognage() const { return {rectangle.x, rectangle.y, rectangle.dDroite(), rectangle.dBas()}; }
    /// The shape of an object that is one shape, in no canvas or group; null otherwise.
    IFormeTexte* piGetFormeSeule() const {
        return formes.size() == 1 && !canevas && !groupe ? formes.front() : nullptr;
    }

    EVisite nImage(IImageDessin& source) override;
    EVisite nForme(IFormeTexte& forme) override;
    EVisite nZoneDessin(ICanevasDessin& zone) override;
    EVisite nGroupeFormes(IGroupeFormes& membres) override;
};

}  // namespace zo
