// module/thread_flags.h: the flags that tell the models what the calling thread is in the middle of.
#pragma once

#include <cstdint>

namespace zo {

enum class EDrapeauThread : uint8_t {
    SansAnnulation = 1,  ///< Edits run and report their changes, but record no undo action.
    MiseEnPage = 2,      ///< A refresh or a layout pass is running: its own changes mark nothing pending.
    /// The refresh that follows a load is updating the fields: one that the document gives no result keeps its own,
    /// and a new result keeps the format of the old one.
    Chargement = 4,
    /// The thread is one that a document runs (its layout or its spell checking) and stops as it ends: it must never
    /// hold the last reference to it.
    FilDuDocument = 8,
};

/// Sets (or clears) one flag of the calling thread until the scope is left, then puts that flag back as it was.
class [[nodiscard]] CDrapeauxThread {
public:
    explicit CDrapeauxThread(EDrapeauThread drapeau, bool bActif = true);
    CDrapeauxThread(const CDrapeauxThread&) = delete;
    CDrapeauxThread& operator=(const CDrapeauxThread&) = delete;
    ~CDrapeauxThread();

    static bool bEstActif(EDrapeauThread drapeau);

private:
    EDrapeauThread m_eDrapeau;
    bool m_bEtaitActif;
};

}  // namespace zo
