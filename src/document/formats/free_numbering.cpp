// document/formats/free_numbering.cpp: the levels of a list that is in no document.
#include "document/formats/free_numbering.h"

#include <algorithm>

namespace zo {

CNiveauNumerotation* CTableNiveaux::pclGetNiveau(int32_t indice) {
    if (indice < 0 || indice >= kNbNiveauxMax) return nullptr;
    if (indice >= nGetNbNiveaux()) m_niveaux.resize(indice + 1);
    if (!m_niveaux[indice]) m_niveaux[indice] = Cree<CNiveauNumerotation>();
    return m_niveaux[indice].get();
}

void CTableNiveaux::CopieDe(INumerotation& source) {
    m_nIdentifiant = source.nGetIdentifiant();
    m_sNom = source.GetNomNumerotation();
    m_sModele = source.GetModele();
    SetNiveaux(source);
}

void CTableNiveaux::SetNiveaux(INumerotation& source) {
    m_niveaux.resize(std::min(source.nGetNbNiveaux(), kNbNiveauxMax));
    for (int32_t indice = 0; indice < nGetNbNiveaux(); ++indice) {
        if (INiveauNumerotation* original = source.piGetNiveau(indice)) pclGetNiveau(indice)->CopieDe(*original);
    }
}

}  // namespace zo
