// document/layout/boxes/blink_clock.cpp: passes the host's ticks on to the carets.
#include "document/layout/boxes/blink_clock.h"

#include "document/layout/boxes/page_box.h"

namespace zo {

void CHorlogeClignotement::Tic(int32_t tic) {
    std::vector<std::pair<uint32_t, CRectF>> changes;
    {
        const std::scoped_lock verrou(m_verrou);
        for (CElementSurimpression* curseur : m_curseurs)
            if (curseur->Clignote(tic))
                changes.emplace_back(curseur->Page().nGetIndice(), curseur->RectangleRedessin());
    }
    for (const auto& [page, rectangle] : changes) m_ressources.Redessine(page, rectangle);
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
