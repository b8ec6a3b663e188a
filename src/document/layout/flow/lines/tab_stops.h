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
};

class CTabulationsParagraphe {
public:
    /// `intervalle` lies between two default stops, in micrometres.
    CTabulationsParagraphe(int32_t intervalle, const IFormatParagraphe& format);

    /// The first stop at or after `x`: that of a hanging indent, else one of the paragraph's own from the `indice`-th
    /// on (a hanging indent takes the place of one), both measured from `origine`. Failing those, the next default
    /// stop, counted from `debutDefaut`.
    STTaquet ProchaineTabulation(size_t indice, double x, double debutDefaut, double origine) const;
    /// The paragraph's own stops, bars included.
    const std::vector<STTaquet>& Taquets() const { return m_taquets; }

private:
    double m_dIntervalle;
    std::optional<double> m_retraitSuspendu;
    std::vector<STTaquet> m_taquets;
};

}  // namespace zo
