// ooxml/drawingml/objects/anchor.h: a DrawingML drawing in a run, in line with the text or floating.
#pragma once

#include <optional>

#include "ooxml/drawingml/objects/graphic.h"
#include "ooxml/drawingml/objects/identity.h"
#include "ooxml/drawingml/objects/position.h"
#include "ooxml/drawingml/objects/wrapping.h"
#include "ooxml/tree/kept_element.h"
#include "ooxml/values/units.h"

namespace zo {

using CElementWp_extent = TElementEtendue<ETypeElement::Wp_extent>;
using CElementWp_simplePos = TElementPoint<ETypeElement::Wp_simplePos>;
using CElementWp_cNvGraphicFramePr = TElementConserve<ETypeElement::Wp_cNvGraphicFramePr>;

/// A wp:anchor while it has a wrap element, otherwise a wp:inline, which keeps its position without writing it.
class CElementWp_anchor final
    : public CElementDecrit<CElementWp_anchor, ETypeElement::Wp_anchor, CConteneurOOXML, IObjetDessin> {
public:
    static const STSchema kSchema;
    static constexpr int32_t kOrdreZMin = 2;

    uint32_t distanceHaut = 0, distanceBas = 0, distanceGauche = 0, distanceDroite = 0;  ///< EMU.
    bool bPositionSimple = false;
    uint32_t ordreZ = kOrdreZMin;
    bool bDerriere = false;
    bool bVerrouille = false;
    bool bDansLaCellule = false;
    bool bMasque = false;
    bool bChevauchementPermis = true;

    CEnfant<CElementWp_simplePos> positionSimple;
    CEnfant<CElementWp_positionH> positionH;
    CEnfant<CElementWp_positionV> positionV;
    CEnfant<CElementWp_extent> etendue;
    CEnfant<CElementWp_effectExtent> margesEffet;
    CEnfant<CHabillage> habillage;
    CEnfant<CElementWp_docPr> identite;
    CEnfant<CElementWp_cNvGraphicFramePr> proprietesCadre;
    CEnfant<CElementA_graphic> graphique;

    bool bEstFlottant() const { return static_cast<bool>(habillage); }
    /// Told by its w:drawing whether it was read as a wp:anchor or as a wp:inline, which it stays.
    void NoteLu(bool bFlottant) { m_luFlottant = bFlottant; }
    /// Makes the drawing a text box, of one empty paragraph.
    void AjouteFormeTexte();

    std::string_view pszGetNom() const override { return bEstFlottant() ? "anchor" : "inline"; }
    INoeudDocument* pclGetInterfaceModele() override { return this; }
    void vCreeContenuParDefaut() override;
    /// A wp:anchor read without a wrap element, which the schema asks for, is not written as an inline, which would
    /// drop its place and its flags: it wraps as nothing, in front of the text or behind it as it says. A wp:inline
    /// read with one, which the schema gives it no room for, drops it: it stays in line, where it was, instead of
    /// floating at the page's corner and being written as an anchor without the place that one must have.
    void vApresLecture() override;
    EVisite vnVisiteModele2(IVisiteurDocument& visiteur) override;

    // IObjetDessin

    bool bEstFormeVML() const override { return false; }
    std::string_view sGetIdentifiant() const override { return identite ? identite->id : std::string_view(); }
    std::string_view sGetNom() const override { return identite ? identite->nom : std::string_view(); }
    std::string_view sGetDescription() const override;
    void RenouvelleIdentifiant() override;
    void Renomme(std::string nom) override {
        if (identite) identite->nom = std::move(nom);
    }
    void VisiteGraphique(IVisiteurGraphique& visiteur) override;
    bool bSetImage(const CValeurVM& image) override;

    int32_t nGetLargeur() const override;
    int32_t nGetHauteur() const override;
    void SetLargeur(int32_t largeur) override { SetDimension(&CEtendueEmu::cx, largeur); }
    void SetHauteur(int32_t hauteur) override { SetDimension(&CEtendueEmu::cy, hauteur); }
    int32_t nGetMargeEffetHaut() const override { return nMargeEffet(&CElementWp_effectExtent::haut); }
    int32_t nGetMargeEffetBas() const override { return nMargeEffet(&CElementWp_effectExtent::bas); }
    int32_t nGetMargeEffetDroite() const override { return nMargeEffet(&CElementWp_effectExtent::droite); }
    int32_t nGetMargeEffetGauche() const override { return nMargeEffet(&CElementWp_effectExtent::gauche); }

    EModeHabillage nGetModeHabillage() const override;
    void SetModeHabillage(EModeHabillage mode) override;
    ECoteHabillage nGetCoteHabillage() const override { return habillage ? habillage->cote : ECoteHabillage::LesDeux; }
    bool bDerriereTexte() const override { return bDerriere; }
    int32_t nGetDistanceHaut() const override { return nEmuVersMicrons(distanceHaut); }
    int32_t nGetDistanceBas() const override { return nEmuVersMicrons(distanceBas); }
    int32_t nGetDistanceGauche() const override { return nEmuVersMicrons(distanceGauche); }
    int32_t nGetDistanceDroite() const override { return nEmuVersMicrons(distanceDroite); }

    EReferenceH nGetReferenceH() const override { return positionH ? positionH->reference : EReferenceH{}; }
    EAlignementH nGetAlignementH() const override { return positionH ? positionH->nGetAlignement() : EAlignementH{}; }
    int32_t nGetDecalageH() const override { return positionH ? positionH->nGetDecalage() : 0; }
    /// A new position is aligned to the left, or the top: the schema wants an alignment or an offset in it.
    void SetReferenceH(EReferenceH reference) override;
    void SetAlignementH(EAlignementH alignement) override { Assure(positionH).SetAlignement(alignement); }
    void SetDecalageH(int32_t decalage) override { Assure(positionH).SetDecalage(decalage); }

    EReferenceV nGetReferenceV() const override { return positionV ? positionV->reference : EReferenceV{}; }
    EAlignementV nGetAlignementV() const override { return positionV ? positionV->nGetAlignement() : EAlignementV{}; }
    int32_t nGetDecalageV() const override { return positionV ? positionV->nGetDecalage() : 0; }
    void SetReferenceV(EReferenceV reference) override;
    void SetAlignementV(EAlignementV alignement) override { Assure(positionV).SetAlignement(alignement); }
    void SetDecalageV(int32_t decalage) override { Assure(positionV).SetDecalage(decalage); }

    uint32_t nGetOrdreZ() const override { return ordreZ; }
    void SetOrdreZ(int32_t ordre) override { ordreZ = static_cast<uint32_t>(std::max(ordre, kOrdreZMin)); }

private:
    std::optional<bool> m_luFlottant;

    uint32_t vnCalculeLongueur() const override { return 1; }

    CElementA_graphicData& AssureDonnees();
    int32_t nMargeEffet(int64_t CElementWp_effectExtent::*cote) const;
    /// Keeps the picture or the shape the same size as the drawing.
    void SetDimension(int64_t CEtendueEmu::*dimension, int32_t valeur);
};

class CElementW_drawing final : public CElementDecrit<CElementW_drawing, ETypeElement::W_drawing> {
public:
    static const STSchema kSchema;

    CEnfant<CElementWp_anchor> objet;

    /// An empty drawing in line.
    void vCreeContenuParDefaut() override;
    ElementPossede pclCreeEnfant(const STNomLu& nom) override;
    EVisite vnVisiteModele2(IVisiteurDocument& visiteur) override;

private:
    uint32_t vnCalculeLongueur() const override { return objet ? objet->nGetLongueur() : 0; }
};

}  // namespace zo
