// bindings/functions/icalendar.cpp: the functions that exchange iCalendar text with appointments and planning controls.
#include "abi/planning/model.h"
#include "bindings/frame.h"
#include "bindings/functions/planning_arguments.h"
#include "module/object_array.h"
#include "planning/ical/reader.h"
#include "planning/ical/writer.h"
#include "planning/model/planning_model.h"

namespace zo::liaison {
namespace {

using enum ETypeUtilise;
using Evenements = std::vector<Ref<CRendezVous>>;

Ref<ITableauVM> pclImporteICalendarTableau(std::string_view texte, const STAppel& appel) {
    Evenements evenements;
    bImporteICalendar(texte, evenements);
    return piCreeTableauObjets(appel, ETypeModele::RendezVous, evenements, std::identity());
}

/// Empty when an item is not a RendezVous.
CXStringA sExporteICalendarTableau(ITableauVM& tableau, const STAppel& appel) {
    Evenements evenements;
    for (uint32_t i = 0; i < tableau.vnGetNombre(); ++i) {
        if (!evenements.emplace_back(pclObjetDe<CRendezVous>(tableau.vpiGetObjet(i, appel).get()))) return {};
    }
    return EcritCalendrierICS(evenements);
}

CXStringA sExporteICalendarRendezVous(CRendezVous& evenement) {
    return EcritCalendrierICS(std::array{Ref(&evenement)});
}

/// Every event or none: the records are all made before the first is added, and the model takes back those that it
/// added when memory runs out for the next, so that a failed import leaves nothing to be imported twice.
void ImporteICalendarPlanning(const Planning& planning, const CXString& ressource, std::string_view texte) {
    Evenements evenements;
    bImporteICalendar(texte, evenements);
    CModelePlanning& modele = planning.modele->pGetObjet();
    std::vector<Ref<CEnregistrementRendezVous>> enregistrements;
    enregistrements.reserve(evenements.size());
    for (const Ref<CRendezVous>& evenement : evenements) {
        if (!ressource.Vue().empty()) evenement->SetRessource(ressource);
        RenseigneEnregistrement(*evenement, modele, *enregistrements.emplace_back(Cree<CEnregistrementRendezVous>()));
    }
    modele.AjouteEnregistrements(enregistrements, 0);
}

void ImporteICalendarSansRessource(const Planning& planning, std::string_view texte) {
    ImporteICalendarPlanning(planning, {}, texte);
}

/// What an export covers. With an end, repetitions are written occurrence by occurrence; without, once with their rule.
struct STPeriodeExport {
    STDateHeurePlanning debut, fin;
    uint32_t drapeaux;

    STPeriodeExport(std::optional<STDateHeure> depuis, std::optional<STDateHeure> jusqua)
        : debut(depuis.value_or(STDateHeure::De(0, 1, 1))),
          fin(jusqua.value_or(STDateHeure::De(kAnneeMax, 12, 31))),
          drapeaux(jusqua   ? kRechercheDeveloppeRepetitions
                   : depuis ? kRechercheRepetesDansPeriode
                            : 0) {
        if (fin.millisecondes == 0) fin.millisecondes = kHeureFinJournee;
    }

    /// A search also answers the occurrences that lead up to its range.
    bool bRetient(const CEnregistrementRendezVous& trouve) const {
        return (drapeaux == kRechercheRepetesDansPeriode && trouve.bEstRepete()) ||
               trouve.bChevauchePeriode(debut, fin, drapeaux);
    }
};

/// An occurrence of a repetition, the first included, stays an occurrence copy, which the writer gives a RECURRENCE-ID:
/// every one keeps the appointment's UID, and without it a calendar that files its events by UID keeps only one of
/// them.
Ref<CEnregistrementRendezVous> pclSansRepetition(CEnregistrementRendezVous& source) {
    Ref<CEnregistrementRendezVous> copie;
    if (source.bEstRepete()) {
        // A pattern may put the first occurrence later than the start that was set.
        STDateHeurePlanning debut, fin;
        source.Normalise(debut, fin);
        copie = source.pclCreeCopieOccurrence(debut, fin);
    } else {
        copie = source.pclClone();
    }
    if (source.pclGetRegle()) copie->Regle().CopieRegle({});
    return copie;
}

CXStringA sExporteICalendarPlanning(const Planning& planning, TexteFacultatif ressource,
                                    std::optional<STDateHeure> debut, std::optional<STDateHeure> fin) {
    const STPeriodeExport periode(debut, fin);
    CTableauRendezVous trouves;
    planning.modele->RechercheRendezVousPeriode(ressource, periode.debut, periode.fin, trouves, periode.drapeaux);
    Evenements evenements;
    for (const Ref<CEnregistrementRendezVous>& trouve : trouves) {
        if (!periode.bRetient(*trouve)) continue;
        evenements.emplace_back(Cree<CRendezVous>())->SetEnregistrement(*(fin ? pclSansRepetition(*trouve) : trouve));
    }
    return EcritCalendrierICS(evenements);
}

CXStringA sExporteICalendarSansRessource(const Planning& planning, std::optional<STDateHeure> debut,
                                         std::optional<STDateHeure> fin) {
    return sExporteICalendarPlanning(planning, std::nullopt, debut, fin);
}

constexpr MotType kMoment = kDateHeure | kConvertible;

constexpr std::array kVersRendezVous{Surcharge<pclImporteICalendarTableau, kTableau, kTexteOuBuffer>()};
constexpr std::array kDepuisRendezVous{
    Surcharge<sExporteICalendarTableau, kChaine8, kTableau>(),
    Surcharge<sExporteICalendarRendezVous, kChaine8, Objet(RendezVous)>(),
};
constexpr std::array kImporteRessource{
    Surcharge<ImporteICalendarPlanning, kRien, kControle, kChaineUnicode, kTexteOuBuffer>()};
constexpr std::array kImporte{Surcharge<ImporteICalendarSansRessource, kRien, kControle, kTexteOuBuffer>()};
constexpr std::array kExporte{
    Surcharge<sExporteICalendarSansRessource, kChaine8, kControle>(),
    Surcharge<sExporteICalendarSansRessource, kChaine8, kControle, kMoment>(),
    Surcharge<sExporteICalendarSansRessource, kChaine8, kControle, kMoment, kMoment>(),
};
constexpr std::array kExporteRessource{
    Surcharge<sExporteICalendarPlanning, kChaine8, kControle, kChaineUnicode>(),
    Surcharge<sExporteICalendarPlanning, kChaine8, kControle, kChaineUnicode, kMoment>(),
    Surcharge<sExporteICalendarPlanning, kChaine8, kControle, kChaineUnicode, kMoment, kMoment>(),
};

constexpr uint64_t kDrapeauxObjets = 0x42081C1038000, kDrapeauxControle = 0x42081C123A000;

constexpr std::array kFonctions{
    Fonction(46, kDrapeauxObjets, kVersRendezVous),     Fonction(47, kDrapeauxObjets, kDepuisRendezVous),
    Fonction(48, kDrapeauxControle, kImporteRessource), Fonction(49, kDrapeauxControle, kImporte),
    Fonction(50, kDrapeauxControle, kExporte),          Fonction(51, kDrapeauxControle, kExporteRessource),
};

}  // namespace

extern constexpr STFamille kFamilleICalendar{.fonctions = kFonctions};

}  // namespace zo::liaison
