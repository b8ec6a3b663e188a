// runtime/containers/sorted_keys.cpp: binary search over composite keys.
#include "runtime/containers/sorted_keys.h"

namespace zo {
namespace {

int32_t nCompareCles(CleValeurs cle, const CTableauValeursCle& stockee, const ComparateurCles& comparateur) {
    for (size_t colonne = 0; colonne < cle.size(); ++colonne) {
        if (!cle[colonne] || !stockee[colonne]) continue;
        if (const int32_t ordre = comparateur(colonne, *cle[colonne], *stockee[colonne])) return ordre;
    }
    return 0;
}

}  // namespace

int32_t nCompareValeurCle(const CValeurVM& a, const CValeurVM& b) {
    int32_t ordre = 0;
    if (bEstEchecValeur(CValeurVM::nCompare(a, b, ordre))) return 0;
    if (a.bEstNulle() != b.bEstNulle()) return a.bEstNulle() ? -1 : 1;
    return ordre;
}

CTableauValeursCle::CTableauValeursCle(CleValeurs cle) : m_valeurs(cle.size()) {
    for (size_t colonne = 0; colonne < cle.size(); ++colonne)
        if (cle[colonne]) m_valeurs[colonne] = *cle[colonne];
}

size_t CTableauTrieCles::nRechercheDichotomique(CleValeurs cle, const ComparateurCles& comparateur,
                                                int32_t& ordre) const {
    size_t milieu = 0;
    ordre = -1;
    for (size_t debut = 0, fin = size(); debut < fin && ordre != 0;) {
        milieu = debut + (fin - debut) / 2;
        ordre = nCompareCles(cle, m_cles[milieu], comparateur);
        if (ordre < 0)
            fin = milieu;
        else
            debut = milieu + 1;
    }
    return milieu;
}

void CTableauTrieCles::Insere(CleValeurs cle, const ComparateurCles& comparateur) {
    int32_t ordre;
    const size_t index = nRechercheDichotomique(cle, comparateur, ordre);
    m_cles.Insere(CTableauValeursCle(cle), ordre < 0 ? index : index + 1);
}

bool CTableauTrieCles::bCherche(CleValeurs cle, const ComparateurCles& comparateur, size_t* pIndex) const {
    int32_t ordre;
    const size_t index = nRechercheDichotomique(cle, comparateur, ordre);
    if (ordre == 0 && pIndex) *pIndex = index;
    return ordre == 0;
}

bool CTableauTrieCles::bSupprime(CleValeurs cle, const ComparateurCles& comparateur) {
    size_t index;
    if (!bCherche(cle, comparateur, &index)) return false;
    m_cles.Supprime(index);
    return true;
}

void CTableauTrieCles::Copie(std::span<const CTableauValeursCle> cles) {
    // Made apart, so that running out of memory leaves the keys that were there and not some of the new ones.
    CTableauParBlocs<CTableauValeursCle> copie;
    for (const CTableauValeursCle& cle : cles) copie.Insere(cle, copie.size());
    m_cles = std::move(copie);
}

}  // namespace zo
