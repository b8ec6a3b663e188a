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

std::optional<STTextesHoraires> LitHoraires(const IModelePlanning& modele, std::u16string_view debut,
                                            std::u16string_view fin, TexteFacultatif debut2, TexteFacultatif fin2,
                                            CXError& erreur) {
    if (!bHeuresValides(modele, {debut, fin}, erreur)) return std::nullopt;
    if (debut2.value_or(u"").empty() || fin2.value_or(u"").empty()) return STTextesHoraires{debut, fin, {}, {}};
    if (!bHeuresValides(modele, {*debut2, *fin2}, erreur)) return std::nullopt;
    return STTextesHoraires{debut, fin, *debut2, *fin2};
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
