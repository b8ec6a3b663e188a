// ooxml/wordml/tables/table_properties.h: the properties of a table, of a table style, and a row's exceptions to them.
#pragma once

#include "ooxml/tree/container.h"
#include "ooxml/values/codes.h"
#include "ooxml/wordml/properties/shading.h"
#include "ooxml/wordml/tables/widths.h"

namespace zo {

/// `w:tblpPr`, in twips, each with the measure that the file gave it in.
struct STPositionTableau {
    CLongueur<uint32_t> ecartGauche = 0;
    CLongueur<uint32_t> ecartDroit = 0;
    CLongueur<uint32_t> ecartHaut = 0;
    CLongueur<uint32_t> ecartBas = 0;
    EAncrageCadre ancrageVertical = EAncrageCadre::Aucun;
    EAncrageCadre ancrageHorizontal = EAncrageCadre::Aucun;
    EAlignementXCadre alignementX = EAlignementXCadre::Aucun;
    CLongueur<int32_t> x = 0;
    EAlignementYCadre alignementY = EAlignementYCadre::Aucun;
    CLongueur<int32_t> y = 0;
};

/// Which conditional parts of its style a table uses. A file says it by attributes, by a mask, or both.
class CElementW_tblLook final : public CElementDecrit<CElementW_tblLook, ETypeElement::W_tblLook> {
public:
    static const STSchema kSchema;

    std::optional<bool> premiereLigne, derniereLigne, premiereColonne, derniereColonne;
    std::optional<bool> sansBandesHorizontales, sansBandesVerticales;

    void vLitAttributs(const STNomLu& nom, std::string_view valeur) override;
    void vEcrit(CContexteEcritureXML& contexte) const override;
};

/// What `w:tblPr` and `w:tblPrEx` hold.
class CProprietesTableau : public CConteneurOOXML {
public:
    static const STSchema kSchema;

    std::optional<std::string> style;
    std::optional<STPositionTableau> position;
    std::optional<EChevauchement> chevauchement;
    std::optional<bool> droiteAGauche;
    std::optional<int32_t> lignesParBande;
    std::optional<int32_t> colonnesParBande;
    std::optional<STLargeur> largeur;
    std::optional<EJustification> justification;
    std::optional<STLargeur> espacementCellules;
    std::optional<STLargeur> retrait;
    CEnfant<CBorduresTableau> bordures;
    CEnfant<CElementW_shd> trame;
    std::optional<EDispositionTableau> disposition;
    CEnfant<CMargesCellule> marges;
    CEnfant<CElementW_tblLook> aspect;

    CElementW_Bordure* pclGetBordure(ECoteBordure cote) const {
        return bordures ? bordures->pclGetBordure(cote) : nullptr;
    }
    /// Takes from `seconde` each property that this one leaves out, the attributes that it lacks, and the children that
    /// no field holds.
    void PrendManquantes(CProprietesTableau& seconde);
    /// A second w:tblBorders or w:tblCellMar, which a valid file never has, gives the first the sides that it lacks.
    void vAjouteEnfant(ElementPossede enfant) override;

protected:
    using CConteneurOOXML::CConteneurOOXML;
};

class CElementW_tblPr final : public CElementDecrit<CElementW_tblPr, ETypeElement::W_tblPr, CProprietesTableau> {};
class CElementW_tblPrEx final : public CElementDecrit<CElementW_tblPrEx, ETypeElement::W_tblPrEx, CProprietesTableau> {
};

}  // namespace zo
