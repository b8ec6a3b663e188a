// ooxml/wordml/body/document_part.h: the main part of a package, with the body and the page background.
#pragma once

#include "ooxml/tree/part.h"
#include "ooxml/values/color.h"
#include "ooxml/wordml/body/body.h"

namespace zo {

/// It keeps one child, its drawing, and takes no part in the document's events.
class CElementW_background final
    : public CElementDecrit<CElementW_background, ETypeElement::W_background, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    STCouleurOOXML couleur;

    void vAjouteEnfant(ElementPossede enfant) override;
    void vApresLecture() override;
    void vApresChargement() override { vApresLecture(); }
    EVisite vnVisiteModele1(IVisiteurGraphique&) override { return EVisite::Continue; }
    EVisite vnVisiteModele2(IVisiteurDocument&) override { return EVisite::Continue; }

private:
    uint32_t vnCalculeLongueur() const override { return 0; }
};

class CPartieDocx_document final
    : public CElementDecrit<CPartieDocx_document, ETypeElement::PartieDocument, CPartieOOXML> {
public:
    static const STSchema kSchema;

    /// Each is the last child of its kind, or null.
    CElementW_body* pclGetCorps() const;
    CElementW_background* pclGetFond() const;

    void vCreeContenuParDefaut() override;
    void vApresLecture() override;
};

}  // namespace zo
