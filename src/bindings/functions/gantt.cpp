// bindings/functions/gantt.cpp: the functions on the tasks, the links and the calendar of a Gantt chart.
#include "abi/planning/events.h"
#include "bindings/frame.h"
#include "bindings/functions/planning_checks.h"
#include "planning/links/link_record.h"

namespace zo::liaison {
namespace {

/// These functions take an object of any type, so they say when it is not theirs.
void SignaleObjetInvalide(const STAppelFonction& appel) {
    // The message names the called function, looked up from its index, so every function here that
    // receives a wrong object can share this helper.
    CXString nom;
    nGetNomFonctionGlobale(nom, appel.indiceFonction);
    appel.erreur.SetErreur(EErreur::ParametreInvalide, nom, u"");
}

// Tasks.

void Ordonnance(const Gantt& controle, CXError* erreur) {
    controle.gantt->bOrdonnanceTaches(erreur);
}

Ref<IElementVM> piGetTache(const Gantt& controle, std::u16string_view uid, CXError* erreur) {
    return controle.gantt->pclGetTache(uid, erreur);
}

// The model reports refusals and mere remarks through the same error object. This function
// separates them afterwards: a remark becomes a warning and the call ends as a success, while any
// other error stays in place for the caller.
void AjouteTache(const Gantt& controle, IEvenement* tache, const STAppelFonction& appel) {
    // The level of a remark on a task that was accepted all the same.
    constexpr ENiveauErreur kNiveauRemarque{0x10004};
    // The model takes the task by reference, so a null object has to be stopped before it is
    // dereferenced below.
    if (!tache) return SignaleObjetInvalide(appel);
    controle.gantt->nAjouteTacheObjet(*tache, kAjoutParProgramme, &appel.erreur);
    // Both a clean success and a real error leave here, with the error object exactly as the model
    // set it.
    if (appel.erreur.eGetNiveau() != kNiveauRemarque) return;
    // The warning is built from the error object, so it must be raised before the reset. Without a
    // host the remark is dropped, but the reset still happens and the call still succeeds.
    if (appel.vm) appel.vm->vSignaleAvertissement(appel.erreur);
    appel.erreur.Reinitialise();
}

// Links.

const CEnregistrementLien* pclExigeLien(const ILienGantt* objet, const STAppelFonction& appel) {
    // A null object and an object without a record end the same way: the error is raised and null
    // comes back, so callers only need to test the pointer. The pointer is not owning and is used
    // only while the call holds the object.
    const CEnregistrementLien* lien = objet ? objet->pGetEnregistrement() : nullptr;
    if (!lien) SignaleObjetInvalide(appel);
    return lien;
}

void AjouteLien(const Gantt& controle, std::u16string_view predecesseur, std::u16string_view successeur,
                std::optional<EGenreLien> genre, CXError* erreur) {
    // The form with two identifiers leaves the kind empty and so creates a FinDebut link.
    controle.gantt->bAjouteLien(predecesseur, successeur, genre.value_or(EGenreLien::FinDebut), erreur);
}

// The link object itself is not handed to the model: its two identifiers and its kind are read
// from the record and follow the same path as the text form. The kind is always present here, so
// the default of AjouteLien does not apply.
void AjouteLienObjet(const Gantt& controle, ILienGantt* objet, const STAppelFonction& appel) {
    if (const CEnregistrementLien* lien = pclExigeLien(objet, appel))
        AjouteLien(controle, lien->predecesseur.Vue(), lien->successeur.Vue(), lien->genre, &appel.erreur);
}

// These values are the integers that a calling program passes, so renumbering them would change
// the meaning of existing calls.
enum class ESelectionLiens : int32_t { Tous = 0, VersUneTache = 1 };

Ref<ITableauVM> piListeLiens(const Gantt& controle, std::optional<ESelectionLiens> selection,
                             TexteFacultatif successeur, const STAppel& appel) {
    switch (selection.value_or(ESelectionLiens::Tous)) {
        case ESelectionLiens::Tous: return controle.gantt->pclLiensVersTableau(appel);
        case ESelectionLiens::VersUneTache:
            // A selection of 1 without a successor is not refused here; the model receives an
            // empty text.
            return controle.gantt->pclLiensTacheVersTableau(successeur.value_or(u""), appel);
    }
    // Reached only with a number outside the enumeration, such as 2. An absent selection has
    // already returned as Tous, which is why dereferencing the optional is valid here.
    appel.erreur.SetErreur(EErreur::ValeurInvalide, static_cast<int32_t>(*selection));
    return nullptr;
}

// With a single text, that text is the successor, whereas the form with two texts puts the
// predecessor first.
void SupprimeLiensTache(const Gantt& controle, std::u16string_view successeur) {
    controle.gantt->SupprimeLiensTache(successeur);
}

void SupprimeLien(const Gantt& controle, std::u16string_view predecesseur, std::u16string_view successeur) {
    controle.gantt->SupprimeLien(predecesseur, successeur);
}

void SupprimeLienObjet(const Gantt& controle, ILienGantt* objet, const STAppelFonction& appel) {
    if (const CEnregistrementLien* lien = pclExigeLien(objet, appel))
        SupprimeLien(controle, lien->predecesseur.Vue(), lien->successeur.Vue());
}

// The calendar. The language numbers resources from 1.

/// Raises 700001 with a number that names no resource of the chart: the model would do nothing with it.
std::optional<int32_t> LitRessource(const Gantt& controle, int32_t numero, CXError& erreur) {
    // With three resources, 1 to 3 become the indexes 0 to 2, while 0, 4 and negative numbers
    // raise the error.
    if (numero > 0 && numero <= controle.ressources->nGetNbRessources()) return numero - 1;
    erreur.SetErreur(EErreur::ValeurInvalide, numero);
    return std::nullopt;
}

void SetJourOuvre(const Gantt& controle, int32_t jour, bool bOuvre, CXError& erreur) {
    if (const auto jourSemaine = LitJourSemaine(jour, erreur))
        controle.gantt->SetJourOuvre(*jourSemaine, bOuvre, &erreur);
}

std::optional<STDateHeurePlanning> LitBorneAbsence(std::u16string_view texte, CXError& erreur) {
    constexpr size_t kLongueurAvecHeure = 10;
    // Length alone picks the reader: a text of 8 characters is read as a date, one of 10 or 12 as
    // a date with a time.
    return texte.size() < kLongueurAvecHeure ? LitDate(texte, erreur) : LitDateHeure(texte, erreur);
}

void AjouteAbsence(const Gantt& controle, int32_t numero, std::u16string_view texteDebut, std::u16string_view texteFin,
                   CXError& erreur) {
    const auto debut = LitBorneAbsence(texteDebut, erreur);
    // The end is read only once the start is valid, so the error about the start is not
    // overwritten. A bad start also leaves the end empty, which lets the next test cover both.
    const auto fin = debut ? LitBorneAbsence(texteFin, erreur) : std::nullopt;
    if (!fin) return;
    // Equal bounds are accepted; only a start after the end is refused.
    if (*debut > *fin) return erreur.SetErreur(EErreur::AbsenceInvalide);
    // The resource number is checked last, so a call with both a bad date and a bad number reports
    // the date.
    if (const auto ressource = LitRessource(controle, numero, erreur))
        controle.gantt->AjouteAbsenceRessource(*ressource, *debut, *fin);
}

void SetHorairesRessource(const Gantt& controle, int32_t numero, std::u16string_view debut, std::u16string_view fin,
                          TexteFacultatif debut2, TexteFacultatif fin2, CXError& erreur) {
    const auto h = LitHoraires(*controle.modele, debut, fin, debut2, fin2, erreur);
    // When the hours were refused, the resource is not looked up at all, which keeps the first
    // error and leaves the chart untouched.
    if (const auto ressource = h ? LitRessource(controle, numero, erreur) : std::nullopt)
        controle.gantt->bSetHorairesRessourceGantt(*ressource, h->debut, h->fin, h->debut2, h->fin2);
}

constexpr MotType kUID = kTexteUnicode | kConvertible;
constexpr MotType kMoment = kChaineSysteme;

constexpr std::array kOrdonnance{Surcharge<Ordonnance, kRien, kControle>()};
constexpr std::array kGetTache{Surcharge<piGetTache, kObjet, kControle, kTexte>()};
constexpr std::array kAjouteTache{Surcharge<AjouteTache, kRien, kControle, kObjet>()};
// The first and third forms share one function: the argument that is left out arrives as an empty
// optional.
constexpr std::array kAjouteLien{
    Surcharge<AjouteLien, kRien, kControle, kUID, kUID>(),
    Surcharge<AjouteLienObjet, kRien, kControle, kObjet>(),
    Surcharge<AjouteLien, kRien, kControle, kUID, kUID, kEntier>(),
};
constexpr std::array kListeLiens{
    Surcharge<piListeLiens, kTableau, kControle>(),
    Surcharge<piListeLiens, kTableau, kControle, kEntier>(),
    Surcharge<piListeLiens, kTableau, kControle, kEntier, kTexteUnicode>(),
};
// Two of these forms take one argument, so its type decides between removing the links to a task
// and removing the link that an object describes.
constexpr std::array kSupprimeLien{
    Surcharge<SupprimeLiensTache, kRien, kControle, kTexteUnicode>(),
    Surcharge<SupprimeLien, kRien, kControle, kTexteUnicode, kTexteUnicode>(),
    Surcharge<SupprimeLienObjet, kRien, kControle, kObjet>(),
};
constexpr std::array kJourOuvre{Surcharge<SetJourOuvre, kRien, kControle, kEntier, kBooleen>()};
constexpr std::array kAbsence{Surcharge<AjouteAbsence, kRien, kControle, kEntier, kMoment, kMoment>()};
constexpr std::array kHorairesRessource{
    Surcharge<SetHorairesRessource, kRien, kControle, kEntier, kMoment, kMoment>(),
    Surcharge<SetHorairesRessource, kRien, kControle, kEntier, kMoment, kMoment, kMoment>(),
    Surcharge<SetHorairesRessource, kRien, kControle, kEntier, kMoment, kMoment, kMoment, kMoment>(),
};

constexpr uint64_t kDrapeaux = 0x4A081C322A418;
constexpr std::array kFonctions{
    Fonction(31, kDrapeaux, kOrdonnance),        Fonction(34, kDrapeaux, kGetTache),
    Fonction(36, kDrapeaux, kJourOuvre),         Fonction(39, kDrapeaux, kAjouteLien),
    Fonction(40, kDrapeaux, kListeLiens),        Fonction(41, kDrapeaux, kSupprimeLien),
    Fonction(43, kDrapeaux, kAjouteTache),       Fonction(44, kDrapeaux, kAbsence),
    Fonction(45, kDrapeaux, kHorairesRessource),
};

}  // namespace

// A constexpr variable at namespace scope has internal linkage by default; extern is what lets
// other translation units refer to this table.
extern constexpr STFamille kFamilleFonctionsGantt{.fonctions = kFonctions};

}  // namespace zo::liaison
