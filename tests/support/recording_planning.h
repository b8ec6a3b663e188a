// tests/support/recording_planning.h: listeners that write down what a planning model tells them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "abi/planning/resources.h"
#include "planning/events/appointment_record.h"
#include "planning/resources/resource_record.h"
#include "platform/code_pages.h"
#include "runtime/text/encoding.h"

namespace zo::test {

/// One line a notification: its name, then its arguments, as in "RendezVousAjoute Lunch 0 1". An appointment is
/// written as its title, a resource as its name, a date as YYYYMMDDHHMM.
///
/// It may live on the stack if it outlives the model.
class RecordingPlanningListener final : public CObjetRefCompte<IEcouteurModelePlanning, IEcouteurRessourcesPlanning> {
public:
    using Lines = std::vector<std::string>;

    /// Registers with the model, and with its resources when it has some.
    void listenTo(IModelePlanning& model) {
        // The model comes first, then its resources. Both write into the same list, so the lines
        // keep the order in which the notifications arrive. Nothing here unregisters the listener
        // again.
        model.AjouteEcouteur(*this);
        // Asked once, at registration: resources that the model gains after this call are not
        // followed.
        if (const Ref<IRessourcesPlanning> resources = model.pclGetRessources())
            resources->AjouteEcouteurRessources(*this);
    }
    /// The lines since the last call.
    Lines take() { return std::exchange(lines_, {}); }

    // From here to IntervalleModifie the argument is dropped and the line is the bare name, so a
    // test sees which kind of change was told but not which appointment or repetition it concerns.
    void CommentaireModifie(IEvenement&) override { note("CommentaireModifie"); }
    void Texte2Modifie(IEvenement&) override { note("Texte2Modifie"); }
    void ImageModifiee(IEvenement&) override { note("ImageModifiee"); }
    void RepeteeModifiee(IEvenement&) override { note("RepeteeModifiee"); }
    void UIDOuJourneeModifie(IEvenement&) override { note("UIDOuJourneeModifie"); }
    void RessourceModifiee(IEvenement&) override { note("RessourceModifiee"); }
    void TitreModifie(IEvenement&) override { note("TitreModifie"); }
    void CouleurModifiee(IEvenement&) override { note("CouleurModifiee"); }
    void DebutModifie(IEvenement&) override { note("DebutModifie"); }
    void FinModifiee(IEvenement&) override { note("FinModifiee"); }
    void DescriptionModifiee(IEvenement&) override { note("DescriptionModifiee"); }
    void OrganisateurModifie(IEvenement&) override { note("OrganisateurModifie"); }
    void LieuModifie(IEvenement&) override { note("LieuModifie"); }
    void ParticipantsModifies(IEvenement&) override { note("ParticipantsModifies"); }
    void CategoriesModifiees(IEvenement&) override { note("CategoriesModifiees"); }
    void PrioriteModifiee(IEvenement&) override { note("PrioriteModifiee"); }
    void FrequenceModifiee(IRepetition&) override { note("FrequenceModifiee"); }
    void DateFinModifiee(IRepetition&) override { note("DateFinModifiee"); }
    void MotifModifie(IRepetition&) override { note("MotifModifie"); }
    void ModeJoursModifie(IRepetition&) override { note("ModeJoursModifie"); }
    void RepetitionModifiee(IRepetition&) override { note("RepetitionModifiee"); }
    void ModeFinModifie(IRepetition&) override { note("ModeFinModifie"); }
    void NbOccurrencesModifie(IRepetition&) override { note("NbOccurrencesModifie"); }
    void IntervalleModifie(IRepetition&) override { note("IntervalleModifie"); }
    // The error argument is left untouched, so the listener reports no failure back through it.
    void RendezVousAjoute(CEnregistrementRendezVous& a, int32_t b, uint32_t c, CXError*) override {
        note("RendezVousAjoute", a, b, c);
    }
    // The title is copied into the line during the call, so the line does not depend on the record
    // once it is removed.
    void AvantSuppression(CEnregistrementRendezVous& a, int32_t b, uint32_t c) override {
        note("AvantSuppression", a, b, c);
    }
    void ListeVidee() override { note("ListeVidee"); }
    // The views are enumerators and go through the numeric `word`: views of values 1 and 2 with
    // the numbers 3 and 5 give "VueModifiee 1 3 2 5".
    void VueModifiee(EVuePlanning a, int32_t b, EVuePlanning c, int32_t d) override { note("VueModifiee", a, b, c, d); }
    // The date comes as a plain integer here, so it is written in decimal and not as YYYYMMDDHHMM.
    void DateReferenceModifiee(uint32_t a) override { note("DateReferenceModifiee", a); }
    void HorairesTravailModifies(const STDateHeurePlanning& a, const STDateHeurePlanning& b, uint32_t c) override {
        note("HorairesTravailModifies", a, b, c);
    }
    void PlageHoraireModifiee(const STDateHeurePlanning& a, const STDateHeurePlanning& b, uint32_t c) override {
        note("PlageHoraireModifiee", a, b, c);
    }
    void PremierJourSemaineModifie(int32_t a, int32_t b) override { note("PremierJourSemaineModifie", a, b); }
    void PasModifies(int32_t a, int32_t b) override { note("PasModifies", a, b); }
    void PremierJourMoisModifie(const STDateHeurePlanning& a) override { note("PremierJourMoisModifie", a); }
    void Rafraichit() override { note("Rafraichit"); }
    void AvantVidage() override { note("AvantVidage"); }
    void DateDemandee(const STDateHeurePlanning& a) override { note("DateDemandee", a); }
    // The event is dropped but the number is kept: 4 gives "TacheModifiee 4".
    void TacheModifiee(IEvenement&, uint32_t a) override { note("TacheModifiee", a); }
    void JourTravailleModifie(const STDateHeurePlanning& a) override { note("JourTravailleModifie", a); }

    void RessourceAjoutee(CEnregistrementRessource& a, int32_t b) override { note("RessourceAjoutee", a, b); }
    void RessourceSupprimee(CEnregistrementRessource& a) override { note("RessourceSupprimee", a); }
    void RessourcesVidees() override { note("RessourcesVidees"); }
    // Each name is followed by its number, in the order of the arguments, as in
    // "RessourcesEchangees Room 0 Car 1".
    void RessourcesEchangees(CEnregistrementRessource& a, int32_t b, CEnregistrementRessource& c, int32_t d) override {
        note("RessourcesEchangees", a, b, c, d);
    }
    void RessourceDeplacee(CEnregistrementRessource& a, int32_t b, int32_t c) override {
        note("RessourceDeplacee", a, b, c);
    }
    // The two scales are written as their integer values, the date as twelve digits and the last
    // number in decimal.
    void EchelleModifiee(EEchelle a, EEchelle b, const STDateHeurePlanning& c, uint32_t d) override {
        note("EchelleModifiee", a, b, c, d);
    }
    void NbJoursPersonnaliseModifie(int32_t a, int32_t b) override { note("NbJoursPersonnaliseModifie", a, b); }
    void ModeHoraireModifie(uint32_t a, uint32_t b) override { note("ModeHoraireModifie", a, b); }
    void SignalHote(uint32_t a) override { note("SignalHote", a); }
    void TachesOrdonnancees() override { note("TachesOrdonnancees"); }
    void LiensAjoutes() override { note("LiensAjoutes"); }
    void LiensSupprimes() override { note("LiensSupprimes"); }
    void AbsenceAjoutee() override { note("AbsenceAjoutee"); }
    void HorairesRessourceGanttModifies(int32_t a) override { note("HorairesRessourceGanttModifies", a); }
    void HorairesRessourceModifies() override { note("HorairesRessourceModifies"); }

private:
    // The overloads for records and dates win over the template below, since a plain function is
    // preferred when both match equally well. An argument of another class would pick the template
    // and fail to compile at its cast, so a new kind of record needs an overload of its own.
    static std::string word(const CEnregistrementRendezVous& record) { return sVersUTF8(record.titre); }
    static std::string word(const CEnregistrementRessource& record) { return sVersUTF8(record.nom.Vue()); }
    // Cuts the text after the minutes: 9:30 on 15 March 2024 gives "202403150930". Two dates
    // within the same minute therefore read the same.
    static std::string word(const STDateHeurePlanning& date) { return sVersUTF8(date.VersTexte().substr(0, 12)); }
    template <class Number>
    static std::string word(const Number& number) {
        // The cast lets enumerators through, and 64 bits hold both int32_t and uint32_t without
        // loss: -1 stays "-1" and 4294967295 does not turn negative.
        return std::to_string(static_cast<int64_t>(number));
    }

    // The fold appends the arguments from left to right, each after one space; with no arguments
    // the line stays the bare name. Texts are not quoted, so the title "Team lunch" adds two words
    // to the line.
    template <class... Arguments>
    void note(std::string line, const Arguments&... arguments) {
        ((line += " " + word(arguments)), ...);
        lines_.push_back(std::move(line));
    }

    // Grows until `take` empties it, so what a test does not want to see in its next check must be
    // taken first.
    Lines lines_;
};

}  // namespace zo::test
