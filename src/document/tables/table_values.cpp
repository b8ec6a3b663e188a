// document/tables/table_values.cpp: the changes of a row's or a column's values, and their records.
#include "document/tables/table_values.h"

#include "document/locks.h"
#include "document/stories/element_span.h"
#include "document/undo/preserved_field.h"
#include "document/undo/property_command.h"
#include "document/undo/undo_manager.h"
#include "ooxml/values/units.h"
#include "ooxml/wordml/editing/journal.h"
#include "ooxml/wordml/inline/wrapper.h"

namespace zo {
namespace {

/// The rows of a table, those that a content control holds too, as the pass places them.
std::vector<CElementW_tr*> LignesDe(const CElementW_tbl& tableau) {
    return ElementsAvecEnveloppes<CElementW_tr>(tableau);
}

/// The cells that stand in that column of the grid alone, in rows and cells that content controls hold too: a width
/// that left those out would set them apart from the grid. Cells that a vertical merge covers count, as they stand in
/// their rows' columns; one that spans others too is not the column's, and its width is not that of the column.
std::vector<CElementW_tc*> CellulesDeColonne(const CElementW_tbl& tableau, size_t colonne) {
    std::vector<CElementW_tc*> cellules;
    for (const CElementW_tr* ligne : LignesDe(tableau)) {
        CElementW_tc* cellule = ligne->pclGetCelluleEnColonneAvecEnveloppes(colonne);
        if (cellule && cellule->nGetFusionHorizontale() == 1) cellules.push_back(cellule);
    }
    return cellules;
}

/// Adds what the column gains, in twips, to the width that each row gives the columns that it leaves empty before or
/// after its cells, when the column is one of those.
void SuitColonnesVides(const CElementW_tbl& tableau, size_t colonne, int64_t ecart, CJournalEdition& journal) {
    if (ecart == 0) return;
    for (const CElementW_tr* ligne : LignesDe(tableau)) {
        STLargeur* largeur = ligne->pclGetLargeurColonnesVides(colonne);
        if (!largeur) continue;
        CElementW_trPr& proprietes = *ligne->proprietes;
        journal.Ajoute(proprietes, [avant = proprietes.largeurAvant, apres = proprietes.largeurApres](auto& cible) {
            cible.largeurAvant = avant;
            cible.largeurApres = apres;
        });
        ChangeLongueur(largeur->valeur.nombre, std::clamp<int64_t>(largeur->valeur.nombre + ecart, 0, INT32_MAX));
    }
}

double dValeurCellule(const CElementW_tc& cellule, EValeurColonne valeur) {
    switch (valeur) {
        case EValeurColonne::Largeur: return cellule.nGetLargeurCellule();
        case EValeurColonne::Pourcentage: return cellule.dGetLargeurPourcentCellule();
        default: return static_cast<double>(cellule.nGetTypeLargeurCellule());
    }
}

/// Whether the column has the value already, in each of its cells and, for a width, in the grid: a grid column that
/// differs from its cells still changes, and a column whose cells all span others is the grid's alone.
bool bColonneA(const CElementW_tbl& tableau, size_t colonne, EValeurColonne valeur, int32_t nouvelle) {
    if (valeur == EValeurColonne::Largeur && tableau.grille &&
        (colonne >= tableau.nGetNbColonnesGrille() || tableau.nGetLargeurColonne(colonne) != nouvelle))
        return false;
    return std::ranges::all_of(CellulesDeColonne(tableau, colonne), [&](const CElementW_tc* cellule) {
        return dValeurCellule(*cellule, valeur) == nouvelle;
    });
}

Ref<IRestauration> pclEcritColonne(CElementW_tbl& tableau, size_t colonne, EValeurColonne valeur, int32_t nouvelle) {
    if (bColonneA(tableau, colonne, valeur, nouvelle)) return nullptr;
    CJournalEdition journal;
    const bool bLargeur = valeur == EValeurColonne::Largeur;
    if (bLargeur && tableau.grille) {
        journal.Ajoute(pclPreserveValeur(*tableau.grille, &CElementW_tblGrid::largeurs));
        const bool bDansGrille = colonne < tableau.nGetNbColonnesGrille();
        const int64_t ancienne = bDansGrille ? int64_t{tableau.grille->largeurs[colonne]} : 0;
        tableau.SetLargeurColonne(colonne, nouvelle);
        if (bDansGrille)
            SuitColonnesVides(tableau, colonne, int64_t{tableau.grille->largeurs[colonne]} - ancienne, journal);
    }
    for (CElementW_tc* cellule : CellulesDeColonne(tableau, colonne)) {
        journal.Ajoute(pclPreserveValeur(journal.Assure(*cellule, cellule->proprietes), &CElementW_tcPr::largeur));
        if (bLargeur) {
            cellule->SetLargeurCellule(nouvelle);
        } else {
            cellule->SetTypeLargeurCellule(static_cast<ETypeLargeur>(nouvelle));
        }
    }
    return journal.pclRestauration();
}

/// Records a write that has all of the element laid out again.
template <class Element, class Ecrit>
bool bEcritSur(IDocument& histoire, Element& element, Ecrit ecrit) {
    const CVerrouEcritureDocument verrou(histoire);
    const std::optional<STEtendue> etendue = EtendueDe(histoire, element);
    return etendue &&
           bEnregistre<CCommandePropriete>(&histoire, STPorteePropriete::Plage(etendue->debut, etendue->nLongueur()),
                                           EcritureSur(element, std::move(ecrit)));
}

template <auto Lit, auto Ecrit, class Valeur>
bool bEcritSurLigne(IDocument& histoire, CElementW_tr& ligne, Valeur valeur) {
    return bEcritSur(histoire, ligne, [valeur](CElementW_tr& cible) -> Ref<IRestauration> {
        if ((cible.*Lit)() == valeur) return nullptr;
        CJournalEdition journal;
        journal.Ajoute(pclPreserveValeur(journal.Assure(cible, cible.proprietes), &CElementW_trPr::hauteur));
        (cible.*Ecrit)(valeur);
        return journal.pclRestauration();
    });
}

template <class Code>
bool bEstEntre(int32_t code, Code premier, Code dernier) {
    return code >= static_cast<int32_t>(premier) && code <= static_cast<int32_t>(dernier);
}

}  // namespace

std::optional<double> ValeurCommuneColonne(const CElementW_tbl& tableau, size_t colonne, EValeurColonne valeur) {
    std::optional<double> commune;
    for (const CElementW_tc* cellule : CellulesDeColonne(tableau, colonne)) {
        const double propre = dValeurCellule(*cellule, valeur);
        if (commune.value_or(propre) != propre) return std::nullopt;
        commune = propre;
    }
    return commune;
}

bool bEcritValeurColonne(IDocument& histoire, CElementW_tbl& tableau, size_t colonne, EValeurColonne valeur,
                         int32_t nouvelle) {
    if (valeur == EValeurColonne::Pourcentage) return false;
    if (valeur == EValeurColonne::TypeLargeur && !bEstEntre(nouvelle, ETypeLargeur::Auto, ETypeLargeur::Nulle))
        return false;
    // The grid keeps no width below 0, and a cell's would have the layout make it none.
    if (valeur == EValeurColonne::Largeur && nouvelle < 0) return false;
    // The grid and the cells keep widths in twips: a width that comes to the twips that they have changes nothing.
    if (valeur == EValeurColonne::Largeur) nouvelle = nMicronsEnTwipsEntiers(nouvelle);
    return bEcritSur(histoire, tableau,
                     [=](CElementW_tbl& cible) { return pclEcritColonne(cible, colonne, valeur, nouvelle); });
}

bool bEcritHauteurLigne(IDocument& histoire, CElementW_tr& ligne, int32_t hauteur) {
    // The file keeps no height below 0. The row keeps its height in twips: a height that comes to the twips it has is
    // the one it has, and changes nothing.
    if (hauteur < 0) return false;
    const int32_t stockee = nMicronsEnTwipsEntiers(hauteur);
    return bEcritSurLigne<&CElementW_tr::nGetHauteur, &CElementW_tr::SetHauteur>(histoire, ligne, stockee);
}

bool bEcritRegleHauteurLigne(IDocument& histoire, CElementW_tr& ligne, int32_t regle) {
    return bEstEntre(regle, ERegleHauteur::Auto, ERegleHauteur::Exacte) &&
           bEcritSurLigne<&CElementW_tr::nGetRegleHauteur, &CElementW_tr::SetRegleHauteur>(
               histoire, ligne, static_cast<ERegleHauteur>(regle));
}

}  // namespace zo
