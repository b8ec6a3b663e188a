// runtime/callbacks.cpp: registration in a callback list. A record is never released under the list's lock, because
// that may destroy a target which unregisters in its turn.
#include "runtime/callbacks.h"

#include <algorithm>
#include <new>

namespace zo {

CListeRappelsBase::~CListeRappelsBase() {
    InvalidePoignees();
    Vide();
}

Ref<CRappelInscrit> CListeRappelsBase::Inscrit(Ref<CRappelInscrit> rappel) {
    const std::lock_guard section(m_section);
    rappel->m_place = m_rappels.insert(m_rappels.end(), rappel);
    rappel->m_pListe = this;
    rappel->m_nRang = ++m_nDernierRang;
    return rappel;
}

bool CListeRappelsBase::bRetireRappelListe(CRappelInscrit* rappel) {
    std::list<Ref<CRappelInscrit>> retire;
    const std::lock_guard section(m_section);
    if (!rappel || rappel->m_pListe != this) return false;
    rappel->m_pListe = nullptr;
    retire.splice(retire.end(), m_rappels, rappel->m_place);
    return true;
}

void CListeRappelsBase::Vide() {
    std::list<Ref<CRappelInscrit>> retires;
    const std::lock_guard section(m_section);
    for (const auto& rappel : m_rappels) rappel->m_pListe = nullptr;
    retires.swap(m_rappels);
}

bool CListeRappelsBase::bEstVide() const {
    const std::lock_guard section(m_section);
    return m_rappels.empty();
}

bool CListeRappelsBase::bInstantane(std::vector<Ref<CRappelInscrit>>& rappels, uint64_t& dernier) const {
    const std::lock_guard section(m_section);
    dernier = m_nDernierRang;
    try {
        rappels.assign(m_rappels.begin(), m_rappels.end());
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

Ref<CRappelInscrit> CListeRappelsBase::pclSuivant(const CRappelInscrit* precedent, uint64_t dernier) const {
    const std::lock_guard section(m_section);
    const uint64_t apres = precedent ? precedent->m_nRang : 0;
    const auto suivant = std::ranges::find_if(m_rappels, [&](const auto& rappel) { return rappel->m_nRang > apres; });
    return suivant != m_rappels.end() && (*suivant)->m_nRang <= dernier ? *suivant : nullptr;
}

CAbonnement& CAbonnement::operator=(CAbonnement&& autre) noexcept {
    if (this != &autre) {
        Resilie();
        m_liste = std::move(autre.m_liste);
        m_rappel = std::move(autre.m_rappel);
    }
    return *this;
}

void CAbonnement::Resilie() {
    const Ref<CRappelInscrit> rappel = std::move(m_rappel);
    if (CListeRappelsBase* liste = m_liste.get()) liste->bRetireRappelListe(rappel.get());
}

}  // namespace zo
