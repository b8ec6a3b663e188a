// ooxml/drawingml/objects/shape.h: a DrawingML shape, which may hold text.
#pragma once

#include <optional>

#include "ooxml/drawingml/objects/identity.h"
#include "ooxml/drawingml/objects/shape_properties.h"
#include "ooxml/drawingml/objects/text_box.h"

namespace zo {

// Presents a shape of the file both as an element of the tree and, through IFormeTexte, as
// something to draw and fill with text. The members hold what was read or created, and the methods
// answer from them at each call, with no cached copy. Children may be absent, so the methods here
// test a child before using it and answer with a neutral value otherwise.
class CElementWps_style;

class CElementWps_wsp final
    : public CElementDecrit<CElementWps_wsp, ETypeElement::Wps_wsp, CElementOOXML, IFormeTexte> {
public:
    static const STSchema kSchema;

    // Optional, so that an attribute that is absent stays distinct from one that says false.
    std::optional<bool> fluxAsiatiqueNormal;
    CEnfant<CElementWps_cNvPr> identite;
    // Default content creates this one and leaves the connector's counterpart below empty.
    CEnfant<TElementConserve<ETypeElement::Wps_cNvSpPr>> nonVisuelForme;
    CEnfant<TElementConserve<ETypeElement::Wps_cNvCnPr>> nonVisuelConnecteur;
    CEnfant<CElementWps_spPr> proprietes;
    // The type is just declared above; code that looks into the style includes
    // fills/style_reference.h.
    CEnfant<CElementWps_style> style;
    CEnfant<CElementWps_extLst> extensions;
    CEnfant<CElementWps_txbx> zoneTexte;
    CEnfant<CElementWps_linkedTxbx> zoneLiee;
    CEnfant<CElementWps_bodyPr> corps;

    INoeudDocument* pclGetInterfaceModele() override { return this; }
    void vCreeContenuParDefaut() override;
    EVisite vnVisiteModele1(IVisiteurGraphique& visiteur) override;
    EVisite vnVisiteModele2(IVisiteurDocument& visiteur) override;

    // IFormeTexte

    std::string_view sGetNom() const override { return identite ? identite->nom : std::string_view(); }
    // Null for a shape without properties, so callers must test it.
    IFormeDessin* piGetFormeDessin() override { return proprietes.get(); }
    CXRect GetRectangleForme(const CXRect& cadre) const override;
    double dGetRotation() const override { return proprietes ? proprietes->dGetRotation() : 0; }
    bool bRetourneH() const override { return proprietes && proprietes->bRetourneH(); }
    bool bRetourneV() const override { return proprietes && proprietes->bRetourneV(); }
    // Null without a text box, or when the box has no content. A linked box is not consulted, so a
    // shape that has just zoneLiee gives null too.
    IContenuZoneTexte* piGetContenuTexte() const override { return zoneTexte ? zoneTexte->contenu.get() : nullptr; }
    EVisite VisiteContenuTexte(IVisiteurDocument& visiteur) override;
    EAncrageTexte nGetAncrageTexte() const override { return corps ? corps->ancrage : EAncrageTexte::Haut; }
    double dGetRotationTexte() const override;
    // The presence of the child decides; nothing in it is read.
    bool bAjusteFormeAuTexte() const override { return corps && corps->pclChercheEnfant<CElementA_spAutoFit>(); }
    int32_t nGetMarge(EMargeTexte marge) const override;
    Ref<IRestauration> SetMarge(EMargeTexte marge, int32_t valeur) override;
};

}  // namespace zo
