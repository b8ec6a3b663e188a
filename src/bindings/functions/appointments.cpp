// bindings/functions/appointments.cpp: the functions that add, list and delete the appointments of a scheduler, the
// events of a timeline and the tasks of a Gantt chart.
#include "bindings/frame.h"
#include "bindings/functions/planning_arguments.h"
#include "module/object_array.h"
#include "planning/events/event.h"
#include "planning/events/gantt_task.h"

namespace zo::liaison {
namespace {

using enum ETypeUtilise;

/// Tells the control that the change is the program's, not its user's.
constexpr uint32_t kParProgramme = kAjoutParProgramme;

// Adding.

int32_t nPosition(int32_t indice) {
    // Callers get positions that count from 1 while the model counts from 0: index 0 is returned
    // as 1. SupprimePosition undoes this shift, so both must change together.
    return indice < 0 ? kEchecAjout : indice + 1;
}

// Returns the failure value as well as setting the error, so that both ways of adding can end with
// a single return.
int32_t nRefuseOrdre(CXError& erreur) {
    erreur.SetErreur(EErreur::DebutApresFin);
    return kEchecAjout;
}

/// A start that the model cannot read raises its error; one that has no step after it on its axis (the last hour of
/// the calendar, the greatest number) is refused, as an appointment of no length is not what was asked.
int32_t nRefuseSansFin(const IModelePlanning& modele, const CValeurVM& debut, CXError& erreur) {
    // Only whether the start can be read matters here; the date-time itself is dropped.
    STDateHeurePlanning lu;
    // The model has been given the error object, so a failed reading returns without setting a
    // second error over it.
    if (!modele.bValeurVersDateHeure(debut, lu, &erreur)) return kEchecAjout;
    // A text that memory runs out for throws: the refusal would otherwise name no start.
    erreur.SetErreur(EErreur::ValeurInvalide, debut.sEnChaine().Vue());
    return kEchecAjout;
}

// The one path for adding from separate values, which nCree also takes. The steps depend on their
// order: the start is checked before a default end is derived from it, the end is then checked
// whether given or derived, and only then are the two compared and handed to the model.
template <class Controle>
int32_t nCreePourRessource(const Eventuel<Controle>& controle, std::u16string_view ressource, std::u16string_view titre,
                           const CValeurVM& debut, std::optional<CValeurVM> fin, TexteFacultatif categorie,
                           const STAppelFonction& appel) {
    // A control that was not resolved makes the addition fail with no error set here; the model
    // may be dereferenced only after this test.
    if (!controle.resolu) return kEchecAjout;
    IModelePlanning& modele = *controle.resolu->modele;
    // A bound that no calendar holds is refused as the members of an event refuse it, and the addition fails.
    if (!TValeurDateValide::Resout(appel, debut)) return kEchecAjout;
    // From here on the end has a value, either the caller's or the model's default, so the later
    // steps can dereference it.
    if (!fin) {
        // The end starts out absent and the model fills it in place. If it is still absent
        // afterwards, the model found no default end for this start.
        modele.ValeurFinParDefaut(debut, fin.emplace(CValeurVM::Absente()));
        if (fin->bEstAbsente()) return nRefuseSansFin(modele, debut, appel.erreur);
    }
    if (!TValeurDateValide::Resout(appel, *fin)) return kEchecAjout;

    // Bounds that cannot be compared are left for the model to judge.
    bool bInverses = false;
    // The flag is read only when the comparison succeeded, as it says nothing about bounds that
    // cannot be compared. It tells whether the start lies after the end.
    if (!bEstEchecValeur(CValeurVM::nSuperieur(debut, *fin, bInverses)) && bInverses) return nRefuseOrdre(appel.erreur);
    return nPosition(modele.nCreeRendezVous(titre, debut, *fin, kCouleurAutomatique, categorie.value_or(u""), ressource,
                                            kParProgramme, &appel.erreur));
}

// Wraps the date-times as values and passes an empty resource, so that this form gets the same
// checks and the same default end as the form with a resource.
int32_t nCree(const Eventuel<Planning>& controle, std::u16string_view titre, STDateHeure debut,
              std::optional<STDateHeure> fin, TexteFacultatif categorie, const STAppelFonction& appel) {
    // Without an end, the model's default for a date-time is the one an hour later.
    return nCreePourRessource(controle, {}, titre, CValeurVM::DateHeure(debut),
                              fin ? std::optional(CValeurVM::DateHeure(*fin)) : std::nullopt, categorie, appel);
}

template <class Controle>
int32_t nAjouteObjet(const Eventuel<Controle>& controle, IEvenement* evenement, CXError& erreur) {
    // An unresolved control and a null event both return the failure value without setting an
    // error here.
    if (!controle.resolu || !evenement) return kEchecAjout;
    IModelePlanning& modele = *controle.resolu->modele;
    // A trial record, filled from the event only to get its normalised bounds. It is dropped
    // afterwards: what the model is given is the event itself.
    CEnregistrementRendezVous essai;
    RenseigneEnregistrement(*evenement, modele, essai);
    // Only a start strictly after the end is refused: 11:00 to 10:00 fails with DebutApresFin,
    // while 10:00 to 10:00 goes on to the model.
    if (essai.pGetDebutNormalise()->DateHeure() > essai.finNormalisee.DateHeure()) return nRefuseOrdre(erreur);
    return nPosition(modele.nAjouteRendezVousObjet(*evenement, std::nullopt, kParProgramme, &erreur));
}

// Listing.

/// The objects into which the records of a sort of control are put, and how its ranges are searched.
template <class Controle>
struct STListage {
    using Objet = CRendezVous;
    static constexpr ETypeModele kType = ETypeModele::RendezVous;
    // Recherche uses these flags twice, for the model's search and for the overlap test that
    // filters its result, so a change here affects both.
    static constexpr uint32_t kRecherche = kRechercheDeveloppeRepetitions | kRechercheOccurrencePropre;
};

// Inherits the search flags of the scheduler and replaces only the object class and its type,
// which must be changed as a pair.
template <>
struct STListage<Timeline> : STListage<Planning> {
    using Objet = CEvenementTimeline;
    static constexpr ETypeModele kType = ETypeModele::EvenementTimeline;
};

template <>
struct STListage<Gantt> {
    using Objet = CTacheGantt;
    static constexpr ETypeModele kType = ETypeModele::TacheGantt;
    // A Gantt search adds the normalised end to the scheduler's flags, so the overlap test
    // receives it too, along with the working calendar.
    static constexpr uint32_t kRecherche = STListage<Planning>::kRecherche | kRechercheFinNormalisee;
};

/// The objects share the records.
template <class Controle>
Ref<ITableauVM> piEnTableau(const Controle& controle, const CTableauRendezVous& liste, const STAppel& appel) {
    // The lambda makes the object for one record: it is created on the control's model first and
    // then given the record, which is not copied.
    return piCreeTableauObjets(appel, STListage<Controle>::kType, liste, [&](const auto& enregistrement) {
        const auto objet = Cree<typename STListage<Controle>::Objet>(controle.modele.get());
        objet->SetEnregistrement(*enregistrement);
        return objet;
    });
}

template <class Controle>
Ref<ITableauVM> piListeTout(const Controle& controle, TexteFacultatif ressource, const STAppel& appel) {
    CTableauRendezVous liste;
    // Without a resource, the model is asked with an empty name.
    controle.modele->RendezVousRessource(ressource.value_or(u""), liste);
    return piEnTableau(controle, liste, appel);
}

enum class EDesignation : int32_t { Selection = 0, Survol = 1 };

/// Null when the control has none.
CEnregistrementRendezVous* pclDesigne(const IModelePlanning& modele, EDesignation designation) {
    CEnregistrementRendezVous* enregistrement = nullptr;
    const uint32_t reponse = designation == EDesignation::Selection
                                 ? modele.Contexte().nGetRendezVousSelectionne(enregistrement)
                                 : modele.Contexte().nGetRendezVousSurvole(enregistrement);
    // The pointer counts only when the context answers that it supplied one; with another answer
    // it is ignored, whatever it holds.
    return reponse == kContexteFourni ? enregistrement : nullptr;
}

template <class Controle>
Ref<ITableauVM> piListeDesigne(const Controle& controle, EDesignation designation, const STAppel& appel) {
    // An enum with a fixed underlying type can hold any 32-bit integer, so a call may bring in 2.
    // pclDesigne treats whatever is not Selection as the hovered one, and without this test 2
    // would list the hovered appointment instead of raising an error.
    if (designation != EDesignation::Selection && designation != EDesignation::Survol) {
        appel.erreur.SetErreur(EErreur::ValeurInvalide, static_cast<int32_t>(designation));
        return nullptr;
    }
    // With nothing selected or hovered, the list stays empty and the caller gets an empty table;
    // null is kept for the refused argument above.
    CTableauRendezVous liste;
    if (auto* enregistrement = pclDesigne(*controle.modele, designation)) liste.emplace_back(enregistrement);
    return piEnTableau(controle, liste, appel);
}

// Gives no value when a bound cannot be read, and an empty list when nothing lies in the range.
// piListeEntreValeurs relies on the difference to return null or an empty table.
std::optional<CTableauRendezVous> Recherche(IModelePlanning& modele, std::u16string_view ressource,
                                            const CValeurVM& valeurDebut, std::optional<CValeurVM> valeurFin,
                                            uint32_t drapeaux, CXError& erreur) {
    // A missing end is derived by the model from the start, and then goes through the same reading
    // and midnight adjustment as a given one.
    if (!valeurFin) modele.ValeurLimite(valeurDebut, valeurFin.emplace());
    STDateHeurePlanning debut, fin;
    // The test stops at the first bound that fails, so the end is not read after a bad start and
    // cannot replace its error.
    if (!modele.bValeurVersDateHeure(valeurDebut, debut, &erreur) ||
        !modele.bValeurVersDateHeure(*valeurFin, fin, &erreur))
        return std::nullopt;
    // An end at exactly midnight is taken to mean the whole of its day: a range that ends on 5
    // March at 00:00 keeps that date but moves to kHeureFinJournee. An end one millisecond later
    // stays as given. This must come before the search and the filter, which both use the adjusted
    // end.
    if (fin.millisecondes == 0 && fin.nanosecondes == 0) fin.millisecondes = kHeureFinJournee;

    CTableauRendezVous liste;
    // An empty resource name is passed as no resource at all, not as a resource whose name is
    // empty.
    modele.RechercheRendezVousPeriode(ressource.empty() ? TexteFacultatif() : ressource, debut, fin, liste, drapeaux);
    // The search also gives the occurrences that come before the range.
    const Ref<IModeleGantt> gantt = modele.pclGetInterfaceGantt();
    // Null for a model without a Gantt interface. The reference held just above stays in scope
    // until the filter has finished with the calendar.
    const ICalendrierTravail* calendrier = gantt ? &gantt->pclGetCalendrier() : nullptr;
    std::erase_if(liste,
                  [&](const auto& trouve) { return !trouve->bChevauchePeriode(debut, fin, drapeaux, calendrier); });
    return liste;
}

template <class Controle>
Ref<ITableauVM> piListeEntreValeurs(const Controle& controle, std::u16string_view ressource, const CValeurVM& debut,
                                    std::optional<CValeurVM> fin, const STAppel& appel) {
    const auto liste =
        Recherche(*controle.modele, ressource, debut, fin, STListage<Controle>::kRecherche, appel.erreur);
    return liste ? piEnTableau(controle, *liste, appel) : nullptr;
}

template <class Controle>
Ref<ITableauVM> piListeEntreDates(const Controle& controle, STDateHeure debut, std::optional<STDateHeure> fin,
                                  const STAppel& appel) {
    // Goes through the search by values with an empty resource, so that both kinds of range share
    // one treatment of a missing end and of midnight.
    return piListeEntreValeurs(controle, {}, CValeurVM::DateHeure(debut),
                               fin ? std::optional(CValeurVM::DateHeure(*fin)) : std::nullopt, appel);
}

// Deleting.

template <class Controle>
void SupprimeSelection(const Controle& controle) {
    IModelePlanning& modele = *controle.modele;
    // With no selection nothing is deleted and no error is raised. The index is looked up at the
    // moment of deletion, as the model deletes by index.
    if (const auto* selection = pclDesigne(modele, EDesignation::Selection))
        modele.SupprimeRendezVous(modele.nIndiceRendezVous(*selection), kParProgramme);
}

template <class Controle>
void SupprimePosition(const Controle& controle, int32_t position, CXError* erreur) {
    // Turns a position counted from 1 into an index: 1 becomes 0, and 0 becomes -1, which is left
    // for the check below to judge. The lower bound keeps the subtraction from overflowing when
    // the position is INT32_MIN.
    const int32_t indice = std::max(position, INT32_MIN + 1) - 1;
    // The model's check comes first and reports through the caller's error object; the deletion is
    // reached only when it succeeds.
    if (controle.modele->bVerifieIndice(indice, erreur)) controle.modele->SupprimeRendezVous(indice, kParProgramme);
}

/// The event's own record, or else the first one like it.
template <class Controle>
void SupprimeObjet(const Controle& controle, IEvenement& evenement) {
    IModelePlanning& modele = *controle.modele;
    const CEnregistrementRendezVous& enregistrement = *evenement.pGetEnregistrement();
    const int32_t indice = modele.nIndiceRendezVous(enregistrement);
    // A negative index means that the record is not one of the model's, and only then is a similar
    // one sought. With duplicates in the model, an event that holds its own record therefore
    // deletes that very one.
    modele.SupprimeRendezVous(indice >= 0 ? indice : modele.nCherchePlanningEquivalent(enregistrement), kParProgramme);
}

template <class Controle>
void SupprimeTableau(const Controle& controle, ITableauVM& tableau, const STAppel& appel) {
    for (uint32_t i = 0; i < tableau.vnGetNombre(); ++i) {
        // Elements that are not events are passed over. The index of each event is looked up anew
        // in SupprimeObjet, so the shifts caused by earlier deletions do not matter.
        if (const auto evenement = piModeleDe<IEvenement>(tableau.vpiGetObjet(i, appel).get()))
            SupprimeObjet(controle, *evenement);
    }
}

// A task is deleted by its identifier through the Gantt interface, not by a position or an index
// of the model.
void SupprimeTache(const Gantt& controle, std::u16string_view uid, CXError* erreur) {
    controle.gantt->SupprimeTache(uid, erreur);
}

// Removes the appointments and the periods but leaves the resources; the two wider forms below
// start with it.
void Vide(const Planning& controle) {
    controle.modele->SupprimeTousRendezVous();
    controle.modele->VidePeriodes();
}

template <class Controle>
void VideAvecRessources(const Controle& controle) {
    // The appointments go before the resources, so that none is left on a resource being removed.
    Vide(controle);
    controle.ressources->SupprimeToutesRessources();
}

void VideGantt(const Gantt& controle) {
    Vide(controle);
    // Clears the absences of the resources on top of the common part; the resources themselves are
    // not removed here.
    controle.gantt->VideAbsencesRessources();
}

// Shared by the tables that add and those that list, so that both accept the same forms of date.
constexpr MotType kMoment = kDateHeure | kConvertible;
constexpr MotType kRessource = kTexteUnicode | kConvertible;

// The first three overloads lead to one function: the shorter ones leave the optional end and
// category without a value, and nCreePourRessource supplies the default end and an empty category.
constexpr std::array kAjoute{
    Surcharge<nCree, kEntier, kControle, kTexteUnicode, kMoment>(),
    Surcharge<nCree, kEntier, kControle, kTexteUnicode, kMoment, kMoment>(),
    Surcharge<nCree, kEntier, kControle, kTexteUnicode, kMoment, kMoment, kTexteUnicode>(),
    Surcharge<nAjouteObjet<Planning>, kEntier, kControle, Objet(RendezVous)>(),
};

template <class C, ETypeUtilise Evenement>
constexpr std::array kAjoutePourRessource{
    // The bounds are declared as values, not as dates, since an axis may also be one of numbers;
    // the checks in the function tell the two apart.
    Surcharge<nCreePourRessource<C>, kEntier, kControle, kRessource, kTexteUnicode, kValeur>(),
    Surcharge<nCreePourRessource<C>, kEntier, kControle, kRessource, kTexteUnicode, kValeur, kValeur>(),
    Surcharge<nCreePourRessource<C>, kEntier, kControle, kRessource, kTexteUnicode, kValeur, kValeur, kTexteUnicode>(),
    Surcharge<nAjouteObjet<C>, kEntier, kControle, Objet(Evenement)>(),
};

template <class C>
constexpr std::array kListe{
    Surcharge<piListeTout<C>, kTableau, kControle>(),
    Surcharge<piListeEntreDates<C>, kTableau, kControle, kMoment>(),
    Surcharge<piListeEntreDates<C>, kTableau, kControle, kMoment, kMoment>(),
    Surcharge<piListeDesigne<C>, kTableau, kControle, kEntier>(),
};

// Here a range goes straight to piListeEntreValeurs with its bounds as values, whereas kListe goes
// through the form for dates.
template <class C>
constexpr std::array kListeParRessource{
    Surcharge<piListeTout<C>, kTableau, kControle, kTexteUnicode>(),
    Surcharge<piListeEntreValeurs<C>, kTableau, kControle, kTexteUnicode, kValeur>(),
    Surcharge<piListeEntreValeurs<C>, kTableau, kControle, kTexteUnicode, kValeur, kValeur>(),
    Surcharge<piListeDesigne<C>, kTableau, kControle, kEntier | kIndice>(),
    Surcharge<piListeTout<C>, kTableau, kControle>(),
};

// The argument chooses what is deleted: none for the selection, an integer for a position counted
// from 1, an event for its record, a table for each event in it.
template <class C, ETypeUtilise Evenement>
constexpr std::array kSupprime{
    Surcharge<SupprimeSelection<C>, kRien, kControle>(),
    Surcharge<SupprimePosition<C>, kRien, kControle, kEntier>(),
    Surcharge<SupprimeObjet<C>, kRien, kControle, Objet(Evenement)>(),
    Surcharge<SupprimeTableau<C>, kRien, kControle, kTableau>(),
};
constexpr std::array kSupprimeTache{
    Surcharge<SupprimeSelection<Gantt>, kRien, kControle>(),
    Surcharge<SupprimeTache, kRien, kControle, kTexte>(),
};

// Wraps a function that takes the control alone as a table of one overload, the form that Fonction
// is given for the others.
template <auto Corps>
constexpr std::array kVide{Surcharge<Corps, kRien, kControle>()};

// Functions that behave alike share one table: 9 and 17 both use the scheduler's deletions, so a
// change to that table reaches both.
constexpr std::array kFonctions{
    Fonction(1, 0x42083C102A000, kAjoute),
    Fonction(6, 0x42083C102A000, kVide<Vide>),
    Fonction(8, 0x42083C102A000, kListe<Planning>),
    Fonction(9, 0x42083C102A000, kSupprime<Planning, RendezVous>),
    Fonction(11, 0x42083C102A000, kAjoutePourRessource<Planning, RendezVous>),
    Fonction(15, 0x42083C102A000, kListeParRessource<Planning>),
    Fonction(17, 0x42083C102A000, kSupprime<Planning, RendezVous>),
    Fonction(19, 0x42083C102A000, kVide<VideAvecRessources<PlanningRessources>>),
    Fonction(25, 0x4A083C322A000, kAjoutePourRessource<Timeline, EvenementTimeline>),
    Fonction(26, 0x4A083C322A000, kListeParRessource<Timeline>),
    Fonction(27, 0x4A083C322A418, kSupprime<Timeline, EvenementTimeline>),
    Fonction(28, 0x4A083C322A000, kVide<VideAvecRessources<Timeline>>),
    Fonction(32, 0x4A081C322A418, kSupprimeTache),
    Fonction(33, 0x4A081C322A418, kVide<VideGantt>),
    Fonction(38, 0x4A083C322A418, kListe<Gantt>),
};

}  // namespace

// A constexpr object at namespace scope has internal linkage by default; extern makes this one
// visible to other translation units, while the table it refers to stays private to this one.
extern constexpr STFamille kFamilleFonctionsRendezVous{.fonctions = kFonctions};

}  // namespace zo::liaison
