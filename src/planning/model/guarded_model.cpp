// planning/model/guarded_model.cpp: every operation of the planning models, and of what they hand out, behind the
// boundary's guard.
#include "planning/model/guarded_model.h"

#include "abi/vm_host.h"
#include "module/guard.h"
#include "planning/gantt/gantt_model.h"

namespace zo {
namespace {

/// One that answers an index, or -1 when it fails.
#define ZO_INDICE(cible, Interface, Nom, Parametres, Arguments, ...)             \
    int32_t Nom Parametres __VA_ARGS__ override {                                \
        return PasseOuEchoue<-1>(cible, &Interface::Nom ZO_ARGUMENTS Arguments); \
    }
/// One that only lends a part of the model, and needs no memory.
#define ZO_PRETE(cible, Retour, Nom, ...) \
    Retour Nom() __VA_ARGS__ override {   \
        return (cible).Nom();             \
    }

// These wrappers fix the target and the interface, so an entry below gives only the return type,
// the name, the parameters, the arguments and, last, a qualifier such as const. The parentheses
// around a parameter list keep its commas within one macro argument. The arguments must repeat the
// parameters in the same order, because they are what is passed on to the model.
#define ZO_PLANNING(...) ZO_GARDE(*m_modele, IModelePlanning, __VA_ARGS__)
// For the operations that answer a position. The return type is fixed to int32_t, so an entry
// starts with the name. A failed call answers -1, because 0 is the first position of a list and
// would be taken for a record. Counts such as nGetNbRendezVous go through ZO_PLANNING instead.
#define ZO_PLANNING_INDICE(...) ZO_INDICE(*m_modele, IModelePlanning, __VA_ARGS__)
#define ZO_RESSOURCES_INDICE(...) ZO_INDICE(m_ressources, IRessourcesPlanning, __VA_ARGS__)
#define ZO_GANTT_INDICE(...) ZO_INDICE(m_gantt, IModeleGantt, __VA_ARGS__)
// The target is the object that m_modele holds, seen through a more derived type. The interface
// named here tells which operation is meant where the planning interface has one of the same name,
// as with bReinitialiseOptions and bSetHorairesTravail.
#define ZO_RESSOURCES(...) ZO_GARDE(m_ressources, IRessourcesPlanning, __VA_ARGS__)
#define ZO_GANTT(...) ZO_GARDE(m_gantt, IModeleGantt, __VA_ARGS__)

/// What the cells of a grid are coloured by.
class CRecherchePeriodesGardee final : public TGarde<IRecherchePeriodes> {
public:
    using TGarde::TGarde;

    ZO_GARDE(*m_cible, IRecherchePeriodes, void, SelectionneCategorie, (std::u16string_view categorie), (categorie))
    ZO_GARDE(*m_cible, IRecherchePeriodes, CCouleur, nValeur, (std::u16string_view dateHeure), (dateHeure))
};

/// A walk over the links, which the host destroys.
class CParcoursLiensGarde final : public IParcoursLiens {
public:
    // Takes over the walk, which is then destroyed together with this object. The walk may not be
    // null, since the operations dereference it unchecked; pclCreeParcoursLiens wraps only one
    // that exists.
    explicit CParcoursLiensGarde(std::unique_ptr<IParcoursLiens> parcours) : m_parcours(std::move(parcours)) {}

    // The caller's action is handed on as it is, not wrapped, so it is called back from inside the
    // guarded call.
    ZO_GARDE(*m_parcours, IParcoursLiens, void, Parcourt, (IActionLien & action), (action), const)
    ZO_GARDE(*m_parcours, IParcoursLiens, void, ParcourtTache, (CEnregistrementRendezVous & tache, IActionLien& action),
             (tache, action), const)

private:
    const std::unique_ptr<IParcoursLiens> m_parcours;
};

/// The working calendar of a Gantt chart, lent as the model's own is.
class CCalendrierGarde final : public ICalendrierTravail {
public:
    // Only borrows the calendar: nothing here keeps it alive. It is a member of CGanttGarde, whose
    // base holds the model, and members are destroyed before bases, so the model is still held
    // when this object goes.
    explicit CCalendrierGarde(const ICalendrierTravail& calendrier) : m_calendrier(calendrier) {}

    // The results come back through the last reference parameter, as all three operations return
    // void. A caller therefore cannot tell from a return value that a call failed.
    ZO_GARDE(m_calendrier, ICalendrierTravail, void, CalculeFin,
             (const STDateHeurePlanning& debut, int64_t duree, EUniteDuree unite, int32_t ressource,
              STDateHeurePlanning& fin),
             (debut, duree, unite, ressource, fin), const)
    ZO_GARDE(m_calendrier, ICalendrierTravail, void, CalculeDuree,
             (const STDateHeurePlanning& debut, const STDateHeurePlanning& fin, EUniteDuree unite, int32_t ressource,
              int64_t& duree),
             (debut, fin, unite, ressource, duree), const)
    ZO_GARDE(m_calendrier, ICalendrierTravail, void, ProchainDebutTravail,
             (int32_t ressource, STDateHeurePlanning& moment), (ressource, moment), const)

private:
    const ICalendrierTravail& m_calendrier;
};

// Stands in front of a model and forwards to it. The caller's references count on the guard, and
// the guard holds a single one on the model, so the model lives at least as long as any face that
// was handed out. The guard keeps no planning state of its own, and every change lands in the
// model.
class CPlanningGarde : public CObjetRefCompte<IModelePlanning> {
public:
    // The model may not be null, since the operations dereference it unchecked;
    // pclGardeModelePlanning turns a null away before it gets here.
    explicit CPlanningGarde(Ref<CModelePlanning> modele) : m_modele(std::move(modele)) {}

    // A new operation of the interface needs an entry here, with the macro chosen by its result:
    // ZO_PLANNING_INDICE when it answers a position, ZO_PLANNING for other values, ZO_PRETE when
    // it returns a reference and so has no value to answer for a failure. The records that
    // pclGetRendezVous and bGetExtremes give are raw pointers to the model's own and carry no
    // reference count.
    ZO_PLANNING(uint32_t, nGetVersionInterface, (), (), const)
    ZO_PLANNING(void, AjouteEcouteur, (IEcouteurModelePlanning & ecouteur), (ecouteur))
    ZO_PLANNING(void, RetireEcouteur, (IEcouteurModelePlanning & ecouteur), (ecouteur))
    ZO_PLANNING(bool, bSauveParametres, (CXBuffer & octets), (octets), const)
    ZO_PLANNING(bool, bChargeParametres, (std::span<const uint8_t> octets, CXError* erreur), (octets, erreur))
    ZO_PLANNING(void, RechercheRendezVousPeriode,
                (TexteFacultatif ressource, const STDateHeurePlanning& debut, const STDateHeurePlanning& fin,
                 CTableauRendezVous& resultat, uint32_t drapeaux),
                (ressource, debut, fin, resultat, drapeaux))
    ZO_PLANNING_INDICE(nIndiceParRepetition, (const CRegleRepetition& regle), (regle), const)
    ZO_PLANNING_INDICE(nIndiceRendezVous, (const CEnregistrementRendezVous& rendezVous), (rendezVous), const)
    ZO_PLANNING(void, DecoupeRendezVousParJour,
                (CEnregistrementRendezVous & rendezVous, CTableauRendezVous& resultat, const STDateHeurePlanning& debut,
                 const STDateHeurePlanning& fin),
                (rendezVous, resultat, debut, fin))
    ZO_PLANNING(bool, bGetHorairesActifs, (), (), const)
    ZO_PLANNING(bool, bPasEnJours, (), (), const)
    ZO_PLANNING(bool, bPasDemiJournee, (), (), const)
    ZO_PLANNING(bool, bAfficheJoursEntiers, (), (), const)
    ZO_PLANNING(bool, bUtilisePlageHoraire, (), (), const)
    ZO_PLANNING(bool, bSetPlageHoraireTravail, (TexteFacultatif debut, TexteFacultatif fin), (debut, fin))
    ZO_PLANNING(bool, bEstHeureTravail, (const STDateHeurePlanning& moment, int32_t ressource), (moment, ressource),
                const)
    ZO_PLANNING(bool, bSetPlageHoraire, (TexteFacultatif debut, TexteFacultatif fin), (debut, fin))
    ZO_PLANNING(void, SetDebutPlageHoraire, (const STDateHeurePlanning& debut), (debut))
    ZO_PLANNING(void, SetFinPlageHoraire, (const STDateHeurePlanning& fin), (fin))
    ZO_PLANNING(void, GetPremierJourAffiche, (STDateHeurePlanning & jour), (jour), const)
    ZO_PLANNING(void, GetDebutPeriodeAffichee, (STDateHeurePlanning & debut), (debut), const)
    ZO_PLANNING(bool, SetDateReference,
                (const STDateHeurePlanning& date, uint32_t supplement, STContexteAppel* appel = nullptr),
                (date, supplement, appel))
    ZO_PLANNING(void, GetPeriodeAffichee, (STDateHeurePlanning & debut, STDateHeurePlanning& fin), (debut, fin), const)
    ZO_PLANNING(void, CalculePeriodeAffichee,
                (STDateHeurePlanning & debut, STDateHeurePlanning& fin, EVuePlanning mode, int32_t jours),
                (debut, fin, mode, jours), const)
    ZO_PLANNING(EVuePlanning, nGetMode, (), (), const)
    ZO_PLANNING(void, SetMode, (EVuePlanning mode), (mode))
    ZO_PLANNING_INDICE(nCreeRendezVous,
                       (std::u16string_view titre, const CValeurVM& debut, const CValeurVM& fin, CCouleur couleur,
                        std::u16string_view categorie, std::u16string_view ressource, uint32_t drapeaux,
                        CXError* erreur),
                       (titre, debut, fin, couleur, categorie, ressource, drapeaux, erreur))
    ZO_PLANNING_INDICE(nAjouteRendezVousObjet,
                       (IEvenement & evenement, std::optional<CCouleur> couleur, uint32_t drapeaux, CXError* erreur),
                       (evenement, couleur, drapeaux, erreur))
    ZO_PLANNING(int32_t, nGetNbRendezVous, (), (), const)
    ZO_PLANNING(CEnregistrementRendezVous*, pclGetRendezVous, (int32_t indice), (indice), const)
    ZO_PLANNING(void, SupprimeRendezVous, (int32_t indice, uint32_t supplement), (indice, supplement))
    ZO_PLANNING(void, SupprimeTousRendezVous, (), ())
    ZO_PLANNING(int32_t, nGetNbJours, (), (), const)
    ZO_PLANNING(void, SetNbJours, (int32_t jours), (jours))
    ZO_PLANNING(void, SetModeEtNbJours, (EVuePlanning mode, int32_t jours), (mode, jours))
    ZO_PLANNING(void, AllerAujourdhui, (), ())
    ZO_PLANNING(void, GetDatePagePrecedente, (STDateHeurePlanning & date), (date), const)
    ZO_PLANNING(void, GetDatePageSuivante, (STDateHeurePlanning & date), (date), const)
    ZO_PLANNING(int32_t, nGetPremierJourSemaine, (), (), const)
    ZO_PLANNING(void, SetPremierJourSemaine, (int32_t jour), (jour))
    ZO_PLANNING(void, SetPasTemps, (int32_t minutes, uint32_t lesquels), (minutes, lesquels))
    ZO_PLANNING(int32_t, nGetPasTemps, (uint32_t lequel), (lequel), const)
    ZO_PLANNING(bool, bHeureValide, (std::u16string_view texte), (texte), const)
    ZO_PLANNING(void, GetDureeCellule, (STDureeCellule & duree, uint32_t lequel), (duree, lequel), const)
    ZO_PLANNING(void, RendezVousRessource, (std::u16string_view ressource, CTableauRendezVous& resultat),
                (ressource, resultat), const)
    ZO_PLANNING(bool, bVerifieIndice, (int32_t indice, CXError* erreur), (indice, erreur), const)
    ZO_PLANNING(void, SetContexte, (IContextePlanning * contexte), (contexte))
    ZO_PLANNING(bool, bGetExtremes, (CEnregistrementRendezVous * &premier, CEnregistrementRendezVous*& dernier),
                (premier, dernier))
    ZO_PLANNING(void, GetPeriodeSuivante, (STDateHeurePlanning & debut, STDateHeurePlanning& fin), (debut, fin), const)
    ZO_PLANNING_INDICE(nAjouteEnregistrement,
                       (CEnregistrementRendezVous * rendezVous, uint32_t drapeaux, CXError* erreur),
                       (rendezVous, drapeaux, erreur))
    ZO_PLANNING(uint32_t, nGetOption1, (), (), const)
    ZO_PLANNING(void, SetOption1, (uint32_t valeur), (valeur))
    ZO_PLANNING(void, GetTexteOption, (CXString & texte), (texte), const)
    ZO_PLANNING(void, SetTexteOption, (std::u16string_view texte), (texte))
    ZO_PLANNING(uint32_t, nGetOption3, (), (), const)
    ZO_PLANNING(void, SetOption3, (uint32_t valeur), (valeur))
    ZO_PLANNING(bool, bDefinitPeriode,
                (std::u16string_view debut, std::u16string_view fin, std::u16string_view categorie, CCouleur couleur,
                 CXError* erreur),
                (debut, fin, categorie, couleur, erreur))
    ZO_PLANNING(bool, bReinitialiseOptions, (), ())
    ZO_PLANNING(void, VidePeriodes, (), ())
    ZO_PLANNING(uint32_t, nGetOption4, (), (), const)
    ZO_PLANNING(void, SetOption4, (uint32_t valeur), (valeur))
    ZO_PLANNING(void, GetDateOption, (STDateHeurePlanning & date), (date), const)
    ZO_PLANNING(void, SetDateOption, (const STDateHeurePlanning& date), (date))
    ZO_PLANNING(uint32_t, nGetOption5, (), (), const)
    ZO_PLANNING(void, SetOption5, (uint32_t valeur), (valeur))
    ZO_PLANNING(void, ValeurFinParDefaut, (const CValeurVM& debut, CValeurVM& fin), (debut, fin), const)
    ZO_PLANNING(void, ValeurLimite, (const CValeurVM& debut, CValeurVM& limite), (debut, limite), const)
    ZO_PLANNING(bool, bValeurVersDateHeure, (const CValeurVM& valeur, STDateHeurePlanning& date, CXError* erreur),
                (valeur, date, erreur), const)
    ZO_PLANNING(void, DateHeureVersValeur, (const STDateHeurePlanning& date, CValeurVM& valeur), (date, valeur), const)
    ZO_PLANNING(uint32_t, nGetOption2, (), (), const)
    ZO_PLANNING(void, SetOption2, (uint32_t valeur), (valeur))
    ZO_PLANNING(bool, bGetReglageHorairesActifs, (), (), const)
    ZO_PLANNING(void, SetHorairesActifs, (bool bActifs), (bActifs))
    ZO_PLANNING(double, dJoursVersHeures, (double jours, int32_t ressource), (jours, ressource), const)
    ZO_PLANNING(double, dHeuresVersJours, (double heures, int32_t ressource), (heures, ressource), const)
    ZO_PLANNING(bool, bEstMomentTravail, (const STDateHeurePlanning& moment, ETestTravail test, int32_t ressource),
                (moment, test, ressource), const)
    ZO_PLANNING(bool, bPasSemaineOuPlus, (), (), const)
    ZO_PLANNING(bool, bPasSemaine, (), (), const)
    ZO_PLANNING(bool, bPasQuinzaine, (), (), const)
    ZO_PLANNING(bool, bPasMois, (), (), const)
    ZO_PLANNING(void, DebutPasCalendaire, (STDateHeurePlanning & date, bool* pbDeplacee = nullptr), (date, pbDeplacee),
                const)
    ZO_PLANNING(bool, bSetHorairesTravail,
                (std::u16string_view debut, std::u16string_view fin, std::u16string_view debut2,
                 std::u16string_view fin2, int32_t jour),
                (debut, fin, debut2, fin2, jour))
    ZO_PLANNING_INDICE(nCherchePlanningEquivalent, (const CEnregistrementRendezVous& rendezVous), (rendezVous), const)
    ZO_PLANNING(void, SetJourTravaille, (const STDateHeurePlanning& date, bool bTravaille), (date, bTravaille))
    ZO_PLANNING(bool, bAJoursChomes, (), (), const)
    ZO_PLANNING(bool, bEstJourTravaille, (const STDateHeurePlanning& date), (date), const)
    ZO_PLANNING(void, DecalePeriodeSuivante, (STDateHeurePlanning & debut, STDateHeurePlanning& fin), (debut, fin),
                const)
    ZO_PLANNING(void, DecalePeriodePrecedente, (STDateHeurePlanning & debut, STDateHeurePlanning& fin), (debut, fin),
                const)
    ZO_PLANNING(void, PagePrecedente, (STDateHeurePlanning & date), (date), const)
    ZO_PLANNING(void, PageSuivante, (STDateHeurePlanning & date), (date), const)

    // Of a plain planning; the faces below answer themselves.
    Ref<IRessourcesPlanning> pclGetRessources() override { return nullptr; }
    // A null face tells the caller that the model lacks the feature. CRessourcesGarde replaces the
    // answer for resources but inherits this one, and CGanttGarde replaces it, so a model with
    // resources and no Gantt chart answers one face and a null.
    Ref<IModeleGantt> pclGetInterfaceGantt() override { return nullptr; }
    // Written out rather than made by ZO_PLANNING, because the result needs a guard of its own:
    // the caller goes on calling the search after this operation has returned, outside the
    // protection given here. Making the search and making its guard both take place within the one
    // SansException.
    Ref<IRecherchePeriodes> pclRecherchePeriodes() override {
        return SansException([&]() -> Ref<IRecherchePeriodes> {
            Ref<IRecherchePeriodes> recherche = m_modele->pclRecherchePeriodes();
            // A null from the model stays null, and no guard is made around nothing. The return
            // type of the lambda is spelled out because the guard's type has to be converted to
            // the interface's.
            return recherche ? Cree<CRecherchePeriodesGardee>(recherche.get()) : nullptr;
        });
    }
    // The references point into the model, so they last only as long as something holds it. What
    // is called on Notificateur() or Contexte() afterwards goes straight to the object lent,
    // without passing through this guard again.
    ZO_PRETE(*m_modele, const STDateHeurePlanning&, pGetDebutHorairesTravail, const)
    ZO_PRETE(*m_modele, const STDateHeurePlanning&, pGetFinHorairesTravail, const)
    ZO_PRETE(*m_modele, const STDateHeurePlanning&, pGetDebutPlageHoraire, const)
    ZO_PRETE(*m_modele, const STDateHeurePlanning&, pGetFinPlageHoraire, const)
    ZO_PRETE(*m_modele, const STDateHeurePlanning&, pGetPremierJourMois, const)
    ZO_PRETE(*m_modele, IEcouteurModelePlanning&, Notificateur)
    ZO_PRETE(*m_modele, IContextePlanning&, Contexte, const)
    CModelePlanning& pGetObjet() override { return *m_modele; }

protected:
    // The only counted reference to the model in the whole hierarchy. The derived guards keep
    // plain references to the same object and rely on this one: a base is constructed before the
    // members of the derived class and destroyed after them. Being const, it cannot be pointed at
    // another model, which would leave those references behind.
    const Ref<CModelePlanning> m_modele;
};

// Adds the resources face to the planning one within the same object, so a reference to either
// face keeps both alive. The planning operations are inherited and reach the model through
// m_modele; those below reach the same model through m_ressources.
class CRessourcesGarde : public CAvecInterfaces<CPlanningGarde, IRessourcesPlanning> {
public:
    // The new Ref takes its own share of the model, so the caller may drop its reference once the
    // guard is made. The model comes as its derived type, which spares a cast in each operation.
    explicit CRessourcesGarde(CModelePlanningRessources& modele)
        : CAvecInterfaces(Ref<CModelePlanning>(&modele)), m_ressources(modele) {}

    // bReinitialiseOptions and bSetHorairesTravail are also defined in CPlanningGarde with the
    // same parameters. The definitions here override those, so a call through the planning face of
    // this guard takes the resources route as well. Changing the parameters in just one of the two
    // places would split them into separate operations.
    ZO_RESSOURCES(uint32_t, nGetVersionRessources, (), (), const)
    ZO_RESSOURCES(void, AjouteEcouteurRessources, (IEcouteurRessourcesPlanning & ecouteur), (ecouteur))
    ZO_RESSOURCES(void, RetireEcouteurRessources, (IEcouteurRessourcesPlanning & ecouteur), (ecouteur))
    ZO_RESSOURCES(bool, bSauveParametresRessources, (CXBuffer & octets), (octets), const)
    ZO_RESSOURCES(bool, bChargeParametresRessources, (std::span<const uint8_t> octets, CXError* erreur),
                  (octets, erreur))
    ZO_RESSOURCES(bool, bIndiceRessourceValide, (int32_t indice), (indice), const)
    ZO_RESSOURCES(CEnregistrementRessource*, pclGetRessource, (int32_t indice), (indice), const)
    ZO_RESSOURCES_INDICE(nChercheRessource, (std::u16string_view texte, ERechercheRessource mode), (texte, mode), const)
    ZO_RESSOURCES_INDICE(nAjouteRessourceTexte, (std::u16string_view texte, int32_t position), (texte, position))
    ZO_RESSOURCES(void, SupprimeRessource, (int32_t indice), (indice))
    ZO_RESSOURCES(void, SupprimeToutesRessources, (), ())
    ZO_RESSOURCES(void, EchangeRessources, (int32_t i, int32_t j), (i, j))
    ZO_RESSOURCES(void, DeplaceRessource, (int32_t de, int32_t vers), (de, vers))
    ZO_RESSOURCES(int32_t, nGetNbRessources, (), (), const)
    ZO_RESSOURCES(int32_t, nGetNbLignes, (), (), const)
    ZO_RESSOURCES(EEchelle, nGetEchelle, (), (), const)
    ZO_RESSOURCES(void, SetEchelle, (EEchelle echelle, const STDateHeurePlanning& date, uint32_t supplement),
                  (echelle, date, supplement))
    ZO_RESSOURCES(bool, bRecalculeEtendue, (), ())
    ZO_RESSOURCES(int32_t, nGetNbJoursEchelle, (), (), const)
    ZO_RESSOURCES(uint32_t, nGetModeHoraire, (), (), const)
    ZO_RESSOURCES(void, SetModeHoraire, (uint32_t mode), (mode))
    ZO_RESSOURCES(int32_t, nGetNbJoursPersonnalise, (), (), const)
    ZO_RESSOURCES(void, SetNbJoursPersonnalise, (int32_t jours), (jours))
    ZO_RESSOURCES(void, SetContexteRessources, (IContexteRessources * contexte), (contexte))
    ZO_RESSOURCES(void, SignaleHote, (uint32_t code), (code))
    ZO_RESSOURCES(bool, bGetDrapeauHote2, (), (), const)
    ZO_RESSOURCES(bool, bReinitialiseOptions, (), ())
    ZO_RESSOURCES_INDICE(nInsereRessource, (CEnregistrementRessource * ressource, int32_t position),
                         (ressource, position))
    ZO_RESSOURCES(void, SetMinimumNumerique, (int32_t minimum), (minimum))
    ZO_RESSOURCES(int32_t, nGetMinimumNumerique, (), (), const)
    ZO_RESSOURCES(void, SetMaximumNumerique, (int32_t maximum), (maximum))
    ZO_RESSOURCES(int32_t, nGetMaximumNumerique, (), (), const)
    ZO_RESSOURCES(void, SetPaireNumerique, (int32_t premier, int32_t second), (premier, second))
    ZO_RESSOURCES(void, GetPaireNumerique, (int32_t & premier, int32_t& second), (premier, second), const)
    ZO_RESSOURCES(void, NombreVersDateHeure, (int32_t nombre, STDateHeurePlanning& date), (nombre, date), const)
    ZO_RESSOURCES(int32_t, nDateHeureVersNombre, (const STDateHeurePlanning& date), (date), const)
    ZO_RESSOURCES(uint32_t, nGetReglageA, (), (), const)
    ZO_RESSOURCES(void, SetReglageA, (uint32_t valeur), (valeur))
    ZO_RESSOURCES(bool, bSetHorairesRessource,
                  (int32_t indice, std::u16string_view debut, std::u16string_view fin, std::u16string_view debut2,
                   std::u16string_view fin2, int32_t jour),
                  (indice, debut, fin, debut2, fin2, jour))
    ZO_RESSOURCES(bool, bSetHorairesTravail,
                  (std::u16string_view debut, std::u16string_view fin, std::u16string_view debut2,
                   std::u16string_view fin2, int32_t jour),
                  (debut, fin, debut2, fin2, jour))
    ZO_RESSOURCES(bool, bGetReglageEchelleAuto, (), (), const)
    ZO_RESSOURCES(void, SetReglageEchelleAuto, (bool bAuto), (bAuto))
    ZO_RESSOURCES(void, NotifieContexteRessources, (STDescPolice & police), (police))

    Ref<IRessourcesPlanning> pclGetRessources() override { return Ref<IRessourcesPlanning>(this); }
    // Answers the guard and not the model, so that a caller who moves from the resources face to
    // the planning face stays behind the guard. pRessourcesPropres depends on this route too: it
    // goes from here to pGetObjet.
    Ref<IModelePlanning> pclGetModelePlanning() override { return Ref<IModelePlanning>(this); }
    // Lent directly, like the contexts of the planning face: a reference into the model, valid
    // while the model is held.
    ZO_PRETE(m_ressources, IContexteRessources&, ContexteRessources, const)

private:
    // Not counted: m_modele in the base holds the same object.
    CModelePlanningRessources& m_ressources;
};

// The most complete guard, with the planning, resources and Gantt faces on one object. It inherits
// the forwarding of the first two, which works because a CModeleGantt is also a
// CModelePlanningRessources, and adds the Gantt operations and a wrapped calendar.
class CGanttGarde final : public CAvecInterfaces<CRessourcesGarde, IModeleGantt> {
public:
    // The base comes first and takes the counted reference, and only then are the model and its
    // calendar borrowed. The calendar is asked for once, here, so the model must keep the same
    // calendar object for as long as the guard exists.
    explicit CGanttGarde(CModeleGantt& modele)
        : CAvecInterfaces(modele), m_gantt(modele), m_calendrier(modele.pclGetCalendrier()) {}

    // Two kinds of failure report meet here. Many operations take an `erreur`, which is passed on
    // for the model to fill in; others, such as SupprimeLien, have only their return value or
    // nothing at all. The tasks, links and arrays that pclGetTache, pclGetLien and the two array
    // operations return are handed on as the model gives them, while the calendar and the walk
    // below get a guard.
    ZO_GANTT(uint32_t, nGetVersionGantt, (), (), const)
    ZO_GANTT(bool, bSauveParametresGantt, (CXBuffer & octets), (octets), const)
    ZO_GANTT(bool, bChargeParametresGantt, (std::span<const uint8_t> octets, CXError* erreur), (octets, erreur))
    ZO_GANTT_INDICE(nCreeTache,
                    (int32_t ressource, std::u16string_view uid, std::u16string_view titre, const CValeurVM& debut,
                     const CValeurVM& duree, uint32_t drapeaux, CXError* erreur),
                    (ressource, uid, titre, debut, duree, drapeaux, erreur))
    ZO_GANTT_INDICE(nAjouteTacheObjet, (IEvenement & tache, uint32_t drapeaux, CXError* erreur),
                    (tache, drapeaux, erreur))
    ZO_GANTT_INDICE(nAjouteTacheValeur,
                    (const CValeurVM& valeur, int32_t ressource, uint32_t drapeaux, CXError* erreur),
                    (valeur, ressource, drapeaux, erreur))
    ZO_GANTT(bool, bOrdonnanceTaches, (CXError * erreur), (erreur))
    ZO_GANTT(bool, bParcourtLiens, (IActionLien & action, CXError* erreur), (action, erreur))
    ZO_GANTT(uint32_t, nGetReglageGantt, (), (), const)
    ZO_GANTT(void, SetReglageGantt, (uint32_t valeur), (valeur))
    ZO_GANTT(Ref<IElementVM>, pclGetTache, (std::u16string_view uid, CXError* erreur), (uid, erreur))
    ZO_GANTT(void, SetJourOuvre, (int32_t jour, bool bOuvre, CXError* erreur), (jour, bOuvre, erreur))
    ZO_GANTT(bool, bTacheValide, (const CEnregistrementRendezVous& tache, CXError* erreur), (tache, erreur), const)
    ZO_GANTT(void, SupprimeTache, (std::u16string_view uid, CXError* erreur), (uid, erreur))
    ZO_GANTT(void, CreeTacheLiee,
             (int32_t ressource, std::u16string_view uid, std::u16string_view titre, const STDateHeurePlanning& debut,
              int64_t duree, TexteFacultatif predecesseur),
             (ressource, uid, titre, debut, duree, predecesseur))
    ZO_GANTT(bool, bAjouteLienFinDebut,
             (std::u16string_view predecesseur, std::u16string_view successeur, CXError* erreur),
             (predecesseur, successeur, erreur))
    ZO_GANTT(bool, bALiens, (std::u16string_view successeur), (successeur), const)
    ZO_GANTT(void, SupprimeLiensTache, (std::u16string_view successeur), (successeur))
    ZO_GANTT(void, SupprimeLien, (std::u16string_view predecesseur, std::u16string_view successeur),
             (predecesseur, successeur))
    ZO_GANTT(void, NotifieLiens, (std::u16string_view successeur), (successeur))
    ZO_GANTT(Ref<ITableauVM>, pclLiensVersTableau, (const STAppel& appel), (appel))
    ZO_GANTT(Ref<ITableauVM>, pclLiensTacheVersTableau, (std::u16string_view successeur, const STAppel& appel),
             (successeur, appel))
    ZO_GANTT(Ref<IElementVM>, pclGetLien, (std::u16string_view predecesseur, std::u16string_view successeur),
             (predecesseur, successeur))
    ZO_GANTT(int32_t, nGetNbLiens, (), (), const)
    ZO_GANTT(CEnregistrementLien*, pclGetLienIndice, (int32_t indice), (indice), const)
    ZO_GANTT_INDICE(nInsereLien, (CEnregistrementLien * lien), (lien))
    ZO_GANTT(bool, bGetJourOuvre, (int32_t jour), (jour), const)
    ZO_GANTT(bool, bAjouteLien,
             (std::u16string_view predecesseur, std::u16string_view successeur, EGenreLien genre, CXError* erreur),
             (predecesseur, successeur, genre, erreur))
    ZO_GANTT(void, AjouteAbsenceRessource,
             (int32_t ressource, const STDateHeurePlanning& debut, const STDateHeurePlanning& fin),
             (ressource, debut, fin))
    ZO_GANTT(bool, bRessourceAbsente, (int32_t ressource, const STDateHeurePlanning& moment), (ressource, moment),
             const)
    ZO_GANTT(bool, bSetHorairesRessourceGantt,
             (int32_t ressource, std::u16string_view debut, std::u16string_view fin, std::u16string_view debut2,
              std::u16string_view fin2),
             (ressource, debut, fin, debut2, fin2))
    ZO_GANTT(bool, bGetPauseRessource, (int32_t ressource, STDateHeurePlanning& debut, STDateHeurePlanning& fin),
             (ressource, debut, fin), const)
    ZO_GANTT(void, GetHorairesRessource, (int32_t ressource, STDateHeurePlanning& debut, STDateHeurePlanning& fin),
             (ressource, debut, fin), const)
    ZO_GANTT(void, VideAbsencesRessources, (), ())
    ZO_GANTT(void, GetHorairesRessourceJour,
             (int32_t ressource, const STDateHeurePlanning& date, STDateHeurePlanning& debut, STDateHeurePlanning& fin),
             (ressource, date, debut, fin), const)
    ZO_GANTT(void, GetHorairesRessourceJourAbsence,
             (int32_t ressource, const STDateHeurePlanning& date, STDateHeurePlanning& debut, STDateHeurePlanning& fin),
             (ressource, date, debut, fin), const)

    Ref<IModeleGantt> pclGetInterfaceGantt() override { return Ref<IModeleGantt>(this); }
    // Both faces answer the planning model's.
    Ref<IModelePlanning> pclGetModelePlanning() override { return Ref<IModelePlanning>(this); }
    // A member of this guard is lent, so the reference ends with the guard. A caller that keeps
    // the calendar must keep a reference to the guard as well.
    const ICalendrierTravail& pclGetCalendrier() const override { return m_calendrier; }
    // Written out because the walk must be wrapped before it leaves: its operations run later,
    // when this call's protection is over. The caller owns the result, and destroying it destroys
    // the model's walk inside.
    std::unique_ptr<IParcoursLiens> pclCreeParcoursLiens(CXError* erreur) override {
        return SansException(
            [&]() -> std::unique_ptr<IParcoursLiens> {
                std::unique_ptr<IParcoursLiens> parcours = m_gantt.pclCreeParcoursLiens(erreur);
                // A null from the model is passed on, along with whatever the model put in
                // `erreur`. If memory runs out for the guard, make_unique fails before the walk
                // has been moved, so the local pointer still owns the walk and frees it.
                return parcours ? std::make_unique<CParcoursLiensGarde>(std::move(parcours)) : nullptr;
            },
            erreur);
    }

private:
    // Uncounted like m_ressources, and the same object once more; it gives access to what only a
    // Gantt model has.
    CModeleGantt& m_gantt;
    const CCalendrierGarde m_calendrier;
};

#undef ZO_GANTT_INDICE
#undef ZO_RESSOURCES_INDICE
#undef ZO_PLANNING_INDICE
#undef ZO_GANTT
#undef ZO_RESSOURCES
#undef ZO_PLANNING
#undef ZO_PRETE
#undef ZO_INDICE

}  // namespace

// Picks the guard by the dynamic type of the model, so that the guard offers just the faces that
// the model has. A factory need not say which kind it made. The guard takes its own reference: for
// a Gantt model held by `modele` alone, the count goes from 1 to 2 while the guard is made, and
// back to 1 when the parameter goes.
Ref<IModelePlanning> pclGardeModelePlanning(Ref<CModelePlanning> modele) {
    // Lets a factory pass on the result of CreeOuRien unchecked: no model gives no guard.
    if (!modele) return nullptr;
    return SansException([&]() -> Ref<IModelePlanning> {
        // The most derived type has to be tested first. A CModeleGantt would also pass the test
        // for CModelePlanningRessources, and would then get a guard whose pclGetInterfaceGantt
        // answers null, as if it had no Gantt face.
        if (auto* gantt = dynamic_cast<CModeleGantt*>(modele.get())) return Cree<CGanttGarde>(*gantt);
        if (auto* ressources = dynamic_cast<CModelePlanningRessources*>(modele.get()))
            return Cree<CRessourcesGarde>(*ressources);
        // What is left is a plain planning. Here the reference itself is moved into the guard, so
        // the count does not change; the two guards above are given the object and take a new
        // reference.
        return Cree<CPlanningGarde>(std::move(modele));
    });
}

// Goes from a guard back to the model behind it. The pointer is borrowed and adds no reference, so
// the caller must hold `modele` while using it. Calls made through it skip the guard, and what
// they throw reaches the caller.
IModelePlanning* pModelePropre(IModelePlanning* modele) {
    return modele ? &modele->pGetObjet() : nullptr;
}

// Goes through the planning face, since pGetObjet belongs to that interface, and then casts down
// without a check. The Ref that pclGetModelePlanning returns is dropped at the end of the
// expression, so the result is valid only while the caller holds `ressources`.
IRessourcesPlanning* pRessourcesPropres(IRessourcesPlanning* ressources) {
    // Only a model with resources has this face.
    return ressources ? &static_cast<CModelePlanningRessources&>(ressources->pclGetModelePlanning()->pGetObjet())
                      : nullptr;
}

// For a CGanttGarde, pclGetModelePlanning answers the same guard, its pGetObjet answers the model
// as a CModelePlanning, and the cast restores the type that the guard was built from. The cast is
// unchecked, so a Gantt face must belong to a CModeleGantt. As with the two functions above, null
// gives null and the pointer is only borrowed.
IModeleGantt* pGanttPropre(IModeleGantt* gantt) {
    return gantt ? &static_cast<CModeleGantt&>(gantt->pclGetModelePlanning()->pGetObjet()) : nullptr;
}

}  // namespace zo
