// document/formats/tab_stops.cpp: adds, changes and removes tab stops.
#include "document/formats/tab_stops.h"

#include "document/formats/paragraph_edits.h"

namespace zo {
namespace {

// Copies the stop's three values out, so that what is read before an edit still holds the old ones
// after it. Nothing when no stop has that index.
std::optional<STTabulation> TabulationA(const IFormatParagraphe& format, size_t indice) {
    const ITabulation* tabulation = format.piGetTabulation(indice);
    if (!tabulation) return std::nullopt;
    return STTabulation{tabulation->nGetGenre(), tabulation->nGetPointille(), tabulation->nGetPosition()};
}

// The stop must be backed by a CElementW_tab, as neither pointer is tested here.
EIdentiteTabulation IdentiteDe(ITabulation& tabulation) {
    return tabulation.pclGetElement()->pclEn<CElementW_tab>()->identite;
}

// An index shifts as stops come and go, so callers that hold an identity look the index up again
// on each access.
std::optional<size_t> IndiceDe(const IFormatParagraphe& format, EIdentiteTabulation arret) {
    for (size_t i = 0; i < format.nGetNbTabulations(); ++i) {
        if (IdentiteDe(*format.piGetTabulation(i)) == arret) return i;
    }
    return std::nullopt;
}

void Ecrit(ITabulation& tabulation, const STTabulation& valeur) {
    tabulation.SetGenre(valeur.genre);
    if (tabulation.nGetPointille() != valeur.pointille) tabulation.SetPointille(valeur.pointille);
    tabulation.SetPosition(valeur.position);
}

/// Keeps an inherited stop from showing again where `ancienne` was, by a stop that is `annulation`.
void Libere(IFormatParagraphe& format, const STTabulation& ancienne, EIdentiteTabulation annulation) {
    // An old stop that was itself an Efface one showed nothing, so nothing is cancelled at its
    // position.
    if (ancienne.genre != EGenreTabulation::Efface) AnnuleTabulationHeritee(format, ancienne.position, annulation);
}

}  // namespace

bool CTabulationsDoc::bEstLie() const {
    return m_cible.Lit<IFormatParagraphe>([](IFormatParagraphe& format) { return format.pclGetElement() != nullptr; });
}

// Turns an index into the identity that Lit and bRemplace take; nothing when the index is past the
// last stop.
std::optional<EIdentiteTabulation> CTabulationsDoc::Identite(size_t indice) const {
    return m_cible.Lit<IFormatParagraphe>([&](const IFormatParagraphe& format) -> std::optional<EIdentiteTabulation> {
        ITabulation* tabulation = format.piGetTabulation(indice);
        if (!tabulation) return std::nullopt;
        return IdentiteDe(*tabulation);
    });
}

std::optional<STTabulation> CTabulationsDoc::Lit(EIdentiteTabulation arret) const {
    return m_cible.Lit<IFormatParagraphe>([&](const IFormatParagraphe& format) -> std::optional<STTabulation> {
        const std::optional<size_t> indice = IndiceDe(format, arret);
        if (!indice) return std::nullopt;
        return TabulationA(format, *indice);
    });
}

bool CTabulationsDoc::bRemplace(EIdentiteTabulation arret, const STTabulation& valeur,
                                std::function<void(CJournalEdition&)> aussi) const {
    // The identity for a cancelling stop is drawn once, outside the edit, and captured by value:
    // running the edit again would reuse it.
    return m_cible.bModifie<IFormatParagraphe>(
        [=, annulation = CElementW_tab::NouvelleIdentite()](CJournalEdition& journal, IFormatParagraphe& format) {
            const std::optional<size_t> indice = IndiceDe(format, arret);
            const std::optional<STTabulation> ancienne = indice ? TabulationA(format, *indice) : std::nullopt;
            // A stop that has gone, or a value equal to the present one, leaves the journal
            // untouched, and `aussi` does not run either.
            if (!ancienne || ancienne == valeur) return;
            // The copies that the owner takes of its style's stops keep their identities, and so their indexes.
            PrepareTabulations(journal, format);
            Ecrit(*format.piGetTabulation(*indice), valeur);
            // Moving a stop from 720 to 1440 writes 1440 first, then cancels what is inherited at
            // 720, which only the copy still knows.
            Libere(format, *ancienne, annulation);
            // Writes to the same journal, so that the caller's further changes belong to the same
            // edit as the stop's.
            if (aussi) aussi(journal);
        });
}

bool CTabulationsDoc::bAjoute(const STTabulation& valeur) const {
    return m_cible.bModifie<IFormatParagraphe>(
        [=, arret = CElementW_tab::NouvelleIdentite()](CJournalEdition& journal, IFormatParagraphe& format) {
            PrepareTabulations(journal, format);
            // The stop goes in with only its identity, and takes its values once the format has
            // returned it; a null result leaves nothing to write.
            if (ITabulation* tabulation =
                    format.InsereTabulation(std::make_unique<CElementW_tab>(arret), CConteneurOOXML::kAucun))
                Ecrit(*tabulation, valeur);
        });
}

bool CTabulationsDoc::bSupprime(size_t indice) const {
    return m_cible.bModifie<IFormatParagraphe>(
        [=, annulation = CElementW_tab::NouvelleIdentite()](CJournalEdition& journal, IFormatParagraphe& format) {
            // Read before the removal, since the position is needed afterwards to cancel an
            // inherited stop there.
            const std::optional<STTabulation> ancienne = TabulationA(format, indice);
            if (!ancienne) return;
            PrepareTabulations(journal, format);
            format.SupprimeTabulation(indice);
            Libere(format, *ancienne, annulation);
        });
}

}  // namespace zo
