// planning/ical/reader.cpp: walks the components of a calendar, and stores the properties of its events.
#include "planning/ical/reader.h"

#include <algorithm>
#include <new>

#include "planning/ical/content_line.h"
#include "planning/ical/date_value.h"
#include "planning/ical/rrule_conversion.h"
#include "planning/time/planning_date_time.h"
#include "runtime/text/encoding.h"
#include "runtime/text/text_utils.h"
#include "runtime/time/calendar.h"

namespace zo {
namespace {

constexpr struct {
    std::string_view nom;
    void (IEvenement::*ecrit)(const CXString&);
} kProprietesTextes[] = {
    {"UID", &IEvenement::SetUID},
    {"DESCRIPTION", &IEvenement::SetDescription},
    {"SUMMARY", &IEvenement::SetTitre},
    {"LOCATION", &IEvenement::SetLieu},
    {"CATEGORIES", &IEvenement::SetCategories},
    {"COMMENT", &IEvenement::SetCommentaire},
};

/// A time in UTC comes as the local time of the same moment. One of a zone named by TZID is the time of day of that
/// zone, and is taken as it is written: an appointment cannot keep the zone, and the file written back gives the same
/// time of day, as those who read it in that zone expect.
CDateICS DateDe(const CLigneContenuICS& ligne, STDateHeure* utc = nullptr) {
    CDateICS date;
    bAnalyseDateICS(date, ligne.valeur, utc);
    return date;
}

/// A name or an address as it stands in an entry of people. CR LF ends the entry and a tab ends the name, so a line
/// break, whichever its form, is kept as a lone LF, and a tab becomes a blank. No CR is left: one before the LF of a
/// break would make CR LF again.
std::string sPartieDePersonne(std::string_view texte) {
    std::string partie = sRemplaceTout(sRemplaceTout(texte, "\r\n", "\n"), "\t", " ");
    std::ranges::replace(partie, '\r', '\n');
    return partie;
}

/// The name, a tab and the address; or the address alone.
std::u16string sPersonneDe(const CLigneContenuICS& ligne) {
    constexpr std::string_view kMailto = "mailto:";
    std::string_view adresse = ligne.valeur;
    if (const std::string_view nue = SansCaractereDebut(adresse, ' '); bCommenceParSansCasseASCII(nue, kMailto))
        adresse = nue.substr(kMailto.size());
    const std::string nom = sPartieDePersonne(ligne.sGetParametre("CN"));
    return sDepuisUTF8(sConcatene({nom, nom.empty() ? "" : "\t", sPartieDePersonne(adresse)}));
}

/// In place, so that a long list is not copied for each of its entries. Memory that runs out ends the import, as it
/// does for every other property: an event that it gives has all its people.
void AjouteParticipant(CXString& participants, std::u16string_view personne) {
    const std::u16string_view separateur = participants.Vue().empty() ? u"" : u"\r\n";
    if (participants.nAjouteListe({separateur, personne}) != 0) throw std::bad_alloc();
}

/// The value's escapes are undone once, by the line: a backslash and an n that are left, as "\\n" leaves them, are
/// text. A property that an appointment has no room for, DTSTAMP or EXDATE, is dropped. `debutUTC` receives the moment
/// of a DTSTART in UTC, and is emptied by one of local time.
void LitProprieteVEvent(CRendezVous& evenement, const CLigneContenuICS& ligne, STDateHeure& debutUTC) {
    for (const auto& [nom, ecrit] : kProprietesTextes) {
        if (ligne.bEst(nom)) return (evenement.*ecrit)(sDepuisUTF8(ligne.valeur));
    }
    if (ligne.bEst("DTSTART")) {
        const CDateICS debut = DateDe(ligne, &debutUTC);
        evenement.SetDebut(debut.date);
        evenement.SetJourneeEntiere(debut.journeeEntiere);
    } else if (ligne.bEst("DTEND")) {
        evenement.SetFin(DateDe(ligne).date);
    } else if (ligne.bEst("PRIORITY")) {
        // Another number is no priority of a calendar, and would be written back as a line that readers refuse.
        const int32_t priorite = nTexteVersEntier(ligne.valeur);
        evenement.SetPriorite(priorite >= 0 && priorite <= kPrioriteMax ? priorite : 0);
    } else if (ligne.bEst("ATTENDEE")) {
        AjouteParticipant(evenement.Enregistrement().participants, sPersonneDe(ligne));
    } else if (ligne.bEst("ORGANIZER")) {
        evenement.SetOrganisateur(sPersonneDe(ligne));
    }
}

/// The end of a length that would take it past the calendar: its last day, at the time of day that it would have had,
/// or at that day's last second when this time is not later.
STDateHeure FinDansCalendrier(const STDateHeure& debut, int64_t jours, int64_t millisecondes) {
    // Days beyond the calendar's whole length all end on its last day; bounding them keeps the sum in range.
    STDateHeurePlanning fin = debut;
    fin.AjouteMillisecondesDansCalendrier(
        millisecondes % kMsParJour + std::min(jours + millisecondes / kMsParJour, kJoursCalendrierICS) * kMsParJour);
    return fin;
}

/// iCalendar ends a run of whole days on the day after it; an appointment, on its last day.
void RameneFinAuDernierJour(CRendezVous& evenement) {
    STDateHeurePlanning fin = evenement.GetFin();
    if (evenement.GetDebut().nMotDate() < fin.nMotDate() && fin.bReculeMinuit()) evenement.SetFin(fin);
}

class CParcoursICS {
public:
    explicit CParcoursICS(std::vector<Ref<CRendezVous>>& evenements) : m_evenements(evenements) {}

    void Lit(const CLigneContenuICS& ligne) {
        if (ligne.bEst("BEGIN"))
            Ouvre(SansBlancs(ligne.valeur));
        else if (ligne.bEst("END"))
            Ferme(SansBlancs(ligne.valeur));
        else if (m_pEvenement && !bIgnore())
            LitPropriete(ligne);
    }

    /// An event whose END line never comes is still returned, and is read as the lines that it got say.
    void Finit() {
        if (m_pEvenement) Termine(*std::exchange(m_pEvenement, nullptr));
    }

private:
    bool bIgnore() const { return m_nIgnores > 0; }

    void Ouvre(std::string_view composant) {
        // No event holds another: one that opens ends the part of the open event that was left open, and that event.
        if (m_pEvenement && m_bDansCalendrier && bEstMotICS(composant, "VEVENT")) m_nIgnores = 0;
        if (bEstMotICS(composant, "VCALENDAR")) {
            m_bDansCalendrier = true;
        } else if (bIgnore()) {
            if (bEstMotICS(composant, m_sIgnore)) ++m_nIgnores;
        } else if (m_bDansCalendrier && bEstMotICS(composant, "VEVENT")) {
            Finit();
            m_pEvenement = m_evenements.emplace_back(Cree<CRendezVous>()).get();
            m_rrule.reset();
            m_bDebutLu = m_bFinLue = false;
            m_debutUTC = {};
            m_duree.reset();
        } else if (!composant.empty()) {
            m_sIgnore = composant;
            m_nIgnores = 1;
        }
    }

    void Ferme(std::string_view composant) {
        if (m_bDansCalendrier && m_pEvenement && bEstMotICS(composant, "VEVENT")) {
            m_nIgnores = 0;  // An alarm that was left open must not take the following events with it.
            Termine(*std::exchange(m_pEvenement, nullptr));
        } else if (bEstMotICS(composant, "VCALENDAR")) {
            // The end of the calendar closes whatever it holds that was left open, so that no component passed over
            // takes the next calendar with it, and no line after it reaches an event.
            m_nIgnores = 0;
            Finit();
            m_bDansCalendrier = false;
        } else if (bIgnore()) {
            if (bEstMotICS(composant, m_sIgnore)) --m_nIgnores;
        }
    }

    void LitPropriete(const CLigneContenuICS& ligne) {
        if (ligne.bEst("DURATION")) {
            m_duree = LitDureeICS(ligne.valeur);
            return;
        }
        if (ligne.bEst("DTSTART")) m_bDebutLu = true;
        if (ligne.bEst("DTEND")) {
            m_bFinLue = true;
            m_bFinEnJours = DateDe(ligne).journeeEntiere;
        }
        if (!ligne.bEst("RRULE")) return LitProprieteVEvent(*m_pEvenement, ligne, m_debutUTC);
        if (!m_rrule) m_rrule.emplace();
        bAnalyseRRULE(*m_rrule, ligne.valeur);
    }

    void Termine(CRendezVous& evenement) const {
        // The writer gives no DTSTART for a start that is not a date: a date alone in DTEND then tells a whole day.
        if (!m_bDebutLu && m_bFinLue && m_bFinEnJours) evenement.SetJourneeEntiere(true);
        const CDateICS debut{evenement.GetDebut(), evenement.bGetJourneeEntiere()};
        // An appointment has no length of its own but its end, which DURATION gives when DTEND does not. Whole days
        // end on their last day, which is there even when the day after is beyond the calendar. One that would end
        // past the calendar ends on its last day.
        if (STDateHeure fin = debut.date; !m_bFinLue && m_duree && fin.bDateValide()) {
            const bool bJours = debut.journeeEntiere && m_duree->jours > 0 && m_duree->millisecondes == 0;
            const int64_t jours = bJours ? m_duree->jours - 1 : m_duree->jours;
            const int64_t millisecondes = bJours ? kHeureFinJournee : m_duree->millisecondes;
            // A start in UTC lasts its duration in UTC, whose days all have 24 hours, and ends at the local time of
            // that moment: the clocks that change in between move the local time, not the end.
            if (STDateHeure finUTC = m_debutUTC; !finUTC.bEstVide() && finUTC.bAjouteJours(jours) &&
                                                 finUTC.bAjouteMillisecondes(millisecondes) &&
                                                 finUTC.bVersHeureLocale() && finUTC.bDateValide())
                evenement.SetFin(finUTC);
            else
                evenement.SetFin(fin.bAjouteJours(jours) && fin.bAjouteMillisecondes(millisecondes)
                                     ? fin
                                     : FinDansCalendrier(debut.date, jours, millisecondes));
        }
        if (const Ref<CRepetition> repetition = m_rrule ? pclRRULEVersRepetition(*m_rrule, debut) : nullptr) {
            evenement.AffecteRepetee(true);
            evenement.AffecteRepetition(repetition.get());
        }
        if (debut.journeeEntiere) RameneFinAuDernierJour(evenement);
    }

    std::vector<Ref<CRendezVous>>& m_evenements;
    bool m_bDansCalendrier = false;
    CRendezVous* m_pEvenement = nullptr;  ///< The one that is open.
    std::optional<CRegleRRULE> m_rrule;   ///< What its RRULE lines have said.
    bool m_bDebutLu = false;              ///< It has a DTSTART...
    STDateHeure m_debutUTC;               ///< ...whose moment this is, when it is written in UTC.
    bool m_bFinEnJours = false;           ///< Its last DTEND is a date alone.
    bool m_bFinLue = false;               ///< It has a DTEND...
    std::optional<STDureeICS> m_duree;    ///< ...or this DURATION, which comes second.
    std::string m_sIgnore;                ///< The component that is being passed over...
    size_t m_nIgnores = 0;                ///< ...and how many of that name are open.
};

}  // namespace

bool bImporteICalendar(std::string_view texte, std::vector<Ref<CRendezVous>>& evenements) {
    const size_t nAvant = evenements.size();
    CAnalyseurICS analyseur(texte);
    CParcoursICS parcours(evenements);
    for (CLigneContenuICS ligne; analyseur.bAnalyseLignesContenu(ligne);) parcours.Lit(ligne);
    parcours.Finit();
    return evenements.size() > nAvant;
}

}  // namespace zo
