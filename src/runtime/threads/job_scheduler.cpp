// runtime/threads/job_scheduler.cpp: the order in which background work is served.
#include "runtime/threads/job_scheduler.h"

#include <algorithm>
#include <new>
#include <utility>

namespace zo {
namespace {

/// Lower is more urgent.
constexpr int nRang(ENatureTravail nature) {
    switch (nature) {
        case ENatureTravail::Premier: return 0;
        case ENatureTravail::Redessin: return 1;
        case ENatureTravail::MiseEnPage:
        case ENatureTravail::Verification: return 2;
        case ENatureTravail::Tache: return 3;
        case ENatureTravail::Drapeaux: break;
    }
    return 4;
}
constexpr int kRangRafraichissement = 5;

STIntervalle OuTout(STIntervalle plage) {
    return plage.bEstValide() ? plage : kToutLeDocument;
}

uint32_t nPremierDebut(const CListePlages& plages) {
    return plages.empty() ? kPositionInconnue : plages[0].debut;
}

}  // namespace

void CListeEcouteurs::Ajoute(IEcouteurTravaux& ecouteur) {
    const std::lock_guard section(m_section);
    m_ecouteurs.push_back(&ecouteur);
}

void CListeEcouteurs::Retire(IEcouteurTravaux& ecouteur) {
    const std::lock_guard section(m_section);
    std::erase(m_ecouteurs, &ecouteur);
}

void CListeEcouteurs::Notifie() const {
    const std::lock_guard section(m_section);
    for (IEcouteurTravaux* ecouteur : m_ecouteurs) ecouteur->vTravailArrive();
}

/// The listeners are told once the section is left, an edit's adjustment too: the work is in place by then, and a
/// listener that only wakes the worker does not keep it waiting for the section.
template <class Action>
void CPlanificateurTravaux::AjouteEtNotifie(Action action) {
    {
        const std::lock_guard section(m_section);
        action();
    }
    m_ecouteurs.Notifie();
}

void CPlanificateurTravaux::AjoutePlage(STFile& file, STIntervalle plage) {
    AjouteEtNotifie([&] {
        file.nouvelles.PrevoitPlace(2);
        file.nouvelles.Ajoute(OuTout(plage));
    });
}

void CPlanificateurTravaux::AjoutePlageATraiter(STIntervalle plage) {
    AjoutePlage(m_aTraiter, plage);
}

void CPlanificateurTravaux::AjoutePlageAVerifier(STIntervalle plage) {
    AjoutePlage(m_aVerifier, plage);
}

void CPlanificateurTravaux::DemandeRedessin() {
    AjouteEtNotifie([&] { m_bRedessin = true; });
}

void CPlanificateurTravaux::DemandeRafraichissement() {
    AjouteEtNotifie([&] { m_bRafraichissement = true; });
}

void CPlanificateurTravaux::AjouteDrapeaux(uint32_t drapeaux) {
    AjouteEtNotifie([&] { m_nDrapeaux |= drapeaux; });
}

void CPlanificateurTravaux::AjouteTache(ITache& tache) {
    AjouteEtNotifie([&] { m_taches.push_back(&tache); });
}

void CPlanificateurTravaux::AjouteTravailCle(uint32_t position, ITache& tache) {
    bool bEnAttente = false;
    AjouteEtNotifie([&] {
        // Whether the keyed jobs are still served and the queueing are one step, so that no job comes after the last
        // run and waits for nobody.
        if (m_bTravauxClesClos) return;
        try {
            m_tachesParPosition.emplace_hint(m_tachesParPosition.lower_bound(position), position, &tache);
            bEnAttente = true;
        } catch (const std::bad_alloc&) {
            // A job that cannot be kept would be lost, and whoever waits for it with it: it runs at once, early.
        }
    });
    if (!bEnAttente) tache.vExecute();
}

void CPlanificateurTravaux::AjusteModification(const STModification& modification) {
    AjouteEtNotifie([&] {
        if (modification.delta == 0) return;
        // Everything that may run out of memory comes before the first change, so that the pending work moves
        // whole or not at all.
        STFile aTraiter = m_aTraiter, aVerifier = m_aVerifier;
        for (STFile* file : {&aTraiter, &aVerifier}) {
            file->enCours.TransfereVers(modification);
            file->nouvelles.TransfereVers(modification);
            file->nouvelles.PrevoitPlace(1);  // A copy has no room of its own.
        }
        // Only the jobs behind the edit move, and they stay in order. Those that wait for the very end do not.
        const auto premiere = m_tachesParPosition.lower_bound(modification.debut);
        const auto fin = m_tachesParPosition.upper_bound(std::max<uint32_t>(modification.debut, INT32_MAX));
        std::vector<decltype(m_tachesParPosition)::node_type> deplacees;
        deplacees.reserve(std::distance(premiere, fin));

        std::swap(m_aTraiter, aTraiter);
        std::swap(m_aVerifier, aVerifier);
        for (auto cle = premiere; cle != fin;) deplacees.push_back(m_tachesParPosition.extract(cle++));
        for (auto& deplacee : deplacees) {
            deplacee.key() = nPositionApres(deplacee.key(), modification);
            m_tachesParPosition.insert(fin, std::move(deplacee));
        }
    });
}

void CPlanificateurTravaux::SetPlageVisible(STIntervalle plage) {
    const std::lock_guard section(m_section);
    m_visible = plage;
}

void CPlanificateurTravaux::AnnulePlage(STIntervalle plage) {
    const std::lock_guard section(m_section);
    for (STFile* file : {&m_aTraiter, &m_aVerifier}) file->enCours.Retire(OuTout(plage));
}

void CPlanificateurTravaux::AnnuleTout() {
    std::vector<ITache*> taches;
    {
        const std::lock_guard section(m_section);
        // Emptied, the lists keep their room, which a range that a step has taken out may need to go back.
        for (STFile* file : {&m_aTraiter, &m_aVerifier}) {
            file->enCours.Vide();
            file->nouvelles.Vide();
        }
        m_visible = {};
        m_bRedessin = m_bDemarre = false;
        taches.swap(m_taches);
    }
    std::for_each(taches.rbegin(), taches.rend(), [](ITache* tache) { tache->vExecute(); });
}

void CPlanificateurTravaux::ExecuteTravauxCles() {
    decltype(m_tachesParPosition) taches;
    {
        const std::lock_guard section(m_section);
        taches.swap(m_tachesParPosition);
        m_bTravauxClesClos = true;
    }
    // Its owner ends as this runs. Whatever a job throws ends that job alone: the others' waiters are let go all the
    // same.
    for (const auto& [position, tache] : taches) {
        try {
            tache->vExecute();
        } catch (...) {
        }
    }
}

bool CPlanificateurTravaux::bTraiteTravail(CTravailPlanifie& travail) {
    const CVerrouLecture lecture(m_proprietaire.pGetVerrou());
    const std::optional<CTravailPlanifie> prochain = PrendProchain();
    travail = prochain.value_or(CTravailPlanifie());
    if (travail.plage.bEstValide()) {
        try {
            travail.objet = m_proprietaire.piCreeObjetTravail(travail.plage);
        } catch (...) {
            // The range waits for the next step. It takes the room that each new range leaves, however many came
            // since it was taken.
            const std::lock_guard section(m_section);
            (travail.nature == ENatureTravail::Verification ? m_aVerifier : m_aTraiter).nouvelles.Ajoute(travail.plage);
            throw;
        }
    }
    return prochain.has_value();
}

std::optional<CTravailPlanifie> CPlanificateurTravaux::PrendProchain() {
    const std::lock_guard section(m_section);
    if (!std::exchange(m_bDemarre, true)) return {{.nature = ENatureTravail::Premier}};
    if (std::exchange(m_bRedessin, false)) return {{.nature = ENatureTravail::Redessin}};

    for (STFile* file : {&m_aTraiter, &m_aVerifier}) {
        for (const STIntervalle plage : file->nouvelles) file->enCours.Ajoute(plage);
        file->nouvelles.Vide();
    }
    if (auto travail = PrendVisible()) return travail;
    if (auto travail = PrendPremierePosition()) return travail;

    if (m_nDrapeaux != 0) return {{.nature = ENatureTravail::Drapeaux, .drapeaux = std::exchange(m_nDrapeaux, 0)}};
    if (std::exchange(m_bRafraichissement, false)) return {{.nature = ENatureTravail::MiseEnPage}};
    if (m_taches.empty()) return std::nullopt;
    ITache* tache = m_taches.back();
    m_taches.pop_back();
    return {{.nature = ENatureTravail::Tache, .tache = tache}};
}

/// From the first pending character of the visible range to that range's end; invalid when there is none.
STIntervalle CPlanificateurTravaux::PartieVisible(const CListePlages& plages) const {
    const int32_t debut = plages.nChercheIntersection(m_visible);
    return debut >= 0 && debut < m_visible.nFin() ? STIntervalle::Entre(debut, m_visible.nFin()) : STIntervalle();
}

std::optional<CTravailPlanifie> CPlanificateurTravaux::PrendVisible() {
    for (STFile* file : {&m_aTraiter, &m_aVerifier}) {
        const STIntervalle plage = PartieVisible(file->enCours);
        if (!plage.bEstValide()) continue;
        file->enCours.Retire(plage);
        return {{.nature = file->nature, .plage = plage}};
    }
    return std::nullopt;
}

std::optional<CTravailPlanifie> CPlanificateurTravaux::PrendPremierePosition() {
    STFile& file = nPremierDebut(m_aTraiter.enCours) <= nPremierDebut(m_aVerifier.enCours) ? m_aTraiter : m_aVerifier;
    const auto cle = m_tachesParPosition.begin();
    if (cle != m_tachesParPosition.end() && (file.enCours.empty() || cle->first < file.enCours[0].debut))
        return {{.nature = ENatureTravail::Tache, .tache = m_tachesParPosition.extract(cle).mapped()}};
    if (file.enCours.empty()) return std::nullopt;
    const STIntervalle plage = file.enCours[0];
    file.enCours.SupprimePremier();
    return {{.nature = file.nature, .plage = plage}};
}

/// Where the earliest keyed job or range is, of those pending at the last step or also of those added since.
std::optional<uint32_t> CPlanificateurTravaux::PremierePosition(bool bAvecNouvelles) const {
    uint32_t position = kPositionInconnue;
    for (const STFile* file : {&m_aTraiter, &m_aVerifier}) {
        position = std::min(position, nPremierDebut(file->enCours));
        if (bAvecNouvelles) position = std::min(position, nPremierDebut(file->nouvelles));
    }
    if (!m_tachesParPosition.empty()) return std::min(position, m_tachesParPosition.begin()->first);
    return position != kPositionInconnue ? std::optional(position) : std::nullopt;
}

std::optional<int> CPlanificateurTravaux::RangEnAttente() const {
    if (m_bRedessin) return nRang(ENatureTravail::Redessin);
    if (PremierePosition(true)) return nRang(ENatureTravail::MiseEnPage);
    if (m_nDrapeaux != 0) return nRang(ENatureTravail::Drapeaux);
    if (m_bRafraichissement) return kRangRafraichissement;
    if (!m_taches.empty()) return nRang(ENatureTravail::Tache);
    return std::nullopt;
}

bool CPlanificateurTravaux::bDoitCeder(ENatureTravail enCours, uint32_t position) const {
    const std::lock_guard section(m_section);
    const std::optional<int> enAttente = RangEnAttente();
    if (!enAttente) return false;
    if (*enAttente != nRang(enCours)) return *enAttente < nRang(enCours);
    if (*enAttente != nRang(ENatureTravail::MiseEnPage)) return enCours == ENatureTravail::Redessin;

    if (m_visible.bContient(position)) return false;
    for (const STFile* file : {&m_aTraiter, &m_aVerifier})
        if (PartieVisible(file->enCours).bEstValide() || PartieVisible(file->nouvelles).bEstValide()) return true;
    // Work left behind the position at the last step, such as what the visible range was served ahead of, is due
    // first; a range added since, outside the visible range, waits for the step to end.
    const std::optional<uint32_t> premiere = PremierePosition(false);
    return premiere && *premiere < position;
}

}  // namespace zo
