// planning/model/resource_rows.cpp: keeping the indexes of the resources in step with their rows.
#include "planning/model/resource_rows.h"

#include <algorithm>

#include "planning/resources/resource_text.h"
#include "runtime/text/locale_text.h"

namespace zo {

namespace {

// Every search ignores case: a resource "Élise" is not the one of an appointment for "Elise". The rows are filed by
// their texts mapped to capitals, and a row found so is the text's only when the two are alike but for case: every
// equality of resources is `bMemeTexteRessource`, so that an appointment's resource and its row always agree. So an
// accent written after its letter is not the one composed with it for a name or a full text, as the capitals that file
// them differ; only the second texts, which no row of an appointment is found by, are compared as the host compares.
constexpr uint32_t kMappageNoms = kMappeMajuscules;

}  // namespace

CLignesRessources::CLignesRessources() : m_noms(kMappageNoms), m_textesComplets(kMappageNoms) {}

int32_t CLignesRessources::nCherche(std::u16string_view texte, ERechercheRessource mode) const {
    if (mode == ERechercheRessource::Texte2) {
        // No index files the second texts: they are compared as the host compares without case, an accent written
        // after its letter as the one composed with it.
        const auto trouve = std::ranges::find_if(
            m_lignes, [&](const auto& ressource) { return bEgalSansCasseSeule(ressource->texte2, texte); });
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
    const bool bNom = mode == ERechercheRessource::Nom;
    const auto texteDe = [&](size_t ligne) {
        return (bNom ? m_lignes[ligne]->nom : m_lignes[ligne]->texteComplet).Vue();
    };
    const int32_t premiere = (bNom ? m_noms : m_textesComplets).nCherche(texte);
    // The index gives the first row of those capitals, which is nearly always the text's. A dotless i, whose capital is
    // that of i, may make it another's, and a later row of the same capitals the text's.
    if (premiere < 0 || bEgalSansCasseSeule(texteDe(static_cast<size_t>(premiere)), texte)) return premiere;
    for (size_t ligne = static_cast<size_t>(premiere) + 1; ligne < size(); ++ligne) {
        if (bMemeTexteRessource(texteDe(ligne), texte)) return static_cast<int32_t>(ligne);
    }
    return -1;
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
