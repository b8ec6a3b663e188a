// runtime/threads/read_write_lock.h: the recursive reader/writer lock, and its scope guards.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace zo {

/// A thread may take either lock again, read while it writes, and upgrade from reading to writing.
///
/// New readers wait as soon as a writer does. No writer comes between an upgrade and the read that preceded it, nor
/// between the last write hold and the reads that remain. The exception is two threads that upgrade at once: the second
/// lets the first write, so what it had read may have changed.
///
/// Room for the holders is made with the lock: a hold takes no memory until more than `kDetenteursPrevus` threads
/// hold the lock at once. A reader beyond them that memory runs short for gets `std::bad_alloc`, and the lock stays as
/// it was.
class CVerrouLectureEcriture {
public:
    static constexpr size_t kDetenteursPrevus = 8;

    CVerrouLectureEcriture() { m_detenteurs.reserve(kDetenteursPrevus); }

    bool bVerrouilleLecture();
    bool bVerrouilleEcriture();
    // False when the calling thread has no such hold.
    bool bLibereLecture();
    bool bLibereEcriture();

    /// Whether another thread holds the write lock or waits for it: a long reader then gives way.
    bool bEcritureDemandeeParAutreThread() const;

private:
    struct STDetenteur {
        std::thread::id thread;
        uint32_t lectures = 0, ecritures = 0;
    };

    STDetenteur* pDetenteurCourant();
    void Oublie(const STDetenteur& detenteur);
    void PasseEnEcriture(std::unique_lock<std::mutex>& etat);
    bool bSansEcrivain() const { return m_ecrivain == std::thread::id(); }

    mutable std::mutex m_etat;
    std::condition_variable m_changement;
    std::vector<STDetenteur> m_detenteurs;  ///< Keeps its room: a writer's entry always finds some.
    uint32_t m_nLecteurs = 0;               ///< Threads that read, and neither write nor wait to.
    uint32_t m_nEcrivains = 0;              ///< Threads that write or wait to.
    std::thread::id m_ecrivain;             ///< The one that writes, or whose upgrade comes next.
};

/// Holds a lock until the scope is left. A null lock holds nothing.
template <bool (CVerrouLectureEcriture::*Prend)(), bool (CVerrouLectureEcriture::*Rend)()>
class [[nodiscard]] TGardeVerrou {
public:
    explicit TGardeVerrou(CVerrouLectureEcriture& verrou) : TGardeVerrou(&verrou) {}
    explicit TGardeVerrou(CVerrouLectureEcriture* verrou) : m_pVerrou(verrou) {
        if (verrou) (verrou->*Prend)();
    }
    TGardeVerrou(TGardeVerrou&& autre) noexcept : m_pVerrou(std::exchange(autre.m_pVerrou, nullptr)) {}
    ~TGardeVerrou() { Libere(); }

    /// Lets go early.
    void Libere() {
        if (m_pVerrou) (std::exchange(m_pVerrou, nullptr)->*Rend)();
    }

private:
    CVerrouLectureEcriture* m_pVerrou;
};

using CVerrouLecture =
    TGardeVerrou<&CVerrouLectureEcriture::bVerrouilleLecture, &CVerrouLectureEcriture::bLibereLecture>;
using CVerrouEcriture =
    TGardeVerrou<&CVerrouLectureEcriture::bVerrouilleEcriture, &CVerrouLectureEcriture::bLibereEcriture>;

}  // namespace zo
