// planning/model/notifiers.h: the listeners through which a model speaks to all of its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "abi/planning/listeners.h"
#include "module/boundary.h"
#include "runtime/scope_exit.h"

namespace zo {

/// The appointment whose rule a repetition of this module is, which its changes are about; null for any other.
const void* pSujetDe(const IRepetition& repetition);

template <class Interface>
class TDiffuseur : public CObjetRefCompte<Interface> {
public:
    using Ecouteur = Interface;

    // The host registers and unregisters its listeners, also while they are told. A registration that memory runs out
    // for leaves the list as it was, and the host is told. Leaving takes no memory: while a notification walks the
    // list, the entry is only marked as left, and the entries are removed once the last walk is over.

    void Ajoute(Ecouteur& ecouteur) noexcept {
        SansException([&] { m_inscrits.push_back({Ref<Ecouteur>(&ecouteur)}); });
    }
    /// Undoes the latest registration of that listener.
    void Retire(const Ecouteur& ecouteur) noexcept {
        for (size_t i = m_inscrits.size(); i-- > 0;) {
            STInscrit& inscrit = m_inscrits[i];
            if (inscrit.depart != kPresent || inscrit.ecouteur.get() != &ecouteur) continue;
            inscrit.depart = ++m_departs;
            if (m_parcours == 0) Balaie();
            return;
        }
    }

protected:
    /// Takes no memory, so that what a model has changed is told whatever memory is left. The listeners told are
    /// those registered when the notification begins, in their order, a listener that leaves meanwhile included.
    template <class Notification, class... Arguments>
    void Diffuse(Notification notification, Arguments&... arguments) {
        DiffuseSur(nullptr, notification, arguments...);
    }
    /// The same for a notification about one item of the model, or two: once one has left it (`Oublie`), the
    /// listeners that are still to be told of it are not, since they have already been told of its removal.
    template <class Notification, class... Arguments>
    void DiffuseSur(const void* sujet, Notification notification, Arguments&... arguments) {
        DiffuseSur({sujet, nullptr}, notification, arguments...);
    }
    template <class Notification, class... Arguments>
    void DiffuseSur(std::array<const void*, 2> sujets, Notification notification, Arguments&... arguments) {
        const size_t nombre = m_inscrits.size();
        const uint64_t departsAvant = m_departs;
        STParcours parcours{sujets, m_pParcours};
        m_pParcours = &parcours;
        ++m_parcours;
        const CEnSortie fin([&] {
            m_pParcours = parcours.englobant;
            if (--m_parcours == 0) Balaie();
        });
        for (size_t i = 0; i < nombre && !parcours.bArrete; ++i) {
            const STInscrit& inscrit = m_inscrits[i];
            if (inscrit.depart != kPresent && inscrit.depart <= departsAvant) continue;
            // The entry keeps its reference until the walks are over, wherever a registration moves it.
            Ecouteur& ecouteur = *inscrit.ecouteur;
            (ecouteur.*notification)(arguments...);
        }
    }

public:
    /// An item has left the model: the walks that are telling of it stop; with null, those about any item.
    void Oublie(const void* sujet) noexcept {
        for (STParcours* parcours = m_pParcours; parcours; parcours = parcours->englobant) {
            for (const void* sien : parcours->sujets) {
                if (sien && (!sujet || sien == sujet)) parcours->bArrete = true;
            }
        }
    }

private:
    static constexpr uint64_t kPresent = 0;

    /// A notification that is walking the list, on the stack of the call that makes it.
    struct STParcours {
        std::array<const void*, 2> sujets;
        STParcours* englobant;
        bool bArrete = false;
    };

    struct STInscrit {
        Ref<Ecouteur> ecouteur;
        /// When the listener left, counted in departures; `kPresent` while it is registered.
        uint64_t depart = kPresent;
    };

    /// Removes the entries of the listeners that left. Each is released once the list is whole again, since a
    /// listener that goes may call the model.
    void Balaie() noexcept {
        for (size_t i = m_inscrits.size(); i-- > 0;) {
            if (i >= m_inscrits.size() || m_inscrits[i].depart == kPresent) continue;
            const Ref<Ecouteur> parti = std::move(m_inscrits[i].ecouteur);
            m_inscrits.erase(m_inscrits.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    std::vector<STInscrit> m_inscrits;
    /// How many listeners left since the model was made: a walk tells those that left after it began.
    uint64_t m_departs = 0;
    /// How many notifications are walking the list, one inside another.
    uint32_t m_parcours = 0;
    /// The innermost of them.
    STParcours* m_pParcours = nullptr;
};

class CNotificateurPlanning final : public TDiffuseur<IEcouteurModelePlanning> {
public:
    void CommentaireModifie(IEvenement& evenement) override {
        DiffuseSur(evenement.pGetEnregistrement(), &Ecouteur::CommentaireModifie, evenement);
    }
    void Texte2Modifie(IEvenement& evenement) override {
        DiffuseSur(evenement.pGetEnregistrement(), &Ecouteur::Texte2Modifie, evenement);
    }
    void ImageModifiee(IEvenement& evenement) override {
        DiffuseSur(evenement.pGetEnregistrement(), &Ecouteur::ImageModifiee, evenement);
    }
    void RepeteeModifiee(IEvenement& evenement) override {
        DiffuseSur(evenement.pGetEnregistrement(), &Ecouteur::RepeteeModifiee, evenement);
    }
    void UIDOuJourneeModifie(IEvenement& evenement) override {
        DiffuseSur(evenement.pGetEnregistrement(), &Ecouteur::UIDOuJourneeModifie, evenement);
    }
    void RessourceModifiee(IEvenement& evenement) override {
        DiffuseSur(evenement.pGetEnregistrement(), &Ecouteur::RessourceModifiee, evenement);
    }
    void TitreModifie(IEvenement& evenement) override {
        DiffuseSur(evenement.pGetEnregistrement(), &Ecouteur::TitreModifie, evenement);
    }
    void CouleurModifiee(IEvenement& evenement) override {
        DiffuseSur(evenement.pGetEnregistrement(), &Ecouteur::CouleurModifiee, evenement);
    }
    void DebutModifie(IEvenement& evenement) override {
        DiffuseSur(evenement.pGetEnregistrement(), &Ecouteur::DebutModifie, evenement);
    }
    void FinModifiee(IEvenement& evenement) override {
        DiffuseSur(evenement.pGetEnregistrement(), &Ecouteur::FinModifiee, evenement);
    }
    void DescriptionModifiee(IEvenement& evenement) override {
        DiffuseSur(evenement.pGetEnregistrement(), &Ecouteur::DescriptionModifiee, evenement);
    }
    void OrganisateurModifie(IEvenement& evenement) override {
        DiffuseSur(evenement.pGetEnregistrement(), &Ecouteur::OrganisateurModifie, evenement);
    }
    void LieuModifie(IEvenement& evenement) override {
        DiffuseSur(evenement.pGetEnregistrement(), &Ecouteur::LieuModifie, evenement);
    }
    void ParticipantsModifies(IEvenement& evenement) override {
        DiffuseSur(evenement.pGetEnregistrement(), &Ecouteur::ParticipantsModifies, evenement);
    }
    void CategoriesModifiees(IEvenement& evenement) override {
        DiffuseSur(evenement.pGetEnregistrement(), &Ecouteur::CategoriesModifiees, evenement);
    }
    void PrioriteModifiee(IEvenement& evenement) override {
        DiffuseSur(evenement.pGetEnregistrement(), &Ecouteur::PrioriteModifiee, evenement);
    }
    void FrequenceModifiee(IRepetition& repetition) override {
        DiffuseSur(pSujetDe(repetition), &Ecouteur::FrequenceModifiee, repetition);
    }
    void DateFinModifiee(IRepetition& repetition) override {
        DiffuseSur(pSujetDe(repetition), &Ecouteur::DateFinModifiee, repetition);
    }
    void MotifModifie(IRepetition& repetition) override {
        DiffuseSur(pSujetDe(repetition), &Ecouteur::MotifModifie, repetition);
    }
    void ModeJoursModifie(IRepetition& repetition) override {
        DiffuseSur(pSujetDe(repetition), &Ecouteur::ModeJoursModifie, repetition);
    }
    void RepetitionModifiee(IRepetition& repetition) override {
        DiffuseSur(pSujetDe(repetition), &Ecouteur::RepetitionModifiee, repetition);
    }
    void ModeFinModifie(IRepetition& repetition) override {
        DiffuseSur(pSujetDe(repetition), &Ecouteur::ModeFinModifie, repetition);
    }
    void NbOccurrencesModifie(IRepetition& repetition) override {
        DiffuseSur(pSujetDe(repetition), &Ecouteur::NbOccurrencesModifie, repetition);
    }
    void IntervalleModifie(IRepetition& repetition) override {
        DiffuseSur(pSujetDe(repetition), &Ecouteur::IntervalleModifie, repetition);
    }
    void RendezVousAjoute(CEnregistrementRendezVous& rendezVous, int32_t indice, uint32_t drapeaux,
                          CXError* erreur) override {
        DiffuseSur(&rendezVous, &Ecouteur::RendezVousAjoute, rendezVous, indice, drapeaux, erreur);
    }
    void AvantSuppression(CEnregistrementRendezVous& rendezVous, int32_t indice, uint32_t supplement) override {
        // A listener that takes it out itself has told those after it of the removal that it made.
        DiffuseSur(&rendezVous, &Ecouteur::AvantSuppression, rendezVous, indice, supplement);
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
        DiffuseSur(evenement.pGetEnregistrement(), &Ecouteur::TacheModifiee, evenement, code);
    }
    void JourTravailleModifie(const STDateHeurePlanning& date) override {
        Diffuse(&Ecouteur::JourTravailleModifie, date);
    }
};

class CNotificateurRessources final : public TDiffuseur<IEcouteurRessourcesPlanning> {
public:
    void RessourceAjoutee(CEnregistrementRessource& ressource, int32_t position) override {
        DiffuseSur(&ressource, &Ecouteur::RessourceAjoutee, ressource, position);
    }
    void RessourceSupprimee(CEnregistrementRessource& ressource) override {
        Diffuse(&Ecouteur::RessourceSupprimee, ressource);
    }
    void RessourcesVidees() override { Diffuse(&Ecouteur::RessourcesVidees); }
    void RessourcesEchangees(CEnregistrementRessource& a, int32_t ligneA, CEnregistrementRessource& b,
                             int32_t ligneB) override {
        DiffuseSur({&a, &b}, &Ecouteur::RessourcesEchangees, a, ligneA, b, ligneB);
    }
    void RessourceDeplacee(CEnregistrementRessource& ressource, int32_t de, int32_t vers) override {
        DiffuseSur(&ressource, &Ecouteur::RessourceDeplacee, ressource, de, vers);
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
