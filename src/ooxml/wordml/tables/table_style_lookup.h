// ooxml/wordml/tables/table_style_lookup.h: finds the properties that decide, in a table or else in its style.
#pragma once

#include <functional>

#include "ooxml/wordml/tables/row.h"

namespace zo {

/// Whether some properties define what is sought. It is made from the member that holds the value, such as
/// `&CElementW_tcPr::trame`, or from a small function.
template <class Proprietes>
class CCritere {
public:
    template <std::invocable<const Proprietes&> Test>
    CCritere(Test test) : m_test([test](const Proprietes& p) { return static_cast<bool>(std::invoke(test, p)); }) {}

    /// The properties, when they are there and meet the criterion; otherwise null.
    const Proprietes* pclRetient(const CEnfant<Proprietes>& proprietes) const {
        return proprietes && m_test(*proprietes) ? proprietes.get() : nullptr;
    }

private:
    std::function<bool(const Proprietes&)> m_test;
};

// Each answers the first properties that meet the criterion, or null: the element's own, then those of the table's
// style (the default one when it names none) and of the styles that it is based on. A table or a cell without
// properties of its own takes the style's, as one whose properties leave the value out does: stopping there would lose
// the style's shading or margins on cells that a producer left bare, and only on those.

/// From a table, or from one of its rows or cells.
const CElementW_tblPr* pclChercheProprietesTableau(const CElementOOXML& depart,
                                                   const CCritere<CElementW_tblPr>& critere);
const CElementW_trPr* pclChercheProprietesLigne(const CElementW_tr& ligne, const CCritere<CElementW_trPr>& critere);
/// A style's own cell properties come before those of its conditional parts that apply to the cell.
const CElementW_tcPr* pclChercheProprietesCellule(const CElementW_tc& cellule, const CCritere<CElementW_tcPr>& critere);

}  // namespace zo
