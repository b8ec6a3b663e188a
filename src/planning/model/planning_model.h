// planning/model/planning_model.h: the model of a scheduler or a timeline, and the base of the models with resources.
#pragma once

#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "abi/planning/model.h"
#include "planning/model/appointment_list.h"
#include "planning/model/notifiers.h"
#include "planning/time/working_hours.h"
#include "runtime/time/period.h"

namespace zo {

inline constexpr int32_t kMinutesParHeure = 60;
inline constexpr int32_t kMinutesParJour = 24 * kMinutesParHeure;
inline constexpr int32_t kLundi = 1;

/// What a planning model saves, besides its working hours.
struct STReglagesPlanning {
    static constexpr int32_t kPasParDefaut = 30;

    EVuePlanning mode = EVuePlanning::Semaine;
    int32_t nbJours = 5;
    int32_t premierJourSemaine = kLundi;
    /// The displayed hours; only their times matter.
    STDateHeurePlanning debutPlage = STDateHeure::De(0, 0, 0, 7), finPlage = STDateHeure::De(0, 0, 0, 20);
    int32_t pas1 = kPasParDefaut, pas2 = kPasParDefaut;
    /// Off, every moment is working time.
    bool horairesActifs = true;
    uint32_t option1 = 1, option2 = 0, option3 = 1, option4 = 0, option5 = 0;
    std::u16string texteOption;
};

class CModelePlanning : public CObjetRefCompte<IModelePlanning> {
public:
    CModelePlanning();
    ~CModelePlanning() override;

    uint32_t nGetVersionInterface() const override { return kVersionInterface; }
    Ref<IRessourcesPlanning> pclGetRessources() override;
    void AjouteEcouteur(IEcouteurModelePlanning& ecouteur) override { m_notificateur.Ajoute(ecouteur); }
    void RetireEcouteur(IEcouteurModelePlanning& ecouteur) override { m_notificateur.Retire(ecouteur); }
    bool bSauveParametres(CXBuffer& octets) const override;
    bool bChargeParametres(std::span<const uint8_t> octets, CXError* erreur) override;

    void RechercheRendezVousPeriode(TexteFacultatif ressource, const STDateHeurePlanning& debut,
                                    const STDateHeurePlanning& fin, CTableauRendezVous& resultat,
                                    uint32_t drapeaux) override;
    int32_t nIndiceParRepetition(const CRegleRepetition& regle) const override;
    int32_t nIndiceRendezVous(const CEnregistrementRendezVous& rendezVous) const override {
        return m_rendezVous.nIndice(rendezVous);
    }
    void DecoupeRendezVousParJour(CEnregistrementRendezVous& rendezVous, CTableauRendezVous& resultat,
                                  const STDateHeurePlanning& debut, const STDateHeurePlanning& fin) override;

    bool bGetHorairesActifs() const override { return m_reglages.horairesActifs; }
    bool bPasEnJours() const override { return false; }
    bool bPasDemiJournee() const override { return false; }
    bool bAfficheJoursEntiers() const override { return false; }
    bool bUtilisePlageHoraire() const override { return false; }
    const STDateHeurePlanning& pGetDebutHorairesTravail() const override { return m_horaires.defaut.debut; }
    const STDateHeurePlanning& pGetFinHorairesTravail() const override { return m_horaires.defaut.FinTravail(); }
    bool bSetPlageHoraireTravail(TexteFacultatif debut, TexteFacultatif fin) override;
    bool bEstHeureTravail(const STDateHeurePlanning& moment, int32_t ressource) const override;
    bool bSetPlageHoraire(TexteFacultatif debut, TexteFacultatif fin) override;
    const STDateHeurePlanning& pGetDebutPlageHoraire() const override { return m_reglages.debutPlage; }
    void SetDebutPlageHoraire(const STDateHeurePlanning& debut) override { m_reglages.debutPlage = debut; }
    const STDateHeurePlanning& pGetFinPlageHoraire() const override { return m_reglages.finPlage; }
    void SetFinPlageHoraire(const STDateHeurePlanning& fin) override { m_reglages.finPlage = fin; }

    void GetPremierJourAffiche(STDateHeurePlanning& jour) const override;
    void GetDebutPeriodeAffichee(STDateHeurePlanning& debut) const override;
    bool SetDateReference(const STDateHeurePlanning& date, uint32_t supplement,
                          STContexteAppel* appel = nullptr) override;
    void GetPeriodeAffichee(STDateHeurePlanning& debut, STDateHeurePlanning& fin) const override;
    void CalculePeriodeAffichee(STDateHeurePlanning& debut, STDateHeurePlanning& fin, EVuePlanning mode,
                                int32_t jours) const override;
    EVuePlanning nGetMode() const override { return m_reglages.mode; }
    void SetMode(EVuePlanning mode) override { SetModeEtNbJours(mode, kMemesJours); }

    int32_t nCreeRendezVous(std::u16string_view titre, const CValeurVM& debut, const CValeurVM& fin, CCouleur couleur,
                            std::u16string_view categorie, std::u16string_view ressource, uint32_t drapeaux,
                            CXError* erreur) override;
    int32_t nAjouteRendezVousObjet(IEvenement& evenement, std::optional<CCouleur> couleur, uint32_t drapeaux,
                                   CXError* erreur) override;
    int32_t nGetNbRendezVous() const override { return static_cast<int32_t>(m_rendezVous.size()); }
    CEnregistrementRendezVous* pclGetRendezVous(int32_t indice) const override;
    void SupprimeRendezVous(int32_t indice, uint32_t supplement) override;
    void SupprimeTousRendezVous() override;

    int32_t nGetNbJours() const override { return m_reglages.nbJours; }
    void SetNbJours(int32_t jours) override;
    void SetModeEtNbJours(EVuePlanning mode, int32_t jours) override;
    void AllerAujourdhui() override;
    const STDateHeurePlanning& pGetPremierJourMois() const override { return m_premierJourMois; }
    void GetDatePagePrecedente(STDateHeurePlanning& date) const override { date = DateDePage(kEnArriere); }
    void GetDatePageSuivante(STDateHeurePlanning& date) const override { date = DateDePage(kEnAvant); }
    int32_t nGetPremierJourSemaine() const override { return m_reglages.premierJourSemaine; }
    void SetPremierJourSemaine(int32_t jour) override;
    void SetPasTemps(int32_t minutes, uint32_t lesquels) override;
    int32_t nGetPasTemps(uint32_t lequel) const override;
    bool bHeureValide(std::u16string_view texte) const override;
    void GetDureeCellule(STDureeCellule& duree, uint32_t lequel) const override;

    void RendezVousRessource(std::u16string_view ressource, CTableauRendezVous& resultat) const override;
    bool bVerifieIndice(int32_t indice, CXError* erreur) const override;
    void SetContexte(IContextePlanning* contexte) override;
    bool bGetExtremes(CEnregistrementRendezVous*& premier, CEnregistrementRendezVous*& dernier) override;
    void GetPeriodeSuivante(STDateHeurePlanning& debut, STDateHeurePlanning& fin) const override;
    int32_t nAjouteEnregistrement(CEnregistrementRendezVous* rendezVous, uint32_t drapeaux, CXError* erreur) override;

    uint32_t nGetOption1() const override { return m_reglages.option1; }
    void SetOption1(uint32_t valeur) override;
    void GetTexteOption(CXString& texte) const override;
    void SetTexteOption(std::u16string_view texte) override;
    uint32_t nGetOption3() const override { return m_reglages.option3; }
    void SetOption3(uint32_t valeur) override { m_reglages.option3 = valeur; }
    bool bDefinitPeriode(std::u16string_view debut, std::u16string_view fin, std::u16string_view categorie,
                         CCouleur couleur, CXError* erreur) override;
    Ref<IRecherchePeriodes> pclRecherchePeriodes() override;
    bool bReinitialiseOptions() override;
    void VidePeriodes() override { m_periodes.clear(); }
    uint32_t nGetOption4() const override { return m_reglages.option4; }
    void SetOption4(uint32_t valeur) override { m_reglages.option4 = valeur; }
    void GetDateOption(STDateHeurePlanning& date) const override { date = m_dateOption; }
    void SetDateOption(const STDateHeurePlanning& date) override { m_dateOption = date; }
    uint32_t nGetOption5() const override { return m_reglages.option5; }
    void SetOption5(uint32_t valeur) override { m_reglages.option5 = valeur; }

    void ValeurFinParDefaut(const CValeurVM& debut, CValeurVM& fin) const override;
    void ValeurLimite(const CValeurVM& debut, CValeurVM& limite) const override;
    bool bValeurVersDateHeure(const CValeurVM& valeur, STDateHeurePlanning& date, CXError* erreur) const override;
    void DateHeureVersValeur(const STDateHeurePlanning& date, CValeurVM& valeur) const override;

    uint32_t nGetOption2() const override { return m_reglages.option2; }
    void SetOption2(uint32_t valeur) override;
    Ref<IModeleGantt> pclGetInterfaceGantt() override;
    bool bGetReglageHorairesActifs() const override { return m_reglages.horairesActifs; }
    void SetHorairesActifs(bool bActifs) override { m_reglages.horairesActifs = bActifs; }
    double dJoursVersHeures(double jours, int32_t ressource) const override;
    double dHeuresVersJours(double heures, int32_t ressource) const override;
    bool bEstMomentTravail(const STDateHeurePlanning& moment, ETestTravail test, int32_t ressource) const override;

    bool bPasSemaineOuPlus() const override { return false; }
    bool bPasSemaine() const override { return false; }
    bool bPasQuinzaine() const override { return false; }
    bool bPasMois() const override { return false; }
    void DebutPasCalendaire(STDateHeurePlanning&, bool* = nullptr) const override {}

    bool bSetHorairesTravail(std::u16string_view debut, std::u16string_view fin, std::u16string_view debut2,
                             std::u16string_view fin2, int32_t jour) override;
    int32_t nCherchePlanningEquivalent(const CEnregistrementRendezVous& rendezVous) const override;
    void SetJourTravaille(const STDateHeurePlanning& date, bool bTravaille) override;
    bool bAJoursChomes() const override { return !m_joursChomes.empty(); }
    bool bEstJourTravaille(const STDateHeurePlanning& date) const override;
    void DecalePeriodeSuivante(STDateHeurePlanning& debut, STDateHeurePlanning& fin) const override {
        DecalePeriode(debut, fin, kEnAvant);
    }
    void DecalePeriodePrecedente(STDateHeurePlanning& debut, STDateHeurePlanning& fin) const override {
        DecalePeriode(debut, fin, kEnArriere);
    }
    void PagePrecedente(STDateHeurePlanning& date) const override { TournePage(date, kEnArriere); }
    void PageSuivante(STDateHeurePlanning& date) const override { TournePage(date, kEnAvant); }

    IEcouteurModelePlanning& Notificateur() override { return m_notificateur; }
    IContextePlanning& Contexte() const override { return *m_contexte; }
    CModelePlanning& pGetObjet() override { return *this; }

    // What the models with resources do otherwise.

    /// What gives an end to an appointment whose duration is working time; null when nothing does.
    virtual const ICalendrierTravail* pclCalendrierNormalisation() const { return nullptr; }
    virtual bool bAxeNumerique() const { return false; }
    virtual void NombreVersDateHeure(int32_t, STDateHeurePlanning&) const {}
    virtual int32_t nDateHeureVersNombre(const STDateHeurePlanning&) const { return 0; }
    virtual bool bRessourceDisponible(const STDateHeurePlanning&, int32_t /*ressource*/) const { return true; }
    virtual int32_t nIndiceRessource(const CEnregistrementRendezVous&) const { return kSansRessource; }
    /// The hours that a resource works by default, and on a date. The model's own are always there to fall back on.
    virtual const STHorairesJour& HorairesRessource(int32_t ressource) const;
    virtual const STHorairesJour& HorairesRessourceLe(int32_t ressource, const STDateHeurePlanning& date) const;

    /// At most 24.
    double dHeuresTravailParJour(int32_t ressource) const;

    /// Adds the records in their order, each as `nAjouteEnregistrement` adds and tells it, or none: memory that runs
    /// out part way takes back those that were added, as removals that are told, so that a failed import adds nothing.
    virtual void AjouteEnregistrements(std::span<const Ref<CEnregistrementRendezVous>> rendezVous, uint32_t drapeaux);

protected:
    // Directions of paging.
    static constexpr int32_t kEnArriere = -1, kEnAvant = 1;

    /// The page before or after the one that is displayed.
    virtual STDateHeurePlanning DateDePage(int32_t sens) const;
    /// The step that a date axis takes for a number of minutes, which is at least 1.
    virtual int32_t nPasAdmis(int32_t minutes) const;
    /// Whether a resource may colour its own row.
    virtual bool bRessourcesColorees() const { return false; }

    /// Rounds down to whole days, to whole hours or to a divisor of the hour.
    static int32_t nArronditPas(int32_t minutes);
    /// The step that a cell's duration is made of; nothing for a word that names none.
    std::optional<int32_t> nPasDeCellule(uint32_t lequel) const;
    /// The days, 0 or fewer, from a date back to a weekday.
    static int32_t nJoursVers(int32_t jourSemaine, const STDateHeurePlanning& date);
    int32_t nJoursVersDebutSemaine(const STDateHeurePlanning& date) const {
        return nJoursVers(m_reglages.premierJourSemaine, date);
    }
    /// Moves by `jours` at a time until one of the `joursAffiches` days from there is worked.
    void SauteJoursChomes(STDateHeurePlanning& date, int32_t jours, int32_t joursAffiches) const;
    void RecalculePremierJourMois();
    /// The end as it was set, unless it comes from a duration or the appointment is a milestone. One given no end, or
    /// an end before its start, ends where it starts, as it is drawn: the end as set would leave it out of the extent.
    STDateHeurePlanning FinEffective(const CEnregistrementRendezVous& rendezVous) const;
    /// Removes a record that `AjouteEnregistrements` has added, with what its addition brought; takes no memory.
    virtual void RetireAjout(CEnregistrementRendezVous& rendezVous);
    /// Tells the listeners of a record that was listed at `indice`, and answers where they leave it; -1, telling no
    /// one, when it has left the list meanwhile. Takes no memory, so that what an addition may run out of memory for
    /// comes before anyone is told of it.
    int32_t nAnnonceAjout(CEnregistrementRendezVous& rendezVous, int32_t indice, uint32_t drapeaux, CXError* erreur);

    CNotificateurPlanning m_notificateur;
    CListeRendezVous m_rendezVous;
    STReglagesPlanning m_reglages;
    STDateHeurePlanning m_dateReference;

private:
    static constexpr uint32_t kVersionInterface = 18;
    static constexpr int32_t kMemesJours = -1;

    struct STRecherche;

    /// Adds what the search shows of an appointment that overlaps its range.
    void AjouteVisible(CEnregistrementRendezVous& rendezVous, const STRecherche& recherche);
    bool bAxeDeDatesPour(const CValeurVM& valeur) const;
    bool bDansHoraires(const STDateHeurePlanning& moment, ETestTravail test, int32_t ressource) const;
    bool bVueParMois() const { return m_reglages.mode == EVuePlanning::Mois || m_reglages.mode == EVuePlanning::Annee; }
    /// Whether paging skips the day: one marked so, or the weekend of a view that does not show it.
    bool bJourChome(const STDateHeurePlanning& date) const;
    void TournePage(STDateHeurePlanning& date, int32_t sens) const;
    void DecalePeriode(STDateHeurePlanning& debut, STDateHeurePlanning& fin, int32_t sens) const;

    Ref<IContextePlanning> m_contexte;
    CHorairesTravail m_horaires;
    STDateHeurePlanning m_premierJourMois;
    STDateHeurePlanning m_dateOption;
    std::vector<CPeriode> m_periodes;           ///< In the order of `nComparePeriodes`.
    std::unordered_set<int32_t> m_joursChomes;  ///< Day numbers.
};

}  // namespace zo
