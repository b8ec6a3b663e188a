// document/formats/tab_stops.h: the tab stops of a paragraph, a style or a list level, with undoable changes.
#pragma once

#include <functional>
#include <optional>

#include "document/formats/format_target.h"

namespace zo {

struct STTabulation {
    EGenreTabulation genre = EGenreTabulation::Gauche;
    EPointille pointille = EPointille::Aucun;
    int32_t position = 0;  ///< In micrometres.

    bool operator==(const STTabulation&) const = default;
};

/// The stops of the nearest source that has any, by index, or each by what tells it from the others, which the copies
/// that undo and the owner's first change make keep. A change never reaches a style on behalf of a paragraph: the stops
/// become the owner's, and one that is moved or removed is cancelled by a clearing stop at the end.
class CTabulationsDoc {
public:
    explicit CTabulationsDoc(CCibleFormat cible = {}) : m_cible(std::move(cible)) {}

    /// Only what is in a document can have stops.
    bool bEstLie() const;
    size_t nGetNombre() const { return m_cible.Lit<IFormatParagraphe>(&IFormatParagraphe::nGetNbTabulations); }
    std::optional<EIdentiteTabulation> Identite(size_t indice) const;
    /// Nothing while the owner's stops hold none that is `arret`.
    std::optional<STTabulation> Lit(EIdentiteTabulation arret) const;

    /// `aussi` runs in the same step when the stop changes, and again when it is redone: what it changes beside the
    /// document it notes in the journal, so that undo takes it back too.
    bool bRemplace(EIdentiteTabulation arret, const STTabulation& valeur,
                   std::function<void(CJournalEdition&)> aussi = {}) const;
    /// A redo makes the same stop again.
    bool bAjoute(const STTabulation& valeur) const;
    bool bSupprime(size_t indice) const;

private:
    CCibleFormat m_cible;
};

}  // namespace zo
