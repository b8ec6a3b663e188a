// document/layout/flow/lines/tab_stops.h: where the next tab stop of a paragraph lies, in pixels.
#pragma once

#include <optional>
#include <vector>

#include "ooxml/wordml/formatting/paragraph_format.h"

namespace zo {

struct STTaquet {
    double position = 0;
    std::optional<EGenreTabulation> genre = {};  ///< Nothing for a default stop.
    EPointille pointille = EPointille::Aucun;
    /// The first of the paragraph's own stops that the next tab of the line may take: past this one when it is one of
    /// them, else where this tab looked from.
    size_t suivant = 0;
};

class CTabulationsParagraphe {
public:
    /// `intervalle` lies between two default stops, in micrometres.
    CTabulationsParagraphe(int32_t intervalle, const IFormatParagraphe& format);

    /// The first stop at or after `x`: that of a hanging indent, else one of the paragraph's own from the `indice`-th
    /// on, both measured from `origine`. Failing those, the next default stop, counted from `debutDefaut`. The line
    /// passes the `suivant` of the stop that its last tab took.
    STTaquet ProchaineTabulation(size_t indice, double x, double debutDefaut, double origine) const;
    /// The paragraph's own stops, bars included.
    const std::vector<STTaquet>& Taquets() const { return m_taquets; }

private:
    double m_dIntervalle;
    std::optional<double> m_retraitSuspendu;
    std::vector<STTaquet> m_taquets;
};

}  // namespace zo
