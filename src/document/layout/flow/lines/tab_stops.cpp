// document/layout/flow/lines/tab_stops.cpp: the three sources of tab stops.
#include "document/layout/flow/lines/tab_stops.h"

#include "document/layout/flow/lengths.h"

namespace zo {

CTabulationsParagraphe::CTabulationsParagraphe(int32_t intervalle, const IFormatParagraphe& format)
    : m_dIntervalle(dEnPixels(intervalle)) {
    if (format.nGetRetraitPremiereLigne() < 0) m_retraitSuspendu = dEnPixels(format.nGetRetraitGauche());
    for (const ITabulation* taquet : format.pclGetTabulationsEffectives()) {
        m_taquets.push_back({dEnPixels(taquet->nGetPosition()), taquet->nGetGenre(), taquet->nGetPointille()});
    }
}

STTaquet CTabulationsParagraphe::ProchaineTabulation(size_t indice, double x, double debutDefaut,
                                                     double origine) const {
    // A hanging indent does not move `indice` on: past the indent, the next tab goes to the paragraph's first stop
    // after it, where counting the indent as a stop used would skip that stop.
    if (m_retraitSuspendu && !bDepasse(x, origine + *m_retraitSuspendu)) {
        return {origine + *m_retraitSuspendu, EGenreTabulation::Gauche, EPointille::Aucun, indice};
    }
    for (size_t i = indice; i < m_taquets.size(); ++i) {
        const STTaquet& taquet = m_taquets[i];
        const bool bArrete =
            taquet.genre != EGenreTabulation::Efface && taquet.genre != EGenreTabulation::Barre && taquet.position >= 0;
        if (bArrete && !bDepasse(x, origine + taquet.position)) {
            return {origine + taquet.position, taquet.genre, taquet.pointille, i + 1};
        }
    }
    if (m_dIntervalle <= 0 || bDepasse(debutDefaut, x)) return {debutDefaut, {}, EPointille::Aucun, indice};
    return {debutDefaut + (std::floor((x - debutDefaut + kToleranceMiseEnPage) / m_dIntervalle) + 1) * m_dIntervalle,
            {},
            EPointille::Aucun,
            indice};
}

}  // namespace zo
