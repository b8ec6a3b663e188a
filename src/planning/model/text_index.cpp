// planning/model/text_index.cpp: keeping the rows of texts.
#include "planning/model/text_index.h"

#include "runtime/text/locale_text.h"

namespace zo {

int32_t CIndexTextes::nCherche(std::u16string_view texte) const {
    if (!m_bLignesAJour) {
        m_lignes.clear();
        for (size_t ligne = 0; ligne < m_cles.size(); ++ligne) m_lignes.try_emplace(m_cles[ligne], ligne);
        m_bLignesAJour = true;
    }
    const auto trouve = m_lignes.find(sMappeTexte(m_nMappage, texte));
    return trouve == m_lignes.end() ? -1 : static_cast<int32_t>(trouve->second);
}

void CIndexTextes::Insere(size_t ligne, std::u16string_view texte) {
    if (ligne != m_cles.size()) m_bLignesAJour = false;
    m_cles.insert(m_cles.begin() + ligne, sMappeTexte(m_nMappage, texte));
    if (m_bLignesAJour) m_lignes.try_emplace(m_cles[ligne], ligne);
}

void CIndexTextes::Supprime(size_t ligne) {
    if (ligne + 1 != m_cles.size()) m_bLignesAJour = false;
    if (m_bLignesAJour && m_lignes.at(m_cles[ligne]) == ligne) m_lignes.erase(m_cles[ligne]);
    m_cles.erase(m_cles.begin() + ligne);
}

void CIndexTextes::Vide() {
    m_cles.clear();
    m_lignes.clear();
    m_bLignesAJour = true;
}

}  // namespace zo
