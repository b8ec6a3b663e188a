// document/layout/flow/lines/line_metrics.cpp: the three line rules.
#include "document/layout/flow/lines/line_metrics.h"

#include <cmath>

#include "document/layout/flow/lengths.h"

namespace zo {
namespace {

constexpr double kPartHaute = 0.8;
constexpr double kPartBasse = 0.2;

}  // namespace

STInterligne STInterligne::De(const IFormatParagraphe& format) {
    const ERegleInterligne regle = format.nGetRegleInterligne();
    const double valeur = std::abs(regle == ERegleInterligne::Proportionnelle ? format.fGetInterligneMultiple()
                                                                              : dEnPixels(format.nGetInterligne()));
    // A line of no height would be drawn over the one before: a value of none gives single lines, and an exact
    // height of none the height of what each line holds.
    if (valeur == 0 && regle == ERegleInterligne::Proportionnelle) return {regle, 1};
    if (valeur == 0 && regle == ERegleInterligne::Exacte) return {ERegleInterligne::AuMoins, 0};
    return {regle, valeur};
}

double STInterligne::dHauteurHautLigne(const STMetriquesLigne& metriques) const {
    if (regle == ERegleInterligne::Exacte) return kPartHaute * valeur;
    if (regle == ERegleInterligne::Proportionnelle) return std::min(valeur, 1.0) * metriques.hauteur;
    const double haut = kPartHaute * std::max(valeur, metriques.hauteur + metriques.descente);
    // A tall object stands wholly above the baseline, or it would cover the next lines.
    return metriques.hauteur > metriques.ascension ? std::max(haut, metriques.hauteur) : haut;
}

double STInterligne::dHauteurBasLigne(const STMetriquesLigne& metriques) const {
    if (regle == ERegleInterligne::Exacte) return kPartBasse * valeur;
    if (regle == ERegleInterligne::AuMoins)
        return kPartBasse * std::max(valeur, metriques.ascension + metriques.descente);
    return std::max(valeur - 1, 0.0) * metriques.ascension + valeur * metriques.descente;
}

}  // namespace zo
