// ooxml/drawingml/vml/vml_children.h: what a VML shape holds: a picture, a text box, and the way text wraps round it.
#pragma once

#include <optional>
#include <string>

#include "ooxml/drawingml/objects/drawing_object.h"
#include "ooxml/drawingml/objects/text_box.h"
#include "ooxml/values/style_map.h"

namespace zo {

/// A length of VML in micrometres. Without a unit it is in millimetres; a malformed one is 0.
int32_t nLitLongueurVML(std::string_view texte);

class CElementV_imagedata final
    : public CElementDecrit<CElementV_imagedata, ETypeElement::V_imagedata, CConteneurOOXML, IImageDessin> {
public:
    static const STSchema kSchema;

    std::string idRelation;

    /// Embeds bytes, unless they are of no known format, or links to a file.
    void DefinitImageVML(const CValeurVM& image);

    EVisite vnVisiteModele1(IVisiteurGraphique& visiteur) override { return visiteur.nImage(*this); }

    // IImageDessin

    CValeurVM GetDonneesImage() const override;
    std::string_view szGetIdRelation() const override { return idRelation; }
    void SetIdRelation(std::string_view id) override { idRelation = id; }
};

class CElementW10_wrap final : public CElementDecrit<CElementW10_wrap, ETypeElement::W10_wrap> {
public:
    static const STSchema kSchema;
    /// The type "none", which leaves the mode to the shape's z-index.
    static constexpr auto kSelonOrdreZ = static_cast<EModeHabillage>(7);

    EModeHabillage mode = kSelonOrdreZ;
    ECoteHabillage cote = ECoteHabillage::LesDeux;
    std::optional<EReferenceH> referenceH;
    std::optional<EReferenceV> referenceV;
};

class CElementV_textbox final : public CElementDecrit<CElementV_textbox, ETypeElement::V_textbox, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    std::string marges;  ///< "left,top,right,bottom"; empty for the defaults.
    CDictionnaireStyle style;
    CEnfant<CElementW_txbxContent> contenu;

    /// In micrometres.
    int32_t LitMargeTexteVML(EMargeTexte marge) const;
    /// Gives the other three their default text when the inset is empty.
    void SetMargeTexteVML(EMargeTexte marge, std::string_view texte);
    bool bAjusteFormeAuTexte() const;

    ElementPossede pclCreeEnfant(const STNomLu& nom) override;
    void vEcrit(CContexteEcritureXML& contexte) const override;
    EVisite vnVisiteModele1(IVisiteurGraphique& visiteur) override;
    EVisite vnVisiteModele2(IVisiteurDocument& visiteur) override;
};

}  // namespace zo
