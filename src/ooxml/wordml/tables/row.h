// ooxml/wordml/tables/row.h: a table row.
#pragma once

#include "ooxml/wordml/tables/cell.h"
#include "ooxml/wordml/tables/row_properties.h"
#include "ooxml/wordml/tables/table_properties.h"

namespace zo {

/// Its list holds its cells, among bookmarks and content controls.
class CElementW_tr final : public CElementDecrit<CElementW_tr, ETypeElement::W_tr, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    CEnfant<CElementW_tblPrEx> exceptions;
    CEnfant<CElementW_trPr> proprietes;
    STPlaceLigne place;

    std::vector<CElementW_tc*> Cellules() const { return ListeEnfantsParType<CElementW_tc>(); }
    /// Counted among the cells, whatever they span; null past the last.
    CElementW_tc* pclGetCellule(size_t rang) const;
    /// The cell that covers a column of the grid, from where it starts to as many columns as it spans; null where none
    /// does. The places must be up to date.
    CElementW_tc* pclGetCelluleEnColonne(size_t colonne) const;
    /// The same among the cells that content controls hold too.
    CElementW_tc* pclGetCelluleEnColonneAvecEnveloppes(size_t colonne) const;

    /// True for the rows that head the table, and for the one after them.
    bool bLigneDeTete() const { return place.bDeTete; }
    bool bDerniereLigne() const { return place.bDerniere; }
    bool bEnTeteRepetee() const { return proprietes && proprietes->enTete == true; }
    CElementW_Bordure* pclGetBordureExceptionLigne(ECoteBordure cote) const;
    /// The grid columns that the row leaves empty before its first cell: its own `gridBefore`, from 0 to
    /// `kColonnesAvantMax`, so that a count from a file keeps the grid in proportion to it.
    size_t nGetColonnesAvant() const;
    static constexpr size_t kColonnesAvantMax = 255;
    /// The width that the row gives the grid columns that it leaves empty before its first cell or after its last,
    /// when `colonne` is one of those and the width is a fixed one: it follows that column's. Null otherwise. The
    /// places must be up to date.
    STLargeur* pclGetLargeurColonnesVides(size_t colonne) const;

    // The height in force, in micrometres, may come from the table's style. The setters change only the row.

    ERegleHauteur nGetRegleHauteur() const;
    void SetRegleHauteur(ERegleHauteur regle) { HauteurPropre().regle = regle; }
    int32_t nGetHauteur() const;
    void SetHauteur(int32_t hauteur);

    /// Walks the cells, without the row's own events.
    EVisite nVisiteEnfants(IVisiteurDocument& visiteur) const { return vnVisiteEnfantsModele2(visiteur); }
    EVisite vnVisiteModele2(IVisiteurDocument& visiteur) override;
    void vAjouteEnfant(ElementPossede enfant) override;

private:
    STHauteurLigne HauteurEffective() const;
    STHauteurLigne& HauteurPropre();
};

using ILigneTableauTexte = CElementW_tr;

}  // namespace zo
