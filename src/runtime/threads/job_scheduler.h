// runtime/threads/job_scheduler.h: collects the background work of a document, and hands it out by urgency.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "abi/ref.h"
#include "runtime/containers/range_list.h"
#include "runtime/threads/read_write_lock.h"

namespace zo {

/// A job. It belongs to whoever queued it, who keeps it alive until it has run.
class ITache {
public:
    virtual void vExecute() = 0;

protected:
    ~ITache() = default;
};

class IEcouteurTravaux {
public:
    /// Work has arrived. Called under the listeners' lock: it may only wake a worker.
    virtual void vTravailArrive() = 0;

protected:
    ~IEcouteurTravaux() = default;
};

class CListeEcouteurs {
public:
    void Ajoute(IEcouteurTravaux& ecouteur);
    /// Every occurrence. Once it returns, the listener is no longer being called.
    void Retire(IEcouteurTravaux& ecouteur);
    void Notifie() const;

private:
    mutable std::mutex m_section;
    std::vector<IEcouteurTravaux*> m_ecouteurs;
};

/// What the scheduler needs of the document.
class IProprietaireTravaux {
public:
    /// Null when there is no document.
    virtual CVerrouLectureEcriture* pGetVerrou() = 0;
    /// The object that stands for a range while it is worked on; the range may run to the end. Called under the
    /// document's read lock.
    virtual Ref<IObjetRefCompte> piCreeObjetTravail(STIntervalle plage) = 0;

protected:
    ~IProprietaireTravaux() = default;
};

enum class ENatureTravail : uint32_t {
    Premier = 0,       ///< The first step after creation, or after everything was cancelled.
    MiseEnPage = 1,    ///< A range to lay out or, without one, the refresh request.
    Verification = 2,  ///< A range to check.
    Redessin = 3,
    Drapeaux = 4,
    Tache = 5,
};

struct CTravailPlanifie {
    ENatureTravail nature = ENatureTravail::Premier;
    STIntervalle plage;
    Ref<IObjetRefCompte> objet;  ///< What the owner made for the range.
    uint32_t drapeaux = 0;
    ITache* tache = nullptr;

    void Libere() { *this = {}; }
};

/// Any thread may add work; one worker takes it. Locks are taken in the order document, scheduler, listeners.
/// Where a range is asked for, an invalid one stands for the whole document.
class CPlanificateurTravaux {
public:
    explicit CPlanificateurTravaux(IProprietaireTravaux& proprietaire) : m_proprietaire(proprietaire) {}
    ~CPlanificateurTravaux() { AnnuleTout(); }

    void AjouteEcouteur(IEcouteurTravaux& ecouteur) { m_ecouteurs.Ajoute(ecouteur); }
    void RetireEcouteur(IEcouteurTravaux& ecouteur) { m_ecouteurs.Retire(ecouteur); }

    // Each of these tells the listeners.
    void AjoutePlageATraiter(STIntervalle plage = kToutLeDocument);
    void AjoutePlageAVerifier(STIntervalle plage = kToutLeDocument);
    void DemandeRedessin();
    void DemandeRafraichissement();
    /// Their meaning is the owner's; they accumulate until they are handed out.
    void AjouteDrapeaux(uint32_t drapeaux);
    /// Served when nothing else is left, the last queued first.
    void AjouteTache(ITache& tache);
    /// Served once the ranges that start at or before a position are; of one position's jobs, the last added first.
    /// Once the keyed jobs have been run for good, or when there is no memory to keep it, a new one runs at once, on
    /// the caller's thread.
    void AjouteTravailCle(uint32_t position, ITache& tache);
    /// Makes the pending ranges and positions follow an edit; see `CListePlages::TransfereVers`. Jobs that the edit
    /// brings to one position keep the order in which they would have been served: the edit changes no turn.
    void AjusteModification(const STModification& modification);

    /// The part of the document to serve first; an invalid range for none.
    void SetPlageVisible(STIntervalle plage);

    /// Cuts a range out of the work that was pending at the last step; what was added since survives.
    void AnnulePlage(STIntervalle plage = kToutLeDocument);
    /// Drops the ranges, the visible range and the repaint request, and runs the queued jobs so that nobody waits for
    /// them. Jobs keyed by a position stay.
    void AnnuleTout();
    /// Runs the jobs keyed by a position, in the order in which they would have been served, for an owner that will
    /// serve no more work: nobody is left waiting for them, even when one of them throws, which it lets go. No keyed
    /// job is held after it.
    void ExecuteTravauxCles();

    /// Takes the most urgent work; false when there is none.
    bool bTraiteTravail(CTravailPlanifie& travail);
    /// Whether a step that has reached a position should give way to more urgent work.
    bool bDoitCeder(ENatureTravail enCours, uint32_t position) const;

private:
    /// The ranges of one kind of work. New ones join the others at the next step. Each addition to the new ones
    /// leaves room for one more, where a range that a step has taken and could not use goes back.
    struct STFile {
        ENatureTravail nature;
        CListePlages enCours, nouvelles;
    };

    void AjoutePlage(STFile& file, STIntervalle plage);

    template <class Action>
    void AjouteEtNotifie(Action action);
    std::optional<CTravailPlanifie> PrendProchain();
    std::optional<CTravailPlanifie> PrendVisible();
    std::optional<CTravailPlanifie> PrendPremierePosition();
    STIntervalle PartieVisible(const CListePlages& plages) const;
    std::optional<uint32_t> PremierePosition(bool bAvecNouvelles) const;
    std::optional<int> RangEnAttente() const;

    IProprietaireTravaux& m_proprietaire;
    CListeEcouteurs m_ecouteurs;

    mutable std::mutex m_section;
    bool m_bDemarre = false;
    bool m_bRedessin = false;
    bool m_bRafraichissement = false;
    uint32_t m_nDrapeaux = 0;
    STFile m_aTraiter{ENatureTravail::MiseEnPage}, m_aVerifier{ENatureTravail::Verification};
    std::vector<ITache*> m_taches;
    std::multimap<uint32_t, ITache*> m_tachesParPosition;
    bool m_bTravauxClesClos = false;
    STIntervalle m_visible;
};

}  // namespace zo
