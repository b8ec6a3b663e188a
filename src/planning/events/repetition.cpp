// planning/events/repetition.cpp: Répétition, the language's view of a recurrence rule.
#include "planning/events/repetition.h"

#include "abi/planning/listeners.h"
#include "abi/planning/model.h"
#include "planning/events/appointment_record.h"
#include "runtime/errors/error.h"

namespace zo {

using Ecouteur = IEcouteurModelePlanning;

CRepetition::CRepetition() : m_regle(Cree<CRegleRepetition>()) {}

CRepetition::CRepetition(IModelePlanning* modele, CEnregistrementRendezVous& rendezVous)
    : m_modele(modele), m_rendezVous(&rendezVous), m_regle(&rendezVous.Regle()) {}

CRepetition::~CRepetition() = default;

void CRepetition::CopieRepetition(const IRepetition& autre) {
    if (const auto* source = dynamic_cast<const CRepetition*>(&autre)) m_regle->CopieRegle(source->Regle());
}

bool CRepetition::bMemeRegle(const IRepetition& autre) const {
    const auto* repetition = dynamic_cast<const CRepetition*>(&autre);
    return repetition && repetition->m_regle == m_regle;
}

int32_t CRepetition::nGetIndiceRendezVous() const {
    return m_modele ? m_modele->nIndiceRendezVous(*m_rendezVous) : kSansIndice;
}

void CRepetition::ReinitialiseRegle() {
    m_regle->CopieRegle({});
}

bool CRepetition::SetFrequence(EGenreRepetition genre, CXError* erreur) {
    if (genre >= EGenreRepetition::Motif) {
        if (erreur) erreur->SetErreur(EErreur::ValeurInvalide, static_cast<int32_t>(genre));
        return false;
    }
    m_regle->genre = genre;
    Notifie(&Ecouteur::FrequenceModifiee);
    return true;
}

void CRepetition::SetIntervalle(int32_t intervalle) {
    m_regle->intervalle = intervalle;
    Notifie(&Ecouteur::IntervalleModifie);
}

void CRepetition::SetDateFin(std::u16string_view texte) {
    m_regle->dateFin.bDateDepuisChaineAAAAMMJJ(texte);
    m_regle->dateFin = m_regle->dateFin.AvecHeure(kHeureFinJournee);
    Notifie(&Ecouteur::DateFinModifiee);
}

void CRepetition::SetModeFin(EFinRepetition mode) {
    m_regle->modeFin = mode;
    Notifie(&Ecouteur::ModeFinModifie);
}

void CRepetition::SetNbOccurrences(int32_t nombre) {
    m_regle->nbOccurrences = nombre;
    Notifie(&Ecouteur::NbOccurrencesModifie);
}

void CRepetition::SetModeJours(bool bUnSuffit) {
    if (m_regle->unJourSuffit == bUnSuffit) return;
    m_regle->unJourSuffit = bUnSuffit;
    m_regle->genre = EGenreRepetition::Motif;
    m_regle->bCompileMotif(nullptr);
    Notifie(&Ecouteur::ModeJoursModifie);
}

bool CRepetition::SetHeures(const CXString& texte, CXError* erreur) {
    return bSetTexteMotif(m_regle->heures, texte, erreur);
}

bool CRepetition::SetJoursSemaine(const CXString& texte, CXError* erreur) {
    return bSetTexteMotif(m_regle->joursSemaine, texte, erreur);
}

bool CRepetition::SetJoursMois(const CXString& texte, CXError* erreur) {
    return bSetTexteMotif(m_regle->joursMois, texte, erreur);
}

bool CRepetition::SetMinutes(const CXString& texte, CXError* erreur) {
    return bSetTexteMotif(m_regle->minutes, texte, erreur);
}

bool CRepetition::SetMois(const CXString& texte, CXError* erreur) {
    return bSetTexteMotif(m_regle->mois, texte, erreur);
}

bool CRepetition::bSetTexteMotif(CXString& champ, const CXString& texte, CXError* erreur) {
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
        if (!bCompile) {
            champ = ancien;
            return false;
        }
        m_regle->genre = EGenreRepetition::Motif;
    } else if (m_regle->motif) {
        // Otherwise the pattern would still hold the values of the text that is gone.
        m_regle->bCompileMotif(nullptr);
    }
    Notifie(&Ecouteur::MotifModifie);
    return true;
}

void CRepetition::Notifie(Notification notification) {
    if (nGetIndiceRendezVous() >= 0) (m_modele->Notificateur().*notification)(*this);
}

}  // namespace zo
