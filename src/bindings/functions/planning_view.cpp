// bindings/functions/planning_view.cpp: the functions that choose what a scheduler control shows: its mode or scale,
// its dates, its hours and its coloured periods.
#include <algorithm>

#include "abi/planning/control_settings.h"
#include "bindings/frame.h"
#include "bindings/functions/planning_checks.h"
#include "planning/time/working_hours.h"

namespace zo::liaison {
namespace {

/// The language's way of leaving a number out.
constexpr int32_t kOmis = -1;
constexpr int32_t kJoursSemaineOuvree = 5;

// View modes.

enum class ECodeVue : int32_t { Jour = 0, Semaine = 1, SemaineOuvree = 2, Mois = 3, SuiteDeJours = 5 };

// The enumeration has a fixed underlying type, so code may hold a number that no enumerator names.
// Each case returns, which leaves the last line to raise the error for such numbers, 4 for
// instance.
void SetVue(const Planning& planning, ECodeVue code, std::optional<int32_t> nbJours, CXError& erreur) {
    IModelePlanning& modele = *planning.modele;
    const int32_t jours = nbJours.value_or(kOmis);
    switch (code) {
        case ECodeVue::Jour: return modele.SetMode(EVuePlanning::Jour);
        case ECodeVue::Semaine:
            // An omitted count means a full week. The test must precede the range check, which
            // would refuse -1.
            if (jours == kOmis) return modele.SetModeEtNbJours(EVuePlanning::Semaine, kJoursParSemaine);
            // A week shows 2 to 7 days: 1 and 8 are refused, and the view then stays as it was.
            if (jours < 2 || jours > kJoursParSemaine) return erreur.SetErreur(EErreur::ValeurInvalide, jours);
            return modele.SetModeEtNbJours(EVuePlanning::Semaine, jours);
        // The count that the caller may have given is ignored here, as it is for a day and a
        // month.
        case ECodeVue::SemaineOuvree: return modele.SetModeEtNbJours(EVuePlanning::Semaine, kJoursSemaineOuvree);
        case ECodeVue::Mois: return modele.SetMode(EVuePlanning::Mois);
        case ECodeVue::SuiteDeJours:
            // Unlike a week, a run of days corrects its count instead of refusing it: 10 becomes
            // 7, and an omitted count, which is -1, becomes 1.
            return modele.SetModeEtNbJours(EVuePlanning::SuiteDeJours, std::clamp(jours, 1, kJoursParSemaine));
    }
    erreur.SetErreur(EErreur::ValeurInvalide, static_cast<int32_t>(code));
}

ECodeVue eGetVue(const Planning& planning) {
    switch (planning.modele->nGetMode()) {
        case EVuePlanning::Jour: return ECodeVue::Jour;
        case EVuePlanning::Semaine:
            // The model has one mode for both kinds of week, so the number of days tells them
            // apart. A week asked for as Semaine with 5 days therefore reads back as
            // SemaineOuvree.
            return planning.modele->nGetNbJours() == kJoursSemaineOuvree ? ECodeVue::SemaineOuvree : ECodeVue::Semaine;
        case EVuePlanning::Mois: return ECodeVue::Mois;
        case EVuePlanning::SuiteDeJours: return ECodeVue::SuiteDeJours;
        default: return ECodeVue::Semaine;
    }
}

// Scales.

enum class ECodeEchelle : int32_t {
    Jour = 100,
    Semaine = 101,
    Mois = 102,
    Etendue = 103,
    // eGetEchelle uses this as the highest code that it reports, so the codes of the numeric
    // scales must stay above it and the others below.
    Personnalisee = 104,
    Secondes = 150,
    Millisecondes = 151,
    Microsecondes = 152,
};

/// Every pair that the language may give. A row without a value takes any that is not below 0, or none: the saved
/// settings hold a count of days and a numeric maximum as unsigned numbers.
constexpr struct {
    ECodeEchelle code;
    // Three cases: kOmis matches a call that leaves the value out, another number matches just
    // that number, and an empty optional takes whatever is not below -1.
    std::optional<int32_t> valeur;
    EEchelle echelle;
} kEchelles[] = {
    {ECodeEchelle::Jour, kOmis, EEchelle::Jour},
    {ECodeEchelle::Semaine, kJoursSemaineOuvree, EEchelle::CinqJours},
    {ECodeEchelle::Semaine, kJoursParSemaine, EEchelle::SeptJours},
    {ECodeEchelle::Semaine, kOmis, EEchelle::SeptJours},
    {ECodeEchelle::Mois, kOmis, EEchelle::Mois},
    {ECodeEchelle::Etendue, kOmis, EEchelle::Etendue},
    {ECodeEchelle::Personnalisee, {}, EEchelle::Personnalisee},
    {ECodeEchelle::Secondes, {}, EEchelle::Secondes},
    {ECodeEchelle::Millisecondes, {}, EEchelle::Millisecondes},
    {ECodeEchelle::Microsecondes, {}, EEchelle::Microsecondes},
};

std::optional<EEchelle> LitEchelle(ECodeEchelle code, int32_t valeur, CXError& erreur) {
    // The error names the part that is wrong. It starts as the code and becomes the value once a
    // row with that code is found: 101 with 6 reports 6, while an unknown code such as 999 reports
    // 999.
    auto fautif = static_cast<int32_t>(code);
    for (const auto& ligne : kEchelles) {
        if (ligne.code != code) continue;
        // kOmis is -1, so this one comparison lets through both an omitted value and those from 0
        // up; -2 is refused.
        if (ligne.valeur ? *ligne.valeur == valeur : valeur >= kOmis) return ligne.echelle;
        fautif = valeur;
    }
    erreur.SetErreur(EErreur::ValeurInvalide, fautif);
    return std::nullopt;
}

/// Around the date that the user has selected, or else the first one shown.
void ChangeEchelle(const PlanningRessources& planning, EEchelle echelle) {
    constexpr uint32_t kSansSelection = 1;
    IContexteRessources& contexte = planning.ressources->ContexteRessources();
    STDateHeurePlanning date;
    // The context fills date when it reports a selection. Otherwise the model supplies the first
    // day shown, so SetEchelle below gets a date either way.
    const bool bSelection = contexte.nGetDateSelectionnee(date) == kContexteFourni;
    if (!bSelection) planning.modele->GetPremierJourAffiche(date);
    planning.ressources->SetEchelle(echelle, date, bSelection ? contexte.nGetSupplementEchelle() : kSansSelection);
}

template <class Controle>
void SetEchelle(const Controle& planning, ECodeEchelle code, std::optional<int32_t> argument, CXError& erreur) {
    const int32_t valeur = argument.value_or(kOmis);
    const std::optional<EEchelle> echelle = LitEchelle(code, valeur, erreur);
    if (!echelle) return;
    // Nothing has changed until this point, so a refused pair leaves the scale alone. The scale is
    // set first and its value afterwards.
    ChangeEchelle(planning, *echelle);
    // Without a value the scale changes alone, and the count of days or the numeric bounds are not
    // touched here.
    if (valeur == kOmis) return;

    IRessourcesPlanning& ressources = *planning.ressources;
    // A week given as 5 or 7 days matches neither branch, since LitEchelle has already turned its
    // count into a scale of its own.
    if (*echelle == EEchelle::Personnalisee) {
        ressources.SetNbJoursPersonnalise(valeur);
    } else if (*echelle >= EEchelle::Secondes) {
        // A numeric scale runs from 0 to the value. The test above relies on EEchelle declaring
        // Secondes and the finer scales after all the others, so a new scale placed behind them
        // would be handled as numeric.
        ressources.SetMinimumNumerique(0);
        ressources.SetMaximumNumerique(valeur);
        ressources.SetPaireNumerique(0, valeur);
    }
}

// Of the codes in the table a Gantt chart takes two, Etendue and Personnalisee; the others are
// refused with the code as the faulty value, before the value is looked at. The rest is shared
// with the resource planning.
void SetEchelleGantt(const Gantt& gantt, ECodeEchelle code, std::optional<int32_t> valeur, CXError& erreur) {
    if (code != ECodeEchelle::Etendue && code != ECodeEchelle::Personnalisee)
        return erreur.SetErreur(EErreur::ValeurInvalide, static_cast<int32_t>(code));
    SetEchelle<PlanningRessources>(gantt, code, valeur, erreur);
}

ECodeEchelle eGetEchelle(const PlanningRessources& planning) {
    // The search goes from scale to code and stops at the first match. SeptJours stands in two
    // rows, which both give Semaine, so their order does not matter here.
    const auto* ligne = std::ranges::find(kEchelles, planning.ressources->nGetEchelle(),
                                          [](const auto& candidate) { return candidate.echelle; });
    // Numeric scales read back as Personnalisee: Secondes is 150, and the smaller of 150 and 104
    // is 104. A scale that is missing from the table gives the same answer.
    return ligne == std::end(kEchelles) ? ECodeEchelle::Personnalisee
                                        : std::min(ligne->code, ECodeEchelle::Personnalisee);
}

// Displayed hours and dates.

template <class Controle>
void SetPlageHoraire(const Controle& planning, std::u16string_view debut, std::u16string_view fin, CXError& erreur) {
    // Both texts must be times of day before the model is called. Their order is not checked here,
    // unlike that of working hours in LitHoraires.
    if (bHeuresValides(*planning.modele, {debut, fin}, erreur)) planning.modele->bSetPlageHoraire(debut, fin);
}

CXString sGetPlageHoraire(const Planning& planning) {
    return planning.modele->pGetDebutPlageHoraire().sGetHeureHHMM() + u'\t' +
           planning.modele->pGetFinPlageHoraire().sGetHeureHHMM();
}

// Supplement adds flags for one kind of control: the Gantt table below passes kDateLibreDansMois
// as well. The text may carry a time after its date.
template <class Controle, uint32_t Supplement = kDateParProgramme>
void SetDateReference(const Controle& planning, std::u16string_view texte, CXError& erreur) {
    constexpr uint32_t kRedessine = 1;
    if (const auto date = LitDateHeure(texte, erreur))
        planning.modele->SetDateReference(*date, Supplement | kRedessine);
}

enum class EDateAffichee : int32_t { Debut = 0, PremierJour = 2, Selection = 4, Mois = 5 };

CXString sGetDatePlanning(const Planning& planning, std::optional<EDateAffichee> laquelle, CXError& erreur) {
    IModelePlanning& modele = *planning.modele;
    STDateHeurePlanning date, fin;
    switch (laquelle.value_or(EDateAffichee::Debut)) {
        // The model hands out both ends of the period, so fin is needed to receive the second,
        // though it is not returned.
        case EDateAffichee::Debut: modele.GetPeriodeAffichee(date, fin); return date.sGetDateAAAAMMJJ();
        case EDateAffichee::PremierJour: modele.GetDebutPeriodeAffichee(date); return date.sGetDateAAAAMMJJ();
        case EDateAffichee::Selection:
            // A planning without a resource list skips the query, and the text is then made from
            // the date as it was constructed.
            if (const auto ressources = modele.pclGetRessources())
                ressources->ContexteRessources().nGetDateSelectionnee(date);
            return date.VersTexte();
        case EDateAffichee::Mois: return modele.pGetPremierJourMois().sGetDateAAAAMMJJ();
    }
    // The dereference holds: a missing argument was read as Debut, which has returned, so this
    // point is reached only with a number that no case names, such as 1 or 3.
    erreur.SetErreur(EErreur::ValeurInvalide, static_cast<int32_t>(*laquelle));
    return {};
}

// Coloured periods.

void DefinitPeriodeRessource(const PlanningRessources& planning, std::u16string_view debut, std::u16string_view fin,
                             std::u16string_view categorie, CCouleur couleur, CXError* erreur) {
    planning.modele->bDefinitPeriode(debut, fin, categorie, couleur, erreur);
}

void DefinitPeriode(const Planning& planning, std::u16string_view debut, std::u16string_view fin, CCouleur couleur,
                    CXError* erreur) {
    planning.modele->bDefinitPeriode(debut, fin, {}, couleur, erreur);
}

// What the control, or a variable of the caller, keeps itself.

void SetReglageJour(const STAppelFonction& appel, IParametreVM& controle, std::optional<int32_t> argument) {
    constexpr int32_t kReglageParDefaut = 2;
    const int32_t jour = argument.value_or(kReglageParDefaut);
    // A day outside 1 to 7 is ignored without an error, unlike the days that LitJourSemaine reads.
    // A control that does not offer IControleReglable is passed over just as quietly.
    if (jour < 1 || jour > kJoursParSemaine) return;
    if (const auto reglable = pclGetObjetControleParametre<IControleReglable>(appel, controle))
        reglable->vGetReglages().vSetReglageJour(jour);
}

void Positionne(IVariableVM& variable, std::optional<int32_t> a, std::optional<int32_t> b, std::optional<int32_t> c,
                std::optional<int32_t> d) {
    // The current position is read first and then written back, so the slots that the caller does
    // not give keep what the variable returned.
    IVariableVM::Position position = variable.vGetPosition(a.value_or(kOmis), b.value_or(kOmis));
    // Slots 4 and 5 change together or not at all. With c and no d, slot 5 takes -1; a c given as
    // -1 counts as left out, and d is then ignored.
    if (c.value_or(kOmis) != kOmis) {
        position[4] = *c;
        position[5] = d.value_or(kOmis);
    }
    variable.vSetPosition(position, b.value_or(kOmis), a.value_or(kOmis));
}

constexpr std::array kSetVue{
    Surcharge<SetVue, kRien, kControle, kEntier>(),
    Surcharge<SetVue, kRien, kControle, kEntier, kEntier>(),
};
constexpr std::array kGetVue{Surcharge<eGetVue, kEntier, kControle>()};

template <auto Corps>
constexpr std::array kSetEchelle{
    Surcharge<Corps, kRien, kControle, kEntier | kIndice>(),
    Surcharge<Corps, kRien, kControle, kEntier | kIndice, kEntier>(),
};
constexpr std::array kSetEchelleTimeline{
    Surcharge<SetEchelle<Timeline>, kRien, kControle, kEntier, kEntier>(),
    Surcharge<SetEchelle<Timeline>, kRien, kControle, kEntier>(),
};
constexpr std::array kGetEchelle{Surcharge<eGetEchelle, kEntier, kControle>()};

template <class Controle>
constexpr std::array kSetPlageHoraire{Surcharge<SetPlageHoraire<Controle>, kRien, kControle, kTexte, kTexte>()};
constexpr std::array kPlageHoraire{
    kSetPlageHoraire<Planning>[0],
    Surcharge<sGetPlageHoraire, kChaineUnicode, kControle>(),
};

constexpr std::array kDate{
    Surcharge<SetDateReference<Planning>, kRien, kControle, kTexte>(),
    Surcharge<sGetDatePlanning, kChaine, kControle>(),
    Surcharge<sGetDatePlanning, kChaine, kControle, kEntier>(),
};
constexpr std::array kDateRessources{
    Surcharge<SetDateReference<PlanningRessources>, kRien, kControle, kTexte>(),
    Surcharge<sGetDatePlanning, kChaine, kControle, kEntier>(),
    Surcharge<sGetDatePlanning, kChaine, kControle>(),
};
constexpr std::array kDateGantt{
    Surcharge<SetDateReference<Gantt, kDateParProgramme | kDateLibreDansMois>, kRien, kControle, kTexteUnicode>()};

constexpr std::array kPeriodeRessource{
    Surcharge<DefinitPeriodeRessource, kRien, kControle, kTexteSysteme, kTexteSysteme, kTexteUnicode, kEntier>()};
constexpr std::array kPeriode{Surcharge<DefinitPeriode, kRien, kControle, kTexteSysteme, kTexteSysteme, kEntier>()};

constexpr std::array kReglageJour{Surcharge<SetReglageJour, kRien, kControle, kEntier>()};
// Kept apart from kReglageJour because it serves another function, 93, which has no day argument;
// SetReglageJour then falls back on 2.
constexpr std::array kReglageJourParDefaut{Surcharge<SetReglageJour, kRien, kControle>()};
constexpr std::array kPositionne{
    Surcharge<Positionne, kRien, kVariable, kEntier>(),
    Surcharge<Positionne, kRien, kVariable>(),
    Surcharge<Positionne, kRien, kVariable, kEntier, kEntier>(),
    Surcharge<Positionne, kRien, kVariable, kEntier, kEntier, kEntier>(),
    Surcharge<Positionne, kRien, kVariable, kEntier, kEntier, kEntier, kEntier>(),
};

// One table may serve several functions: 2 and 7 both set the view with kSetVue, and 16 and 20
// share kDateRessources. A change to such a table reaches all of them.
constexpr std::array kFonctions{
    Fonction(2, 0x4A083C302A001, kSetVue),
    Fonction(3, 0x4A083C302A001, kGetVue),
    Fonction(4, 0x42083C102A000, kSetPlageHoraire<Planning>),
    Fonction(5, 0x42083C102A000, kDate),
    Fonction(7, 0x42083C102A000, kSetVue),
    Fonction(10, 0x42083C102A000, kGetVue),
    Fonction(13, 0x42083C102A000, kSetEchelle<SetEchelle<PlanningRessources>>),
    Fonction(14, 0x42083C102A000, kPlageHoraire),
    Fonction(16, 0x4A083C302A001, kDateRessources),
    Fonction(20, 0x42083C102A000, kDateRessources),
    Fonction(21, 0x42083C102A000, kGetEchelle),
    Fonction(22, 0x4A083C322A418, kPeriodeRessource),
    Fonction(23, 0x42083C122A418, kPeriode),
    Fonction(24, 0x4A083C322A418, kSetEchelleTimeline),
    Fonction(35, 0x4A083C322A418, kSetEchelle<SetEchelleGantt>),
    Fonction(37, 0x4A081C322A418, kDateGantt),
    Fonction(42, 0x4A083C322A418, kSetPlageHoraire<Gantt>),
    Fonction(71, 0x4A081C3238418, kPositionne),
    Fonction(91, 0x4A081C323A418, kReglageJour),
    Fonction(93, 0x4A081C323A418, kReglageJourParDefaut),
};

}  // namespace

extern constexpr STFamille kFamilleVuePlanning{.fonctions = kFonctions};

}  // namespace zo::liaison
