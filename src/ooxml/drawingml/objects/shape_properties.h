// ooxml/drawingml/objects/shape_properties.h: the transform, geometry, fill and line of a shape, a picture or a group.
#pragma once

#include <string>

#include "ooxml/drawingml/objects/drawing_content.h"
#include "ooxml/drawingml/objects/transform.h"

namespace zo {

class CElementA_avLst;
class CElementA_custGeom;
class CElementA_ln;
class CRemplissage;

/// Names one of the preset geometries, and adjusts it.
class CElementA_prstGeom final : public CElementDecrit<CElementA_prstGeom, ETypeElement::A_prstGeom> {
public:
    static const STSchema kSchema;

    std::string forme;
    CEnfant<CElementA_avLst> ajustements;

    /// A plain rectangle.
    void vCreeContenuParDefaut() override;
};

/// Its list keeps the effects and extensions, which are not drawn.
class CProprietesForme : public CProprietesPlacees, public IFormeDessin {
public:
    static const STSchema kSchema;

    CEnfant<CElementA_prstGeom> geometriePredefinie;  ///< Neither drawn nor written beside a custom geometry.
    CEnfant<CElementA_custGeom> geometrieLibre;
    CEnfant<CRemplissage> remplissage;
    CEnfant<CElementA_ln> ligne;

    /// Makes the shape a plain rectangle. In micrometres; an origin or a size that is all zeros is left out.
    void DefinitXfrm(CXPoint origine, CXSize taille);

    void vCreeContenuParDefaut() override;

    // IFormeDessin

    CXRect GetRectangleForme(const CXRect& cadre) const override;
    void ConstruitDessin(STDescTrait& description, CSizeF taille) const override;
    bool bEstPredefinie() const override { return !geometrieLibre; }
    CXString sGetFormePredefinie() const override;
    Ref<IRestauration> SetFormePredefinie(std::u16string_view nom) override;
    STCouleurRVBA GetCouleurFond() const override;
    Ref<IRestauration> SetCouleurFond(STCouleurRVBA couleur) override;
    Ref<IRestauration> SupprimeFond() override;
    STCouleurRVBA GetCouleurTrait() const override;
    int32_t nGetEpaisseurTrait() const override;
    Ref<IRestauration> SetCouleurTrait(STCouleurRVBA couleur) override;
    /// The line keeps its colour, or its style's; one that has neither becomes black.
    Ref<IRestauration> SetEpaisseurTrait(int32_t epaisseur) override;

protected:
    using CProprietesPlacees::CProprietesPlacees;

private:
    /// The record keeps what was in the field, to put it back.
    Ref<IRestauration> Remplace(CEmplacement& emplacement, ElementPossede nouveau);
    /// What the shape's own line makes of a new description.
    STDescTrait DecritLigne() const;
};

template <EEspaceNoms Espace>
class TElementSpPr final : public CElementDecrit<TElementSpPr<Espace>, ETypeElement::SpPr, CProprietesForme> {
public:
    EEspaceNoms eGetEspaceNoms() const override { return Espace; }
};

using CElementPic_spPr = TElementSpPr<EEspaceNoms::Pic>;
using CElementWps_spPr = TElementSpPr<EEspaceNoms::Wps>;

class CElementWpg_grpSpPr final
    : public CElementDecrit<CElementWpg_grpSpPr, ETypeElement::Wpg_grpSpPr, CProprietesPlacees> {
public:
    static const STSchema kSchema;

    CEnfant<CRemplissage> remplissage;
};

}  // namespace zo
