// document/tables/table_commands.cpp: the four commands on the structure of a table.
#include "document/tables/table_commands.h"

#include <algorithm>
#include <ranges>

#include "document/editing/element_removal.h"
#include "document/locks.h"
#include "document/stories/element_span.h"
#include "document/undo/command.h"
#include "document/undo/undo_manager.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/journal.h"
#include "ooxml/wordml/inline/wrapper.h"
#include "ooxml/wordml/tables/table.h"

namespace zo {
namespace {

constexpr size_t kFin = CConteneurOOXML::kAucun;

constexpr size_t nPrecedent(size_t position) {
    return position == 0 ? 0 : position - 1;
}

/// The spans of the cells that `choisit` picks, one at most in each row, in a table that starts at `position`.
template <class Choisit>
std::vector<STEtendue> EtenduesDesCellules(const CElementW_tbl& tableau, uint32_t position, Choisit choisit) {
    std::vector<STEtendue> etendues;
    for (const ElementPossede& enfant : tableau.Enfants()) {
        const auto* ligne = enfant->pclEn<CElementW_tr>();
        if (const CElementW_tc* cellule = ligne ? choisit(*ligne) : nullptr) {
            uint32_t debut = position;
            for (size_t i = 0; &ligne->Enfant(i) != cellule; ++i) debut += ligne->Enfant(i).nGetLongueur();
            etendues.push_back({debut, debut + cellule->nGetLongueur()});
        }
        position += enfant->nGetLongueur();
    }
    return etendues;
}

/// The cells of a row, which may be null, that a merge hides, those that a content control holds too.
std::vector<CElementW_tc*> CellulesCouvertes(const CElementW_tr* ligne) {
    std::vector<CElementW_tc*> cellules =
        ligne ? ElementsAvecEnveloppes<CElementW_tc>(*ligne) : std::vector<CElementW_tc*>();
    std::erase_if(cellules, [](const CElementW_tc* cellule) { return !cellule->bProlongeUneFusion(); });
    return cellules;
}

/// The same for the row at `rang`; none when there is no such row.
std::vector<CElementW_tc*> CellulesCouvertes(const CElementW_tbl& tableau, size_t rang) {
    return CellulesCouvertes(tableau.pclGetLigne(rang));
}

/// The row right below another, which may be one that a content control holds; null below the last.
const CElementW_tr* pclLigneSuivante(const CElementW_tbl& tableau, const CElementW_tr& ligne) {
    const std::vector<CElementW_tr*> lignes = ElementsAvecEnveloppes<CElementW_tr>(tableau);
    const auto trouvee = std::ranges::find(lignes, &ligne);
    return trouvee != lignes.end() && trouvee + 1 != lignes.end() ? *(trouvee + 1) : nullptr;
}

/// The same for every row, in their order.
std::vector<CElementW_tc*> CellulesCouvertes(const CElementW_tbl& tableau) {
    std::vector<CElementW_tc*> cellules;
    for (size_t rang = 0; rang < tableau.nGetNombreLignes(); ++rang)
        std::ranges::copy(CellulesCouvertes(tableau, rang), std::back_inserter(cellules));
    return cellules;
}

/// Whether a wrapper (a content control, custom XML) among the rows of the table, or among the cells of a row, holds
/// a row or a cell. The column edits count only the cells that stand in their row: they would leave those of a wrapper
/// out of line.
bool bCellulesEnveloppees(const CElementOOXML& element, bool bDansEnveloppe = false) {
    for (const ElementPossede& enfant : element.Enfants()) {
        const bool bLigne = enfant->pclEn<CElementW_tr>() != nullptr;
        if (bDansEnveloppe && (bLigne || enfant->pclEn<CElementW_tc>())) return true;
        const bool bEnveloppe = bEstEnveloppe(*enfant);
        if ((bLigne || bEnveloppe) && bCellulesEnveloppees(*enfant, bDansEnveloppe || bEnveloppe)) return true;
    }
    return false;
}

/// Whether the column edits would leave the table's cells out of line with its grid.
bool bColonnesFigees(const CElementW_tbl& tableau) {
    return bCellulesEnveloppees(tableau);
}

class CCommandeTableau : public CCommandeEdition {
public:
    CCommandeTableau(IDocument& histoire, CElementW_tbl& tableau, size_t position, size_t modele = 0)
        : CCommandeEdition(histoire), m_nPosition(position), m_nModele(modele), m_tableau(tableau) {}

protected:
    /// Changes the table, which starts at `debut`, and reports the characters that come and go.
    virtual bool bModifie(CElementW_tbl& tableau, uint32_t debut) = 0;

    void SignaleInsertion(STEtendue etendue) {
        if (!etendue.bVide()) SignaleTexte(etendue.debut, 0, static_cast<int32_t>(etendue.nLongueur()));
    }
    void SignaleRetrait(STEtendue etendue) {
        if (!etendue.bVide())
            SignaleTexte(etendue.debut, etendue.nLongueur(), -static_cast<int32_t>(etendue.nLongueur()));
    }
    /// Of cells that were hidden, those whose merge has been broken now have characters.
    void SignaleDecouvertes(std::span<CElementW_tc* const> cellules) {
        for (CElementW_tc* cellule : cellules) {
            if (!cellule->bProlongeUneFusion()) SignaleInsertion(*EtendueDe(Histoire(), *cellule));
        }
    }

    /// A table that has lost its last cell covers no position. Where it was all that its cell held, an empty paragraph
    /// follows it there, as one does in the saved file: the cell would have no place for the caret until it was read
    /// back. A story with no paragraph gets one when something is typed in it. A content control or another wrapper
    /// between the table and its cell keeps the paragraph, as it kept the table.
    void GardeUnParagrapheDansLaCellule(CElementW_tbl& tableau) {
        const CElementOOXML* parent = tableau.pclGetParent();
        while (parent && bEstEnveloppe(*parent)) parent = parent->pclGetParent();
        auto* cellule = parent ? parent->pclEn<CElementW_tc>() : nullptr;
        if (!cellule || tableau.bDoitEcrire() || cellule->nGetLongueur() > 0) return;
        const std::optional<STEtendue> etendue = EtendueDe(Histoire(), tableau);
        CJournalEdition journal;
        journal.Insere(STPlace::ACote(tableau, EVoisinage::Apres), std::make_unique<CElementW_p>());
        if (Garde(journal.pclRestauration()) && etendue) SignaleInsertion({etendue->fin, etendue->fin + 1});
    }

    /// A bookmark, a comment's range or a permission that reaches out of what goes keeps the rest of its span.
    void GardeSignets(CElementOOXML& element) {
        CJournalEdition journal;
        GardeLesSignetsQuiSortent(journal, element);
        Garde(journal.pclRestauration());
    }

    const size_t m_nPosition;
    const size_t m_nModele;

private:
    bool Applique() final {
        CElementW_tbl* tableau = m_tableau.get();
        const std::optional<STEtendue> etendue = tableau ? EtendueDe(Histoire(), *tableau) : std::nullopt;
        if (!etendue || !bModifie(*tableau, etendue->debut)) return false;
        // Widths, borders and banding change throughout the table.
        Signale(etendue->debut, tableau->nGetLongueur());
        return true;
    }

    TRepere<CElementW_tbl> m_tableau;
};

class CCommandeInsereLigne final : public CCommandeTableau {
public:
    using CCommandeTableau::CCommandeTableau;

private:
    bool bModifie(CElementW_tbl& tableau, uint32_t) override {
        const size_t nLignes = tableau.nGetNombreLignes();
        const std::vector<CElementW_tc*> couvertes = CellulesCouvertes(tableau, m_nPosition);
        const auto [restauration, ligne] =
            nLignes == 0 ? tableau.pclAjouteLigne()
                         : tableau.pclInsereLigneCopie(std::min(m_nModele, nLignes - 1), m_nPosition);
        if (!Garde(restauration)) return false;
        SignaleInsertion(*EtendueDe(Histoire(), *ligne));
        SignaleDecouvertes(couvertes);
        return true;
    }
};

class CCommandeSupprimeLigne final : public CCommandeTableau {
public:
    using CCommandeTableau::CCommandeTableau;

private:
    bool bModifie(CElementW_tbl& tableau, uint32_t) override {
        CElementW_tr* ligne = tableau.pclGetLigne(m_nPosition);
        if (!ligne) return false;
        const STEtendue etendue = *EtendueDe(Histoire(), *ligne);
        // The row whose merges the removal may break is the one right below, which a content control may hold.
        const std::vector<CElementW_tc*> couvertes = CellulesCouvertes(pclLigneSuivante(tableau, *ligne));
        GardeSignets(*ligne);
        Garde(tableau.pclSupprimeLigne(m_nPosition));
        SignaleRetrait(etendue);
        SignaleDecouvertes(couvertes);
        GardeUnParagrapheDansLaCellule(tableau);
        return true;
    }
};

class CCommandeInsereColonne final : public CCommandeTableau {
public:
    using CCommandeTableau::CCommandeTableau;

private:
    bool bModifie(CElementW_tbl& tableau, uint32_t debut) override {
        if (bColonnesFigees(tableau)) return false;
        std::vector<const CElementW_tc*> anciennes;
        for (const CElementW_tr* ligne : tableau.Lignes())
            std::ranges::copy(ligne->Cellules(), std::back_inserter(anciennes));
        std::ranges::sort(anciennes);
        if (!Garde(tableau.pclInsereColonneCopie(m_nModele, m_nPosition))) return false;
        // A row that is too short gets its new cell last; one whose cell spans the place of the column has none.
        const auto nouvelle = [&](const CElementW_tr& ligne) -> CElementW_tc* {
            for (CElementW_tc* cellule : ligne.Cellules()) {
                if (!std::ranges::binary_search(anciennes, cellule)) return cellule;
            }
            return nullptr;
        };
        for (const STEtendue etendue : EtenduesDesCellules(tableau, debut, nouvelle)) SignaleInsertion(etendue);
        return true;
    }
};

class CCommandeSupprimeColonne final : public CCommandeTableau {
public:
    using CCommandeTableau::CCommandeTableau;

private:
    bool bModifie(CElementW_tbl& tableau, uint32_t debut) override {
        if (bColonnesFigees(tableau)) return false;
        if (m_nPosition >= tableau.nGetNbColonnesGrille()) return false;
        // The cells that go: a cell that spans other columns too only becomes narrower.
        const auto retiree = [&](const CElementW_tr& ligne) -> CElementW_tc* {
            CElementW_tc* cellule = ligne.pclGetCelluleEnColonne(m_nPosition);
            return cellule && cellule->nGetFusionHorizontale() == 1 ? cellule : nullptr;
        };
        const std::vector<STEtendue> etendues = EtenduesDesCellules(tableau, debut, retiree);
        // A row whose only cell goes goes with it: a file holds no row without a cell. Unless every row does, as when
        // the table loses its last column, which leaves it empty as a whole.
        std::vector<size_t> videes;
        const std::vector<CElementW_tr*> lignes = tableau.Lignes();
        for (size_t rang = 0; rang < lignes.size(); ++rang) {
            if (CElementW_tc* cellule = retiree(*lignes[rang])) GardeSignets(*cellule);
            if (lignes[rang]->Cellules().size() == 1 && retiree(*lignes[rang])) videes.push_back(rang);
        }
        if (videes.size() == lignes.size()) videes.clear();
        // A cell whose merge started in the column starts it now. Those that go with the column go on with their merge.
        const std::vector<CElementW_tc*> couvertes = CellulesCouvertes(tableau);
        if (!Garde(tableau.pclSupprimeColonne(m_nPosition))) return false;
        for (const size_t rang : videes | std::views::reverse) {
            GardeSignets(*tableau.pclGetLigne(rang));
            Garde(tableau.pclSupprimeLigne(rang));
        }
        for (const STEtendue etendue : etendues | std::views::reverse) SignaleRetrait(etendue);
        SignaleDecouvertes(couvertes);
        GardeUnParagrapheDansLaCellule(tableau);
        return true;
    }
};

template <class Commande, class... Indices>
bool bModifieTableau(IDocument& histoire, CElementW_tbl& tableau, Indices... indices) {
    const CVerrouEcritureDocument verrou(histoire);
    return bEnregistre<Commande>(histoire, tableau, indices...);
}

}  // namespace

bool bAjouteLigne(IDocument& histoire, CElementW_tbl& tableau) {
    return bInsereLigneCopie(histoire, tableau, kFin, kFin);
}

bool bInsereLigne(IDocument& histoire, CElementW_tbl& tableau, size_t position) {
    const CVerrouEcritureDocument verrou(histoire);
    // The row before the place is the model, which a place past the one right after the last row lacks.
    const size_t nLignes = tableau.nGetNombreLignes();
    if (nLignes > 0 && position > nLignes) return false;
    return bInsereLigneCopie(histoire, tableau, nPrecedent(position), position);
}

bool bInsereLigneCopie(IDocument& histoire, CElementW_tbl& tableau, size_t modele, size_t position) {
    return bModifieTableau<CCommandeInsereLigne>(histoire, tableau, position, modele);
}

bool bSupprimeLigne(IDocument& histoire, CElementW_tbl& tableau, size_t position) {
    return bModifieTableau<CCommandeSupprimeLigne>(histoire, tableau, position);
}

bool bAjouteColonne(IDocument& histoire, CElementW_tbl& tableau) {
    const CVerrouEcritureDocument verrou(histoire);
    return bInsereColonne(histoire, tableau, tableau.nGetNbColonnesGrille());
}

bool bInsereColonne(IDocument& histoire, CElementW_tbl& tableau, size_t position) {
    return bInsereColonneCopie(histoire, tableau, nPrecedent(position), position);
}

bool bInsereColonneCopie(IDocument& histoire, CElementW_tbl& tableau, size_t modele, size_t position) {
    return bModifieTableau<CCommandeInsereColonne>(histoire, tableau, position, modele);
}

bool bSupprimeColonne(IDocument& histoire, CElementW_tbl& tableau, size_t position) {
    return bModifieTableau<CCommandeSupprimeColonne>(histoire, tableau, position);
}

}  // namespace zo
