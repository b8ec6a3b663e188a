// document/layout/engine/page_list.cpp: shifting, replacing and removing pages.
#include "document/layout/engine/page_list.h"

#include <algorithm>
#include <cmath>

#include "document/layout/flow/lengths.h"

namespace zo {
namespace {

/// Whether a page laid out again has another place or size: the same page measured again may differ in its last bits.
bool bAutreRectangle(const CRectF& a, const CRectF& b) {
    const auto bLoin = [](double u, double v) { return !(std::abs(u - v) < kToleranceMiseEnPage); };
    return bLoin(a.x, b.x) || bLoin(a.y, b.y) || bLoin(a.largeur, b.largeur) || bLoin(a.hauteur, b.hauteur);
}

/// An edit, in the positions that it found.
class CRetouche {
public:
    explicit CRetouche(const STModification& modification)
        : m_nDebut(modification.debut),
          m_nEcart(modification.delta),
          m_bJusquALaFin(modification.longueur == kLongueurJusquALaFin),
          m_nFin(m_nDebut + std::max<int64_t>(m_bJusquALaFin ? 0 : modification.longueur, -m_nEcart)) {}

    bool bTouche(STEtendue etendue) const {
        return m_nDebut <= etendue.fin && (m_bJusquALaFin || etendue.debut <= m_nFin);
    }

    /// Text that is inserted at a boundary goes to what follows it.
    uint32_t nApres(uint32_t position) const {
        if (position <= m_nDebut || position == kSansPosition) return position;
        return static_cast<uint32_t>(position >= m_nFin ? position + m_nEcart
                                                        : std::min<int64_t>(position, m_nFin + m_nEcart));
    }

private:
    const int64_t m_nDebut;
    const int64_t m_nEcart;
    const bool m_bJusquALaFin;
    const int64_t m_nFin;
};

}  // namespace

size_t CListePages::nGetPageDePosition(uint32_t position) const {
    const auto page = std::ranges::partition_point(
        m_pages, [&](const CEntreePage& entree) { return entree.boite->nGetFinPlage() <= position; });
    return std::min(static_cast<size_t>(page - m_pages.begin()), size() - 1);
}

bool CListePages::bEstAFaire(size_t indice) const {
    return indice < size() ? m_pages[indice].bPerimee : indice == size() && !bEstComplete();
}

std::optional<size_t> CListePages::PremiereAFaire(STIntervalle plage) const {
    if (plage.bEstValide() && !empty()) {
        size_t i = nGetPageDePosition(plage.debut);
        // A blank page, or one whose text is gone, ends where it starts.
        while (i > 0 && m_pages[i - 1].Etendue().debut == plage.debut) --i;
        for (; i < size() && m_pages[i].Etendue().debut < plage.nFin(); ++i)
            if (bEstAFaire(i)) return i;
    }
    for (size_t i = 0; i <= size(); ++i)
        if (bEstAFaire(i)) return i;
    return std::nullopt;
}

std::vector<STIntervalle> CListePages::PlagesAFaire() const {
    std::vector<STIntervalle> plages;
    for (size_t i = 0; i <= size(); ++i) {
        if (!bEstAFaire(i)) continue;
        const int64_t debut = i == 0 ? 0 : m_pages[i - 1].boite->nGetFinPlage();
        while (bEstAFaire(i + 1)) ++i;
        const int64_t fin = i < size() ? std::max<int64_t>(m_pages[i].boite->nGetFinPlage(), debut + 1) : INT64_MAX;
        plages.push_back(STIntervalle::Entre(debut, fin));
    }
    return plages;
}

CEtatDebutPage CListePages::EtatAuDebut(size_t indice) const {
    return indice == 0 ? CEtatDebutPage() : *m_pages[indice - 1].suite;
}

STPagesTouchees CListePages::PagesTouchees(STIntervalle plage) const {
    if (!plage.bEstValide() || empty()) return {};
    const auto caracteres = [this](size_t i) {
        const auto [debut, fin] = m_pages[i].Etendue();
        return STIntervalle::Entre(debut, m_pages[i].suite ? int64_t{fin} : INT64_MAX);
    };
    // Those before end at or before its start, but for blank pages there.
    size_t i = nGetPageDePosition(plage.debut);
    while (i > 0 && !bPlagesDisjointes(caracteres(i - 1), plage)) --i;
    std::optional<size_t> premiere;
    for (; i < size(); ++i) {
        if (!bPlagesDisjointes(caracteres(i), plage)) {
            plage = EnveloppePlages(caracteres(i), plage);
            premiere = premiere.value_or(i);
        } else if (caracteres(i).debut >= plage.nFin()) {
            // Pages that no longer meet leave a gap; the one before it is the nearest.
            return {premiere.value_or(i > 0 ? i - 1 : 0), plage};
        }
    }
    return {premiere.value_or(size()), plage};
}

void CListePages::SuitModification(const STModification& modification) {
    const CRetouche retouche(modification);
    const CVerrouEcriture verrou(m_verrou);
    for (CEntreePage& page : m_pages) {
        if (retouche.bTouche(page.dependances)) page.bPerimee = true;
        if (modification.delta == 0) continue;
        const auto [debut, fin] = page.Etendue();
        page.boite->Decale(static_cast<int32_t>(retouche.nApres(debut) - debut));
        page.boite->SetFinPlage(retouche.nApres(fin));
        page.dependances = {retouche.nApres(page.dependances.debut), retouche.nApres(page.dependances.fin)};
        if (page.suite) page.suite->position = retouche.nApres(page.suite->position);
    }
}

void CListePages::PerimeTout() {
    const CVerrouEcriture verrou(m_verrou);
    for (CEntreePage& page : m_pages) page.bPerimee = true;
}

bool CListePages::bPerimeSiAutreNombre() {
    const CVerrouEcriture verrou(m_verrou);
    bool bAucune = true;
    for (CEntreePage& page : m_pages) {
        if (page.champs.nombrePagesMontre.value_or(size()) == size()) continue;
        page.bPerimee = true;
        bAucune = false;
    }
    return !bAucune;
}

STEffetValidation CListePages::ValidePage(size_t indice, CEntreePage entree) {
    entree.boite->SetIndice(static_cast<uint32_t>(indice));
    const CVerrouEcriture verrou(m_verrou);
    if (indice == size()) {
        m_pages.push_back(std::move(entree));
        return {true, true};
    }

    const CEntreePage ancienne = std::exchange(m_pages[indice], std::move(entree));
    const CBoitePage& boite = *m_pages[indice].boite;
    STEffetValidation effet{
        bAutreRectangle(boite.rectangle, ancienne.boite->rectangle),
        boite.vnGetPosition() != ancienne.boite->vnGetPosition() || boite.numero != ancienne.boite->numero};
    if (m_pages[indice].suite == ancienne.suite) return effet;

    if (const size_t fin = nFinDesObsoletes(indice); fin > indice + 1) {
        m_pages.erase(m_pages.begin() + static_cast<ptrdiff_t>(indice + 1),
                      m_pages.begin() + static_cast<ptrdiff_t>(fin));
        Renumerote(indice + 1);
        effet = {true, true};
    }
    if (indice + 1 < size()) m_pages[indice + 1].bPerimee = true;
    return effet;
}

/// Past the pages that a new one has swallowed.
size_t CListePages::nFinDesObsoletes(size_t indice) const {
    if (!m_pages[indice].suite) return size();
    const uint32_t fin = m_pages[indice].boite->nGetFinPlage();
    size_t i = indice + 1;
    while (i < size() && m_pages[i].Etendue().fin <= fin && m_pages[i].Etendue().debut < fin) ++i;
    return i;
}

/// The pages were made for other numbers, so they are stale too.
void CListePages::Renumerote(size_t premiere) {
    for (size_t i = premiere; i < size(); ++i) {
        CBoitePage& boite = *m_pages[i].boite;
        boite.SetIndice(static_cast<uint32_t>(i));
        if (!boite.format.numeroRedemarrage) boite.numero = m_pages[i - 1].boite->numero + 1;
        m_pages[i].bPerimee = true;
    }
}

void CListePages::VideListePages() {
    // Only the worker adds pages, and it has stopped. The lock may take memory the first time, and this runs when the
    // engine is destroyed.
    if (m_pages.empty()) return;
    const CVerrouEcriture verrou(m_verrou);
    m_pages.clear();
}

}  // namespace zo
