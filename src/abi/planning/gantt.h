// abi/planning/gantt.h: what a Gantt chart adds to a resource planning: tasks, their links, and a working calendar.
#pragma once

#include <memory>

#include "abi/planning/model.h"

namespace zo {

class CEnregistrementLien;
class ICalendrierTravail;
class IElementVM;
class ITableauVM;
struct STAppel;
enum class EGenreLien : uint32_t;

/// A flag of an addition: the task is taken as it is.
inline constexpr uint32_t kAjoutSansValidation = 64;

class IActionLien {
public:
    virtual void Applique(CEnregistrementRendezVous& successeur, CEnregistrementRendezVous& predecesseur,
                          EGenreLien genre) = 0;  // 0

protected:
    ~IActionLien() = default;
};

/// Walks the links between the tasks that its model had when it was made. It keeps that model alive.
class IParcoursLiens {
public:
    virtual ~IParcoursLiens() = default;  // 0
    /// Task after task, in list order.
    virtual void Parcourt(IActionLien& action) const = 0;  // 1
    /// The links that lead to one task, by their predecessor's UID. Those from no known task are skipped.
    virtual void ParcourtTache(CEnregistrementRendezVous& tache, IActionLien& action) const = 0;  // 2
};

/// A task is an appointment with a unique UID, a duration, and the index of its resource. Links name tasks by UID, and
/// may name one that does not exist. It shares the count of its planning model. An error object may be null.
class IModeleGantt : public IObjetRefCompte {
public:
    virtual uint32_t nGetVersionGantt() const = 0;                                              // 2
    virtual bool bSauveParametresGantt(CXBuffer& octets) const = 0;                             // 3
    virtual bool bChargeParametresGantt(std::span<const uint8_t> octets, CXError* erreur) = 0;  // 4

    /// A duration under a day is in working hours, any other in working days. Answers the index, or -1.
    virtual int32_t nCreeTache(int32_t ressource, std::u16string_view uid, std::u16string_view titre,
                               const CValeurVM& debut, const CValeurVM& duree, uint32_t drapeaux,
                               CXError* erreur) = 0;  // 5
    /// Adds a copy. Answers the index, or -1.
    virtual int32_t nAjouteTacheObjet(IEvenement& tache, uint32_t drapeaux, CXError* erreur) = 0;  // 6
    /// Gives the object in `valeur` a resource and this model, and adds it unchecked. Answers the index + 1, or -1.
    virtual int32_t nAjouteTacheValeur(const CValeurVM& valeur, int32_t ressource, uint32_t drapeaux,
                                       CXError* erreur) = 0;  // 7
    /// Puts the tasks in dependency order and moves them as their links demand. A failure changes nothing; fewer than
    /// two tasks answer false without an error.
    virtual bool bOrdonnanceTaches(CXError* erreur) = 0;                    // 8
    virtual bool bParcourtLiens(IActionLien& action, CXError* erreur) = 0;  // 9
    /// It means something only to the control.
    virtual uint32_t nGetReglageGantt() const = 0;      // 10
    virtual void SetReglageGantt(uint32_t valeur) = 0;  // 11
    /// Null when two tasks share a UID.
    virtual std::unique_ptr<IParcoursLiens> pclCreeParcoursLiens(CXError* erreur) = 0;  // 12
    /// A new TâcheGantt that shares the task's record.
    virtual Ref<IElementVM> pclGetTache(std::u16string_view uid, CXError* erreur) = 0;  // 13
    virtual const ICalendrierTravail& pclGetCalendrier() const = 0;                     // 14
    /// The last working day of the week cannot be taken away.
    virtual void SetJourOuvre(int32_t jour, bool bOuvre, CXError* erreur) = 0;  // 15
    /// Its resource need not exist yet. A valid task may still leave a warning.
    virtual bool bTacheValide(const CEnregistrementRendezVous& tache, CXError* erreur) const = 0;  // 16
    virtual Ref<IModelePlanning> pclGetModelePlanning() = 0;                                       // 17
    /// Its links stay.
    virtual void SupprimeTache(std::u16string_view uid, CXError* erreur) = 0;  // 18
    /// Creates a task that follows another one, if any; what is refused is dropped silently.
    virtual void CreeTacheLiee(int32_t ressource, std::u16string_view uid, std::u16string_view titre,
                               const STDateHeurePlanning& debut, int64_t duree,
                               TexteFacultatif predecesseur) = 0;  // 19

    // Links are in the order of their successor's UID, then their predecessor's.
    virtual bool bAjouteLienFinDebut(std::u16string_view predecesseur, std::u16string_view successeur,
                                     CXError* erreur) = 0;                                            // 20
    virtual bool bALiens(std::u16string_view successeur) const = 0;                                   // 21
    virtual void SupprimeLiensTache(std::u16string_view successeur) = 0;                              // 22
    virtual void SupprimeLien(std::u16string_view predecesseur, std::u16string_view successeur) = 0;  // 23
    /// A link of that task was changed in place.
    virtual void NotifieLiens(std::u16string_view successeur) = 0;  // 24
    /// Arrays of LienGantt, which share the links' records; nothing when the VM cannot make one.
    virtual Ref<ITableauVM> pclLiensVersTableau(const STAppel& appel) = 0;                                       // 25
    virtual Ref<ITableauVM> pclLiensTacheVersTableau(std::u16string_view successeur, const STAppel& appel) = 0;  // 26
    virtual Ref<IElementVM> pclGetLien(std::u16string_view predecesseur, std::u16string_view successeur) = 0;    // 27
    virtual int32_t nGetNbLiens() const = 0;                                                                     // 28
    /// Lent; null for a bad index.
    virtual CEnregistrementLien* pclGetLienIndice(int32_t indice) const = 0;  // 29
    /// Shares the record. Answers its place, or -1 for null or when the two tasks are linked already.
    virtual int32_t nInsereLien(CEnregistrementLien* lien) = 0;  // 30
    /// False for a number that is no weekday.
    virtual bool bGetJourOuvre(int32_t jour) const = 0;  // 31
    /// A link that exists keeps its kind.
    virtual bool bAjouteLien(std::u16string_view predecesseur, std::u16string_view successeur, EGenreLien genre,
                             CXError* erreur) = 0;  // 32

    virtual void AjouteAbsenceRessource(int32_t ressource, const STDateHeurePlanning& debut,
                                        const STDateHeurePlanning& fin) = 0;                         // 33
    virtual bool bRessourceAbsente(int32_t ressource, const STDateHeurePlanning& moment) const = 0;  // 34
    virtual bool bSetHorairesRessourceGantt(int32_t ressource, std::u16string_view debut, std::u16string_view fin,
                                            std::u16string_view debut2, std::u16string_view fin2) = 0;  // 35
    /// False unless the resource has hours of its own, with a break.
    virtual bool bGetPauseRessource(int32_t ressource, STDateHeurePlanning& debut,
                                    STDateHeurePlanning& fin) const = 0;  // 36
    /// The times at which work starts and ends.
    virtual void GetHorairesRessource(int32_t ressource, STDateHeurePlanning& debut,
                                      STDateHeurePlanning& fin) const = 0;  // 37
    virtual void VideAbsencesRessources() = 0;                              // 38
    /// The same on one day, which an absence that begins on it cuts short...
    virtual void GetHorairesRessourceJour(int32_t ressource, const STDateHeurePlanning& date,
                                          STDateHeurePlanning& debut, STDateHeurePlanning& fin) const = 0;  // 39
    /// ...or which one that ends on it delays.
    virtual void GetHorairesRessourceJourAbsence(int32_t ressource, const STDateHeurePlanning& date,
                                                 STDateHeurePlanning& debut,
                                                 STDateHeurePlanning& fin) const = 0;  // 40

protected:
    ~IModeleGantt() = default;
};

}  // namespace zo
