// bindings/functions/planning_checks.h: the checks that the scheduler functions make of their texts and numbers.
#pragma once

#include "bindings/functions/planning_arguments.h"
#include "planning/time/planning_date_time.h"

namespace zo::liaison {

/// Raises 700007 with the first text that is no time of day.
bool bHeuresValides(const IModelePlanning& modele, std::initializer_list<std::u16string_view> heures, CXError& erreur);

/// One range of working hours, and another after a break.
struct STTextesHoraires {
    std::u16string_view debut, fin, debut2, fin2;
};

/// A second range that lacks a bound is dropped unchecked. Raises 700007 for a text that is no time of day, and 700001
/// for hours out of order, which no model takes.
std::optional<STTextesHoraires> LitHoraires(const IModelePlanning& modele, std::u16string_view debut,
                                            std::u16string_view fin, TexteFacultatif debut2, TexteFacultatif fin2,
                                            CXError& erreur);

// These two raise 700008.
/// YYYYMMDD; what follows is ignored.
std::optional<STDateHeurePlanning> LitDate(std::u16string_view texte, CXError& erreur);
/// YYYYMMDD, which a time may follow.
std::optional<STDateHeurePlanning> LitDateHeure(std::u16string_view texte, CXError& erreur);

/// The model's weekday for a day of the language, which runs from 1 to 7 (Sunday). Raises 700001.
std::optional<int32_t> LitJourSemaine(int32_t jour, CXError& erreur);

}  // namespace zo::liaison
