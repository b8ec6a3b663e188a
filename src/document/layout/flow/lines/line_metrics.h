// document/layout/flow/lines/line_metrics.h: how high a line is, by its content and its paragraph's rule.
#pragma once

#include "ooxml/wordml/formatting/paragraph_format.h"

namespace zo {

struct STMetriquesLigne {
    double ascension = 0;  ///< With the leading.
    double descente = 0;
    double hauteur = 0;  ///< The ascent, or the height of an object that is taller.
};

struct STInterligne {
    ERegleInterligne regle = ERegleInterligne::Proportionnelle;
    double valeur = 1;  ///< Lines for the proportional rule, else pixels.

    static STInterligne De(const IFormatParagraphe& format);

    /// Above the baseline.
    double dHauteurHautLigne(const STMetriquesLigne& metriques) const;
    double dHauteurBasLigne(const STMetriquesLigne& metriques) const;
};

}  // namespace zo
