// bindings/functions/planning_resources.cpp: the functions on the resources of a planning, and on when work is done.
#include "bindings/frame.h"
#include "bindings/functions/planning_checks.h"
#include "planning/resources/resource_record.h"

namespace zo::liaison {
namespace {

// Resources.

template <class Controle>
int32_t nAjouteRessource(const Eventuel<Controle>& controle, std::u16string_view texte, std::optional<CImage*> image,
                         const STAppel& appel) {
    // A control that was not resolved gives the failure value and raises no error here, unlike a
    // duplicate text, which raises one.
    if (!controle.resolu) return kEchecAjout;
    IRessourcesPlanning& ressources = *controle.resolu->ressources;
    // The whole text is compared, not just the name, so two resources may share a name as long as
    // their texts differ. The search comes before anything is created, so a refusal leaves the
    // list as it was.
    if (ressources.nChercheRessource(texte, ERechercheRessource::TexteComplet) >= 0) {
        appel.erreur.SetErreur(EErreur::RessourceExistante, texte, controle.resolu->controle->vpszDescription());
        return kEchecAjout;
    }
    // The row is kept, not its position, which the listeners that are told of it may change. Its picture is made
    // first, so that one that memory runs out for leaves no row that the listeners are told of and then lose.
    const Ref<CEnregistrementRessource> ressource = CEnregistrementRessource::pclDepuisTexte(texte);
    // The optional is empty when the call came through the overload without a picture; the record
    // then goes in without one.
    if (image) {
        ressource->image = Ref(*image);
        ressource->ChargeImageRessource(appel.vm ? appel.vm->pGetContexteImage() : nullptr);
    }
    const int32_t ligne = ressources.nInsereRessource(ressource.get(), kALaFin);
    // A listener that is told of the row may take it out again.
    if (ligne < 0) return kEchecAjout;
    // Rows count from 0 here and from 1 in the language, so the first row is returned as 1.
    return ligne + 1;
}

// Gives the row counted from 0, as the resource list takes it, without the + 1 that
// nAjouteRessource adds for the language. A row found here holds only until the list next changes,
// so callers look it up just before they use it.
std::optional<int32_t> LigneNommee(const PlanningRessources& planning, std::u16string_view nom, CXError& erreur) {
    const int32_t ligne = planning.ressources->nChercheRessource(nom, ERechercheRessource::Nom);
    if (ligne >= 0) return ligne;
    erreur.SetErreur(EErreur::RessourceInconnue, nom, planning.controle->vpszDescription());
    return std::nullopt;
}

// The result tells whether the name was found. When it was not, LigneNommee has already raised the
// error and the list is left alone.
template <class Controle>
bool bSupprimeRessource(const Controle& planning, std::u16string_view nom, CXError& erreur) {
    const std::optional<int32_t> ligne = LigneNommee(planning, nom, erreur);
    if (ligne) planning.ressources->SupprimeRessource(*ligne);
    return ligne.has_value();
}

// Working hours.

/// 0, like no day at all, means every day.
std::optional<int32_t> LitJourHoraires(std::optional<int32_t> jour, CXError& erreur) {
    // The 0 must be caught before LitJourSemaine, which accepts 1 to 7 and would raise an error
    // for it. The test also guards the dereference: a missing day reads as 0 and never reaches
    // *jour. Day 3 stays 3, and day 7 becomes 0.
    return jour.value_or(0) == 0 ? kTousLesJours : LitJourSemaine(*jour, erreur);
}

// The inherited bounds are views into the caller's texts, so this must not outlive the arguments
// that it was read from.
struct STHorairesDuJour : STTextesHoraires {
    int32_t jour;
};

/// Checks the first range, the day, then the second range.
std::optional<STHorairesDuJour> LitHorairesDuJour(const Planning& planning, std::u16string_view debut,
                                                  std::u16string_view fin, TexteFacultatif debut2, TexteFacultatif fin2,
                                                  std::optional<int32_t> argumentJour, CXError& erreur) {
    // LitHoraires checks this range again, but doing it here first settles which error a call with
    // several mistakes raises: a bad hour of the first range wins over a bad day, and a bad day
    // over a bad second range.
    if (!bHeuresValides(*planning.modele, {debut, fin}, erreur)) return std::nullopt;
    const std::optional<int32_t> jour = LitJourHoraires(argumentJour, erreur);
    const auto textes = jour ? LitHoraires(*planning.modele, debut, fin, debut2, fin2, erreur) : std::nullopt;
    if (!textes) return std::nullopt;
    return STHorairesDuJour{*textes, *jour};
}

/// The hours of the whole planning: of its resource list when it has one, else of the model itself.
template <class Controle>
void SetHoraires(const Controle& planning, std::u16string_view debut, std::u16string_view fin, TexteFacultatif debut2,
                 TexteFacultatif fin2, std::optional<int32_t> jour, CXError& erreur) {
    const auto h = LitHorairesDuJour(planning, debut, fin, debut2, fin2, jour, erreur);
    if (!h) return;
    // The test also holds for types derived from PlanningRessources. The branch not taken is
    // dropped at compile time, so a control type without a resource list still compiles.
    if constexpr (std::derived_from<Controle, PlanningRessources>)
        planning.ressources->bSetHorairesTravail(h->debut, h->fin, h->debut2, h->fin2, h->jour);
    else
        planning.modele->bSetHorairesTravail(h->debut, h->fin, h->debut2, h->fin2, h->jour);
}

void SetHorairesRessource(const PlanningRessources& planning, std::u16string_view nom, std::u16string_view debut,
                          std::u16string_view fin, TexteFacultatif debut2, TexteFacultatif fin2,
                          std::optional<int32_t> jour, CXError& erreur) {
    const auto h = LitHorairesDuJour(planning, debut, fin, debut2, fin2, jour, erreur);
    // The name is looked up only once the hours and the day have passed, so wrong hours are
    // reported before an unknown resource. A row found here also implies that h holds a value,
    // which makes the dereferences below valid.
    if (const auto ligne = h ? LigneNommee(planning, nom, erreur) : std::nullopt)
        planning.ressources->bSetHorairesRessource(*ligne, h->debut, h->fin, h->debut2, h->fin2, h->jour);
}

// Days off.

template <class Controle>
void SetJourTravaille(const Controle& planning, std::u16string_view texte, bool bTravaille, CXError& erreur) {
    if (const auto date = LitDate(texte, erreur)) planning.modele->SetJourTravaille(*date, bTravaille);
}

template <class Controle>
bool bEstJourTravaille(const Controle& planning, std::u16string_view texte, CXError& erreur) {
    const auto date = LitDate(texte, erreur);
    // False has two meanings: the day is not worked, or the text is no date, in which case LitDate
    // has raised an error as well.
    return date && planning.modele->bEstJourTravaille(*date);
}

constexpr MotType kHeure = kTexteUnicode;

template <class Controle>
constexpr std::array kAjouteRessource{
    Surcharge<nAjouteRessource<Controle>, kEntier, kControle, kTexteUnicode>(),
    Surcharge<nAjouteRessource<Controle>, kEntier, kControle, kTexteUnicode, kImage>(),
};
template <class Controle>
constexpr std::array kSupprimeRessource{Surcharge<bSupprimeRessource<Controle>, kBooleen, kControle, kTexteUnicode>()};

// Nom is empty for the hours of a whole planning and holds one text type for those of a named
// resource. With three hours the second range has a start but no end, so LitHoraires leaves it
// out.
template <auto Corps, MotType... Nom>
constexpr std::array kHoraires{
    Surcharge<Corps, kRien, kControle, Nom..., kHeure, kHeure>(),
    Surcharge<Corps, kRien, kControle, Nom..., kHeure, kHeure, kHeure>(),
    Surcharge<Corps, kRien, kControle, Nom..., kHeure, kHeure, kHeure, kHeure>(),
    Surcharge<Corps, kRien, kControle, Nom..., kHeure, kHeure, kHeure, kHeure, kEntier>(),
};

template <class Controle>
constexpr std::array kJourTravaille{
    // The setter and the reader share one table and are told apart by their arguments: with a
    // boolean the day is set, without it the day is read.
    Surcharge<SetJourTravaille<Controle>, kRien, kControle, kTexteSysteme, kBooleen>(),
    Surcharge<bEstJourTravaille<Controle>, kBooleen, kControle, kTexteSysteme>(),
};

constexpr std::array kFonctions{
    Fonction(12, 0x42083C102A000, kAjouteRessource<PlanningRessources>),
    Fonction(18, 0x42083C102A000, kSupprimeRessource<PlanningRessources>),
    Fonction(29, 0x4A083C322A000, kAjouteRessource<Timeline>),
    Fonction(30, 0x4A083C322A418, kSupprimeRessource<PlanningRessources>),
    Fonction(55, 0x42081C122A418, kHoraires<SetHorairesRessource, kTexte>),
    Fonction(56, 0x42081C122A418, kHoraires<SetHoraires<PlanningRessources>>),
    Fonction(59, 0x42081C122A418, kHoraires<SetHoraires<Planning>>),
    Fonction(86, 0x42081C122A418, kJourTravaille<Planning>),
    Fonction(87, 0x4A081C322A418, kJourTravaille<PlanningRessources>),
};

}  // namespace

// A constexpr variable at namespace scope has internal linkage by default; extern lets other
// source files refer to it.
extern constexpr STFamille kFamilleRessourcesPlanning{.fonctions = kFonctions};

}  // namespace zo::liaison
