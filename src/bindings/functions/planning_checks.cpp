// bindings/functions/planning_checks.cpp: times, dates and weekdays as the language gives them.
#include "bindings/functions/planning_checks.h"

#include "planning/time/working_hours.h"
#include "runtime/errors/error.h"

namespace zo::liaison {

bool bHeuresValides(const IModelePlanning& modele, std::initializer_list<std::u16string_view> heures, CXError& erreur) {
    for (const std::u16string_view heure : heures) {
        if (modele.bHeureValide(heure)) continue;
        erreur.SetErreur(EErreur::HeureInvalide, heure);
        return false;
    }
    return true;
}

namespace {

/// The bound that puts hours out of order, which a model refuses: the end of a range that does not end after it starts,
/// or the start of a second range that does not start after the first ends. Nothing for hours in order.
std::optional<std::u16string_view> BorneDesordonnee(const STTextesHoraires& h) {
    STHorairesJour essai;
    if (!essai.bSetHorairesJour(h.debut, h.fin)) return h.fin;
    if (h.debut2.empty() || essai.bSetHorairesJour(h.debut, h.fin, h.debut2, h.fin2)) return std::nullopt;
    return STHorairesJour().bSetHorairesJour(h.debut2, h.fin2) ? h.debut2 : h.fin2;
}

}  // namespace

std::optional<STTextesHoraires> LitHoraires(const IModelePlanning& modele, std::u16string_view debut,
                                            std::u16string_view fin, TexteFacultatif debut2, TexteFacultatif fin2,
                                            CXError& erreur) {
    if (!bHeuresValides(modele, {debut, fin}, erreur)) return std::nullopt;
    STTextesHoraires textes{debut, fin, {}, {}};
    if (!debut2.value_or(u"").empty() && !fin2.value_or(u"").empty()) {
        if (!bHeuresValides(modele, {*debut2, *fin2}, erreur)) return std::nullopt;
        textes.debut2 = *debut2;
        textes.fin2 = *fin2;
    }
    // Checked here, so that the model is not asked: it would keep the hours of the planning, but take all of a
    // resource's own away.
    if (const auto borne = BorneDesordonnee(textes)) {
        erreur.SetErreur(EErreur::ValeurInvalide, *borne);
        return std::nullopt;
    }
    return textes;
}

std::optional<STDateHeurePlanning> LitDate(std::u16string_view texte, CXError& erreur) {
    if (STDateHeurePlanning date; date.bDateDepuisChaineAAAAMMJJ(texte)) return date;
    erreur.SetErreur(EErreur::DateInvalide, texte);
    return std::nullopt;
}

std::optional<STDateHeurePlanning> LitDateHeure(std::u16string_view texte, CXError& erreur) {
    if (STDateHeurePlanning date; date.nDateHeureDepuisChaine(texte) == 0) return date;
    erreur.SetErreur(EErreur::DateInvalide, texte);
    return std::nullopt;
}

std::optional<int32_t> LitJourSemaine(int32_t jour, CXError& erreur) {
    if (jour >= 1 && jour <= kJoursParSemaine) return jour % kJoursParSemaine;
    erreur.SetErreur(EErreur::ValeurInvalide, jour);
    return std::nullopt;
}

}  // namespace zo::liaison
