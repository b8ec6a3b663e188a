// document/layout/boxes/shape_box.h: a laid-out shape.
#pragma once

#include "document/layout/boxes/floating_box.h"
#include "ooxml/drawingml/fills/shape_description.h"

namespace zo {

class CBoiteForme final : public CBoiteFlottante {
public:
    explicit CBoiteForme(CRessourcesBoites& ressources, ElementsAttaches attaches = {})
        : CBoiteFlottante(ressources, attaches) {}

    /// Its paths start from the origin of the box.
    STDescTrait description;

    void vDessine(IPeintre& peintre, const STParamDessin& parametres) const override;
    std::unique_ptr<CBoiteFlottante> vCopie() const override { return std::make_unique<CBoiteForme>(*this); }
};

/// Lightens or darkens a fill as a path's mode asks.
CCouleur ModifieCouleurRemplissage(CCouleur couleur, EModeRemplissageChemin mode);

}  // namespace zo
