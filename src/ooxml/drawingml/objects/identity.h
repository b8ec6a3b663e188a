// ooxml/drawingml/objects/identity.h: the id and the name of a drawing object, and of what it holds.
#pragma once

#include <string>

#include "ooxml/tree/container.h"

namespace zo {

class CIdentiteDessin : public CConteneurOOXML {
public:
    static const STSchema kSchema;

    std::string id;
    std::string nom;

    /// An id that no other new element has, and the name "Image".
    void vCreeContenuParDefaut() override;

protected:
    using CConteneurOOXML::CConteneurOOXML;
};

template <EEspaceNoms Espace>
class TElementCNvPr final : public CElementDecrit<TElementCNvPr<Espace>, ETypeElement::CNvPr, CIdentiteDessin> {
public:
    EEspaceNoms eGetEspaceNoms() const override { return Espace; }
};

using CElementPic_cNvPr = TElementCNvPr<EEspaceNoms::Pic>;
using CElementWps_cNvPr = TElementCNvPr<EEspaceNoms::Wps>;
using CElementWpg_cNvPr = TElementCNvPr<EEspaceNoms::Wpg>;

/// Its id is unique in the package: one that is read twice is replaced.
class CElementWp_docPr final : public CElementDecrit<CElementWp_docPr, ETypeElement::Wp_docPr, CIdentiteDessin> {
public:
    /// Does nothing outside a package.
    void RenouvelleIdentifiant();

    void vCreeContenuParDefaut() override;
    void vApresLecture() override;
};

}  // namespace zo
