// document/layout/boxes/blink_clock.cpp: passes the host's ticks on to the carets.
#include "document/layout/boxes/blink_clock.h"

#include <new>

#include "document/layout/boxes/page_box.h"

namespace zo {

// The host's timer calls it, which no exception may reach. A tick that memory runs out for is left whole for the next:
// the room for every change is taken before any caret changes.
void CHorlogeClignotement::Tic(int32_t tic) {
    std::vector<std::pair<uint32_t, CRectF>> changes;
    try {
        const std::scoped_lock verrou(m_verrou);
        changes.reserve(m_curseurs.size());
        for (CElementSurimpression* curseur : m_curseurs)
            if (curseur->Clignote(tic))
                changes.emplace_back(curseur->Page().nGetIndice(), curseur->RectangleRedessin());
    } catch (const std::bad_alloc&) {
        return;
    }
    for (const auto& [page, rectangle] : changes) {
        try {
            m_ressources.Redessine(page, rectangle);
        } catch (const std::bad_alloc&) {
            // That caret shows its last opacity until it changes again.
        }
    }
}

void CHorlogeClignotement::Inscrit(CElementSurimpression& curseur) {
    const std::scoped_lock verrou(m_verrou);
    m_curseurs.push_back(&curseur);
}

void CHorlogeClignotement::Retire(CElementSurimpression& curseur) {
    const std::scoped_lock verrou(m_verrou);
    std::erase(m_curseurs, &curseur);
}

}  // namespace zo
