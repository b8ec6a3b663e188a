// runtime/threads/read_write_lock.cpp: one mutex guards the counts, and every wait lets go of it.
#include "runtime/threads/read_write_lock.h"

#include <algorithm>

namespace zo {

CVerrouLectureEcriture::STDetenteur* CVerrouLectureEcriture::pDetenteurCourant() {
    const auto trouve = std::ranges::find(m_detenteurs, std::this_thread::get_id(), &STDetenteur::thread);
    return trouve != m_detenteurs.end() ? &*trouve : nullptr;
}

void CVerrouLectureEcriture::Oublie(const STDetenteur& detenteur) {
    m_detenteurs.erase(m_detenteurs.begin() + (&detenteur - m_detenteurs.data()));
}

bool CVerrouLectureEcriture::bVerrouilleLecture() {
    std::unique_lock etat(m_etat);
    if (STDetenteur* detenteur = pDetenteurCourant()) {
        ++detenteur->lectures;
        return true;
    }
    m_changement.wait(etat, [this] { return m_nEcrivains == 0; });
    // Beyond the room made with the lock, this takes memory; nothing has changed yet should it run out.
    m_detenteurs.push_back({.thread = std::this_thread::get_id(), .lectures = 1});
    ++m_nLecteurs;
    return true;
}

bool CVerrouLectureEcriture::bLibereLecture() {
    const std::lock_guard etat(m_etat);
    STDetenteur* detenteur = pDetenteurCourant();
    if (!detenteur || detenteur->lectures == 0) return false;
    if (--detenteur->lectures > 0 || detenteur->ecritures > 0) return true;
    Oublie(*detenteur);
    if (--m_nLecteurs == 0 && m_nEcrivains > 0) m_changement.notify_all();
    return true;
}

/// The turn is claimed before the other readers have left, so that no waiting writer takes it.
void CVerrouLectureEcriture::PasseEnEcriture(std::unique_lock<std::mutex>& etat) {
    ++m_nEcrivains;
    if (--m_nLecteurs == 0) m_changement.notify_all();
    m_changement.wait(etat, [this] { return bSansEcrivain(); });
    m_ecrivain = std::this_thread::get_id();
    m_changement.wait(etat, [this] { return m_nLecteurs == 0; });
}

bool CVerrouLectureEcriture::bVerrouilleEcriture() {
    std::unique_lock etat(m_etat);
    if (const STDetenteur* detenteur = pDetenteurCourant()) {
        if (detenteur->ecritures == 0) PasseEnEcriture(etat);
        ++pDetenteurCourant()->ecritures;  // The entries may have moved during the wait.
        return true;
    }
    // The list holds no entry once the wait is over, and has kept the room made with the lock: the entry takes no
    // memory, and nothing can fail once the count is raised.
    ++m_nEcrivains;
    m_changement.wait(etat, [this] { return m_detenteurs.empty(); });
    m_ecrivain = std::this_thread::get_id();
    m_detenteurs.push_back({.thread = m_ecrivain, .ecritures = 1});
    return true;
}

bool CVerrouLectureEcriture::bLibereEcriture() {
    const std::lock_guard etat(m_etat);
    STDetenteur* detenteur = pDetenteurCourant();
    if (!detenteur || detenteur->ecritures == 0) return false;
    if (--detenteur->ecritures > 0) return true;
    m_ecrivain = {};
    --m_nEcrivains;
    if (detenteur->lectures > 0)
        ++m_nLecteurs;
    else
        Oublie(*detenteur);
    m_changement.notify_all();
    return true;
}

bool CVerrouLectureEcriture::bEcritureDemandeeParAutreThread() const {
    const std::lock_guard etat(m_etat);
    return m_nEcrivains > (m_ecrivain == std::this_thread::get_id() ? 1u : 0u);
}

}  // namespace zo
