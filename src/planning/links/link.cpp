// planning/links/link.cpp: LienGantt, the language's view of a link record.
#include "planning/links/link.h"

#include "abi/planning/gantt.h"

namespace zo {

CLienGantt::CLienGantt() : m_lien(Cree<CEnregistrementLien>()) {}

CLienGantt::CLienGantt(IModeleGantt& modele, CEnregistrementLien& lien) : m_modele(&modele), m_lien(&lien) {}

CLienGantt::~CLienGantt() = default;

// The assignment goes through CCleIndexee, which takes only the texts: this record keeps its own
// witnesses and marks them when a UID changes.
void CLienGantt::vCopieDepuis(const CLienGantt& source, const STAppel&) {
    *m_lien = *source.m_lien;
    Notifie();
}

void CLienGantt::SetPredecesseur(const CXString& uid) {
    m_lien->predecesseur = uid;
    Notifie();
}

void CLienGantt::SetSuccesseur(const CXString& uid) {
    m_lien->successeur = uid;
    Notifie();
}

// An invalid kind leaves the old one in place, and the model is told even so.
void CLienGantt::SetTypeLien(EGenreLien genre) {
    if (bGenreLienValide(genre)) m_lien->genre = genre;
    Notifie();
}

void CLienGantt::Notifie() {
    // SetSuccesseur stores first, so the model receives the new UID.
    if (m_modele) m_modele->NotifieLiens(m_lien->successeur.Vue());
}

}  // namespace zo
