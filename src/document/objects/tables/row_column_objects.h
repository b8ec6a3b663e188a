// document/objects/tables/row_column_objects.h: docLigne and docColonne.
//
// Lengths are in millimetres. Once its row or its table has left the story, an object reads 0 and writes nothing. A
// change that the history refuses, while a step is under way, says so in `erreur`.
#pragma once

#include "document/objects/document_object.h"
#include "document/tables/table_values.h"

namespace zo {

class CDocLigneVM final : public CObjetDocument<CDocLigneVM, ETypeModele::DocLigne, Poignee<CElementW_tr>, IModeleVM> {
public:
    double dGetHauteur() const;
    void SetHauteur(double hauteur, CXError& erreur);
    ERegleHauteur nGetRegleHauteur() const;
    void SetRegleHauteur(int32_t regle, CXError& erreur);
    /// With those that its wrappers hold, as a walk of the row meets them, and without those that a cell of a row above
    /// covers.
    int32_t nGetNombreCellules() const;

    /// Has no reset: it stays bound to its row.
    void vReinitialise(const STAppel&) override {}

private:
    CElementW_tr* pclGetLigne() const;
};

struct STPlaceColonne {
    Poignee<CElementW_tbl> tableau;
    size_t rang = 0;
};

class CDocColonneVM final : public CObjetDocument<CDocColonneVM, ETypeModele::DocColonne, STPlaceColonne, IModeleVM> {
public:
    /// An error unless all its cells have a fixed width; 0 when those differ.
    double dGetLargeur(CXError& erreur) const;
    /// Also makes the width a fixed one, in the same step.
    void SetLargeur(double largeur, CXError& erreur);
    /// An `ETypeLargeur`; 0 when the cells differ.
    int32_t nGetTypeLargeur() const;
    void SetTypeLargeur(int32_t type, CXError& erreur);

    /// Has no reset: it stays bound to its column.
    void vReinitialise(const STAppel&) override {}

private:
    CElementW_tbl* pclGetTableau() const;
    double dLit(EValeurColonne valeur) const;
    /// False when nothing was written.
    bool bEcrit(EValeurColonne valeur, int32_t nouvelle, CXError& erreur);
};

}  // namespace zo
