// planning/model/text_index.cpp: keeping the rows of texts.
#include "planning/model/text_index.h"

#include "runtime/text/locale_text.h"

namespace zo {

// Although const, it may rebuild the mutable rows first. With the texts A, B, A the rebuild gives
// A row 0 and B row 1, so a search for A answers 0.
int32_t CIndexTextes::nCherche(std::u16string_view texte) const {
    if (!m_bLignesAJour) {
        for (size_t ligne = 0; ligne < m_cles.size(); ++ligne) Range(ligne);
        // Set only after the whole loop: if memory runs out midway, the next search starts again,
        // and the rows already placed keep their numbers.
        m_bLignesAJour = true;
    }
    const uint32_t* ligne = m_lignes.pclCherche(sMappeTexte(m_nMappage, texte));
    return ligne ? static_cast<int32_t>(*ligne) : -1;
}

void CIndexTextes::Insere(size_t ligne, std::u16string_view texte) {
    if (ligne != m_cles.size()) {
        Perime();
        m_cles.insert(m_cles.begin() + static_cast<ptrdiff_t>(ligne), sMappeTexte(m_nMappage, texte));
        return;
    }
    m_cles.push_back(sMappeTexte(m_nMappage, texte));
    // Stale rows are left alone, as the next search will number this key with the others.
    if (!m_bLignesAJour) return;
    try {
        Range(ligne);
    } catch (...) {
        // A key that the rows do not know would never be found.
        m_cles.pop_back();
        throw;
    }
}

void CIndexTextes::Supprime(size_t ligne) noexcept {
    if (ligne + 1 != m_cles.size()) {
        Perime();
    } else if (m_bLignesAJour) {
        // The row goes with the key because a last row that repeats an earlier text does not own
        // it: in A, B, A, removing row 2 must leave A at row 0. This comes before the erase, since
        // the table's key views the text being removed.
        m_lignes.bSupprimePaire(m_cles.back(), static_cast<uint32_t>(ligne));
    }
    m_cles.erase(m_cles.begin() + static_cast<ptrdiff_t>(ligne));
}

void CIndexTextes::Vide() noexcept {
    m_lignes.Vide();
    m_cles.clear();
    m_bLignesAJour = true;
}

void CIndexTextes::Range(size_t ligne) const {
    const size_t avant = m_lignes.size();
    uint32_t* trouvee = m_lignes.pclTrouveOuAjoute(m_cles[ligne]);
    // A larger table means that the key was new; otherwise an earlier row has it and keeps it.
    if (m_lignes.size() != avant) *trouvee = static_cast<uint32_t>(ligne);
}

void CIndexTextes::Perime() noexcept {
    // Its keys view texts that are about to move.
    m_lignes.Vide();
    m_bLignesAJour = false;
}

}  // namespace zo
