// ooxml/drawingml/objects/group.h: a group of shapes and pictures.
#pragma once

#include "ooxml/drawingml/objects/identity.h"
#include "ooxml/drawingml/objects/shape_properties.h"
#include "ooxml/tree/kept_element.h"

namespace zo {

using CElementWpg_cNvGrpSpPr = TElementConserve<ETypeElement::Wpg_cNvGrpSpPr>;

/// Its list holds the members. Any that is neither a picture nor a shape, such as an inner group, is only kept.
class CElementWpg_wgp final
    : public CElementDecrit<CElementWpg_wgp, ETypeElement::Wpg_wgp, CConteneurOOXML, IGroupeFormes> {
public:
    static const STSchema kSchema;

    CEnfant<CElementWpg_cNvPr> identite;
    CEnfant<CElementWpg_cNvGrpSpPr> nonVisuel;
    CEnfant<CElementWpg_grpSpPr> proprietes;

    INoeudDocument* pclGetInterfaceModele() override { return this; }
    ElementPossede pclCreeEnfant(const STNomLu& nom) override;
    EVisite vnVisiteModele1(IVisiteurGraphique& visiteur) override;
    EVisite vnVisiteModele2(IVisiteurDocument& visiteur) override;

    // IGroupeFormes

    EVisite VisiteMembres(IVisiteurDocument& visiteur) override { return vnVisiteEnfantsModele2(visiteur); }
    void ComposeTransformationGroupe(CMatrice& matrice) const override;
    double dGetRotationGroupe() const override { return proprietes ? proprietes->dGetRotation() : 0; }
    bool bRetourneH() const override { return proprietes && proprietes->bRetourneH(); }
    bool bRetourneV() const override { return proprietes && proprietes->bRetourneV(); }
};

}  // namespace zo
