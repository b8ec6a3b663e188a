// planning/model/notifiers.h: the listeners through which a model speaks to all of its own.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "abi/planning/listeners.h"
#include "module/boundary.h"

namespace zo {

template <class Interface>
class TDiffuseur : public CObjetRefCompte<Interface> {
public:
    using Ecouteur = Interface;

    // The host registers and unregisters its listeners, also while they are told: when memory runs out for the list,
    // it stays as it was, and the host is told.

    void Ajoute(Ecouteur& ecouteur) noexcept {
        SansException([&] { Modifiable().emplace_back(&ecouteur); });
    }
    /// Undoes the latest registration of that listener.
    void Retire(const Ecouteur& ecouteur) noexcept {
        if (std::ranges::find(*m_ecouteurs, &ecouteur, &Ref<Ecouteur>::get) == m_ecouteurs->end()) return;
        SansException([&] {
            Liste& ecouteurs = Modifiable();
            const auto trouve = std::find_if(ecouteurs.rbegin(), ecouteurs.rend(),
                                             [&](const Ref<Ecouteur>& inscrit) { return inscrit.get() == &ecouteur; });
            ecouteurs.erase(std::prev(trouve.base()));
        });
    }

protected:
    /// Takes no memory, so that what a model has changed is told whatever memory is left.
    template <class Notification, class... Arguments>
    void Diffuse(Notification notification, Arguments&... arguments) const {
        // The list as it is now: a listener may register or leave while it is told.
        const std::shared_ptr<const Liste> ecouteurs = m_ecouteurs;
        for (const Ref<Ecouteur>& ecouteur : *ecouteurs) ((*ecouteur).*notification)(arguments...);
    }

private:
    using Liste = std::vector<Ref<Ecouteur>>;

    /// The list to change: a copy when a notification is walking it.
    Liste& Modifiable() {
        if (m_ecouteurs.use_count() > 1) m_ecouteurs = std::make_shared<Liste>(*m_ecouteurs);
        return *m_ecouteurs;
    }

    std::shared_ptr<Liste> m_ecouteurs = std::make_shared<Liste>();
};

class CNotificateurPlanning final : public TDiffuseur<IEcouteurModelePlanning> {
public:
    void CommentaireModifie(IEvenement& evenement) override { Diffuse(&Ecouteur::CommentaireModifie, evenement); }
    void Texte2Modifie(IEvenement& evenement) override { Diffuse(&Ecouteur::Texte2Modifie, evenement); }
    void ImageModifiee(IEvenement& evenement) override { Diffuse(&Ecouteur::ImageModifiee, evenement); }
    void RepeteeModifiee(IEvenement& evenement) override { Diffuse(&Ecouteur::RepeteeModifiee, evenement); }
    void UIDOuJourneeModifie(IEvenement& evenement) override { Diffuse(&Ecouteur::UIDOuJourneeModifie, evenement); }
    void RessourceModifiee(IEvenement& evenement) override { Diffuse(&Ecouteur::RessourceModifiee, evenement); }
    void TitreModifie(IEvenement& evenement) override { Diffuse(&Ecouteur::TitreModifie, evenement); }
    void CouleurModifiee(IEvenement& evenement) override { Diffuse(&Ecouteur::CouleurModifiee, evenement); }
    void DebutModifie(IEvenement& evenement) override { Diffuse(&Ecouteur::DebutModifie, evenement); }
    void FinModifiee(IEvenement& evenement) override { Diffuse(&Ecouteur::FinModifiee, evenement); }
    void DescriptionModifiee(IEvenement& evenement) override { Diffuse(&Ecouteur::DescriptionModifiee, evenement); }
    void OrganisateurModifie(IEvenement& evenement) override { Diffuse(&Ecouteur::OrganisateurModifie, evenement); }
    void LieuModifie(IEvenement& evenement) override { Diffuse(&Ecouteur::LieuModifie, evenement); }
    void ParticipantsModifies(IEvenement& evenement) override { Diffuse(&Ecouteur::ParticipantsModifies, evenement); }
    void CategoriesModifiees(IEvenement& evenement) override { Diffuse(&Ecouteur::CategoriesModifiees, evenement); }
    void PrioriteModifiee(IEvenement& evenement) override { Diffuse(&Ecouteur::PrioriteModifiee, evenement); }
    void FrequenceModifiee(IRepetition& repetition) override { Diffuse(&Ecouteur::FrequenceModifiee, repetition); }
    void DateFinModifiee(IRepetition& repetition) override { Diffuse(&Ecouteur::DateFinModifiee, repetition); }
    void MotifModifie(IRepetition& repetition) override { Diffuse(&Ecouteur::MotifModifie, repetition); }
    void ModeJoursModifie(IRepetition& repetition) override { Diffuse(&Ecouteur::ModeJoursModifie, repetition); }
    void RepetitionModifiee(IRepetition& repetition) override { Diffuse(&Ecouteur::RepetitionModifiee, repetition); }
    void ModeFinModifie(IRepetition& repetition) override { Diffuse(&Ecouteur::ModeFinModifie, repetition); }
    void NbOccurrencesModifie(IRepetition& repetition) override {
        Diffuse(&Ecouteur::NbOccurrencesModifie, repetition);
    }
    void IntervalleModifie(IRepetition& repetition) override { Diffuse(&Ecouteur::IntervalleModifie, repetition); }
    void RendezVousAjoute(CEnregistrementRendezVous& rendezVous, int32_t indice, uint32_t drapeaux,
                          CXError* erreur) override {
        Diffuse(&Ecouteur::RendezVousAjoute, rendezVous, indice, drapeaux, erreur);
    }
    void AvantSuppression(CEnregistrementRendezVous& rendezVous, int32_t indice, uint32_t supplement) override {
        Diffuse(&Ecouteur::AvantSuppression, rendezVous, indice, supplement);
    }
    void ListeVidee() override { Diffuse(&Ecouteur::ListeVidee); }
    void VueModifiee(EVuePlanning ancien, int32_t anciensJours, EVuePlanning nouveau, int32_t nouveauxJours) override {
        Diffuse(&Ecouteur::VueModifiee, ancien, anciensJours, nouveau, nouveauxJours);
    }
    void DateReferenceModifiee(uint32_t supplement) override { Diffuse(&Ecouteur::DateReferenceModifiee, supplement); }
    void HorairesTravailModifies(const STDateHeurePlanning& debut, const STDateHeurePlanning& fin,
                                 uint32_t bornes) override {
        Diffuse(&Ecouteur::HorairesTravailModifies, debut, fin, bornes);
    }
    void PlageHoraireModifiee(const STDateHeurePlanning& debut, const STDateHeurePlanning& fin,
                              uint32_t bornes) override {
        Diffuse(&Ecouteur::PlageHoraireModifiee, debut, fin, bornes);
    }
    void PremierJourSemaineModifie(int32_t ancien, int32_t nouveau) override {
        Diffuse(&Ecouteur::PremierJourSemaineModifie, ancien, nouveau);
    }
    void PasModifies(int32_t pas1, int32_t pas2) override { Diffuse(&Ecouteur::PasModifies, pas1, pas2); }
    void PremierJourMoisModifie(const STDateHeurePlanning& date) override {
        Diffuse(&Ecouteur::PremierJourMoisModifie, date);
    }
    void Rafraichit() override { Diffuse(&Ecouteur::Rafraichit); }
    void AvantVidage() override { Diffuse(&Ecouteur::AvantVidage); }
    void DateDemandee(const STDateHeurePlanning& date) override { Diffuse(&Ecouteur::DateDemandee, date); }
    void TacheModifiee(IEvenement& evenement, uint32_t code) override {
        Diffuse(&Ecouteur::TacheModifiee, evenement, code);
    }
    void JourTravailleModifie(const STDateHeurePlanning& date) override {
        Diffuse(&Ecouteur::JourTravailleModifie, date);
    }
};

class CNotificateurRessources final : public TDiffuseur<IEcouteurRessourcesPlanning> {
public:
    void RessourceAjoutee(CEnregistrementRessource& ressource, int32_t position) override {
        Diffuse(&Ecouteur::RessourceAjoutee, ressource, position);
    }
    void RessourceSupprimee(CEnregistrementRessource& ressource) override {
        Diffuse(&Ecouteur::RessourceSupprimee, ressource);
    }
    void RessourcesVidees() override { Diffuse(&Ecouteur::RessourcesVidees); }
    void RessourcesEchangees(CEnregistrementRessource& a, int32_t ligneA, CEnregistrementRessource& b,
                             int32_t ligneB) override {
        Diffuse(&Ecouteur::RessourcesEchangees, a, ligneA, b, ligneB);
    }
    void RessourceDeplacee(CEnregistrementRessource& ressource, int32_t de, int32_t vers) override {
        Diffuse(&Ecouteur::RessourceDeplacee, ressource, de, vers);
    }
    void EchelleModifiee(EEchelle ancienne, EEchelle nouvelle, const STDateHeurePlanning& date,
                         uint32_t supplement) override {
        Diffuse(&Ecouteur::EchelleModifiee, ancienne, nouvelle, date, supplement);
    }
    void NbJoursPersonnaliseModifie(int32_t ancien, int32_t nouveau) override {
        Diffuse(&Ecouteur::NbJoursPersonnaliseModifie, ancien, nouveau);
    }
    void ModeHoraireModifie(uint32_t ancien, uint32_t nouveau) override {
        Diffuse(&Ecouteur::ModeHoraireModifie, ancien, nouveau);
    }
    void SignalHote(uint32_t code) override { Diffuse(&Ecouteur::SignalHote, code); }
    void TachesOrdonnancees() override { Diffuse(&Ecouteur::TachesOrdonnancees); }
    void LiensAjoutes() override { Diffuse(&Ecouteur::LiensAjoutes); }
    void LiensSupprimes() override { Diffuse(&Ecouteur::LiensSupprimes); }
    void AbsenceAjoutee() override { Diffuse(&Ecouteur::AbsenceAjoutee); }
    void HorairesRessourceGanttModifies(int32_t ressource) override {
        Diffuse(&Ecouteur::HorairesRessourceGanttModifies, ressource);
    }
    void HorairesRessourceModifies() override { Diffuse(&Ecouteur::HorairesRessourceModifies); }
};

}  // namespace zo
