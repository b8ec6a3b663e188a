// module/keyed_collection.cpp: enumeration over a snapshot of the keys.
#include "module/keyed_collection.h"

namespace zo {

// Enumerates a copy of the keys that `vbPremier` takes, by an index that `vbSuivant` moves. Both
// answer true when no key is left, so an empty collection gives true at once. Only the keys are
// copied: values are read and written through the live `veGet` and `veSet`.
bool CCollectionCleVM::vbPremier() {
    m_tabCles = vtabCles();
    m_nCourante = 0;
    return !pCleCourante();
}

bool CCollectionCleVM::vbSuivant() {
    // The index stops at the size of the table, so further calls past the end change nothing.
    if (pCleCourante()) ++m_nCourante;
    return !pCleCourante();
}

EStatutVM CCollectionCleVM::veGetCourant(IResultatVM& resultat, const STAppel& appel) {
    return pCleCourante() ? veGet(*pCleCourante(), resultat, appel) : EStatutVM::Introuvable;
}

EStatutVM CCollectionCleVM::veGetCleCourante(IResultatVM& resultat) {
    const CValeurVM* cle = pCleCourante();
    if (!cle) return EStatutVM::Introuvable;
    if (cle->bEstTexte())
        resultat.vSetChaine(cle->sEnChaine());
    else
        resultat.vSetEntier(cle->nEnEntier());
    return EStatutVM::Succes;
}

EStatutVM CCollectionCleVM::veSetCourant(const CValeurVM& valeur, const STAppel& appel) {
    return pCleCourante() ? veSet(*pCleCourante(), valeur, appel) : EStatutVM::Introuvable;
}

}  // namespace zo
