// planning/model/planning_search.cpp: finding the appointments of a range, with their occurrences and their day pieces.
#include <algorithm>

#include "planning/model/planning_model.h"

namespace zo {
namespace {

// Gathers the appointments that a range of dates shows, and answers a few look-ups over the same
// list. A search walks the model's list once: an appointment that overlaps the range is listed as
// itself, as a copy with its own bounds, or as one piece per day, and a repeated one can then be
// expanded into copies. Results are appended to the caller's array, which is not emptied first.
// Normalised bounds come from one helper, whose caller decides whether the working calendar takes
// part.
STIntervalleDateHeure BornesNormalisees(const CEnregistrementRendezVous& rendezVous,
                                        const ICalendrierTravail* calendrier = nullptr) {
    STIntervalleDateHeure bornes;
    rendezVous.Normalise(bornes.debut, bornes.fin, calendrier);
    return bornes;
}

/// Whether a pattern leaves out the start that its appointment was given.
bool bDebutHorsMotif(const CEnregistrementRendezVous& rendezVous) {
    const CRegleRepetition* regle = rendezVous.pclGetRegle();
    if (!regle || !regle->bEstMotifActif() || rendezVous.bEstOccurrence()) return false;
    STDateHeurePlanning occurrence;
    // The rule is searched from the start itself: finding nothing, or an occurrence at another
    // moment, means that the pattern skips this start, as when a Monday pattern was given a
    // Wednesday start.
    return !regle->bChercheOccurrence(rendezVous.debut, rendezVous.debut, 0, occurrence) ||
           occurrence != rendezVous.debut;
}

/// A timed appointment that ends at the next midnight still covers one day.
bool bCouvrePlusieursJours(const CEnregistrementRendezVous& rendezVous, const ICalendrierTravail* calendrier) {
    const auto [debut, fin] = BornesNormalisees(rendezVous, calendrier);
    if (debut.nMotDate() >= fin.nMotDate()) return false;
    STDateHeurePlanning minuit = debut.AvecHeure(0);
    minuit.bAjouteJours(1);
    // From 22:00 to 00:00 the next day there are two dates, but the end equals `minuit`, so one
    // day is covered; an end at 00:30 makes it two. All-day appointments do not get this
    // exception.
    return rendezVous.journeeEntiere || fin.DateHeure() != minuit.DateHeure();
}

/// A repetition is expanded from its own start, whatever the range, so that an hourly one begun in 1601 would ask for
/// millions of copies. One repetition gives at most as many as its rule takes steps to find an occurrence, beyond which
/// it has none; one search at most ten times that, which a hostile calendar of many such repetitions would pass.
constexpr int32_t kCopiesParRepetition = 100'000;
constexpr size_t kCopiesMax = 10 * kCopiesParRepetition;

/// Uses up `copiesRestantes`.
void AjouteOccurrences(CEnregistrementRendezVous& rendezVous, const STDateHeurePlanning& finPeriode,
                       const ICalendrierTravail* calendrier, CTableauRendezVous& resultat, size_t& copiesRestantes) {
    // The next copy is sought from the end of the one before it, which at first is the repeated
    // appointment itself.
    STDateHeurePlanning curseur = BornesNormalisees(rendezVous, calendrier).fin;
    const CEnregistrementRendezVous* precedente = nullptr;
    for (int32_t rang = 1; curseur <= finPeriode && rang <= kCopiesParRepetition && copiesRestantes > 0; ++rang) {
        Ref<CEnregistrementRendezVous> occurrence = rendezVous.pclCreeOccurrence(precedente, curseur, finPeriode, rang);
        if (!occurrence) return;
        --copiesRestantes;
        // The array's reference keeps the copy alive, so this plain pointer stays good when the
        // array grows.
        precedente = resultat.emplace_back(std::move(occurrence)).get();
        // Called for what it stores, not for its answer: `finNormalisee` is read just below.
        precedente->pGetDebutNormalise(calendrier);
        // An end that does not move forward would leave the cursor in place, and the loop would go
        // on until a limit ran out.
        if (precedente->finNormalisee <= curseur) return;
        curseur = precedente->finNormalisee;
    }
}

/// The times of day between which the pieces of one appointment run.
class CHeuresMorceaux {
public:
    // The row is looked up once, as the pieces all belong to one appointment. The model is held by
    // reference and must outlive this object.
    CHeuresMorceaux(const CModelePlanning& modele, const CEnregistrementRendezVous& rendezVous)
        : m_modele(modele), m_nRessource(modele.nIndiceRessource(rendezVous)) {}

    /// The first piece stops with the day's hours, unless it starts after them.
    STDateHeurePlanning FinPremierJour(const STDateHeurePlanning& debut) const {
        const STDateHeurePlanning fin = HeuresDuJour(debut).fin;
        // With a day ending at 18:00, a start at 09:00 gives a piece until 18:00, and a start at
        // 19:30 one until `kHeureFinJournee`; stopping at 18:00 would put its end before its
        // start.
        return debut.millisecondes > fin.millisecondes ? debut.AvecHeure(kHeureFinJournee) : fin;
    }

    STIntervalleDateHeure JourSuivant(const STDateHeurePlanning& jour) const {
        if (m_modele.bGetHorairesActifs()) return HeuresDuJour(jour);
        return {jour.AvecHeure(0), jour.AvecHeure(kHeureFinJournee)};
    }

private:
    STIntervalleDateHeure HeuresDuJour(const STDateHeurePlanning& jour) const {
        // Only the time of day is taken from the two bounds; the date is that of `jour`.
        const auto Entre = [&](const STDateHeurePlanning& debut, const STDateHeurePlanning& fin) {
            return STIntervalleDateHeure{jour.AvecHeure(debut.millisecondes), jour.AvecHeure(fin.millisecondes)};
        };
        // The model's own range of hours, when in use, comes before the hours of the resource.
        if (m_modele.bUtilisePlageHoraire())
            return Entre(m_modele.pGetDebutPlageHoraire(), m_modele.pGetFinPlageHoraire());
        const STHorairesJour& horaires = m_modele.HorairesRessourceLe(m_nRessource, jour);
        return Entre(horaires.debut, horaires.FinTravail());
    }

    const CModelePlanning& m_modele;
    const int32_t m_nRessource;
};

}  // namespace

struct CModelePlanning::STRecherche {
    STIntervalleDateHeure periode;
    uint32_t drapeaux;
    // A reference, so that a constant search can still add to the caller's array.
    CTableauRendezVous& resultat;
};

void CModelePlanning::RechercheRendezVousPeriode(TexteFacultatif ressource, const STDateHeurePlanning& debut,
                                                 const STDateHeurePlanning& fin, CTableauRendezVous& resultat,
                                                 uint32_t drapeaux) {
    const STRecherche recherche{{debut, fin}, drapeaux, resultat};
    const ICalendrierTravail* calendrier = pclCalendrierNormalisation();
    // Shared by the whole search: ten repetitions that reach their own limit use it up, and later
    // ones get no copies.
    size_t copiesRestantes = kCopiesMax;
    for (const auto& rendezVous : m_rendezVous) {
        // Without a resource, appointments of every row are looked at.
        if (ressource && !rendezVous->bEstDeRessource(*ressource)) continue;
        if (rendezVous->bChevauchePeriode(debut, fin, drapeaux, calendrier)) {
            AjouteVisible(*rendezVous, recherche);
        } else if ((drapeaux & kRechercheRepetesDansPeriode) && rendezVous->bOccurrenceDansPeriode(debut, fin)) {
            // The appointment's own dates miss the range but an occurrence falls in it: the
            // appointment itself is listed, not a copy.
            resultat.push_back(rendezVous);
        }
        // Apart from the tests above, since a repetition whose own dates lie before the range may
        // still have occurrences in it.
        if ((drapeaux & kRechercheDeveloppeRepetitions) && rendezVous->bEstRepete()) {
            AjouteOccurrences(*rendezVous, fin, calendrier, resultat, copiesRestantes);
        }
    }
}

void CModelePlanning::AjouteVisible(CEnregistrementRendezVous& rendezVous, const STRecherche& recherche) {
    const auto& [periode, drapeaux, resultat] = recherche;
    // All-day and timed appointments each have their own flag that exempts them from being cut
    // into days.
    const uint32_t gardeEntier = rendezVous.journeeEntiere ? kRechercheGardeJournees : kRechercheGardeHoraires;
    // Tested before the cutting into days, so an appointment outside its own pattern is listed as
    // one whole copy even when it spans several days.
    if ((drapeaux & kRechercheOccurrencePropre) && bDebutHorsMotif(rendezVous)) {
        const auto [debut, fin] = BornesNormalisees(rendezVous);
        resultat.push_back(rendezVous.pclCreeCopieOccurrence(debut, fin));
    } else if ((drapeaux & kRechercheDecoupeParJour) && !(drapeaux & gardeEntier) &&
               bCouvrePlusieursJours(rendezVous, pclCalendrierNormalisation())) {
        DecoupeRendezVousParJour(rendezVous, resultat, periode.debut, periode.fin);
    } else {
        resultat.emplace_back(&rendezVous);
    }
}

// With hours from 08:00 to 18:00 in force, 3 March 14:00 to 6 March 11:00 gives 14:00-18:00, two
// pieces of 08:00-18:00, then 08:00-11:00. The first and last days are handled apart from the
// loop, because the appointment's own bounds cut them.
void CModelePlanning::DecoupeRendezVousParJour(CEnregistrementRendezVous& rendezVous, CTableauRendezVous& resultat,
                                               const STDateHeurePlanning& debut, const STDateHeurePlanning& fin) {
    STIntervalleDateHeure bornes = BornesNormalisees(rendezVous, pclCalendrierNormalisation());
    if (bPasDemiJournee() && bornes.fin > bornes.debut) bornes.fin.bReculeMinuit();
    if (bornes.debut.bEstVide() || bornes.fin.bEstVide()) return;

    const CHeuresMorceaux heures(*this, rendezVous);
    const auto Garde = [&](const STIntervalleDateHeure& morceau) {
        // Both ends count: a piece that only touches the range is kept.
        if (morceau.debut > fin || morceau.fin < debut) return;
        resultat.push_back(rendezVous.pclCreeMorceau(morceau.debut, morceau.fin));
    };
    Garde({bornes.debut, heures.FinPremierJour(bornes.debut)});

    STDateHeurePlanning jour = bornes.debut;
    if (!jour.bDateValide() || !jour.bAjouteJours(1)) return;
    // The days outside the range would give nothing.
    if (debut.bDateValide() && debut.nMotDate() > jour.nMotDate()) jour = debut;
    // Stops before the day of the end, which is cut differently. Only dates are compared, as
    // `jour` may carry the time of day of either `bornes.debut` or `debut`.
    while (jour.nMotDate() < bornes.fin.nMotDate() && jour.nMotDate() <= fin.nMotDate()) {
        Garde(heures.JourSuivant(jour));
        // A date that can no longer advance would keep the loop running forever.
        if (!jour.bAjouteJours(1)) return;
    }
    // False when the range ended first, or when the appointment ended on its first day: there is
    // no last piece then.
    if (!jour.bMemeDate(bornes.fin)) return;

    const STDateHeurePlanning ouverture = heures.JourSuivant(jour).debut, minuit = jour.AvecHeure(0);
    // With an opening at 08:00, an end at 11:00 gives 08:00-11:00, an end at 06:00 gives
    // 00:00-06:00, and an end at midnight gives nothing.
    if (bornes.fin >= ouverture) {
        Garde({ouverture, bornes.fin});
    } else if (bornes.fin > minuit) {
        Garde({minuit, bornes.fin});
    }
}

void CModelePlanning::RendezVousRessource(std::u16string_view ressource, CTableauRendezVous& resultat) const {
    for (const auto& rendezVous : m_rendezVous) {
        if (ressource.empty() || rendezVous->bEstDeRessource(ressource)) resultat.push_back(rendezVous);
    }
}

bool CModelePlanning::bGetExtremes(CEnregistrementRendezVous*& premier, CEnregistrementRendezVous*& dernier) {
    if (m_rendezVous.empty()) return false;
    // Both start on the first record, so neither is null when the answer is true. On an empty list
    // they are left untouched.
    premier = dernier = &m_rendezVous[0];
    STDateHeurePlanning finMax = BornesNormalisees(*dernier, pclCalendrierNormalisation()).fin;
    for (const auto& rendezVous : m_rendezVous) {
        if (rendezVous->debut.bEstVide()) continue;
        // A first appointment without a start is no earliest one: the first that has a start takes its place.
        if (premier->debut.bEstVide() || rendezVous->debut < premier->debut) premier = rendezVous.get();
        // Strictly later, so that among equal ends the one found first stays.
        if (const STDateHeurePlanning fin = FinEffective(*rendezVous); fin > finMax) {
            finMax = fin;
            dernier = rendezVous.get();
        }
    }
    return true;
}

STDateHeurePlanning CModelePlanning::FinEffective(const CEnregistrementRendezVous& rendezVous) const {
    // A stored end that lies before the start counts as the start.
    return rendezVous.bFinCalculee() ? BornesNormalisees(rendezVous, pclCalendrierNormalisation()).fin
                                     : std::max(rendezVous.debut, rendezVous.fin);
}

int32_t CModelePlanning::nIndiceParRepetition(const CRegleRepetition& regle) const {
    // Compares addresses: an equal rule held by another appointment does not match.
    return m_rendezVous.nIndiceSi(
        [&](const CEnregistrementRendezVous& autre) { return autre.pclGetRegle() == &regle; });
}

int32_t CModelePlanning::nCherchePlanningEquivalent(const CEnregistrementRendezVous& rendezVous) const {
    const STIntervalleDateHeure cherchees = BornesNormalisees(rendezVous);
    return m_rendezVous.nIndiceSi([&](const CEnregistrementRendezVous& autre) {
        // The title serves only when the appointment sought has no `uid`; otherwise an equal title
        // does not make up for a different `uid`.
        const bool bMemeNom = rendezVous.uid.empty() ? autre.titre.Vue() == rendezVous.titre.Vue()
                                                     : autre.uid.Vue() == rendezVous.uid.Vue();
        if (!bMemeNom || autre.ressource.Vue() != rendezVous.ressource.Vue()) return false;
        // Normalised without the calendar, like the bounds sought, so that both sides are measured
        // alike.
        const auto [debut, fin] = BornesNormalisees(autre);
        return debut == cherchees.debut && fin == cherchees.fin;
    });
}

}  // namespace zo
