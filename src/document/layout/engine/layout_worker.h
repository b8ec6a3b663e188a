// document/layout/engine/layout_worker.h: the thread that keeps the pages up to date (see docs/layout.md).
#pragma once

#include <atomic>
#include <mutex>

#include "document/layout/engine/known_sections.h"
#include "document/layout/engine/overlay_builder.h"
#include "document/layout/engine/page_list.h"
#include "runtime/threads/job_scheduler.h"
#include "runtime/threads/worker_thread.h"

namespace zo {

class CCachePolices;

/// What the host sets on any thread, and the worker reads.
struct STReglagesVue {
    std::atomic<EModeVue> mode{EModeVue::Page};
    std::atomic<uint32_t> largeur{0}, hauteur{0};  ///< In micrometres.
    STReglagesSelection selection;

    CXSize Taille() const { return {static_cast<int32_t>(largeur), static_cast<int32_t>(hauteur)}; }
};

/// The page list says what is stale; the scheduler's ranges only decide where the worker goes first.
class CProcesseurMiseEnPage final : private IProprietaireTravaux, private IEcouteurTravaux {
public:
    /// It must be stopped before the document goes, and is not started again.
    CProcesseurMiseEnPage(CDocument& document, CListePages& pages, Ref<CRessourcesBoites> ressources,
                          const STReglagesVue& reglages);
    ~CProcesseurMiseEnPage();

    CPlanificateurTravaux& Planificateur() { return m_planificateur; }

    void Demarre();
    /// Drops the pending work, and lets those who wait for it go. A worker stopped so is started by `Demarre` only.
    void Arrete();
    bool bEstEnMarche() const { return m_travail.bEstEnMarche(); }
    void SetSuspendu(bool bSuspendu);
    /// Until the worker has nothing left to do, even while it is suspended.
    void AttendFinTravaux();

    /// Throws nothing: a shortage of memory leaves it to a refresh.
    void MetEnPageTout();
    /// Under the document's write lock. Memory that runs short leaves the pages following the edit all the same.
    void OnModifications(const CTableauModifications& liste);

private:
    CVerrouLectureEcriture* pGetVerrou() override;
    Ref<IObjetRefCompte> piCreeObjetTravail(STIntervalle plage) override;
    void vTravailArrive() override;

    bool bEstSuspendu() const { return m_bSuspendu && m_nAttentes == 0; }
    /// Under `m_sectionMarche`.
    void LanceThread();
    /// A worker that could not be started, as the system or memory refused its thread, is started by the next edit
    /// or request. Throws nothing.
    void RelanceSiManque();
    void ExecuteThread();
    void TraiteTravail(const CTravailPlanifie& travail);
    void ApresEchec(const CTravailPlanifie& travail);
    void ReprendEchecs();

    void MiseEnPage(STIntervalle plage);
    void MetEnPageDepuis(size_t indice);
    STReglagesMiseEnPage Reglages();
    void ValidePage(size_t indice, STPageMiseEnPage page);
    void TerminePages();
    /// False when no page is stale.
    bool bPlanifieLeReste();
    void MetAJourChamps(uint32_t classes);
    void PasseSurimpression(ENatureTravail nature, STIntervalle plage);
    bool bDoitInterrompre() const;

    CDocument& m_document;
    CListePages& m_pages;
    const Ref<CRessourcesBoites> m_ressources;
    const STReglagesVue& m_reglages;

    std::atomic<bool> m_bToutPerime{false};
    std::atomic<bool> m_bSuspendu{false};
    std::atomic<uint32_t> m_nAttentes{0};
    /// How often the pages may still be made to agree with their own fields, until the next edit.
    std::atomic<int> m_nReprisesRestantes{0};
    /// Work that failed more often than it is tried again in a row: the next wait, or the next edit, asks for it again.
    std::atomic<bool> m_bEchecsEnAttente{false};
    std::atomic<uint32_t> m_nClassesEnEchec{0};
    /// Failures since the worker last had nothing to do.
    std::atomic<uint32_t> m_nEchecs{0};

    // The worker's own.
    std::unique_ptr<CCachePolices> m_polices;
    CSectionsConnues m_sections;   ///< Those of the last step.
    uint32_t m_nPagesConnues = 0;  ///< The count when the layout was last complete.
    bool m_bPagesDeplacees = false;
    bool m_bFinEnAttente = false;  ///< Pages were kept since the layout was last complete.

    /// Keeps a job that somebody waits for from being queued after the last has been run.
    std::mutex m_sectionMarche;
    bool m_bAccepteAttentes = false;
    std::atomic<bool> m_bDemarrageManque{false};  ///< Set under `m_sectionMarche`.

    CPlanificateurTravaux m_planificateur{*this};
    CThreadTravail m_travail{u"MiseEnPage"};
};

}  // namespace zo
