// planning/gantt/scheduling.cpp: the waves, then the constraints. Tasks are known by their rank in the walker's list.
#include "planning/gantt/scheduling.h"

#include <algorithm>

#include "runtime/errors/error.h"

namespace zo {
namespace {

using Graphe = std::vector<std::vector<CParcoursLiens::STPredecesseur>>;

/// On the starts that were last normalised.
std::strong_ordering nCompareTaches(const CEnregistrementRendezVous& a, const CEnregistrementRendezVous& b) {
    const auto ordre = a.debutNormalise <=> b.debutNormalise;
    return ordre != 0 ? ordre : a.titre.Vue() <=> b.titre.Vue();
}

/// Tasks that compare equal keep their order, so that scheduling twice changes nothing.
void TrieVague(std::span<size_t> vague, const CTableauRendezVous& taches) {
    if (vague.size() < 2) return;
    for (const size_t rang : vague) taches[rang]->pGetDebutNormalise();
    std::ranges::sort(vague, [&](size_t a, size_t b) {
        const auto ordre = nCompareTaches(*taches[a], *taches[b]);
        return ordre != 0 ? ordre < 0 : a < b;
    });
}

/// The tasks in and behind a cycle are left out.
std::vector<size_t> OrdreDesVagues(const CTableauRendezVous& taches, const Graphe& predecesseurs) {
    std::vector<std::vector<size_t>> successeurs(taches.size());
    std::vector<size_t> attendus(taches.size()), ordre;
    for (size_t rang = 0; rang < taches.size(); ++rang) {
        for (const auto& lien : predecesseurs[rang]) successeurs[lien.rang].push_back(rang);
        attendus[rang] = predecesseurs[rang].size();
        if (attendus[rang] == 0) ordre.push_back(rang);
    }
    for (size_t place = 0; place < ordre.size();) {
        TrieVague(std::span(ordre).subspan(place), taches);
        for (const size_t finVague = ordre.size(); place < finVague; ++place) {
            for (const size_t successeur : successeurs[ordre[place]]) {
                if (--attendus[successeur] == 0) ordre.push_back(successeur);
            }
        }
    }
    return ordre;
}

/// The first pass also pulls a task back to the end of a predecessor; the second only pushes, and so settles a task
/// with several predecessors on the latest.
enum class EPasse { Rapproche, Repousse };

void AppliqueContrainte(CEnregistrementRendezVous& tache, const CEnregistrementRendezVous& predecesseur,
                        EGenreLien genre, EPasse passe, const ICalendrierTravail& calendrier) {
    STDateHeurePlanning limite = *predecesseur.pGetDebutNormalise();
    if (genre == EGenreLien::FinDebut || genre == EGenreLien::FinFin) {
        predecesseur.pGetDebutNormalise(&calendrier);
        limite = predecesseur.finNormalisee;
        calendrier.ProchainDebutTravail(tache.nGetNumeroTexte(), limite);
    }
    // A predecessor added unchecked may have no start: the time of day that its end would be is on no date, and taken
    // as a start it would leave the successor, and every task after it, without a date.
    if (!limite.bDateValide()) return;
    if (genre == EGenreLien::FinFin || genre == EGenreLien::DebutFin) {
        tache.finAuPlusTot = std::max(tache.finAuPlusTot, limite);
    } else if ((genre == EGenreLien::FinDebut && passe == EPasse::Rapproche) || *tache.pGetDebutNormalise() < limite) {
        tache.debut = limite;
    }
}

}  // namespace

bool bOrdonnance(const CParcoursLiens& parcours, const ICalendrierTravail& calendrier, CXError* erreur,
                 CListeRendezVous::Enregistrements& ordonnees) {
    const CTableauRendezVous& taches = parcours.Taches();
    Graphe predecesseurs;
    for (const auto& tache : taches) predecesseurs.push_back(parcours.Predecesseurs(*tache));

    const std::vector<size_t> ordre = OrdreDesVagues(taches, predecesseurs);
    if (ordre.size() < taches.size()) {
        if (erreur) erreur->SetErreur(EErreur::LiensCirculaires);
        return false;
    }

    for (const size_t rang : ordre) ordonnees.push_back(taches[rang]);
    for (const auto& tache : ordonnees) tache->finAuPlusTot = {};
    for (const EPasse passe : {EPasse::Rapproche, EPasse::Repousse}) {
        for (const size_t rang : ordre) {
            for (const auto& lien : predecesseurs[rang])
                AppliqueContrainte(*taches[rang], *taches[lien.rang], lien.genre, passe, calendrier);
        }
    }
    return true;
}

}  // namespace zo
