// ooxml/drawingml/objects/graphic.h: the frame that holds a drawing's picture, shape, canvas or group.
#pragma once

#include <string>

#include "ooxml/tree/container.h"

namespace zo {

class CValeurVM;

/// Its children are known by their names, whatever the URI says. Any other, such as a chart, is only kept.
class CElementA_graphicData final
    : public CElementDecrit<CElementA_graphicData, ETypeElement::A_graphicData, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    std::string uri;

    /// Sets the URI to that of the namespace of its content.
    void SetGenre(EEspaceNoms espace);
    /// Gives the image, at its own size, to the first picture, which is added if need be.
    void DefinitImageGraphique(const CValeurVM& image);

    void vCreeContenuParDefaut() override { SetGenre(EEspaceNoms::Pic); }
    ElementPossede pclCreeEnfant(const STNomLu& nom) override;
};

class CElementA_graphic final : public CElementDecrit<CElementA_graphic, ETypeElement::A_graphic> {
public:
    static const STSchema kSchema;

    CEnfant<CElementA_graphicData> donnees;

    void vCreeContenuParDefaut() override;
    EVisite vnVisiteModele1(IVisiteurGraphique& visiteur) override;
    EVisite vnVisiteModele2(IVisiteurDocument& visiteur) override;
};

}  // namespace zo
