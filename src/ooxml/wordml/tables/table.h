// ooxml/wordml/tables/table.h: a table and its grid of columns.
#pragma once

#include "ooxml/tree/node.h"
#include "ooxml/values/forms.h"
#include "ooxml/wordml/editing/edit_result.h"
#include "ooxml/wordml/tables/row.h"

namespace zo {

class CElementW_style;

class CElementW_tblGrid final : public CElementDecrit<CElementW_tblGrid, ETypeElement::W_tblGrid, CConteneurOOXML> {
public:
    std::vector<CLongueur<uint32_t>> largeurs;  ///< In twips, each with the measure that the file gave it in.

    void vAjouteEnfant(ElementPossede enfant) override;
    void vEcrit(CContexteEcritureXML& contexte) const override;

private:
    void vApresCopie(const CElementOOXML& source) override;

    /// Columns that the file offers in an alternate content, one for each such child, in their order.
    struct STColonnesAlternatives {
        size_t premiere;             ///< Its first column in `largeurs`.
        std::vector<uint32_t> lues;  ///< The widths of the branch taken, as read.
    };
    std::vector<STColonnesAlternatives> m_alternatives;
};

enum class EAlignementTableau : uint8_t { Gauche, Droite, Centre, Justifie, KashidaMoyen };

struct STPositionFlottante {
    bool bVerticalDepuisPage;
    bool bHorizontalDepuisPage;  ///< Otherwise from the margin or the column.
    bool bADroite;
    double x;  ///< In twips, like `y`.
    double y;
};

/// Its list holds its rows, among bookmarks. Lengths are in micrometres.
class CElementW_tbl final : public CElementDecrit<CElementW_tbl, ETypeElement::W_tbl, CConteneurOOXML, INoeudDocument> {
public:
    static const STSchema kSchema;

    CEnfant<CElementW_tblPr> proprietes;
    CEnfant<CElementW_tblGrid> grille;

    CElementW_tbl() = default;
    CElementW_tbl(const CElementW_tbl& source) : CElementDecrit(source) {}

    std::vector<CElementW_tr*> Lignes() const { return ListeEnfantsParType<CElementW_tr>(); }
    size_t nGetNombreLignes() const { return m_nLignes; }
    /// Null past the last.
    CElementW_tr* pclGetLigne(size_t rang) const;

    /// The style that it names, or else the default one for tables; null when that does not exist.
    CElementW_style* pclGetStyleEnVigueur() const;

    // What is in force, which may come from the table's style. The setters change only the table.

    CElementW_Bordure* pclGetBordure(ECoteBordure cote) const;
    CElementW_shd* pclGetTrame() const;
    EAlignementTableau nGetAlignement() const;
    void SetAlignement(EAlignementTableau alignement);
    int32_t nGetRetrait() const;
    void SetRetrait(int32_t retrait);

    // What only the table itself says.

    /// The id of its style; empty when it names none.
    std::u16string GetStyle() const;
    void SetStyle(std::u16string_view id);
    bool bAjustementAuto() const;
    ETypeLargeur nGetTypeLargeur() const;
    int32_t nGetLargeurTableau() const;
    double dGetLargeurPourcent() const;
    /// A table floats only when it is anchored to the page's height, or aligned on the right.
    bool bGetPositionFlottante(STPositionFlottante& position) const;

    size_t nGetNbColonnesGrille() const { return grille ? grille->largeurs.size() : 0; }
    /// 0 past the last column.
    int32_t nGetLargeurColonne(size_t colonne) const;
    /// Adds the columns that are missing up to that one, without width. Does nothing to a table without a grid.
    void SetLargeurColonne(size_t colonne, int32_t largeur);

    // Edits (table_edits.cpp). Each answers the record that undoes it, or null when it finds nothing to work on.
    // Positions count rows, and the cells of each row, from 0; one past the last stands for the end.

    /// As many cells as the grid has columns.
    STEdition<CElementW_tr> pclAjouteLigne();
    /// The new row has the cells of the model, those that a content control holds too, and the formatting of their
    /// first paragraphs and of those paragraphs' first runs, wherever a content control, a hyperlink, a simple field or
    /// a tracked insertion holds them, without text.
    /// Within a merge that a cell of the model starts, the copy of that cell continues it. A copy of the row above the
    /// place goes right below that row, any other right above the row below.
    STEdition<CElementW_tr> pclInsereLigneCopie(size_t modele, size_t position);
    /// Modelled on the row before, or on the first.
    STEdition<CElementW_tr> pclInsereLigne(size_t position);
    Ref<IRestauration> pclSupprimeLigne(size_t position);

    Ref<IRestauration> pclAjouteColonne() { return pclInsereColonne(nGetNbColonnesGrille()); }
    /// The new column has the width and the borders of the model; cells of fixed width then shrink to make room.
    Ref<IRestauration> pclInsereColonneCopie(size_t modele, size_t position);
    Ref<IRestauration> pclInsereColonne(size_t position);
    Ref<IRestauration> pclSupprimeColonne(size_t position);

    /// Walks the rows, without the table's own events.
    EVisite nVisiteEnfants(IVisiteurDocument& visiteur) const { return vnVisiteEnfantsModele2(visiteur); }

    INoeudDocument* pclGetInterfaceModele() override { return this; }
    void vApresLecture() override;
    void vAjouteEnfant(ElementPossede enfant) override;
    bool bResteApresLecture() const override { return !m_bSupprime; }
    /// A table left without a cell, as removing its rows or its columns leaves it, shows nothing, and readers take no
    /// table without a row, nor one whose rows have no cell: it is not written, as one whose tracked changes delete
    /// every row is not read.
    bool bDoitEcrire() const override;
    /// The marks of ranges (bookmarks, comments, permissions) that stand between its rows or their cells, which the
    /// document still holds.
    void vEcritAuLieu(CContexteEcritureXML& contexte) const override;
    void vEcrit(CContexteEcritureXML& contexte) const override;
    EVisite vnVisiteModele2(IVisiteurDocument& visiteur) override;

private:
    void AccepteRevisionsLignes();
    void vEnfantAttache(CElementOOXML& enfant) override;
    void vEnfantDetache(CElementOOXML& enfant) override;

    size_t m_nLignes = 0;
    bool m_bSupprime = false;  ///< Tracked changes have deleted every row.
};

using ITableauTexte = CElementW_tbl;

/// A table of empty cells in equal columns. It knows `parent`, and is not attached.
std::unique_ptr<CElementW_tbl> CreeTableau(CElementOOXML& parent, size_t nColonnes, size_t nLignes);

}  // namespace zo
