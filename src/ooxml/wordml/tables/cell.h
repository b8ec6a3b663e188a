// ooxml/wordml/tables/cell.h: a table cell.
#pragma once

#include <algorithm>

#include "ooxml/wordml/tables/cell_properties.h"
#include "ooxml/wordml/tables/conditional_formats.h"

namespace zo {

/// Its list holds its blocks. Lengths are in micrometres. A getter answers what is in force, which may come from the
/// table's style; a setter changes only the cell, and makes what it needs there.
class CElementW_tc final : public CElementDecrit<CElementW_tc, ETypeElement::W_tc, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    CEnfant<CElementW_tcPr> proprietes;
    STPlaceCellule place;

    // Where it stands.

    /// True for the first cell, and for the one after a first column that the table formats apart.
    bool bPremiereCellule() const { return place.bDeTete; }
    bool bDerniereCellule() const { return place.bDerniere; }
    bool bAtteintDerniereLigne() const { return place.bAtteintDerniereLigne; }
    /// The columns of the grid and the rows that it covers, at least 1. The columns are at most `kColonnesMax`, which
    /// bounds what the readers of a hostile file allocate for one cell, far beyond any real table.
    uint32_t nGetFusionHorizontale() const;
    static constexpr int32_t kColonnesMax = 4096;
    uint32_t nGetFusionVerticale() const { return place.nLignes; }
    EFusion eGetFusionVerticale() const { return proprietes ? proprietes->fusionVerticale : EFusion::Aucune; }
    /// Such a cell is covered by one above: it sends no event and has no length.
    bool bProlongeUneFusion() const { return eGetFusionVerticale() == EFusion::Suite; }
    /// It continues a merge that no cell above it starts, and so covers nothing: a page shows it as an empty cell.
    bool bFusionSansTete() const { return place.bFusionSansTete; }

    // Borders and shading; null when there is none.

    CElementW_Bordure* pclGetBordureCellule(ECoteBordure cote) const;
    CElementW_Bordure* pclGetBordurePropre(ECoteBordure cote) const;
    /// The cell's own border, which starts as the one in force. Only the four outer sides are made.
    CElementW_Bordure* pclGetOuCreeBordureCellule(ECoteBordure cote);
    CElementW_shd* pclGetTrameCellule() const;
    CElementW_shd* pclGetOuCreeTrameCellule();
    bool bTramePropre() const { return proprietes && proprietes->trame; }
    void SetTramePropre(bool bPropre);

    // Width, margins, alignment. A cell has no width or margin below 0: the setters keep such a one at 0, as a row's
    // height and the grid's widths are.

    ETypeLargeur nGetTypeLargeurCellule() const;
    void SetTypeLargeurCellule(ETypeLargeur type) { LargeurPropre().SetType(type); }
    int32_t nGetLargeurCellule() const;
    void SetLargeurCellule(int32_t largeur) { LargeurPropre().SetMicrons(std::max(largeur, 0)); }
    double dGetLargeurPourcentCellule() const;

    /// Of one of the four outer sides: the cell's, else the table's, else 0.
    int32_t nGetMarge(ECoteBordure cote) const;
    void SetMarge(ECoteBordure cote, int32_t marge);

    EAlignementVertical nGetAlignementVertical() const;
    void SetAlignementVertical(EAlignementVertical alignement) { Assure(proprietes).alignementVertical = alignement; }

    /// Walks the content, without the cell's own events.
    EVisite nVisiteEnfants(IVisiteurDocument& visiteur) const;

    void vApresLecture() override;
    void vAjouteEnfant(ElementPossede enfant) override;
    void vEcrit(CContexteEcritureXML& contexte) const override;
    EVisite vnVisiteModele2(IVisiteurDocument& visiteur) override;

private:
    const STLargeur* pclGetLargeur() const;
    STLargeur& LargeurPropre();
    uint32_t vnCalculeLongueur() const override;
};

using ICelluleTableauTexte = CElementW_tc;

}  // namespace zo
