// document/layout/flow/lines/line_metrics.cpp: the three line rules.
#include "document/layout/flow/lines/line_metrics.h"

#include "document/layout/flow/lengths.h"

namespace zo {
namespace {

constexpr double kPartHaute = 0.8;
constexpr double kPartBasse = 0.2;

}  // namespace

STInterligne STInterligne::De(const IFormatParagraphe& format) {
    const ERegleInterligne regle = format.nGetRegleInterligne();
    const double valeur = regle == ERegleInterligne::Proportionnelle ? format.fGetInterligneMultiple()
                                                                     : dEnPixels(format.nGetInterligne());
    return {regle, std::abs(valeur)};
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
