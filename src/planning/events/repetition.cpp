// planning/events/repetition.cpp: Répétition, the language's view of a recurrence rule.
#include "planning/events/repetition.h"

#include "abi/planning/listeners.h"
#include "abi/planning/model.h"
#include "module/guard.h"
#include "planning/events/appointment_record.h"
#include "planning/model/notifiers.h"
#include "runtime/errors/error.h"

namespace zo {

using Ecouteur = IEcouteurModelePlanning;

// The record's address serves as the identity of the subject; another implementation of the
// interface has none to give.
const void* pSujetDe(const IRepetition& repetition) {
    const auto* propre = dynamic_cast<const CRepetition*>(&repetition);
    return propre ? propre->pclGetEnregistrement() : nullptr;
}

// A repetition of its own, whose new rule belongs to no record.
CRepetition::CRepetition() : m_regle(Cree<CRegleRepetition>()) {}

// The rule is the record's own, not a copy, so each setter writes straight into the appointment.
// Model and record are set together, which lets `nIndiceRendezVous` test only the model.
CRepetition::CRepetition(IModelePlanning* modele, CEnregistrementRendezVous& rendezVous)
    : m_modele(modele), m_rendezVous(&rendezVous), m_regle(&rendezVous.Regle()) {}

CRepetition::~CRepetition() = default;

// Copies the contents, compiled pattern included, into the rule held here; the two objects do not
// come to share one. Another implementation is ignored, and listeners are not told.
void CRepetition::PrendRepetition(const IRepetition& autre) {
    if (const auto* source = dynamic_cast<const CRepetition*>(&autre)) m_regle->CopieRegle(source->Regle());
}

// Compares identity: two rules with equal contents are still different rules.
bool CRepetition::bMemeRegle(const IRepetition& autre) const {
    const auto* repetition = dynamic_cast<const CRepetition*>(&autre);
    return repetition && repetition->m_regle == m_regle;
}

int32_t CRepetition::nIndiceRendezVous() const {
    return m_modele ? m_modele->nIndiceRendezVous(*m_rendezVous) : kSansIndice;
}

// The rule object stays and only its contents return to the defaults, so a record that shares it
// sees the reset.
void CRepetition::ReinitialiseRegle() {
    m_regle->CopieRegle({});
}

// Accepts only the fixed steps, relying on `Motif` being numbered after them. The pattern kind is
// reached by setting a pattern text or the day mode.
bool CRepetition::bAffecteFrequence(EGenreRepetition genre, CXError* erreur) {
    if (genre >= EGenreRepetition::Motif) {
        if (erreur) erreur->SetErreur(EErreur::ValeurInvalide, static_cast<int32_t>(genre));
        return false;
    }
    // As in the other setters, whether the appointment is listed is asked before the write, and
    // `Notifie` goes by that answer.
    const bool bListee = bRegleListee();
    m_regle->genre = genre;
    Notifie(bListee, &Ecouteur::FrequenceModifiee);
    return true;
}

void CRepetition::AffecteIntervalle(int32_t intervalle) {
    const bool bListee = bRegleListee();
    m_regle->intervalle = intervalle;
    Notifie(bListee, &Ecouteur::IntervalleModifie);
}

void CRepetition::AffecteDateFin(std::u16string_view texte) {
    const bool bListee = bRegleListee();
    m_regle->dateFin.bDateDepuisChaineAAAAMMJJ(texte);
    // The limit is compared with the full moment of an occurrence, so the end of the day keeps
    // those of the last day in.
    m_regle->dateFin = m_regle->dateFin.AvecHeure(kHeureFinJournee);
    Notifie(bListee, &Ecouteur::DateFinModifiee);
}

void CRepetition::AffecteModeFin(EFinRepetition mode) {
    const bool bListee = bRegleListee();
    m_regle->modeFin = mode;
    Notifie(bListee, &Ecouteur::ModeFinModifie);
}

// With no end mode set, a positive count is enough to end the repetition: 3 allows ranks 0, 1 and
// 2.
void CRepetition::AffecteNbOccurrences(int32_t nombre) {
    const bool bListee = bRegleListee();
    m_regle->nbOccurrences = nombre;
    Notifie(bListee, &Ecouteur::NbOccurrencesModifie);
}

// Also turns the rule into a pattern, whatever its kind was. The recompilation is needed because
// the search reads the flag from the compiled pattern, not from the rule.
void CRepetition::AffecteModeJours(bool bUnSuffit) {
    if (m_regle->unJourSuffit == bUnSuffit) return;
    const bool bListee = bRegleListee();
    m_regle->unJourSuffit = bUnSuffit;
    m_regle->genre = EGenreRepetition::Motif;
    m_regle->bCompileMotif(nullptr);
    Notifie(bListee, &Ecouteur::ModeJoursModifie);
}

bool CRepetition::bAffecteHeures(const CXString& texte, CXError* erreur) {
    return bSetTexteMotif(m_regle->heures, texte, erreur);
}

bool CRepetition::bAffecteJoursSemaine(const CXString& texte, CXError* erreur) {
    return bSetTexteMotif(m_regle->joursSemaine, texte, erreur);
}

bool CRepetition::bAffecteJoursMois(const CXString& texte, CXError* erreur) {
    return bSetTexteMotif(m_regle->joursMois, texte, erreur);
}

bool CRepetition::bAffecteMinutes(const CXString& texte, CXError* erreur) {
    return bSetTexteMotif(m_regle->minutes, texte, erreur);
}

bool CRepetition::bAffecteMois(const CXString& texte, CXError* erreur) {
    return bSetTexteMotif(m_regle->mois, texte, erreur);
}

// `champ` must be a field of `m_regle`, since `bCompileMotif` reads all five texts from there. An
// empty text clears its field but leaves the kind of repetition alone.
bool CRepetition::bSetTexteMotif(CXString& champ, const CXString& texte, CXError* erreur) {
    const bool bListee = bRegleListee();
    const CXString ancien = std::exchange(champ, texte);
    if (!champ.empty()) {
        // A text that is refused leaves the rule as it was, its kind included: the error is all that the call does.
        // Reporting it takes memory, and a shortage there must not leave the refused text in the rule either.
        bool bCompile = false;
        try {
            bCompile = m_regle->bCompileMotif(erreur);
        } catch (...) {
            champ = ancien;
            throw;
        }
        // Putting the text back is enough, since the compilation assigns its result only on
        // success. A weekly rule given the hours "25" is still weekly afterwards.
        if (!bCompile) {
            champ = ancien;
            return false;
        }
        m_regle->genre = EGenreRepetition::Motif;
    } else if (m_regle->motif) {
        // Otherwise the pattern would still hold the values of the text that is gone.
        m_regle->bCompileMotif(nullptr);
    }
    Notifie(bListee, &Ecouteur::MotifModifie);
    return true;
}

// No model means no index, so a true answer implies that there is a model.
bool CRepetition::bRegleListee() const {
    return nIndiceRendezVous() >= 0;
}

// `bListee` must come from `bRegleListee`, because the model is used here without a test. The
// member pointer lets each setter name its own event.
void CRepetition::Notifie(bool bListee, Notification notification) {
    if (bListee) (m_modele->Notificateur().*notification)(*this);
}

// The host's forms.

void CRepetition::CopieRepetition(const IRepetition& autre) {
    // The host's forms add only the guard that keeps exceptions from reaching the host; the work
    // and the notifications are in the methods they name.
    PasseSansException(*this, &CRepetition::PrendRepetition, autre);
}

// A failure is reported as having no index.
int32_t CRepetition::nGetIndiceRendezVous() const {
    return PasseOuEchoue<kSansIndice>(*this, &CRepetition::nIndiceRendezVous);
}

bool CRepetition::SetFrequence(EGenreRepetition genre, CXError* erreur) {
    return PasseSansException(*this, &CRepetition::bAffecteFrequence, genre, erreur);
}

void CRepetition::SetIntervalle(int32_t intervalle) {
    PasseSansException(*this, &CRepetition::AffecteIntervalle, intervalle);
}

void CRepetition::SetDateFin(std::u16string_view texte) {
    PasseSansException(*this, &CRepetition::AffecteDateFin, texte);
}

void CRepetition::SetModeFin(EFinRepetition mode) {
    PasseSansException(*this, &CRepetition::AffecteModeFin, mode);
}

void CRepetition::SetNbOccurrences(int32_t nombre) {
    PasseSansException(*this, &CRepetition::AffecteNbOccurrences, nombre);
}

void CRepetition::SetModeJours(bool bUnSuffit) {
    PasseSansException(*this, &CRepetition::AffecteModeJours, bUnSuffit);
}

// On a refused text, `erreur`, which may be null, receives the text from the offending place on:
// for "8,25" that is "25".
bool CRepetition::SetHeures(const CXString& texte, CXError* erreur) {
    return PasseSansException(*this, &CRepetition::bAffecteHeures, texte, erreur);
}

bool CRepetition::SetJoursSemaine(const CXString& texte, CXError* erreur) {
    return PasseSansException(*this, &CRepetition::bAffecteJoursSemaine, texte, erreur);
}

bool CRepetition::SetJoursMois(const CXString& texte, CXError* erreur) {
    return PasseSansException(*this, &CRepetition::bAffecteJoursMois, texte, erreur);
}

bool CRepetition::SetMinutes(const CXString& texte, CXError* erreur) {
    return PasseSansException(*this, &CRepetition::bAffecteMinutes, texte, erreur);
}

bool CRepetition::SetMois(const CXString& texte, CXError* erreur) {
    return PasseSansException(*this, &CRepetition::bAffecteMois, texte, erreur);
}

}  // namespace zo
