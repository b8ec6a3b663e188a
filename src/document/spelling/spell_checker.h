// document/spelling/spell_checker.h: checks the spelling of one story in the background (see docs/layout.md).
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "abi/host_spelling.h"
#include "document/services.h"
#include "document/spelling/misspelt_set.h"
#include "module/boundary.h"
#include "runtime/callbacks.h"
#include "runtime/containers/range_list.h"
#include "runtime/threads/worker_thread.h"

namespace zo {

class CVerrouLectureDocument;

/// Without the host's component it has no worker, and marks nothing.
class CCorrecteurDocument final : public CObjetRefCompte<ICorrecteurDocument>, private IEcouteurCorrecteur {
public:
    explicit CCorrecteurDocument(IDocument& histoire);
    ~CCorrecteurDocument() override { Detache(); }

    void AjoutePlage(STIntervalle plage);
    /// Waits until nothing is left to check. Not to be called under the document's lock.
    void AttendFin();

    void Detache() override;
    bool bDemandeFin() override { return m_travail.bDemandeArret(); }
    /// In the story that is being edited.
    std::optional<STMotDocument> nMotA(uint32_t position) override;

private:
    /// The host's component calls it: memory that runs out leaves the marks as they are until the next edit, and the
    /// host is told.
    void Reverifie() override {
        SansException([this] { AjoutePlage(kToutLeDocument); });
    }
    void OnModifications(const CTableauModifications& liste);
    /// Takes no memory.
    void ReverifieTout() noexcept;

    /// Leaves the worker to be started by the next edit when it cannot be started now.
    void DemarreThread();
    /// After the story was replaced whole. Throws nothing: a worker that it cannot start is left to the next edit.
    void Redemarre() noexcept;
    void ArreteThread();
    void ExecuteThread();
    /// False when the worker may wait for more: nothing was pending, or memory ran short.
    bool bVerifiePremierePlage();
    void VerifiePlage(STIntervalle plage, const CVerrouLectureDocument& verrou);
    std::optional<STIntervalle> PrendPremierePlage();
    /// A range that could not be checked waits, without waking the worker. Takes no memory.
    void RemetPlage(STIntervalle plage);
    void SetEnService(bool bEnService);

    IDocument* m_piHistoire;
    Ref<ICorrecteurOrtho> m_composant;
    CEnsembleFautes m_fautes;  ///< The worker's, while there is one.
    std::vector<CAbonnement> m_abonnements;

    /// Guards the five that follow; taken after the document's lock.
    std::mutex m_section;
    /// Each addition leaves room for one range more, which the range that the worker has taken out may need to go back.
    CListePlages m_aVerifier;
    bool m_bToutAVerifier = false;  ///< Whatever the ranges say: an edit could not be followed.
    bool m_bEnService = false;      ///< A worker runs, and will take what is queued.
    bool m_bOccupe = false;
    std::condition_variable m_auRepos;

    CThreadTravail m_travail{u"Orthographe"};
    std::atomic<bool> m_bDemarrageManque = false;  ///< The worker could not be started: the next edit starts it.
};

}  // namespace zo
