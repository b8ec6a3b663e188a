// ooxml/drawingml/objects/text_box.h: the text of a shape, and how it lies in the shape.
#pragma once

#include <string>

#include "ooxml/drawingml/objects/drawing_content.h"
#include "ooxml/tree/kept_element.h"
#include "ooxml/values/forms.h"
#include "ooxml/values/units.h"
#include "ooxml/wordml/body/story.h"

namespace zo {

/// A story of its own: its characters do not count in the story that holds the drawing.
class CElementW_txbxContent final
    : public CElementDecrit<CElementW_txbxContent, ETypeElement::W_txbxContent, THistoire<CConteneurOOXML>> {
public:
    static const STSchema kSchema;

    CElementW_txbxContent() = default;
    /// One that is written under the name that it was read with, which some programs put in another namespace.
    explicit CElementW_txbxContent(const STNomLu& nom) { RangeNom(nom, m_sNom); }

    STNomLu NomLu() const override;
    /// One empty paragraph.
    void vCreeContenuParDefaut() override;
    void vApresLecture() override;
    void vAjouteEnfant(ElementPossede enfant) override;
    void vEcrit(CContexteEcritureXML& contexte) const override;

private:
    std::string m_sNom;
};

using CElementWps_extLst = TElementConserve<ETypeElement::ExtLst, EEspaceNoms::Wps>;

class CElementWps_txbx final : public CElementDecrit<CElementWps_txbx, ETypeElement::Wps_txbx> {
public:
    static const STSchema kSchema;

    /// Of the chain that it begins, or 0; a text that is no 16-bit number begins none, and is kept as it was read.
    CRenvoi id = 0;
    CEnfant<CElementW_txbxContent> contenu;
    CEnfant<CElementWps_extLst> extensions;

    void vCreeContenuParDefaut() override;
    ElementPossede pclCreeEnfant(const STNomLu& nom) override;
};

/// Stands for the text that overflows from the box before it in a chain.
class CElementWps_linkedTxbx final : public CElementDecrit<CElementWps_linkedTxbx, ETypeElement::Wps_linkedTxbx> {
public:
    static const STSchema kSchema;

    /// The chain that it joins; a text that is no 16-bit number names none, lest a leading number join another.
    CRenvoi id = 0;
    /// Its place in the chain. Nothing here reads it, so a text that is no 16-bit number is kept as the file wrote it.
    CRenvoi rang = 0;
    CEnfant<CElementWps_extLst> extensions;
};

class CElementA_noAutofit final : public CElementDecrit<CElementA_noAutofit, ETypeElement::A_noAutofit> {};
class CElementA_spAutoFit final : public CElementDecrit<CElementA_spAutoFit, ETypeElement::A_spAutoFit> {};
using CElementA_normAutofit = TElementConserve<ETypeElement::A_normAutofit>;

/// What the layout does not use, such as the direction and the columns, is kept.
class CElementWps_bodyPr final : public CElementDecrit<CElementWps_bodyPr, ETypeElement::Wps_bodyPr, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    EAncrageTexte ancrage = EAncrageTexte::Haut;
    int64_t rotation = 0;
    bool bResteDroit = false;  ///< The text does not turn with the shape.

    // In EMU.
    int64_t margeGauche = nMicronsVersEmu(nMargeTexteParDefaut(EMargeTexte::Gauche));
    int64_t margeHaut = nMicronsVersEmu(nMargeTexteParDefaut(EMargeTexte::Haut));
    int64_t margeDroite = margeGauche;
    int64_t margeBas = margeHaut;

    int64_t& Marge(EMargeTexte marge);
};

}  // namespace zo
