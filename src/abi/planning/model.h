// abi/planning/model.h: the model behind the scheduler and timeline controls: appointments, and the grid they lie on.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "abi/painting/colour.h"
#include "abi/planning/contexts.h"
#include "abi/planning/listeners.h"

namespace zo {

class CModelePlanning;
class CRegleRepetition;
class CValeurVM;
class CXBuffer;
class CXString;
class IModeleGantt;
class IRessourcesPlanning;
struct STContexteAppel;

using CTableauRendezVous = std::vector<Ref<CEnregistrementRendezVous>>;
using TexteFacultatif = std::optional<std::u16string_view>;

// Flags of a range search.
inline constexpr uint32_t kRechercheDeveloppeRepetitions = 1;
inline constexpr uint32_t kRechercheDecoupeParJour = 2;
/// Tests the bounds as they were set, and shows a pattern's appointment at its own occurrence.
inline constexpr uint32_t kRechercheOccurrencePropre = 4;
inline constexpr uint32_t kRechercheGardeJournees = 8;   ///< All-day appointments are not split.
inline constexpr uint32_t kRechercheGardeHoraires = 16;  ///< Nor are timed ones.
/// With `kRechercheOccurrencePropre`, the end that is tested is the normalised one.
inline constexpr uint32_t kRechercheFinNormalisee = 32;
/// Adds an appointment outside the range whose repetition has an occurrence inside.
inline constexpr uint32_t kRechercheRepetesDansPeriode = 64;

// Flags of an addition, which listeners receive.
inline constexpr uint32_t kAjoutParProgramme = 1;
/// The list shares the event's record instead of a copy.
inline constexpr uint32_t kAjoutPartage = 2;

/// How a moment on the edge of the working hours is judged. Other values count as `Debut`.
enum class ETestTravail : uint32_t {
    Debut = 0,
    Fin = 2,
    Disponibilite = 4,  ///< The hours are not looked at.
};

inline constexpr int32_t kSansRessource = -1;

/// Gives the colour of each cell to a grid that asks, row by row, in increasing time order.
class IRecherchePeriodes : public IObjetRefCompte {
public:
    /// Starts a row.
    virtual void SelectionneCategorie(std::u16string_view categorie) = 0;  // 2
    /// For the digits of a date and time; `kCouleurTransparente` when nothing colours it.
    virtual CCouleur nValeur(std::u16string_view dateHeure) = 0;  // 3

protected:
    ~IRecherchePeriodes() = default;
};

/// Indexes start at 0, and -1 is "none". Weekdays run from 0, Sunday. Times of day are the texts that `bHeureValide`
/// accepts. An error object may be null. The model belongs to its control's thread.
class IModelePlanning : public IObjetRefCompte {
public:
    virtual uint32_t nGetVersionInterface() const = 0;  // 2
    /// Nothing for a plain planning.
    virtual Ref<IRessourcesPlanning> pclGetRessources() = 0;             // 3
    virtual void AjouteEcouteur(IEcouteurModelePlanning& ecouteur) = 0;  // 4
    virtual void RetireEcouteur(IEcouteurModelePlanning& ecouteur) = 0;  // 5
    /// The settings of the grid: no appointment, period or date.
    virtual bool bSauveParametres(CXBuffer& octets) const = 0;                             // 6
    virtual bool bChargeParametres(std::span<const uint8_t> octets, CXError* erreur) = 0;  // 7

    /// Appends what the range shows, in list order, each appointment followed by its occurrences. Those start from the
    /// appointment's own end, however much later the range starts.
    virtual void RechercheRendezVousPeriode(TexteFacultatif ressource, const STDateHeurePlanning& debut,
                                            const STDateHeurePlanning& fin, CTableauRendezVous& resultat,
                                            uint32_t drapeaux) = 0;                            // 8
    virtual int32_t nIndiceParRepetition(const CRegleRepetition& regle) const = 0;             // 9
    virtual int32_t nIndiceRendezVous(const CEnregistrementRendezVous& rendezVous) const = 0;  // 10
    /// Appends one piece for each day of the appointment that the range touches.
    virtual void DecoupeRendezVousParJour(CEnregistrementRendezVous& rendezVous, CTableauRendezVous& resultat,
                                          const STDateHeurePlanning& debut, const STDateHeurePlanning& fin) = 0;  // 11

    /// Whether the grid tells working time from the rest.
    virtual bool bGetHorairesActifs() const = 0;    // 12
    virtual bool bPasEnJours() const = 0;           // 13
    virtual bool bPasDemiJournee() const = 0;       // 14
    virtual bool bAfficheJoursEntiers() const = 0;  // 15
    /// Whether day pieces follow the displayed hours, not the working hours.
    virtual bool bUtilisePlageHoraire() const = 0;                            // 16
    virtual const STDateHeurePlanning& pGetDebutHorairesTravail() const = 0;  // 17
    virtual const STDateHeurePlanning& pGetFinHorairesTravail() const = 0;    // 18
    /// One range for every day, without a break. A bound that is not given stays.
    virtual bool bSetPlageHoraireTravail(TexteFacultatif debut, TexteFacultatif fin) = 0;           // 19
    virtual bool bEstHeureTravail(const STDateHeurePlanning& moment, int32_t ressource) const = 0;  // 20
    /// The displayed hours. An empty range is refused, and leaves one of an hour.
    virtual bool bSetPlageHoraire(TexteFacultatif debut, TexteFacultatif fin) = 0;  // 21
    virtual const STDateHeurePlanning& pGetDebutPlageHoraire() const = 0;           // 22
    virtual void SetDebutPlageHoraire(const STDateHeurePlanning& debut) = 0;        // 23
    virtual const STDateHeurePlanning& pGetFinPlageHoraire() const = 0;             // 24
    virtual void SetFinPlageHoraire(const STDateHeurePlanning& fin) = 0;            // 25

    virtual void GetPremierJourAffiche(STDateHeurePlanning& jour) const = 0;     // 26
    virtual void GetDebutPeriodeAffichee(STDateHeurePlanning& debut) const = 0;  // 27
    /// False when the date is unchanged. With `appel`, a resource planning tells the VM of the change.
    virtual bool SetDateReference(const STDateHeurePlanning& date, uint32_t supplement,
                                  STContexteAppel* appel = nullptr) = 0;                              // 28
    virtual void GetPeriodeAffichee(STDateHeurePlanning& debut, STDateHeurePlanning& fin) const = 0;  // 29
    virtual void CalculePeriodeAffichee(STDateHeurePlanning& debut, STDateHeurePlanning& fin, EVuePlanning mode,
                                        int32_t jours) const = 0;  // 30
    virtual EVuePlanning nGetMode() const = 0;                     // 31
    virtual void SetMode(EVuePlanning mode) = 0;                   // 32

    virtual int32_t nCreeRendezVous(std::u16string_view titre, const CValeurVM& debut, const CValeurVM& fin,
                                    CCouleur couleur, std::u16string_view categorie, std::u16string_view ressource,
                                    uint32_t drapeaux, CXError* erreur) = 0;  // 33
    virtual int32_t nAjouteRendezVousObjet(IEvenement& evenement, std::optional<CCouleur> couleur, uint32_t drapeaux,
                                           CXError* erreur) = 0;  // 34
    virtual int32_t nGetNbRendezVous() const = 0;                 // 35
    /// Lent; null for a bad index.
    virtual CEnregistrementRendezVous* pclGetRendezVous(int32_t indice) const = 0;  // 36
    virtual void SupprimeRendezVous(int32_t indice, uint32_t supplement) = 0;       // 37
    virtual void SupprimeTousRendezVous() = 0;                                      // 38

    /// At least one day is shown.
    virtual int32_t nGetNbJours() const = 0;     // 39
    virtual void SetNbJours(int32_t jours) = 0;  // 40
    /// -1 keeps the days.
    virtual void SetModeEtNbJours(EVuePlanning mode, int32_t jours) = 0;      // 41
    virtual void AllerAujourdhui() = 0;                                       // 42
    virtual const STDateHeurePlanning& pGetPremierJourMois() const = 0;       // 43
    virtual void GetDatePagePrecedente(STDateHeurePlanning& date) const = 0;  // 44
    virtual void GetDatePageSuivante(STDateHeurePlanning& date) const = 0;    // 45
    virtual int32_t nGetPremierJourSemaine() const = 0;                       // 46
    virtual void SetPremierJourSemaine(int32_t jour) = 0;                     // 47
    /// `lesquels` is made of `kPas1` and `kPas2`. The step is lowered to one that the grid can draw.
    virtual void SetPasTemps(int32_t minutes, uint32_t lesquels) = 0;  // 48
    virtual int32_t nGetPasTemps(uint32_t lequel) const = 0;           // 49
    /// HH, HHMM or HHMMSS, the last with hundredths or milliseconds.
    virtual bool bHeureValide(std::u16string_view texte) const = 0;  // 50
    /// Both steps mean the smaller one.
    virtual void GetDureeCellule(STDureeCellule& duree, uint32_t lequel) const = 0;  // 51

    /// Appends a resource's appointments; all of them for an empty text.
    virtual void RendezVousRessource(std::u16string_view ressource, CTableauRendezVous& resultat) const = 0;  // 52
    virtual bool bVerifieIndice(int32_t indice, CXError* erreur) const = 0;                                   // 53
    /// Null puts the default one back.
    virtual void SetContexte(IContextePlanning* contexte) = 0;  // 54
    /// Lends the appointments that start first and end last.
    virtual bool bGetExtremes(CEnregistrementRendezVous*& premier, CEnregistrementRendezVous*& dernier) = 0;  // 55
    virtual void GetPeriodeSuivante(STDateHeurePlanning& debut, STDateHeurePlanning& fin) const = 0;          // 56
    virtual int32_t nAjouteEnregistrement(CEnregistrementRendezVous* rendezVous, uint32_t drapeaux,
                                          CXError* erreur) = 0;  // 57

    // The options mean something only to the control.
    virtual uint32_t nGetOption1() const = 0;                    // 58
    virtual void SetOption1(uint32_t valeur) = 0;                // 59
    virtual void GetTexteOption(CXString& texte) const = 0;      // 60
    virtual void SetTexteOption(std::u16string_view texte) = 0;  // 61
    virtual uint32_t nGetOption3() const = 0;                    // 62
    virtual void SetOption3(uint32_t valeur) = 0;                // 63
    /// Colours a period, which is known by its category and its start. The colours -1 and -3 remove it.
    virtual bool bDefinitPeriode(std::u16string_view debut, std::u16string_view fin, std::u16string_view categorie,
                                 CCouleur couleur, CXError* erreur) = 0;  // 64
    /// Nothing when no cell has a colour.
    virtual Ref<IRecherchePeriodes> pclRecherchePeriodes() = 0;       // 65
    virtual bool bReinitialiseOptions() = 0;                          // 66
    virtual void VidePeriodes() = 0;                                  // 67
    virtual uint32_t nGetOption4() const = 0;                         // 68
    virtual void SetOption4(uint32_t valeur) = 0;                     // 69
    virtual void GetDateOption(STDateHeurePlanning& date) const = 0;  // 70
    virtual void SetDateOption(const STDateHeurePlanning& date) = 0;  // 71
    virtual uint32_t nGetOption5() const = 0;                         // 72
    virtual void SetOption5(uint32_t valeur) = 0;                     // 73

    // The values of the time axis are date-times, or integers on a numeric one.
    /// An hour, or one unit, after `debut`. A value that does not convert leaves `fin` alone.
    virtual void ValeurFinParDefaut(const CValeurVM& debut, CValeurVM& fin) const = 0;  // 74
    /// The end of an open range.
    virtual void ValeurLimite(const CValeurVM& debut, CValeurVM& limite) const = 0;  // 75
    virtual bool bValeurVersDateHeure(const CValeurVM& valeur, STDateHeurePlanning& date,
                                      CXError* erreur) const = 0;                                    // 76
    virtual void DateHeureVersValeur(const STDateHeurePlanning& date, CValeurVM& valeur) const = 0;  // 77

    virtual uint32_t nGetOption2() const = 0;      // 78
    virtual void SetOption2(uint32_t valeur) = 0;  // 79
    /// Nothing unless the model is a Gantt chart's.
    virtual Ref<IModeleGantt> pclGetInterfaceGantt() = 0;  // 80
    /// The switch as it was set, which steps of a day overrule in `bGetHorairesActifs`.
    virtual bool bGetReglageHorairesActifs() const = 0;                           // 81
    virtual void SetHorairesActifs(bool bActifs) = 0;                             // 82
    virtual double dJoursVersHeures(double jours, int32_t ressource) const = 0;   // 83
    virtual double dHeuresVersJours(double heures, int32_t ressource) const = 0;  // 84
    virtual bool bEstMomentTravail(const STDateHeurePlanning& moment, ETestTravail test,
                                   int32_t ressource) const = 0;  // 85

    // Only a resource planning has steps longer than a day.
    virtual bool bPasSemaineOuPlus() const = 0;  // 86
    virtual bool bPasSemaine() const = 0;        // 87
    virtual bool bPasQuinzaine() const = 0;      // 88
    virtual bool bPasMois() const = 0;           // 89
    /// Moves a date to the start of its week, fortnight or month, by the step.
    virtual void DebutPasCalendaire(STDateHeurePlanning& date, bool* pbDeplacee = nullptr) const = 0;  // 90

    /// For one weekday or `kTousLesJours`. An empty second start leaves the second range as it is.
    virtual bool bSetHorairesTravail(std::u16string_view debut, std::u16string_view fin, std::u16string_view debut2,
                                     std::u16string_view fin2, int32_t jour) = 0;  // 91
    /// The first appointment with the same bounds, resource and UID, or title when the given one has no UID.
    virtual int32_t nCherchePlanningEquivalent(const CEnregistrementRendezVous& rendezVous) const = 0;     // 92
    virtual void SetJourTravaille(const STDateHeurePlanning& date, bool bTravaille) = 0;                   // 93
    virtual bool bAJoursChomes() const = 0;                                                                // 94
    virtual bool bEstJourTravaille(const STDateHeurePlanning& date) const = 0;                             // 95
    virtual void DecalePeriodeSuivante(STDateHeurePlanning& debut, STDateHeurePlanning& fin) const = 0;    // 96
    virtual void DecalePeriodePrecedente(STDateHeurePlanning& debut, STDateHeurePlanning& fin) const = 0;  // 97
    virtual void PagePrecedente(STDateHeurePlanning& date) const = 0;                                      // 98
    virtual void PageSuivante(STDateHeurePlanning& date) const = 0;                                        // 99

    // For the library's own objects and functions.
    /// Repeats what it is told to every listener.
    virtual IEcouteurModelePlanning& Notificateur() = 0;
    virtual IContextePlanning& Contexte() const = 0;
    /// The model itself, which the host may have been given a guard of.
    virtual CModelePlanning& pGetObjet() = 0;

protected:
    ~IModelePlanning() = default;
};

}  // namespace zo
