// diagram/commands/grouping.h: the commands that replace elements by a group of their clones, and the reverse.
#pragma once

#include "diagram/commands/command.h"
#include "diagram/commands/presence.h"

namespace zo {

/// Selects the new elements; an undo selects the former ones, which links from outside have held on to meanwhile.
class CCommandeRemplacement : public CCommandeDiagramme {
public:
    void vApplique() final;
    void vAnnule() final;

protected:
    CCommandeRemplacement(CDiagramme& diagramme, ListeElements anciens, ListeElements nouveaux)
        : m_anciens(diagramme, std::move(anciens)), m_nouveaux(diagramme, std::move(nouveaux)) {}

private:
    CPresenceElements m_anciens, m_nouveaux;
};

class CCommandeGroupe final : public CCommandeRemplacement {
public:
    CCommandeGroupe(CDiagramme& diagramme, const ListeElements& elements);
};

class CCommandeDegroupe final : public CCommandeRemplacement {
public:
    CCommandeDegroupe(CDiagramme& diagramme, CDiagGroupe& groupe);
};

}  // namespace zo
