// document/layout/engine/overlay_builder.cpp: one render job for each story that a page shows.
#include "document/layout/engine/overlay_builder.h"

#include <algorithm>

#include "document/document.h"
#include "document/layout/drawing/shown_story.h"
#include "document/stories/range_registry.h"

namespace zo {

CConstructeurSurimpressions::CConstructeurSurimpressions(CDocument& document, const CListePages& pages,
                                                         const STReglagesSelection& reglages)
    : m_document(document), m_pages(pages), m_reglages(reglages), m_active(document.HistoireActive()) {
    m_document.Centre().DebutLot();
}

CConstructeurSurimpressions::~CConstructeurSurimpressions() {
    try {
        m_document.Centre().bFinLot();
    } catch (...) {
        // The batch is closed before its repaints go out; should these run out of memory, or a host's listener throw
        // anything, the next repaint shows them.
    }
}

bool CConstructeurSurimpressions::ConstruitSurimpressionsPage(size_t indice, bool bComplet) {
    const CEntreePage& page = m_pages[indice];
    if (page.bPerimee || (!bComplet && !bSelectionConcerne(page))) return false;
    ConstruitZone(*page.boite, EZonePage::Corps, &m_document, bComplet);
    ConstruitZone(*page.boite, EZonePage::Entete, page.entete.get(), bComplet);
    ConstruitZone(*page.boite, EZonePage::Pied, page.pied.get(), bComplet);
    return true;
}

/// Whether the page shows a selection, or may have to.
bool CConstructeurSurimpressions::bSelectionConcerne(const CEntreePage& page) const {
    if (&m_active != &m_document) return true;
    const STEtendue selection = m_active.pclGetSuiviSelection()->Etendue();
    if (selection.debut <= page.Etendue().fin && page.Etendue().debut <= selection.fin) return true;
    return std::ranges::any_of(kZonesPage, [&](EZonePage zone) {
        return std::ranges::any_of(page.boite->Surimpressions(zone),
                                   [](const auto& element) { return element->Description().bActif; });
    });
}

void CConstructeurSurimpressions::ConstruitZone(CBoitePage& page, EZonePage zone, IDocument* histoire, bool bComplet) {
    if (!histoire) return;
    CreeTravailRendu(page, zone, *histoire, nullptr, bComplet);
    // A text box that nobody has asked for has neither selection nor marks.
    for (CBoiteConteneur* zoneTexte : ZonesTexteDe(page.Partie(zone)))
        if (IDocument* enveloppe = m_document.pclChercheEnveloppe(*zoneTexte->proprietaire))
            CreeTravailRendu(page, zone, *enveloppe, zoneTexte, bComplet);
}

void CConstructeurSurimpressions::CreeTravailRendu(CBoitePage& page, EZonePage zone, IDocument& histoire,
                                                   CBoiteConteneur* zoneTexte, bool bComplet) {
    CTravailRendu travail(page, zone, {bComplet, m_reglages.bCurseurVisible, m_reglages.couleur}, zoneTexte);
    CSuiviSelection& selection = *histoire.pclGetSuiviSelection();
    // A caret at the end of the page's last line has the position that the next page starts with.
    const bool bSurLaPrecedente =
        &histoire == &m_document && selection.bEnFinDeLigne() && selection.nGetEtendue() == 0 &&
        selection.nGetDebut() == page.vnGetPosition() && page.nGetIndice() > 0 &&
        CHistoireAffichee(m_pages[page.nGetIndice() - 1].boite->corps).pclLocalise(selection.nGetDebut(), true);
    if (&histoire == &m_active && !bSurLaPrecedente) travail.DessineSelection(selection);
    if (bComplet) {
        selection.Plages().Visite(travail.Etendue(), [&](CPlageDocument& plage) {
            travail.DessineMarque(plage.Etendue(), plage.Marque());
            return true;
        });
    }
    {
        const CVerrouEcriture verrou(m_pages.Verrou());
        travail.Installe();
    }
    travail.Invalide();
}

}  // namespace zo
