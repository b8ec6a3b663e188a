// ooxml/drawingml/objects/canvas.h: a drawing canvas.
#pragma once

#include "ooxml/drawingml/objects/drawing_content.h"
#include "ooxml/tree/container.h"

namespace zo {

// Models a canvas as an optional background, an optional outline and a list of members, shown to
// callers as an ICanevasDessin. Background and outline are wrappers whose single field may itself
// be empty, so two levels must be tested before a fill or a line is used. VisiteMembres goes
// straight to the children, while vnVisiteModele2 asks the visitor about the canvas first.
class CElementA_ln;
class CRemplissage;

class CElementWpc_bg final : public CElementDecrit<CElementWpc_bg, ETypeElement::Wpc_bg, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    CEnfant<CRemplissage> remplissage;
};

class CElementWpc_whole final : public CElementDecrit<CElementWpc_whole, ETypeElement::Wpc_whole, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    CEnfant<CElementA_ln> ligne;
};

/// Its list holds the members. Any that is neither a picture nor a shape is only kept.
class CElementWpc_wpc final
    : public CElementDecrit<CElementWpc_wpc, ETypeElement::Wpc_wpc, CConteneurOOXML, ICanevasDessin> {
public:
    static const STSchema kSchema;

    CEnfant<CElementWpc_bg> fond;
    CEnfant<CElementWpc_whole> pourtour;

    INoeudDocument* pclGetInterfaceModele() override { return this; }
    EVisite vnVisiteModele1(IVisiteurGraphique& visiteur) override;
    EVisite vnVisiteModele2(IVisiteurDocument& visiteur) override;

    // ICanevasDessin

    EVisite VisiteMembres(IVisiteurDocument& visiteur) override { return vnVisiteEnfantsModele2(visiteur); }
    void DecritFondCanevas(STDescTrait& description, CSizeF taille) const override;
};

}  // namespace zo
