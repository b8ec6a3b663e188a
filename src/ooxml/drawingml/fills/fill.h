// ooxml/drawingml/fills/fill.h: what a shape or a line is filled with, and the pen and brush that come of it.
#pragma once

#include "abi/geometry.h"
#include "ooxml/drawingml/colours/colour_choice.h"

namespace zo {

struct STDescTrait;

/// A fill that overrides nothing is kept, and not drawn. `substitut` is as for `ResoutCouleurDrawingML`.
class CRemplissage : public CConteneurOOXML {
public:
    virtual void vAppliqueRemplissageAuStylo(STDescTrait&, const CChoixCouleur* /*substitut*/) const {}
    virtual void vSetCouleurRemplissage(STCouleurRVBA /*couleur*/) {}
    virtual void vAppliqueRemplissageALaBrosse(STDescTrait&, const CRectF& /*boite*/,
                                               const CChoixCouleur* /*substitut*/) const {}

protected:
    using CConteneurOOXML::CConteneurOOXML;
};

/// For a `CEnfant<CRemplissage>`: every fill; those that a line can have.
extern const FamilleEnfants kRemplissages, kRemplissagesLigne;

class CElementA_noFill final : public CElementDecrit<CElementA_noFill, ETypeElement::A_noFill, CRemplissage> {
public:
    void vAppliqueRemplissageAuStylo(STDescTrait& description, const CChoixCouleur*) const override;
    void vAppliqueRemplissageALaBrosse(STDescTrait& description, const CRectF&, const CChoixCouleur*) const override;
};

class CElementA_solidFill final : public CElementDecrit<CElementA_solidFill, ETypeElement::A_solidFill, CRemplissage> {
public:
    static const STSchema kSchema;

    CEnfant<CChoixCouleur> couleur;

    void vAppliqueRemplissageAuStylo(STDescTrait& description, const CChoixCouleur* substitut) const override;
    /// Makes an a:srgbClr when it has no colour; then as `CChoixCouleur::vSetCouleur`, with the alpha as the colour's
    /// only alpha transform.
    void vSetCouleurRemplissage(STCouleurRVBA nouvelle) override;
    /// The same, where the colour replaces `ancienne`, whose alpha stays as it was written when it gives the same byte.
    void SetCouleurRemplissage(STCouleurRVBA nouvelle, const CChoixCouleur* ancienne);
    void vAppliqueRemplissageALaBrosse(STDescTrait& description, const CRectF&,
                                       const CChoixCouleur* substitut) const override;
};

/// A stop of a gradient.
class CElementA_gs final : public CElementDecrit<CElementA_gs, ETypeElement::A_gs, CPorteurCouleur> {
public:
    static const STSchema kSchema;

    CPourcentage position = 0;  ///< Per cent.
};

class CElementA_gsLst final : public CElementDecrit<CElementA_gsLst, ETypeElement::A_gsLst, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    void AjouteArretsDegrade(STDescTrait& description, const CChoixCouleur* substitut) const;
};

/// Drawn from left to right, whatever direction it states.
class CElementA_gradFill final : public CElementDecrit<CElementA_gradFill, ETypeElement::A_gradFill, CRemplissage> {
public:
    static const STSchema kSchema;

    CEnfant<CElementA_gsLst> arrets;

    void vAppliqueRemplissageALaBrosse(STDescTrait& description, const CRectF& boite,
                                       const CChoixCouleur* substitut) const override;
};

/// a:fgClr or a:bgClr.
class CElementA_fgClr final : public CElementDecrit<CElementA_fgClr, ETypeElement::Variable, CPorteurCouleur> {
public:
    using CElementDecrit::CElementDecrit;
};

class CElementA_pattFill final : public CElementDecrit<CElementA_pattFill, ETypeElement::A_pattFill, CRemplissage> {
public:
    static const STSchema kSchema;

    std::string motif;
    CEnfant<CElementA_fgClr> premierPlan, arrierePlan;
};

class CElementA_grpFill final : public CElementDecrit<CElementA_grpFill, ETypeElement::BlipFill, CRemplissage> {
public:
    std::string_view pszGetNom() const override { return "grpFill"; }
};

}  // namespace zo
