// document/layout/boxes/image_box.h: a laid-out picture.
#pragma once

#include "document/layout/boxes/floating_box.h"
#include "ooxml/drawingml/objects/image_description.h"

namespace zo {

class CBoiteImage final : public CBoiteFlottante {
public:
    explicit CBoiteImage(CRessourcesBoites& ressources, ElementsAttaches attaches = {})
        : CBoiteFlottante(ressources, attaches) {}

    /// Its bytes or its path. It is decoded only when drawn; one that cannot be shows as a cross.
    CValeurVM image;
    double rotation = 0;  ///< Radians, about its centre.
    STRognage rognage;
    bool bMiroirH = false;
    bool bMiroirV = false;

    /// Takes the picture from the description; its source and its layer from the object. Without one it is emptied.
    void SetDepuisDescription(IObjetDessin* objet, const CDescriptionImage& description);

    void vDessine(IPeintre& peintre, const STParamDessin& parametres) const override {
        DessineDans(peintre, rectangle, parametres);
    }
    void DessineDans(IPeintre& peintre, const CRectF& cadre, const STParamDessin& parametres) const;
    std::unique_ptr<CBoiteFlottante> vCopie() const override { return std::make_unique<CBoiteImage>(*this); }
};

}  // namespace zo
