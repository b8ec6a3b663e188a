// document/layout/caret/laid_lines.h: the lines in which a story is shown, as the caret travels them.
#pragma once

#include <optional>
#include <vector>

#include "document/layout/engine/page_list.h"

namespace zo {

/// The container in which a page shows a story; null when it does not.
CBoiteConteneur* pclConteneurDe(CBoitePage& page, IDocument& histoire);
/// The first page that shows a story.
std::optional<size_t> PremierePageDe(const CListePages& pages, IDocument& histoire);

/// A run of text, a list label or a drawing that stands in the text.
struct STBoiteLigne {
    CBoite* boite;
    STEtendue etendue;
    CRectF rectangle;  ///< On its page.
};

struct STLigneAffichee {
    std::vector<STBoiteLigne> boites;  ///< At least one.

    STEtendue Etendue() const { return {boites.front().etendue.debut, boites.back().etendue.fin}; }
    /// The innermost cell that it lies in, or null.
    CBoiteConteneur* pclGetCellule() const;
    /// The cells that it lies in, the innermost first.
    std::vector<CBoiteConteneur*> Cellules() const;
    double dAbscisseDe(uint32_t position) const;
    /// Never the position at which the next line starts.
    uint32_t nPositionA(double x) const;
};

/// The lines around a position, in document order: those of its page and, for the body, of a page on either side. They
/// hold for as long as the caller keeps the document's and the list's read locks.
class CLignesAffichees {
public:
    CLignesAffichees(const CListePages& pages, IDocument& histoire, uint32_t position);

    const std::vector<STLigneAffichee>& Lignes() const { return m_lignes; }
    /// With `bEnFin`, the position after a line's last character belongs to that line.
    std::optional<size_t> LigneDe(uint32_t position, bool bEnFin) const;
    /// The line below or above; in a table, in the cell that is at the abscissa `x`. Nothing at the edge of the story.
    std::optional<size_t> Voisine(size_t ligne, bool bDessous, double x) const;

private:
    void AjouteLignes(CBoiteConteneur& conteneur);

    std::vector<STLigneAffichee> m_lignes;
};

}  // namespace zo
