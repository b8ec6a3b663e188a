// planning/gantt/gantt_links.cpp: how a Gantt model checks its links, and shows them to the language and the control.
#include <algorithm>

#include "module/object_array.h"
#include "planning/gantt/gantt_model.h"
#include "planning/gantt/link_walker.h"
#include "planning/gantt/refusal.h"
#include "planning/links/link.h"

namespace zo {

// True means that the arguments were accepted, not that a link was added: when the list declines
// the insertion, the result is still true and no listener is told.
bool CModeleGantt::bAjouteLien(std::u16string_view predecesseur, std::u16string_view successeur, EGenreLien genre,
                               CXError* erreur) {
    // Two empty names are also equal, so this test comes before the next one: they are refused as
    // a link without a task, not as a link from a task to itself.
    if (predecesseur.empty() || successeur.empty()) return bRefuse(erreur, EErreur::LienSansTache);
    if (predecesseur == successeur) return bRefuse(erreur, EErreur::LienSurMemeTache, predecesseur);
    if (!bGenreLienValide(genre)) return bRefuse(erreur, EErreur::TypeLienInvalide, static_cast<int32_t>(genre));
    if (m_liens.bInsere(*Cree<CEnregistrementLien>(predecesseur, successeur, genre)))
        m_notificateurRessources.LiensAjoutes();
    return true;
}

// Puts in a record that the caller has already built, without the checks of `bAjouteLien` and
// without telling the listeners. The result is the link's position in `Tous()`, the numbering that
// `pclGetLienIndice` reads, so it holds only until the list next changes.
int32_t CModeleGantt::nInsereLien(CEnregistrementLien* lien) {
    if (!lien || !m_liens.bInsere(*lien)) return kSansIndice;
    try {
        const CListeLiens::Liens& liens = m_liens.Tous();
        return static_cast<int32_t>(std::find(liens.begin(), liens.end(), lien) - liens.begin());
    } catch (...) {
        // Memory ran out for the position: the link is taken out again, as the caller is told of no link. The list
        // has just been sorted, so taking it out needs no memory.
        m_liens.bSupprime(lien->predecesseur.Vue(), lien->successeur.Vue());
        throw;
    }
}

void CModeleGantt::SupprimeLien(std::u16string_view predecesseur, std::u16string_view successeur) {
    if (m_liens.bSupprime(predecesseur, successeur)) m_notificateurRessources.LiensSupprimes();
}

// Unlike `SupprimeLien`, this tells the listeners even when no link led to the task.
void CModeleGantt::SupprimeLiensTache(std::u16string_view successeur) {
    m_liens.SupprimeVersTache(successeur);
    m_notificateurRessources.LiensSupprimes();
}

// The pointer is borrowed from the list, which keeps its own reference; an index out of range
// gives null.
CEnregistrementLien* CModeleGantt::pclGetLienIndice(int32_t indice) const {
    return indice >= 0 && indice < nGetNbLiens() ? m_liens.Tous()[indice].get() : nullptr;
}

// Each call that finds the link wraps its record in a new object, so two calls for the same link
// give two objects over one record.
Ref<IElementVM> CModeleGantt::pclGetLien(std::u16string_view predecesseur, std::u16string_view successeur) {
    CEnregistrementLien* lien = m_liens.pclCherche(predecesseur, successeur);
    return lien ? Cree<CLienGantt>(*this, *lien) : nullptr;
}

Ref<ITableauVM> CModeleGantt::piTableauLiens(const CListeLiens::Liens& liens, const STAppel& appel) {
    return piCreeTableauObjets(appel, ETypeModele::LienGantt, liens,
                               [&](const auto& lien) { return Cree<CLienGantt>(*this, *lien); });
}

Ref<ITableauVM> CModeleGantt::pclLiensVersTableau(const STAppel& appel) {
    return piTableauLiens(m_liens.Tous(), appel);
}

Ref<ITableauVM> CModeleGantt::pclLiensTacheVersTableau(std::u16string_view successeur, const STAppel& appel) {
    return piTableauLiens(m_liens.VersTache(successeur), appel);
}

std::unique_ptr<IParcoursLiens> CModeleGantt::pclCreeParcoursLiens(CXError* erreur) {
    return CParcoursLiens::pclCree(*this, m_liens, erreur);
}

// False means only that no walk could be created. The walk lasts no longer than this call, so the
// action must not keep hold of it.
bool CModeleGantt::bParcourtLiens(IActionLien& action, CXError* erreur) {
    const auto parcours = pclCreeParcoursLiens(erreur);
    if (parcours) parcours->Parcourt(action);
    return parcours != nullptr;
}

}  // namespace zo
