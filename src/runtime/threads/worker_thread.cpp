// runtime/threads/worker_thread.cpp: every change of state is made under one mutex, and signalled.
#include "runtime/threads/worker_thread.h"

#include <new>
#include <system_error>
#include <utility>

#include "platform/threads.h"

namespace zo {
namespace {

constexpr int kEssaisCreation = 11;
constexpr std::chrono::milliseconds kEntreEssais{40};

}  // namespace

CThreadTravail::CThreadTravail(std::u16string nom, std::chrono::milliseconds delai)
    : m_sNom(std::move(nom)), m_delai(delai) {}

CThreadTravail::~CThreadTravail() {
    Arrete();
    if (m_thread.joinable()) m_thread.join();
}

EDemarrage CThreadTravail::nDemarre(Fonction fonction) {
    Section section(m_section);
    if (bSurLeThread() && m_etat != EEtat::Arrete)
        return m_bArretDemande ? EDemarrage::NonConfirme : EDemarrage::EnMarche;
    m_changement.wait(section, [this] { return m_etat == EEtat::Arrete || !m_bArretDemande; });
    if (m_etat == EEtat::Arrete) {
        if (m_thread.joinable()) m_thread.join();
        if (!bCreeThread(fonction)) return EDemarrage::Echec;
        m_etat = EEtat::Demarrage;
        ++m_nDemarrages;
        m_bADemarre = m_bArretDemande = m_bPauseDemandee = false;
    }
    return bAttendDemarrage(section) ? EDemarrage::EnMarche : EDemarrage::NonConfirme;
}

bool CThreadTravail::bCreeThread(const Fonction& fonction) {
    for (int essai = 1;; ++essai) {
        try {
            m_thread = std::thread(&CThreadTravail::ExecuteTravail, this, fonction);
            return true;
        } catch (const std::system_error&) {
            if (essai == kEssaisCreation) return false;
            std::this_thread::sleep_for(kEntreEssais);
        } catch (const std::bad_alloc&) {
            // A thread that memory is short for fails to start as one that the system refuses: its owner goes on.
            return false;
        }
    }
}

void CThreadTravail::ExecuteTravail(Fonction fonction) {
    try {
        fonction(*this);
    } catch (...) {
        // A background failure must not bring the host down; the owner sees a stopped thread.
    }
    // What the function captured goes first: once stopped, the thread is joined under the mutex.
    fonction = nullptr;
    const Section section(m_section);
    m_etat = EEtat::Arrete;
    m_bArretDemande = true;
    m_changement.notify_all();
}

void CThreadTravail::MarqueDemarre() {
    if (!m_sNom.empty()) NommeThreadCourant(m_sNom);
    const Section section(m_section);
    m_etat = EEtat::EnMarche;
    m_bADemarre = true;
    m_changement.notify_all();
}

bool CThreadTravail::bAttendDemarrage() {
    Section section(m_section);
    return bAttendDemarrage(section) && m_etat == EEtat::EnMarche;
}

bool CThreadTravail::bAttendDemarrage(Section& section) {
    m_changement.wait(section, [this] { return m_etat != EEtat::Demarrage; });
    return m_bADemarre;
}

bool CThreadTravail::bEstEnMarche() const {
    const Section section(m_section);
    return m_etat == EEtat::EnMarche;
}

bool CThreadTravail::bArretDemande() const {
    const Section section(m_section);
    return m_bArretDemande;
}

void CThreadTravail::Arrete() {
    Section section(m_section);
    m_bArretDemande = true;
    m_changement.notify_all();
    AttendFin(section);
}

bool CThreadTravail::bDemandeArret() {
    const Section section(m_section);
    m_bArretDemande = true;
    m_changement.notify_all();
    return m_etat == EEtat::Arrete;
}

void CThreadTravail::AttendFin() {
    Section section(m_section);
    AttendFin(section);
}

void CThreadTravail::AttendFin(Section& section) {
    if (bSurLeThread()) return;
    // Another thread may have started a new worker before this one wakes; that is not the one to wait for.
    const auto bFini = [this, nDemarrage = m_nDemarrages] {
        return m_etat == EEtat::Arrete || m_nDemarrages != nDemarrage;
    };
    if (m_delai.count() > 0)
        m_changement.wait_for(section, m_delai, bFini);
    else
        m_changement.wait(section, bFini);
    if (m_etat == EEtat::Arrete && m_thread.joinable()) m_thread.join();
}

void CThreadTravail::DemandePause() {
    const Section section(m_section);
    if (m_etat != EEtat::Arrete) m_bPauseDemandee = true;
}

void CThreadTravail::Reprend() {
    const Section section(m_section);
    if (std::exchange(m_bPauseDemandee, false)) m_changement.notify_all();
}

void CThreadTravail::PointDePause() {
    Section section(m_section);
    m_changement.wait(section, [this] { return !m_bPauseDemandee || m_bArretDemande; });
}

}  // namespace zo
