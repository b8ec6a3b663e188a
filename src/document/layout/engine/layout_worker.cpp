// document/layout/engine/layout_worker.cpp: the worker's loop, and what it does with each kind of work.
#include "document/layout/engine/layout_worker.h"

#include <condition_variable>
#include <new>

#include "document/document.h"
#include "document/layout/text/font_cache.h"
#include "graphics/painting/painter_access.h"
#include "module/thread_flags.h"
#include "ooxml/wordml/body/body.h"
#include "runtime/scope_exit.h"

namespace zo {
namespace {

/// A longer page number can move the very text that it refers to, for ever.
constexpr int kReprisesMax = 6;
/// How often work that failed is tried again before the worker has nothing left to do. Memory that is short now may be
/// back in a moment; while it stays short, trying for ever would keep whoever waits for the worker waiting.
constexpr uint32_t kEchecsMax = 3;

/// The processor whose worker this thread is.
thread_local const CProcesseurMiseEnPage* t_pProcesseur = nullptr;

class CTravailSignal final : public ITache {
public:
    void vExecute() override {
        const std::lock_guard garde(m_section);
        m_bExecute = true;
        m_changement.notify_one();
    }

    void Attend() {
        std::unique_lock garde(m_section);
        m_changement.wait(garde, [this] { return m_bExecute; });
    }

private:
    std::mutex m_section;
    std::condition_variable m_changement;
    bool m_bExecute = false;
};

/// Where the range of a work item is now: an edit may have come between its being handed out and being done.
STIntervalle PlageDe(const CTravailPlanifie& travail) {
    if (!travail.objet) return kToutLeDocument;
    const auto& plage = static_cast<const IPlageDocument&>(*travail.objet);
    return {plage.nGetDebut(), plage.nGetLongueur()};
}

/// Those of the pages that show a page number which a field stores, each once.
std::vector<Ref<IDocument>> EntetesPiedsDe(const CListePages& pages) {
    std::vector<Ref<IDocument>> histoires;
    for (const CEntreePage& page : pages) {
        if (!page.champs.bNumeroPage) continue;
        for (IDocument* histoire : {page.entete.get(), page.pied.get()})
            if (histoire && std::ranges::find(histoires, histoire, &Ref<IDocument>::get) == histoires.end())
                histoires.emplace_back(histoire);
    }
    return histoires;
}

bool bConcerneTout(const STModification& modification) {
    return modification.nature == ENatureModification::ToutLeDocument ||
           modification.nature == ENatureModification::ElementEntier || modification.debut == kPositionInconnue;
}

/// Those two kinds change nothing that is shown, but one that moves the text after it moves the pages too.
bool bSansEffet(const STModification& modification) {
    return modification.delta == 0 && (modification.nature == ENatureModification::SansMiseEnPage1 ||
                                       modification.nature == ENatureModification::SansMiseEnPage2);
}

}  // namespace

CProcesseurMiseEnPage::CProcesseurMiseEnPage(CDocument& document, CListePages& pages, Ref<CRessourcesBoites> ressources,
                                             const STReglagesVue& reglages)
    : m_document(document), m_pages(pages), m_ressources(std::move(ressources)), m_reglages(reglages) {
    m_planificateur.AjouteEcouteur(*this);
}

CProcesseurMiseEnPage::~CProcesseurMiseEnPage() {
    Arrete();
    m_planificateur.RetireEcouteur(*this);
}

CVerrouLectureEcriture* CProcesseurMiseEnPage::pGetVerrou() {
    return m_document.pclGetVerrou();
}

Ref<IObjetRefCompte> CProcesseurMiseEnPage::piCreeObjetTravail(STIntervalle plage) {
    return m_document.pclCreePlage(plage.debut, plage.longueur);
}

void CProcesseurMiseEnPage::vTravailArrive() {
    if (!bEstSuspendu()) m_travail.Reprend();
}

void CProcesseurMiseEnPage::Demarre() {
    const std::lock_guard garde(m_sectionMarche);
    m_nReprisesRestantes = kReprisesMax;
    LanceThread();
}

void CProcesseurMiseEnPage::LanceThread() {
    m_bAccepteAttentes = m_travail.nDemarre([this](CThreadTravail&) { ExecuteThread(); }) == EDemarrage::EnMarche;
    m_bDemarrageManque = !m_bAccepteAttentes;
}

void CProcesseurMiseEnPage::RelanceSiManque() {
    if (!m_bDemarrageManque) return;
    const std::lock_guard garde(m_sectionMarche);
    // A stop may have come between the test and the section: that worker stays stopped. What was asked while there
    // was no worker waits for it in the scheduler and the page list.
    if (!m_bDemarrageManque) return;
    m_nReprisesRestantes = kReprisesMax;
    LanceThread();
}

void CProcesseurMiseEnPage::Arrete() {
    {
        const std::lock_guard garde(m_sectionMarche);
        m_bAccepteAttentes = false;
        m_bDemarrageManque = false;
    }
    m_travail.Arrete();
    m_planificateur.AnnuleTout();
    m_nPagesConnues = 0;
}

void CProcesseurMiseEnPage::SetSuspendu(bool bSuspendu) {
    m_bSuspendu = bSuspendu;
    vTravailArrive();
}

void CProcesseurMiseEnPage::AttendFinTravaux() {
    if (t_pProcesseur == this) return;
    RelanceSiManque();
    ++m_nAttentes;
    const CEnSortie fin([this] { --m_nAttentes; });
    CTravailSignal signal;
    {
        const std::lock_guard garde(m_sectionMarche);
        if (!m_bAccepteAttentes) return;
        ReprendEchecs();
        m_planificateur.AjouteTache(signal);
    }
    signal.Attend();
}

void CProcesseurMiseEnPage::ReprendEchecs() {
    if (!m_bEchecsEnAttente.load(std::memory_order_relaxed) || !m_bEchecsEnAttente.exchange(false)) return;
    m_nEchecs = 0;
    const uint32_t classes = m_nClassesEnEchec.exchange(0);
    try {
        m_planificateur.AjoutePlageATraiter();
        m_planificateur.AjoutePlageAVerifier();
        if (classes != 0) m_planificateur.AjouteDrapeaux(classes);
    } catch (const std::bad_alloc&) {
        // Kept whole for the next time: what is asked twice is done once.
        m_nClassesEnEchec |= classes;
        m_bEchecsEnAttente = true;
    }
}

// A view setting is stored before it asks for this, and is kept: without the memory to queue the whole document, a
// refresh, which takes none, lays it out all the same.
void CProcesseurMiseEnPage::MetEnPageTout() {
    RelanceSiManque();
    m_bToutPerime = true;
    m_nReprisesRestantes = kReprisesMax;
    try {
        m_planificateur.AjoutePlageATraiter();
    } catch (const std::bad_alloc&) {
        m_planificateur.DemandeRafraichissement();
    }
}

// The edit is made and kept whatever happens here, so the pages follow each change even when memory runs short: the
// pending work that could not move, or the pages that could not be queued, are left to a refresh, which takes none.
void CProcesseurMiseEnPage::OnModifications(const CTableauModifications& liste) {
    bool bAFaire = false;
    bool bManque = false;
    for (const STModification& modification : liste) {
        if (bSansEffet(modification)) continue;
        bAFaire = true;
        const bool bDuCorps = piHistoireDe(modification) == &m_document;
        if (modification.nature == ENatureModification::Image) m_ressources->cache.VideImagesCache();
        // A change of a style or of the whole document redoes every page, whatever range its notice names: most name
        // the whole body, whose range touches every page anyway, but the rule does not rest on it.
        if (!bDuCorps || bConcerneTout(modification)) m_pages.PerimeTout();
        if (!bDuCorps || modification.debut == kPositionInconnue) continue;
        try {
            m_planificateur.AjusteModification(modification);
        } catch (const std::bad_alloc&) {
            bManque = true;
        }
        m_pages.SuitModification(modification);
    }
    if (!bAFaire) return;
    RelanceSiManque();
    // The worker's own edits, those of its field updates, do not make it try again what failed.
    if (t_pProcesseur != this) ReprendEchecs();
    if (!CDrapeauxThread::bEstActif(EDrapeauThread::MiseEnPage)) m_nReprisesRestantes = kReprisesMax;
    try {
        bPlanifieLeReste();
    } catch (const std::bad_alloc&) {
        bManque = true;
    }
    if (bManque) m_planificateur.DemandeRafraichissement();
}

void CProcesseurMiseEnPage::ExecuteThread() {
    t_pProcesseur = this;
    const CDrapeauxThread filDuDocument(EDrapeauThread::FilDuDocument);
    m_travail.MarqueDemarre();
    while (!m_travail.bArretDemande()) {
        m_travail.DemandePause();
        CTravailPlanifie travail;
        try {
            if (bEstSuspendu() || !m_planificateur.bTraiteTravail(travail)) {
                m_nEchecs = 0;
                m_travail.PointDePause();
                continue;
            }
            TraiteTravail(travail);
        } catch (...) {
            // The pages stay as far as they got; what was asked of them is not done yet. Whatever a host's job or
            // device throws ends that item only: a worker that ended here would leave its waiters waiting for good.
            try {
                ApresEchec(travail);
            } catch (...) {
                // Without the memory to queue it again, it waits for the next wait or edit.
                if (travail.nature == ENatureTravail::Drapeaux) m_nClassesEnEchec |= travail.drapeaux;
                m_bEchecsEnAttente = true;
            }
        }
    }
}

/// Queues again what a work item was to do, or keeps it for the next wait once it has failed too often.
void CProcesseurMiseEnPage::ApresEchec(const CTravailPlanifie& travail) {
    const bool bEssaieEncore = ++m_nEchecs <= kEchecsMax;
    switch (travail.nature) {
        case ENatureTravail::Premier:
            // Nothing was taken, or the scheduler failed as it took it: a refresh leaves no range behind.
            if (bEssaieEncore) return m_planificateur.DemandeRafraichissement();
            break;
        case ENatureTravail::MiseEnPage:
        case ENatureTravail::Verification:
        case ENatureTravail::Redessin:
            // A page may be laid out without its overlays: they are made again with the rest.
            if (!bEssaieEncore) break;
            m_planificateur.AjoutePlageATraiter();
            return m_planificateur.AjoutePlageAVerifier();
        case ENatureTravail::Drapeaux:
            if (bEssaieEncore) return m_planificateur.AjouteDrapeaux(travail.drapeaux);
            m_nClassesEnEchec |= travail.drapeaux;
            break;
        case ENatureTravail::Tache: return;  // Its owner's, who is told by it.
    }
    m_bEchecsEnAttente = true;
}

void CProcesseurMiseEnPage::TraiteTravail(const CTravailPlanifie& travail) {
    switch (travail.nature) {
        case ENatureTravail::Premier: return;
        case ENatureTravail::Drapeaux: return MetAJourChamps(travail.drapeaux);
        case ENatureTravail::Tache: return travail.tache->vExecute();
        default: break;
    }
    const CVerrouLectureDocument verrou(m_document);
    if (travail.nature == ENatureTravail::MiseEnPage)
        MiseEnPage(PlageDe(travail));
    else
        PasseSurimpression(travail.nature, PlageDe(travail));
}

bool CProcesseurMiseEnPage::bDoitInterrompre() const {
    return m_travail.bArretDemande() || m_document.pclGetVerrou()->bEcritureDemandeeParAutreThread();
}

void CProcesseurMiseEnPage::MiseEnPage(STIntervalle plage) {
    const IConteneurHistoire* corps = m_document.piGetRacineHistoire();
    if (!corps) return;
    if (!m_polices) {
        Ref<IPeintre> peintre = piCreePeintreMesure();
        if (!peintre) return;
        m_polices = std::make_unique<CCachePolices>(std::move(peintre));
    }
    // A section's settings stand at its end, so the edit that adds or removes them reaches back to its start.
    const bool bAutresSections = m_sections.bRemplace(*corps->Blocs().pclEn<CElementW_body>());
    if (m_bToutPerime.exchange(false) || bAutresSections) m_pages.PerimeTout();
    const std::optional<size_t> premiere = m_pages.PremiereAFaire(plage);
    // A step that failed once its last page was kept leaves no page to do, but a completion to report.
    if (!premiere && !m_bFinEnAttente) return;
    if (premiere) MetEnPageDepuis(*premiere);
    if (!bPlanifieLeReste()) TerminePages();
}

/// Up to the first page that is still good. Other work has its turn between two pages; a writer, at once.
void CProcesseurMiseEnPage::MetEnPageDepuis(size_t indice) {
    m_polices->Allege();
    CPaginateur paginateur(*m_document.pclGetPaquet(), *m_polices, m_ressources, Reglages());
    do {
        std::optional<STPageMiseEnPage> page = paginateur.MetEnPage(m_pages.EtatAuDebut(indice));
        if (!page) return;
        ValidePage(indice, std::move(*page));
    } while (m_pages.bEstAFaire(++indice) && !bEstSuspendu() &&
             !m_planificateur.bDoitCeder(ENatureTravail::MiseEnPage, m_pages[indice - 1].Etendue().fin));
}

STReglagesMiseEnPage CProcesseurMiseEnPage::Reglages() {
    return {
        .mode = m_document.bHistoireActiveHorsCorps() ? EModeVue::Page : m_reglages.mode.load(),
        .tailleVue = m_reglages.Taille(),
        .nombrePages = m_nPagesConnues,
        .champs = ServicesDocument().champsMiseEnPage,
        .bDoitInterrompre = [this] { return m_bToutPerime || bDoitInterrompre(); },
    };
}

void CProcesseurMiseEnPage::ValidePage(size_t indice, STPageMiseEnPage page) {
    IDocument* entete = m_document.pclGetPorteurEntetePied(page.entete);
    IDocument* pied = m_document.pclGetPorteurEntetePied(page.pied);
    if (entete) page.boite->identiteEntete = entete->nGetIdentiteHistoire();
    if (pied) page.boite->identitePied = pied->nGetIdentiteHistoire();
    // Its characters are laid out, and their overlays are made below: what was asked for them before is done. The cut
    // may run out of memory, so it comes before the page is kept: a page once kept is told.
    const uint32_t debut = page.boite->vnGetPosition(), fin = page.boite->nGetFinPlage();
    m_planificateur.AnnulePlage(STIntervalle::Entre(debut, std::max(debut, fin)));
    const STEffetValidation effet = m_pages.ValidePage(
        indice, {std::move(page.boite), page.dependances, std::move(page.suite), page.champs, entete, pied});
    m_bPagesDeplacees |= effet.bDeplacee;
    m_bFinEnAttente = true;

    if (effet.bChangee) m_document.Centre().pagesModifiees.Diffuse();

    // The repaint is asked for before the overlays are made, within their batch: they may run out of memory, and are
    // made again with the rest, but the page's text, which may be new in the same size, is not laid out again.
    CConstructeurSurimpressions constructeur(m_document, m_pages, m_reglages.selection);
    m_pages[indice].boite->vInvalide();
    constructeur.ConstruitSurimpressionsPage(indice, true);
}

bool CProcesseurMiseEnPage::bPlanifieLeReste() {
    const std::vector<STIntervalle> plages = m_pages.PlagesAFaire();
    for (const STIntervalle plage : plages) m_planificateur.AjoutePlageATraiter(plage);
    return !plages.empty();
}

/// The layout is complete: what shows page numbers catches up with it.
void CProcesseurMiseEnPage::TerminePages() {
    m_bFinEnAttente = false;
    const auto nombre = static_cast<uint32_t>(m_pages.size());
    const bool bAutreNombre = std::exchange(m_nPagesConnues, nombre) != nombre;
    const bool bDeplacees = std::exchange(m_bPagesDeplacees, false);
    if (m_nReprisesRestantes <= 0) return;

    uint32_t classes = 0;
    for (const CEntreePage& page : m_pages) {
        if (bDeplacees && page.champs.bNumeroPage) classes |= kChampPage | kChampRenvoiPage;
        if (bAutreNombre && page.champs.bNombrePages) classes |= kChampNombrePages;
    }
    if (classes != 0) m_planificateur.AjouteDrapeaux(classes);
    const bool bAReprendre = m_pages.bPerimeSiAutreNombre() && bPlanifieLeReste();
    if (classes != 0 || bAReprendre) --m_nReprisesRestantes;
}

/// Neither a step to undo nor a change of the user's.
void CProcesseurMiseEnPage::MetAJourChamps(uint32_t classes) {
    const auto metAJour = ServicesDocument().metAJourChamps;
    if (!metAJour) return;
    // Laying out, before the lock: the document, which stops its layout before it ends, is not held by this thread.
    const CDrapeauxThread miseEnPage(EDrapeauThread::MiseEnPage);
    const CVerrouEcritureDocument verrou(m_document);
    const CDrapeauxThread sansAnnulation(EDrapeauThread::SansAnnulation);
    metAJour(m_document, classes, false);
    if (!(classes & kChampRenvoiPage)) return;
    for (const Ref<IDocument>& histoire : EntetesPiedsDe(m_pages)) metAJour(*histoire, kChampRenvoiPage, false);
}

void CProcesseurMiseEnPage::PasseSurimpression(ENatureTravail nature, STIntervalle plage) {
    if (m_pages.empty()) return;
    const bool bComplete = nature == ENatureTravail::Verification;
    CConstructeurSurimpressions constructeur(m_document, m_pages, m_reglages.selection);
    const auto [premiere, touchees] = m_pages.PagesTouchees(plage);
    for (size_t i = premiere; i < m_pages.size() && m_pages[i].Etendue().debut < touchees.nFin(); ++i) {
        if (!constructeur.ConstruitSurimpressionsPage(i, bComplete) || !bDoitInterrompre()) continue;
        if (!bComplete) return m_planificateur.DemandeRedessin();
        const uint32_t fin = m_pages[i].Etendue().fin;
        if (fin < plage.nFin()) m_planificateur.AjoutePlageAVerifier(STIntervalle::Entre(fin, plage.nFin()));
        return;
    }
}

}  // namespace zo
