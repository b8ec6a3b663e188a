// planning/model/resource_rows.cpp: keeping the indexes of the resources in step with their rows.
#include "planning/model/resource_rows.h"

#include <algorithm>

#include "runtime/text/locale_text.h"

namespace zo {

namespace {

// Every search ignores case: a resource "Élise" is not the one of an appointment for "Elise". The rows are found by
// their texts mapped to capitals, so every equality of resources is that of the mapping (`bMemesMajuscules`): an
// appointment's resource and its row then always agree.
constexpr uint32_t kMappageNoms = kMappeMajuscules;

}  // namespace

CLignesRessources::CLignesRessources() : m_noms(kMappageNoms), m_textesComplets(kMappageNoms) {}

int32_t CLignesRessources::nCherche(std::u16string_view texte, ERechercheRessource mode) const {
    if (mode == ERechercheRessource::Texte2) {
        const auto trouve = std::ranges::find_if(
            m_lignes, [&](const auto& ressource) { return bMemesMajuscules(ressource->texte2, texte); });
        return trouve == m_lignes.end() ? -1 : static_cast<int32_t>(trouve - m_lignes.begin());
    }
    if (m_renommage->perime) {
        // Built apart: when memory runs out halfway, the old indexes still hold one key a row, and the next search
        // builds them again.
        CIndexTextes noms(kMappageNoms), textesComplets(kMappageNoms);
        for (size_t ligne = 0; ligne < size(); ++ligne) Indexe(ligne, noms, textesComplets);
        m_noms = std::move(noms);
        m_textesComplets = std::move(textesComplets);
        m_renommage->perime = false;
    }
    return (mode == ERechercheRessource::Nom ? m_noms : m_textesComplets).nCherche(texte);
}

void CLignesRessources::Insere(size_t ligne, CEnregistrementRessource& ressource) {
    m_lignes.emplace(m_lignes.begin() + ligne, &ressource);
    try {
        Indexe(ligne, m_noms, m_textesComplets);
    } catch (...) {
        m_lignes.erase(m_lignes.begin() + ligne);
        throw;
    }
}

Ref<CEnregistrementRessource> CLignesRessources::pclRetire(size_t ligne) {
    Ref<CEnregistrementRessource> ressource = std::move(m_lignes[ligne]);
    m_lignes.erase(m_lignes.begin() + ligne);
    m_noms.Supprime(ligne);
    m_textesComplets.Supprime(ligne);
    return ressource;
}

void CLignesRessources::Deplace(size_t de, size_t vers) {
    const auto debut = m_lignes.begin();
    if (de < vers) {
        std::rotate(debut + de, debut + de + 1, debut + vers + 1);
    } else if (vers < de) {
        std::rotate(debut + vers, debut + de, debut + de + 1);
    }
    SuitDeplacement(de, vers);
}

void CLignesRessources::Echange(size_t i, size_t j) {
    std::swap(m_lignes[i], m_lignes[j]);
    SuitDeplacement(i, j);
}

void CLignesRessources::SuitDeplacement(size_t de, size_t vers) {
    // The indexes keep one key a row, and the next search files the rows again.
    if (de != vers) m_renommage->perime = true;
}

void CLignesRessources::Vide() {
    m_lignes.clear();
    m_noms.Vide();
    m_textesComplets.Vide();
}

void CLignesRessources::Indexe(size_t ligne, CIndexTextes& noms, CIndexTextes& textesComplets) const {
    CEnregistrementRessource& ressource = *m_lignes[ligne];
    ressource.nom.Surveille(m_renommage);
    ressource.texteComplet.Surveille(m_renommage);
    noms.Insere(ligne, ressource.nom.Vue());
    try {
        textesComplets.Insere(ligne, ressource.texteComplet.Vue());
    } catch (...) {
        noms.Supprime(ligne);
        throw;
    }
}

}  // namespace zo
