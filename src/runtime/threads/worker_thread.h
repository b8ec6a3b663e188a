// runtime/threads/worker_thread.h: one background thread that its owner starts, pauses and stops.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace zo {

enum class EDemarrage {
    Echec = 0,
    EnMarche = 1,
    NonConfirme = 2,  ///< The function ended without marking its start.
};

/// The worker's function has this shape; whoever queues work then calls `Reprend`, and no work is missed:
///
///     travail.MarqueDemarre();
///     while (!travail.bArretDemande()) {
///         travail.DemandePause();
///         ... all the pending work ...
///         travail.PointDePause();
///     }
///
/// However the function ends, an exception included, the thread then counts as stopped.
class CThreadTravail {
public:
    using Fonction = std::function<void(CThreadTravail&)>;

    /// With a positive `delai`, `Arrete` and `AttendFin` give up after it.
    explicit CThreadTravail(std::u16string nom = {}, std::chrono::milliseconds delai = {});
    /// Stops the thread and waits for it, however long. The worker must not destroy its own controller.
    ~CThreadTravail();

    /// Starts no second thread when one runs; waits for one that is stopping.
    EDemarrage nDemarre(Fonction fonction);
    /// Waits until the thread runs or has ended; true when it runs.
    bool bAttendDemarrage();
    bool bEstEnMarche() const;

    /// Asks for a stop, wakes the thread and waits for its end. On the worker itself, it only asks.
    void Arrete();
    /// Asks for a stop and wakes the thread, without waiting: for an owner that holds what the worker may be waiting
    /// for. True once no thread runs, so that `Arrete` waits for nothing.
    bool bDemandeArret();
    void AttendFin();
    bool bArretDemande() const;

    void DemandePause();
    /// Wakes a paused worker, or withdraws the request from one that has not reached its pause point.
    void Reprend();

    // On the worker only.
    void MarqueDemarre();
    /// Sleeps while a pause is asked, and no stop is.
    void PointDePause();

private:
    enum class EEtat { Arrete, Demarrage, EnMarche };
    using Section = std::unique_lock<std::mutex>;

    bool bCreeThread(const Fonction& fonction);
    void ExecuteTravail(Fonction fonction);
    bool bAttendDemarrage(Section& section);
    void AttendFin(Section& section);
    bool bSurLeThread() const { return m_thread.get_id() == std::this_thread::get_id(); }

    const std::u16string m_sNom;
    const std::chrono::milliseconds m_delai;

    mutable std::mutex m_section;
    std::condition_variable m_changement;
    EEtat m_etat = EEtat::Arrete;
    unsigned m_nDemarrages = 0;
    bool m_bADemarre = false;
    bool m_bArretDemande = true;
    bool m_bPauseDemandee = false;
    std::thread m_thread;
};

}  // namespace zo
