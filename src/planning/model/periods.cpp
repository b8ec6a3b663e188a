// planning/model/periods.cpp: the coloured periods of a planning, and the finder that gives each cell its colour.
#include <algorithm>

#include "abi/planning/resources.h"
#include "planning/model/planning_model.h"
#include "planning/resources/resource_record.h"
#include "runtime/errors/error.h"

namespace zo {
namespace {

/// Removes a period, as the transparent colour does.
constexpr CCouleur kCouleurHeritee = 0xFFFFFFFD;

/// The periods of one category, by start, that the grid has not left behind yet.
class CCurseurPeriodes {
public:
    CCurseurPeriodes() = default;
    /// Over a list in the order of `nComparePeriodes`.
    CCurseurPeriodes(std::span<const CPeriode> periodes, std::u16string_view categorie)
        : m_restantes(std::ranges::equal_range(periodes, CPeriode({}, {}, categorie), [](const auto& a, const auto& b) {
              return nComparePeriodesParCategorie(a, b) < 0;
          })) {}

    const CPeriode* pclAvance(std::u16string_view dateHeure) {
        for (; !m_restantes.empty() && dateHeure >= m_restantes.front().debut; m_restantes = m_restantes.subspan(1)) {
            if (m_restantes.front().bContient(dateHeure)) return &m_restantes.front();
        }
        return nullptr;
    }

private:
    std::span<const CPeriode> m_restantes;
};

/// It has its own copy of the periods, so the model may change while the grid is drawn.
class CRecherchePeriodes final : public CObjetRefCompte<IRecherchePeriodes> {
public:
    CRecherchePeriodes(std::span<const CPeriode> periodes, Ref<IRessourcesPlanning> ressources)
        : m_ressources(std::move(ressources)) {
        for (const CPeriode& periode : periodes) (periode.bSansDate() ? m_quotidiennes : m_datees).push_back(periode);
    }

    void SelectionneCategorie(std::u16string_view categorie) override {
        // Each row walks the dated periods again from its first cell, the grid being back at its first time. A row
        // without a category has for its own the periods without one: the first period of another category, which
        // the list may start with, is none of its own.
        m_bActive = true;
        m_deLaCategorie = {m_datees, categorie};
        m_sansCategorie = {m_datees, {}};
        if (categorie.empty()) {
            // A row without a category keeps the resource found before it; the next search of one starts again.
            m_nLigne = kAvantLaPremiere;
            return;
        }
        m_ressource = Ref(pclRessourceSuivante(categorie));
        if (!m_ressource) m_nLigne = kAvantLaPremiere;
    }

    CCouleur nValeur(std::u16string_view dateHeure) override {
        if (!m_bActive) return kCouleurTransparente;
        for (const CPeriode* periode :
             {m_deLaCategorie.pclAvance(dateHeure), m_sansCategorie.pclAvance(dateHeure), pclQuotidienne(dateHeure)}) {
            if (periode) return periode->couleur;
        }
        return m_ressource && m_ressource->valeur1 != kCouleurAucune ? m_ressource->valeur1 : kCouleurTransparente;
    }

private:
    /// The grid goes down the rows, so the search starts below the last one found.
    CEnregistrementRessource* pclRessourceSuivante(std::u16string_view nom) {
        if (!m_ressources) return nullptr;
        while (CEnregistrementRessource* ressource = m_ressources->pclGetRessource(++m_nLigne)) {
            if (ressource->nom.Vue() == nom) return ressource;
        }
        return nullptr;
    }

    /// These come back every day, in every row: the search goes round from the last one found. A walk that only goes
    /// forward and starts again at the first when it runs off the end would miss a period that covers a cell: one that
    /// overlaps a later one, or the first of a day whose hours are shown only in part, since the grid then steps back
    /// in the time of day without running off the end. Going round finds it, whatever the order of the cells.
    const CPeriode* pclQuotidienne(std::u16string_view dateHeure) {
        for (size_t i = 0; i < m_quotidiennes.size(); ++i) {
            if (m_quotidiennes[m_nQuotidienne].bContient(dateHeure)) return &m_quotidiennes[m_nQuotidienne];
            m_nQuotidienne = (m_nQuotidienne + 1) % m_quotidiennes.size();
        }
        m_nQuotidienne = 0;
        return nullptr;
    }

    std::vector<CPeriode> m_datees, m_quotidiennes;
    const Ref<IRessourcesPlanning> m_ressources;

    bool m_bActive = false;
    CCurseurPeriodes m_deLaCategorie, m_sansCategorie;
    size_t m_nQuotidienne = 0;
    /// The resource found last; a search starts at the one after it. Starting again reads the first resource too, which
    /// setting it to 0 would pass over.
    static constexpr int32_t kAvantLaPremiere = -1;
    int32_t m_nLigne = kAvantLaPremiere;
    Ref<CEnregistrementRessource> m_ressource;
};

}  // namespace

bool CModelePlanning::bDefinitPeriode(std::u16string_view debut, std::u16string_view fin, std::u16string_view categorie,
                                      CCouleur couleur, CXError* erreur) {
    if (debut >= fin) {
        if (erreur) erreur->SetErreur(EErreur::PeriodeInvalide, categorie);
        return false;
    }
    const int32_t indice = nChercheIndexPeriode(m_periodes, debut, fin, categorie);
    if (couleur == kCouleurTransparente || couleur == kCouleurHeritee) {
        if (indice < 0) return false;
        m_periodes.erase(m_periodes.begin() + indice);
    } else if (indice >= 0) {
        m_periodes[indice].couleur = couleur;
    } else {
        CPeriode periode(debut, fin, categorie);
        periode.couleur = couleur;
        const int32_t place = nIndexInsertionPeriode(m_periodes, periode);
        m_periodes.insert(place < 0 ? m_periodes.end() : m_periodes.begin() + place, std::move(periode));
    }
    m_notificateur.Rafraichit();
    return true;
}

Ref<IRecherchePeriodes> CModelePlanning::pclRecherchePeriodes() {
    if (m_periodes.empty() && !bRessourcesColorees()) return nullptr;
    return Cree<CRecherchePeriodes>(m_periodes, pclGetRessources());
}

}  // namespace zo
