// document/layout/boxes/blink_clock.h: passes the host's ticks on to the carets.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace zo {

class CElementSurimpression;
class CRessourcesBoites;

class CHorlogeClignotement {
public:
    explicit CHorlogeClignotement(const CRessourcesBoites& ressources) : m_ressources(ressources) {}

    /// A caret fades out and back in 21 ticks. Those that change are repainted, with no lock held.
    void Tic(int32_t tic);

    void Inscrit(CElementSurimpression& curseur);
    void Retire(CElementSurimpression& curseur);

private:
    const CRessourcesBoites& m_ressources;
    std::mutex m_verrou;
    std::vector<CElementSurimpression*> m_curseurs;
};

}  // namespace zo
