// ooxml/wordml/tables/table_style_lookup.cpp: the way from a cell, a row or a table to the styles of the table.
#include "ooxml/wordml/tables/table_style_lookup.h"

#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"
#include "ooxml/wordml/tables/table.h"

namespace zo {
namespace {

/// A table, a row or a cell without properties of its own still takes those of the table's style: most cells of a
/// styled table have none, and would otherwise lose the borders and shading of their style's conditional parts.
template <class Question>
auto pclChercheDansLesStyles(const CElementOOXML& element, Question question) {
    const auto* tableau = element.pclChercheAncetre<CElementW_tbl>();
    const CElementW_style* style = tableau ? tableau->pclGetStyleEnVigueur() : nullptr;
    return style ? style->pclChercheDansHeritage(question) : nullptr;
}

}  // namespace

CElementW_style* CElementW_tbl::pclGetStyleEnVigueur() const {
    const CPartieDocx_styles* styles = pclStylesDe(*this);
    if (!styles) return nullptr;
    if (proprietes && proprietes->style) return styles->pclChercheStyle(*proprietes->style);
    return styles->pclGetStyleParDefaut(ETypeStyle::Tableau);
}

const CElementW_tblPr* pclChercheProprietesTableau(const CElementOOXML& depart,
                                                   const CCritere<CElementW_tblPr>& critere) {
    const auto* tableau = depart.pclChercheAncetre<CElementW_tbl>();
    if (!tableau) return nullptr;
    if (const auto* propres = critere.pclRetient(tableau->proprietes)) return propres;
    return pclChercheDansLesStyles(*tableau,
                                   [&](const CElementW_style& style) { return critere.pclRetient(style.tblPr); });
}

const CElementW_trPr* pclChercheProprietesLigne(const CElementW_tr& ligne, const CCritere<CElementW_trPr>& critere) {
    if (const auto* propres = critere.pclRetient(ligne.proprietes)) return propres;
    return pclChercheDansLesStyles(ligne, [&](const CElementW_style& style) { return critere.pclRetient(style.trPr); });
}

const CElementW_tcPr* pclChercheProprietesCellule(const CElementW_tc& cellule,
                                                  const CCritere<CElementW_tcPr>& critere) {
    if (const auto* propres = critere.pclRetient(cellule.proprietes)) return propres;
    const auto* ligne = cellule.pclChercheAncetre<CElementW_tr>();
    const uint8_t drapeaux = cellule.place.drapeaux | (ligne ? ligne->place.drapeaux : 0);
    return pclChercheDansLesStyles(cellule, [&](const CElementW_style& style) {
        const CElementW_tcPr* trouvees = critere.pclRetient(style.tcPr);
        for (uint32_t curseur = 0; !trouvees;) {
            const CElementW_tblStylePr* zone = style.pclConditionnelSuivant(drapeaux, curseur);
            if (!zone) break;
            trouvees = critere.pclRetient(zone->tcPr);
        }
        return trouvees;
    });
}

}  // namespace zo
