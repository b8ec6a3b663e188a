// module/session.h: the life of the module: initialised by the loader, then attached to a host, each as often as it
// likes.
//
// Nothing here takes a lock: the host makes these calls one at a time.
#pragma once

#include <mutex>

#include "abi/exports.h"

namespace zo {

/// Exists from the first attach to the last detach.
class CSessionModule {
public:
    /// Keeps the services of the host that `attache` names; false when its module has no `Execution`.
    bool bInitialiseSession(const STAttache& attache);
    void vTermine();
    /// Whether the host has all the foreign types that the models create.
    bool bResoutTypesEtrangers(void* contexte);

    void* pModuleHote() const { return m_pModuleHote; }

private:
    void* m_pModuleHote = nullptr;
};

/// Null while the module is not attached.
CSessionModule* pclSession();

/// A failed first attach leaves no session, so that the next one tries again.
bool bAttache(const STAttache& attache);
void Detache();

void InitialiseBibliotheque();
void TermineBibliotheque();
/// Has `liberation` run once, when the library is terminated for the last time: for tables built on first use.
void LibereAuDernierTerme(void (*liberation)());
/// Guards the building of such tables.
extern std::mutex gSectionCritiqueModule;

}  // namespace zo
