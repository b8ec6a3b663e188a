// document/formats/tab_stops.cpp: adds, changes and removes tab stops.
#include "document/formats/tab_stops.h"

#include "document/formats/paragraph_edits.h"

namespace zo {
namespace {

std::optional<STTabulation> TabulationA(const IFormatParagraphe& format, size_t indice) {
    const ITabulation* tabulation = format.piGetTabulation(indice);
    if (!tabulation) return std::nullopt;
    return STTabulation{tabulation->nGetGenre(), tabulation->nGetPointille(), tabulation->nGetPosition()};
}

void Ecrit(ITabulation& tabulation, const STTabulation& valeur) {
    tabulation.SetGenre(valeur.genre);
    if (tabulation.nGetPointille() != valeur.pointille) tabulation.SetPointille(valeur.pointille);
    tabulation.SetPosition(valeur.position);
}

/// Keeps an inherited stop from showing again where `ancienne` was.
void Libere(IFormatParagraphe& format, const STTabulation& ancienne) {
    if (ancienne.genre != EGenreTabulation::Efface) AnnuleTabulationHeritee(format, ancienne.position);
}

}  // namespace

bool CTabulationsDoc::bEstLie() const {
    return m_cible.Lit<IFormatParagraphe>([](IFormatParagraphe& format) { return format.pclGetElement() != nullptr; });
}

std::optional<STTabulation> CTabulationsDoc::Lit(size_t indice) const {
    return m_cible.Lit<IFormatParagraphe>([&](const IFormatParagraphe& format) { return TabulationA(format, indice); });
}

bool CTabulationsDoc::bRemplace(size_t indice, const STTabulation& valeur,
                                std::function<void(CJournalEdition&)> aussi) const {
    return m_cible.bModifie<IFormatParagraphe>([=](CJournalEdition& journal, IFormatParagraphe& format) {
        const std::optional<STTabulation> ancienne = TabulationA(format, indice);
        if (!ancienne || ancienne == valeur) return;
        PrepareTabulations(journal, format);
        Ecrit(*format.piGetTabulation(indice), valeur);
        Libere(format, *ancienne);
        if (aussi) aussi(journal);
    });
}

bool CTabulationsDoc::bAjoute(const STTabulation& valeur) const {
    return m_cible.bModifie<IFormatParagraphe>([=](CJournalEdition& journal, IFormatParagraphe& format) {
        PrepareTabulations(journal, format);
        if (ITabulation* tabulation = format.piAjouteTabulation()) Ecrit(*tabulation, valeur);
    });
}

bool CTabulationsDoc::bSupprime(size_t indice) const {
    return m_cible.bModifie<IFormatParagraphe>([=](CJournalEdition& journal, IFormatParagraphe& format) {
        const std::optional<STTabulation> ancienne = TabulationA(format, indice);
        if (!ancienne) return;
        PrepareTabulations(journal, format);
        format.SupprimeTabulation(indice);
        Libere(format, *ancienne);
    });
}

}  // namespace zo
