// abi/planning/listeners.h: what a planning model tells the controls that show it.
//
// Notifications are synchronous and reach the listeners in the order in which they registered. A listener overrides
// those that it cares for.
#pragma once

#include <cstdint>

#include "abi/planning/view.h"
#include "abi/ref.h"

namespace zo {

class CEnregistrementRendezVous;
class CEnregistrementRessource;
class CXError;
class IEvenement;
class IRepetition;
struct STDateHeurePlanning;

class IEcouteurModelePlanning : public IObjetRefCompte {
public:
    virtual uint32_t nGetVersion() const { return 5; }  // 2

    // A property of an attached event was set.
    virtual void CommentaireModifie(IEvenement&) {}   // 3
    virtual void Texte2Modifie(IEvenement&) {}        // 4
    virtual void ImageModifiee(IEvenement&) {}        // 5
    virtual void RepeteeModifiee(IEvenement&) {}      // 6
    virtual void UIDOuJourneeModifie(IEvenement&) {}  // 7
    /// Also sent for the extra number.
    virtual void RessourceModifiee(IEvenement&) {}     // 8
    virtual void TitreModifie(IEvenement&) {}          // 9
    virtual void CouleurModifiee(IEvenement&) {}       // 10
    virtual void DebutModifie(IEvenement&) {}          // 11
    virtual void FinModifiee(IEvenement&) {}           // 12
    virtual void DescriptionModifiee(IEvenement&) {}   // 13
    virtual void OrganisateurModifie(IEvenement&) {}   // 14
    virtual void LieuModifie(IEvenement&) {}           // 15
    virtual void ParticipantsModifies(IEvenement&) {}  // 16
    virtual void CategoriesModifiees(IEvenement&) {}   // 17
    virtual void PrioriteModifiee(IEvenement&) {}      // 18

    // A property of the repetition of a listed appointment was set.
    virtual void FrequenceModifiee(IRepetition&) {}  // 19
    virtual void DateFinModifiee(IRepetition&) {}    // 20
    virtual void MotifModifie(IRepetition&) {}       // 21
    virtual void ModeJoursModifie(IRepetition&) {}   // 22
    /// The library never sends this one.
    virtual void RepetitionModifiee(IRepetition&) {}    // 23
    virtual void ModeFinModifie(IRepetition&) {}        // 24
    virtual void NbOccurrencesModifie(IRepetition&) {}  // 25
    virtual void IntervalleModifie(IRepetition&) {}     // 26

    virtual void RendezVousAjoute(CEnregistrementRendezVous&, int32_t /*indice*/, uint32_t /*drapeaux*/, CXError*) {
    }  // 27
    /// The record is still in the list.
    virtual void AvantSuppression(CEnregistrementRendezVous&, int32_t /*indice*/, uint32_t /*supplement*/) {}  // 28
    virtual void ListeVidee() {}                                                                               // 29
    virtual void VueModifiee(EVuePlanning /*ancien*/, int32_t /*anciensJours*/, EVuePlanning /*nouveau*/,
                             int32_t /*nouveauxJours*/) {}          // 30
    virtual void DateReferenceModifiee(uint32_t /*supplement*/) {}  // 31
    /// `bornes` is made of `kBorneDebut` and `kBorneFin`.
    virtual void HorairesTravailModifies(const STDateHeurePlanning& /*debut*/, const STDateHeurePlanning& /*fin*/,
                                         uint32_t /*bornes*/) {}  // 32
    virtual void PlageHoraireModifiee(const STDateHeurePlanning& /*debut*/, const STDateHeurePlanning& /*fin*/,
                                      uint32_t /*bornes*/) {}                           // 33
    virtual void PremierJourSemaineModifie(int32_t /*ancien*/, int32_t /*nouveau*/) {}  // 34
    virtual void PasModifies(int32_t /*pas1*/, int32_t /*pas2*/) {}                     // 35
    virtual void PremierJourMoisModifie(const STDateHeurePlanning&) {}                  // 36
    virtual void Rafraichit() {}                                                        // 37
    virtual void AvantVidage() {}                                                       // 38
    /// The program asked for this date, which the reference date may only be near.
    virtual void DateDemandee(const STDateHeurePlanning&) {}          // 39
    virtual void TacheModifiee(IEvenement&, uint32_t /*code*/) {}     // 40
    virtual void JourTravailleModifie(const STDateHeurePlanning&) {}  // 41

protected:
    ~IEcouteurModelePlanning() = default;
};

class IEcouteurRessourcesPlanning : public IObjetRefCompte {
public:
    virtual uint32_t nGetVersion() const { return 3; }                                 // 2
    virtual void RessourceAjoutee(CEnregistrementRessource&, int32_t /*position*/) {}  // 3
    /// It has left the list already.
    virtual void RessourceSupprimee(CEnregistrementRessource&) {}  // 4
    virtual void RessourcesVidees() {}                             // 5
    /// Each resource comes with its new row.
    virtual void RessourcesEchangees(CEnregistrementRessource&, int32_t, CEnregistrementRessource&, int32_t) {}  // 6
    virtual void RessourceDeplacee(CEnregistrementRessource&, int32_t /*de*/, int32_t /*vers*/) {}               // 7
    virtual void EchelleModifiee(EEchelle /*ancienne*/, EEchelle /*nouvelle*/, const STDateHeurePlanning&,
                                 uint32_t /*supplement*/) {}                             // 8
    virtual void NbJoursPersonnaliseModifie(int32_t /*ancien*/, int32_t /*nouveau*/) {}  // 9
    virtual void ModeHoraireModifie(uint32_t /*ancien*/, uint32_t /*nouveau*/) {}        // 10
    virtual void SignalHote(uint32_t /*code*/) {}                                        // 11

    // These five come from a Gantt model.
    virtual void TachesOrdonnancees() {}                                   // 12
    virtual void LiensAjoutes() {}                                         // 13
    virtual void LiensSupprimes() {}                                       // 14
    virtual void AbsenceAjoutee() {}                                       // 15
    virtual void HorairesRessourceGanttModifies(int32_t /*ressource*/) {}  // 16

    virtual void HorairesRessourceModifies() {}  // 17

protected:
    ~IEcouteurRessourcesPlanning() = default;
};

}  // namespace zo
