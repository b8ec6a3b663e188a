// planning/gantt/gantt_model.h: the model of a Gantt chart: a resource planning whose appointments are linked tasks.
#pragma once

#include <array>

#include "abi/planning/gantt.h"
#include "planning/gantt/gantt_calendar.h"
#include "planning/gantt/link_list.h"
#include "planning/gantt/task_index.h"
#include "planning/model/resource_model.h"

namespace zo {

// Adds linked tasks to a resource planning. The tasks stay in the inherited list of appointments,
// m_taches finds them by UID, and m_liens ties them together by UID text alone. A creation builds
// and checks a record in pclNouvelleTache, then hands it to nAjouteEnregistrement, which indexes
// and adds it. bOrdonnanceTaches resolves the links against the tasks with a CParcoursLiens,
// replaces the list by the scheduled one and only then tells the listeners.
class CModeleGantt final : public CAvecInterfaces<CModelePlanningRessources, IModeleGantt> {
public:
    CModeleGantt();

    // IModelePlanning
    bool bAfficheJoursEntiers() const override { return true; }
    bool bSetPlageHoraireTravail(TexteFacultatif debut, TexteFacultatif fin) override;
    // A null record goes straight to the base class, so only real records reach m_taches.
    int32_t nAjouteEnregistrement(CEnregistrementRendezVous* tache, uint32_t drapeaux, CXError* erreur) override;
    // Keeps its own reference to the record, so that it can still be taken out of m_taches once
    // the base class has let it go. This override does not touch m_liens itself.
    void SupprimeRendezVous(int32_t indice, uint32_t supplement) override;
    /// The links go too.
    void SupprimeTousRendezVous() override;
    Ref<IModeleGantt> pclGetInterfaceGantt() override { return Ref<IModeleGantt>(this); }

    // IModeleGantt
    uint32_t nGetVersionGantt() const override { return kVersionGantt; }
    Ref<IModelePlanning> pclGetModelePlanning() override { return Ref<IModelePlanning>(this); }
    bool bSauveParametresGantt(CXBuffer& octets) const override;
    bool bChargeParametresGantt(std::span<const uint8_t> octets, CXError* erreur) override;
    uint32_t nGetReglageGantt() const override { return m_nReglageGantt; }
    void SetReglageGantt(uint32_t valeur) override { m_nReglageGantt = valeur; }

    // Rows count from 0, and a refused task gives -1. A duration below kMsParJour is counted in
    // working hours, any other in working days; a value that is not a duration leaves the new
    // record's own.
    int32_t nCreeTache(int32_t ressource, std::u16string_view uid, std::u16string_view titre, const CValeurVM& debut,
                       const CValeurVM& duree, uint32_t drapeaux, CXError* erreur) override;
    // Works on a new record filled from the event. The checks are skipped when `drapeaux` holds
    // kAjoutSansValidation.
    int32_t nAjouteTacheObjet(IEvenement& tache, uint32_t drapeaux, CXError* erreur) override;
    // Unlike nCreeTache, answers a position that counts from 1: a task added at index 0 gives 1. A
    // value that is not an event gives -1, and the creation checks are not run.
    int32_t nAjouteTacheValeur(const CValeurVM& valeur, int32_t ressource, uint32_t drapeaux, CXError* erreur) override;
    // Passes no error object, so a refusal is silent. Without `predecesseur` the task is simply
    // added unlinked.
    void CreeTacheLiee(int32_t ressource, std::u16string_view uid, std::u16string_view titre,
                       const STDateHeurePlanning& debut, int64_t duree, TexteFacultatif predecesseur) override;
    bool bTacheValide(const CEnregistrementRendezVous& tache, CXError* erreur) const override;
    Ref<IElementVM> pclGetTache(std::u16string_view uid, CXError* erreur) override;
    void SupprimeTache(std::u16string_view uid, CXError* erreur) override;
    // Answers false without raising anything when there are fewer than two tasks. Shared UIDs or
    // circular links also give false, before the list is replaced.
    bool bOrdonnanceTaches(CXError* erreur) override;

    bool bAjouteLien(std::u16string_view predecesseur, std::u16string_view successeur, EGenreLien genre,
                     CXError* erreur) override;
    bool bAjouteLienFinDebut(std::u16string_view predecesseur, std::u16string_view successeur,
                             CXError* erreur) override {
        return bAjouteLien(predecesseur, successeur, EGenreLien::FinDebut, erreur);
    }
    int32_t nInsereLien(CEnregistrementLien* lien) override;
    void SupprimeLien(std::u16string_view predecesseur, std::u16string_view successeur) override;
    void SupprimeLiensTache(std::u16string_view successeur) override;
    void NotifieLiens(std::u16string_view) override { m_notificateurRessources.LiensAjoutes(); }
    // Looks only at links that arrive at the task: with a single link from A to B, B answers true
    // and A false.
    bool bALiens(std::u16string_view successeur) const override { return !m_liens.VersTache(successeur).empty(); }
    int32_t nGetNbLiens() const override { return static_cast<int32_t>(m_liens.nGetNombre()); }
    CEnregistrementLien* pclGetLienIndice(int32_t indice) const override;
    Ref<IElementVM> pclGetLien(std::u16string_view predecesseur, std::u16string_view successeur) override;
    Ref<ITableauVM> pclLiensVersTableau(const STAppel& appel) override;
    Ref<ITableauVM> pclLiensTacheVersTableau(std::u16string_view successeur, const STAppel& appel) override;
    std::unique_ptr<IParcoursLiens> pclCreeParcoursLiens(CXError* erreur) override;
    bool bParcourtLiens(IActionLien& action, CXError* erreur) override;

    const ICalendrierTravail& pclGetCalendrier() const override { return m_calendrier; }
    // The range test comes first because it guards the array access; a day outside the week, such
    // as -1, counts as not worked.
    bool bGetJourOuvre(int32_t jour) const override { return bEstJourSemaine(jour) && m_joursOuvres[jour]; }
    void SetJourOuvre(int32_t jour, bool bOuvre, CXError* erreur) override;
    void AjouteAbsenceRessource(int32_t ressource, const STDateHeurePlanning& debut,
                                const STDateHeurePlanning& fin) override;
    bool bRessourceAbsente(int32_t ressource, const STDateHeurePlanning& moment) const override;
    void VideAbsencesRessources() override;
    bool bSetHorairesRessourceGantt(int32_t ressource, std::u16string_view debut, std::u16string_view fin,
                                    std::u16string_view debut2, std::u16string_view fin2) override;
    bool bGetPauseRessource(int32_t ressource, STDateHeurePlanning& debut, STDateHeurePlanning& fin) const override;
    void GetHorairesRessource(int32_t ressource, STDateHeurePlanning& debut, STDateHeurePlanning& fin) const override;
    void GetHorairesRessourceJour(int32_t ressource, const STDateHeurePlanning& date, STDateHeurePlanning& debut,
                                  STDateHeurePlanning& fin) const override;
    void GetHorairesRessourceJourAbsence(int32_t ressource, const STDateHeurePlanning& date, STDateHeurePlanning& debut,
                                         STDateHeurePlanning& fin) const override;

    // CModelePlanning
    const ICalendrierTravail* pclCalendrierNormalisation() const override { return &m_calendrier; }
    bool bRessourceDisponible(const STDateHeurePlanning& date, int32_t ressource) const override;

private:
    static constexpr uint32_t kVersionGantt = 17;

    // Creation also refuses a row that does not exist yet: with 3 resources, row 3 fails in
    // Creation and passes in Modification. A negative row fails in both.
    enum class EValidation { Modification, Creation };

    static bool bEstJourSemaine(int32_t jour) { return jour >= 0 && jour < kJoursParSemaine; }

    bool bEtendueAvecMarge() const override { return true; }
    bool bPremierJourSuitPlage() const override { return !m_reglages.horairesActifs; }
    /// For the scale that shows all the tasks.
    void SuitEtendue();

    /// The first task with that UID, `sauf` apart; -1 when there is none.
    int32_t nIndiceTache(const CXString& uid, const CEnregistrementRendezVous* sauf = nullptr) const;
    /// The same, but raises 700050.
    int32_t nExigeTache(std::u16string_view uid, CXError* erreur) const;
    // Checks the row, then the UID, then the dates, and stops at the first refusal, so that
    // `erreur` describes that one.
    bool bValide(const CEnregistrementRendezVous& tache, EValidation mode, CXError* erreur) const;
    /// A task that `nCreeTache` would add; null when it refuses one.
    Ref<CEnregistrementRendezVous> pclNouvelleTache(int32_t ressource, std::u16string_view uid,
                                                    std::u16string_view titre, const CValeurVM& debut,
                                                    const CValeurVM& duree, CXError* erreur) const;
    // Refuses an empty UID, one that another task holds, and one that is linked to itself. `tache`
    // is left out of the search by its address, so a task already in the list can be checked
    // again.
    bool bIdentifiantValide(const CEnregistrementRendezVous& tache, CXError* erreur) const;
    // Go by the result and not by `erreur`: a milestone at midnight, when the displayed hours
    // start later, sets an error and still answers true.
    bool bDatesValides(const CEnregistrementRendezVous& tache, CXError* erreur) const;
    Ref<ITableauVM> piTableauLiens(const CListeLiens::Liens& liens, const STAppel& appel);

    // Must follow each addition and removal in the list. Several tasks may share a UID, and
    // nIndiceTache then takes the lowest position: matches at 5 and 2 give 2.
    CIndexTaches m_taches;
    CListeLiens m_liens;
    // Receives *this before the members declared below it are initialised, so its construction
    // must not read m_joursOuvres.
    const CCalendrierGantt m_calendrier{*this};
    uint32_t m_nReglageGantt = 1;
    std::array<bool, kJoursParSemaine> m_joursOuvres{false, true, true, true, true, true, false};  ///< From Sunday.
};

}  // namespace zo
