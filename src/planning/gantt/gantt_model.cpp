// planning/gantt/gantt_model.cpp: the settings of a Gantt model, and when its resources work.
#include "planning/gantt/gantt_model.h"

#include <algorithm>

#include "planning/model/saved_settings.h"
#include "planning/resources/resource_record.h"
#include "runtime/errors/error.h"
#include "runtime/streams/memory_stream.h"

namespace zo {
namespace {

// Saving and loading share this one description, so that a block written here is recognised when
// it is read back.
constexpr STFormatParametres kFormat{2, EErreur::ParametresRessourcesIllisibles};
/// The first block version whose setting A is to be trusted.
constexpr uint32_t kVersionReglageA = 2;

// Both results are overwritten whole, with whatever date the hours carry, so a caller that still
// needs a date held in one of them must copy it first. A midday break is ignored: 08 to 12 and 14
// to 18 give 08 and 18.
void LitBornes(const STHorairesJour& horaires, STDateHeurePlanning& debut, STDateHeurePlanning& fin) {
    debut = horaires.debut;
    fin = horaires.FinTravail();
}

}  // namespace

// The scale is set before the hours because `bSetPlageHoraireTravail` ends in `SuitEtendue`, which
// recomputes the range only when the scale is already `Etendue`.
CModeleGantt::CModeleGantt() {
    m_reglagesEchelle.modeHoraire = 0;
    m_reglagesEchelle.echelle = EEchelle::Etendue;
    m_reglagesEchelle.reglageA = 0;
    m_reglages.option3 = 0;
    bSetPlageHoraire(u"08", u"20");
    bSetPlageHoraireTravail(u"08", u"20");
}

void CModeleGantt::SuitEtendue() {
    if (m_reglagesEchelle.echelle == EEchelle::Etendue) bRecalculeEtendue();
}

// The single integer written here must stay in step with the one that `bChargeParametresGantt`
// reads.
bool CModeleGantt::bSauveParametresGantt(CXBuffer& octets) const {
    return bSauveBlocParametres(kFormat, octets, [&](CFluxMemoire& flux) { flux.EcritEntier(m_nReglageGantt); });
}

// The block is read into local variables first, so one that cannot be read leaves the model's
// settings as they were.
bool CModeleGantt::bChargeParametresGantt(std::span<const uint8_t> octets, CXError* erreur) {
    uint32_t reglage = 0, versionLue = 0;
    const auto lit = [&](CFluxMemoire& flux, uint32_t version) {
        reglage = flux.nLitEntier();
        versionLue = version;
    };
    if (!bLitBlocParametres(kFormat, octets, erreur, lit)) return false;
    m_nReglageGantt = reglage;
    // A block of version 1 puts setting A back to 0, while one of version 2 leaves the value that
    // the model holds. The reset acts on the value of this moment, so a setting A applied
    // afterwards stands.
    if (versionLue < kVersionReglageA) SetReglageA(0);
    return true;
}

// Working days and absences.

void CModeleGantt::SetJourOuvre(int32_t jour, bool bOuvre, CXError* erreur) {
    // A day number out of range is ignored, with no error reported.
    if (!bEstJourSemaine(jour)) return;
    // The change is made first and undone if it leaves no working day. With Monday as the only
    // one, closing it brings the count to 0, so Monday is opened again and the error is set.
    // Without this rule no resource would ever be available, and the calendar's search for the
    // next free day would run to its limit for nothing.
    m_joursOuvres[jour] = bOuvre;
    if (std::ranges::count(m_joursOuvres, true) > 0) return;
    m_joursOuvres[jour] = true;
    if (erreur) erreur->SetErreur(EErreur::AucunJourOuvre);
}

// The calendar asks this for each day that it may have to skip. The day must be allowed by the
// context and be a working day of the model before the resource's own absences are looked at; an
// unknown resource has none, so those first two tests decide alone.
bool CModeleGantt::bRessourceDisponible(const STDateHeurePlanning& date, int32_t ressource) const {
    if (ContexteRessources().bRessourceIndisponible(date, ressource) || !bGetJourOuvre(date.nJourSemaine()))
        return false;
    const CEnregistrementRessource* ligne = pclGetRessource(ressource);
    if (!ligne) return true;
    // An absence that ends after the day's work is over takes the day: there is nothing left to work after it.
    const STHorairesJour& horaires = HorairesRessourceLe(ressource, date);
    // Without defined hours the day runs to its last second, and the minimum keeps a later end of
    // work from passing that limit.
    const uint32_t finJournee =
        horaires.defini ? std::min(horaires.FinTravail().millisecondes, kHeureFinJournee) : kHeureFinJournee;
    return !ligne->bEstIndisponible(date, EIndisponibilite::JourEntier, finJournee);
}

// An unknown resource is ignored, and the listeners hear nothing.
void CModeleGantt::AjouteAbsenceRessource(int32_t ressource, const STDateHeurePlanning& debut,
                                          const STDateHeurePlanning& fin) {
    CEnregistrementRessource* ligne = pclGetRessource(ressource);
    if (!ligne) return;
    ligne->AjouteIndisponibilite(debut, fin);
    m_notificateurRessources.AbsenceAjoutee();
}

// Asks about the moment alone: days off and working hours play no part, unlike in
// `bRessourceDisponible`.
bool CModeleGantt::bRessourceAbsente(int32_t ressource, const STDateHeurePlanning& moment) const {
    const CEnregistrementRessource* ligne = pclGetRessource(ressource);
    return ligne && ligne->bEstIndisponible(moment, EIndisponibilite::Instant);
}

// No listener is told, unlike when an absence is added.
void CModeleGantt::VideAbsencesRessources() {
    for (int32_t i = 0; i < nGetNbRessources(); ++i) pclGetRessource(i)->indisponibilites.clear();
}

// Working hours.

bool CModeleGantt::bSetPlageHoraireTravail(TexteFacultatif debut, TexteFacultatif fin) {
    const bool bAcceptee = CModelePlanningRessources::bSetPlageHoraireTravail(debut, fin);
    SuitEtendue();
    return bAcceptee;
}

bool CModeleGantt::bSetHorairesRessourceGantt(int32_t ressource, std::u16string_view debut, std::u16string_view fin,
                                              std::u16string_view debut2, std::u16string_view fin2) {
    CEnregistrementRessource* ligne = pclGetRessource(ressource);
    if (!ligne) return false;
    // Refused hours take the resource's own away: the control is told whenever they changed.
    const bool bAvaitHoraires = ligne->horaires != nullptr;
    const bool bAcceptees = ligne->bAppliqueHorairesRessource(debut, fin, debut2, fin2, kTousLesJours);
    // Refused hours on a resource that had none of its own change nothing, so that case stays
    // silent.
    if (bAcceptees || (bAvaitHoraires && !ligne->horaires))
        m_notificateurRessources.HorairesRessourceGanttModifies(ressource);
    return bAcceptees;
}

// Only the resource's own default hours count, not those of the model. Hours of 08 to 12 and 14 to
// 18 give a break from 12 to 14; on false the two results are left untouched.
bool CModeleGantt::bGetPauseRessource(int32_t ressource, STDateHeurePlanning& debut, STDateHeurePlanning& fin) const {
    const CEnregistrementRessource* ligne = pclGetRessource(ressource);
    const STHorairesJour* horaires = ligne && ligne->horaires ? ligne->horaires->pclHorairesParDefaut() : nullptr;
    if (!horaires || !horaires->avecPause) return false;
    debut = horaires->fin;
    fin = horaires->debut2;
    return true;
}

void CModeleGantt::GetHorairesRessource(int32_t ressource, STDateHeurePlanning& debut, STDateHeurePlanning& fin) const {
    LitBornes(HorairesRessource(ressource), debut, fin);
}

// The end of work is brought forward when an absence covers it. With work from 08 to 18 and an
// absence from 15 until the next day, 18 is covered and the end becomes 15. Only the time of day
// is changed.
void CModeleGantt::GetHorairesRessourceJour(int32_t ressource, const STDateHeurePlanning& date,
                                            STDateHeurePlanning& debut, STDateHeurePlanning& fin) const {
    const STDateHeurePlanning jour = date;  // It may be one of the two results.
    LitBornes(HorairesRessourceLe(ressource, jour), debut, fin);
    if (const auto depart = m_calendrier.DebutIndisponibilite(ressource, jour.AvecHeureDe(fin)))
        fin.millisecondes = depart->millisecondes;
}

// The counterpart for the morning: an absence that covers the start of work and ends at 10 moves
// the start from 08 to 10, and the end is left as the hours give it.
void CModeleGantt::GetHorairesRessourceJourAbsence(int32_t ressource, const STDateHeurePlanning& date,
                                                   STDateHeurePlanning& debut, STDateHeurePlanning& fin) const {
    // Copied because `date` may refer to one of the results, which the next line overwrites before
    // the day is used again.
    const STDateHeurePlanning jour = date;
    LitBornes(HorairesRessourceLe(ressource, jour), debut, fin);
    if (const auto retour = m_calendrier.FinIndisponibilite(ressource, jour.AvecHeureDe(debut)))
        debut.millisecondes = retour->millisecondes;
}

}  // namespace zo
