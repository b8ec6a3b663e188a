// document/objects/tables/row_column_objects.cpp: the members of a row and of a column.
#include "document/objects/tables/row_column_objects.h"

#include "document/locks.h"
#include "document/stories/element_span.h"
#include "document/undo/undo_manager.h"
#include "ooxml/wordml/inline/wrapper.h"
#include "runtime/geometry/millimetres.h"

namespace zo {

// Null once the row has left the story, which each member below tests for. They take their lock
// before calling it, so that the row cannot leave between the test and its use.
CElementW_tr* CDocLigneVM::pclGetLigne() const {
    return pclSiDansHistoire(piGetHistoire(), Cible());
}

double CDocLigneVM::dGetHauteur() const {
    const CVerrouLectureDocument verrou(piGetHistoire());
    const CElementW_tr* ligne = pclGetLigne();
    return ligne ? dEnMillimetres(ligne->nGetHauteur()) : 0;
}

// A row that has left is skipped without an error, so `erreur` is set only when the row is there
// and the write is refused.
void CDocLigneVM::SetHauteur(double hauteur, CXError& erreur) {
    const CVerrouEcritureDocument verrou(piGetHistoire());
    CElementW_tr* ligne = pclGetLigne();
    if (ligne && !bEcritHauteurLigne(*piGetHistoire(), *ligne, nMicronsTronques(hauteur)))
        bSignaleRefus(piGetHistoire(), erreur);
}

ERegleHauteur CDocLigneVM::nGetRegleHauteur() const {
    const CVerrouLectureDocument verrou(piGetHistoire());
    const CElementW_tr* ligne = pclGetLigne();
    return ligne ? ligne->nGetRegleHauteur() : ERegleHauteur::Aucune;
}

void CDocLigneVM::SetRegleHauteur(int32_t regle, CXError& erreur) {
    const CVerrouEcritureDocument verrou(piGetHistoire());
    CElementW_tr* ligne = pclGetLigne();
    if (ligne && !bEcritRegleHauteurLigne(*piGetHistoire(), *ligne, regle)) bSignaleRefus(piGetHistoire(), erreur);
}

int32_t CDocLigneVM::nGetNombreCellules() const {
    const CVerrouLectureDocument verrou(piGetHistoire());
    const CElementW_tr* ligne = pclGetLigne();
    if (!ligne) return 0;
    // A cell that goes on with a merge is part of the cell above; one that goes on with no merge is a cell of its own.
    const std::vector<CElementW_tc*> cellules = ElementsAvecEnveloppes<CElementW_tc>(*ligne);
    // In a row of three cells whose middle one goes on with a merge begun above, the count is 2.
    // If that merge has no first cell, the middle one counts too and the answer is 3.
    return static_cast<int32_t>(std::ranges::count_if(cellules, [](const CElementW_tc* cellule) {
        return !cellule->bProlongeUneFusion() || cellule->bFusionSansTete();
    }));
}

CElementW_tbl* CDocColonneVM::pclGetTableau() const {
    return pclSiDansHistoire(piGetHistoire(), Cible().tableau);
}

// The 0 stands both for a table that has left and for cells that share no value, so a caller that
// must tell them apart looks at the table again, as `dGetLargeur` does.
double CDocColonneVM::dLit(EValeurColonne valeur) const {
    const CVerrouLectureDocument verrou(piGetHistoire());
    const CElementW_tbl* tableau = pclGetTableau();
    return tableau ? ValeurCommuneColonne(*tableau, Cible().rang, valeur).value_or(0) : 0;
}

// False comes with an error only when the history refuses the change. A table or a column that is
// gone gives false and leaves `erreur` alone.
bool CDocColonneVM::bEcrit(EValeurColonne valeur, int32_t nouvelle, CXError& erreur) {
    const CVerrouEcritureDocument verrou(piGetHistoire());
    CElementW_tbl* tableau = pclGetTableau();
    // The column may have been removed since, and must not come back into the grid.
    if (!tableau || Cible().rang >= tableau->nGetNbColonnesGrille()) return false;
    if (bEcritValeurColonne(*piGetHistoire(), *tableau, Cible().rang, valeur, nouvelle)) return true;
    bSignaleRefus(piGetHistoire(), erreur);
    return false;
}

// The lock spans both reads, so the kind and the width describe the same state. `dLit` takes it
// again inside, so these locks must nest, as must the write locks under `SetLargeur`.
double CDocColonneVM::dGetLargeur(CXError& erreur) const {
    const CVerrouLectureDocument verrou(piGetHistoire());
    if (static_cast<ETypeLargeur>(nGetTypeLargeur()) == ETypeLargeur::Twips)
        return dEnMillimetres(dLit(EValeurColonne::Largeur));
    // Cells of differing kinds end here too, since their common kind reads 0. A table that has
    // left gives 0 with no error.
    if (pclGetTableau()) erreur.SetErreur(EErreur::LargeurColonneNonFixe);
    return 0;
}

void CDocColonneVM::SetLargeur(double largeur, CXError& erreur) {
    const CVerrouEcritureDocument verrou(piGetHistoire());
    // Opened before the first write, so that the kind and the width are undone together.
    const CPorteeGroupe groupe(piGetHistoire());
    // Once the kind is refused, the width is not asked for: the error says it once.
    bEcrit(EValeurColonne::TypeLargeur, static_cast<int32_t>(ETypeLargeur::Twips), erreur);
    if (!erreur.bEnErreur()) bEcrit(EValeurColonne::Largeur, nMicronsTronques(largeur), erreur);
}

int32_t CDocColonneVM::nGetTypeLargeur() const {
    return static_cast<int32_t>(dLit(EValeurColonne::TypeLargeur));
}

void CDocColonneVM::SetTypeLargeur(int32_t type, CXError& erreur) {
    bEcrit(EValeurColonne::TypeLargeur, type, erreur);
}

}  // namespace zo
