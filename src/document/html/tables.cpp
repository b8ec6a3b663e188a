// document/html/tables.cpp: tables, rows and cells.
#include "abi/host_html.h"
#include "document/html/html_writer.h"
#include "ooxml/wordml/inline/wrapper.h"
#include "ooxml/wordml/tables/cell.h"
#include "ooxml/wordml/tables/row.h"
#include "ooxml/wordml/tables/table.h"
#include "runtime/rounding.h"
#include "runtime/text/format.h"

namespace zo {
namespace {

/// What a table's first row tells, up to its first cell that its content or a percentage sizes.
struct STPremiereLigne {
    std::optional<int64_t> largeur;  ///< When every cell has one.
    bool bBordee = false;
};

/// CSS holds no negative width, nor a negative padding.
int32_t nLargeurAbsolue(const ICelluleDocument& cellule) {
    return std::max(cellule.nGetLargeurCellule(), 0);
}

/// The width that a cell keeps whatever its content, as the layout gives it, in micrometres: its own absolute one; in a
/// table of fixed layout, that of its columns in the grid for a cell of no width of its own. None where its content or
/// a percentage sizes it.
std::optional<int64_t> nLargeurFixe(const ITableauDocument& tableau, const ICelluleDocument& cellule) {
    const ETypeLargeur type = cellule.nGetTypeLargeurCellule();
    if (type == ETypeLargeur::Twips) return nLargeurAbsolue(cellule);
    if ((type != ETypeLargeur::Absente && type != ETypeLargeur::Auto) || tableau.bAjustementAuto()) return std::nullopt;
    const size_t debut = static_cast<size_t>(std::max<int64_t>(cellule.place.colonne, 0));
    const size_t fin = std::min<size_t>(debut + cellule.nGetFusionHorizontale(), tableau.nGetNbColonnesGrille());
    int64_t largeur = 0;
    for (size_t colonne = debut; colonne < fin; ++colonne) largeur += std::max(tableau.nGetLargeurColonne(colonne), 0);
    return largeur > 0 ? std::optional(largeur) : std::nullopt;
}

/// The grid's width of the columns that a row leaves empty before its first cell, in micrometres; 0 for none.
int64_t nLargeurAvant(const ITableauDocument& tableau, const ILigneDocument& ligne) {
    int64_t largeur = 0;
    for (size_t colonne = 0; colonne < ligne.nGetColonnesAvant(); ++colonne)
        largeur += std::max(tableau.nGetLargeurColonne(colonne), 0);
    return largeur;
}

/// The first row and its cells are those that the walk of the table meets first, which wrappers may hold. The columns
/// that the row leaves empty count as a cell of the grid's width.
STPremiereLigne ExaminePremiereLigne(const ITableauDocument& tableau) {
    STPremiereLigne premiere;
    const std::vector<CElementW_tr*> lignes = ElementsAvecEnveloppes<CElementW_tr>(tableau);
    if (lignes.empty()) return premiere;
    for (const ICelluleDocument* cellule : ElementsAvecEnveloppes<CElementW_tc>(*lignes.front())) {
        // A side that says it has none, as one that takes a border of the table's style away, draws none.
        premiere.bBordee |= std::ranges::any_of(kCotesHTML, [&](auto cote) {
            const IBordure* bordure = cellule->pclGetBordureCellule(cote);
            return bordure && bordure->nGetStyle() > EStyleBordure::Aucun;
        });
        const std::optional<int64_t> fixe = nLargeurFixe(tableau, *cellule);
        if (!fixe) return {std::nullopt, premiere.bBordee};
        premiere.largeur = premiere.largeur.value_or(0) + *fixe;
    }
    if (premiere.largeur) *premiere.largeur += nLargeurAvant(tableau, *lignes.front());
    return premiere;
}

std::u16string sLargeur(const ITableauDocument& tableau, const ICelluleDocument& cellule) {
    if (const std::optional<int64_t> fixe = nLargeurFixe(tableau, cellule))
        return sFormate(u"width:%.1fpt", dMicronsEnPoints(static_cast<double>(*fixe)));
    switch (cellule.nGetTypeLargeurCellule()) {
        case ETypeLargeur::Absente:
        case ETypeLargeur::Auto: return u"width:auto";
        case ETypeLargeur::Pourcentage:
            return sFormate(u"width:%d%%", std::max(nEntierBorne(cellule.dGetLargeurPourcentCellule()), 0));
        default: return {};
    }
}

std::u16string sMarges(const ICelluleDocument& cellule) {
    using enum ECoteBordure;
    const auto marge = [&](ECoteBordure cote) { return dMicronsEnPoints(std::max(cellule.nGetMarge(cote), 0)); };
    if (std::ranges::none_of(kCotesHTML, marge)) return {};
    return sFormate(u"padding:%.1fpt %.1fpt %.1fpt %.1fpt", marge(Haut), marge(Droite), marge(Bas), marge(Gauche));
}

/// A table's alignment places the table in its column. As a text alignment, the text of its cells would take it
/// instead, whatever their paragraphs say. A table on the left takes its indent.
std::u16string_view sPlacement(const ITableauDocument& tableau) {
    switch (tableau.nGetAlignement()) {
        case EAlignementTableau::Centre: return u"margin-left:auto;margin-right:auto;";
        case EAlignementTableau::Droite: return u"margin-left:auto;margin-right:0;";
        default: return {};
    }
}

/// Six significant digits, as far as they go without an exponent, which not every browser reads.
std::u16string sNombreCSS(double valeur, std::u16string_view unite) {
    return sFormate(valeur < 1e6 ? u"%g%s" : u"%.0f%s", valeur, unite);
}

/// The width that a table says it has, where its first row gives none, as the layout reads it: a percentage is the
/// table's width; an absolute width is the most that its content takes, fitted within it, and a browser would else
/// let the content take the whole column.
std::u16string sLargeurDeclaree(const ITableauDocument& tableau) {
    switch (tableau.nGetTypeLargeur()) {
        case ETypeLargeur::Twips:
            if (tableau.nGetLargeurTableau() > 0)
                return u"max-width:" + sNombreCSS(dMicronsEnPoints(tableau.nGetLargeurTableau()), u"pt") + u';';
            return {};
        case ETypeLargeur::Pourcentage:
            if (tableau.dGetLargeurPourcent() > 0)
                return u"width:" + sNombreCSS(tableau.dGetLargeurPourcent(), u"%") + u';';
            return {};
        default: return {};
    }
}

const char* pszAlignement(EAlignementVertical alignement) {
    switch (alignement) {
        case EAlignementVertical::Centre: return "middle";
        case EAlignementVertical::Bas: return "bottom";
        case EAlignementVertical::Justifie: return "baseline";
        default: return "top";
    }
}

}  // namespace

EVisite CEcrivainHTML::vDebutTableau(ITableauDocument& tableau) {
    ChangeDiv({});
    m_fondsTableaux.push_back({m_fondDessous, m_fondDessous});
    m_lignesOuvertes.emplace_back();
    m_lignesEcrites.back() = true;
    m_lignesEcrites.push_back(false);
    const STPremiereLigne premiere = ExaminePremiereLigne(tableau);
    const std::u16string_view placement = sPlacement(tableau);
    // Its fill lies under its cells, whoever draws the borders. On the left, its indent places it.
    STFormatBloc format{.trame = tableau.pclGetTrame()};
    if (placement.empty()) format.retraitGauche = tableau.nGetRetrait();
    if (premiere.bBordee) {
        // Its cells carry the borders; its width and its alignment still size and place it. Neighbours share the edge
        // between them, which the layout draws once: apart, their inside borders would show as a line twice as thick.
        const std::u16string largeur = premiere.largeur ? u"" : sLargeurDeclaree(tableau);
        const std::u16string css =
            largeur + u"border-collapse:collapse;" + std::u16string(placement) + CalculeStyleElement(nullptr, format);
        m_page += "<table cellspacing=\"0\" cellpadding=\"0\" width=\"auto\"";
        EcritAttribut("style", css);
        m_page += "><tbody>\r\n";
    } else {
        const STStyleNommeHTML* style = m_styles.pclDeTableau(tableau.GetStyle());
        std::u16string css = premiere.largeur ? u"table-layout:fixed;width:" +
                                                    sNombreCSS(dMicronsEnPoints(*premiere.largeur), u"pt") + u';'
                                              : sLargeurDeclaree(tableau);
        css += u"border-collapse:collapse;";
        css += placement;
        css += CalculeStyleElement(style, format);
        m_page += bAvecClasse(style) ? "<table class=\"" + style->classes + '"' : "<table";
        m_page += " cellspacing=\"0\" cellpadding=\"0\" width=\"auto\"";
        EcritAttribut("style", css);
        m_page += ">\r\n<tbody>\r\n";
    }
    m_fondsTableaux.back().sousCellules = m_fondDessous;
    return CVisiteurDocument::vDebutTableau(tableau);
}

EVisite CEcrivainHTML::vFinTableau(ITableauDocument& tableau) {
    m_page += "</tbody>\r\n</table>\r\n";
    m_fondDessous = m_fondsTableaux.back().autour;
    m_fondsTableaux.pop_back();
    if (!m_lignesOuvertes.empty()) m_lignesOuvertes.pop_back();
    if (m_lignesEcrites.size() > 1) m_lignesEcrites.pop_back();
    return CVisiteurDocument::vFinTableau(tableau);
}

EVisite CEcrivainHTML::vDebutLigne(ILigneDocument& ligne) {
    const bool bImposee = ligne.nGetRegleHauteur() >= ERegleHauteur::AuMoins;
    m_page += bImposee ? sFormate("<tr style=\"height:%.1fpt\">\r\n", dMicronsEnPoints(ligne.nGetHauteur()))
                       : "<tr style=\"height:auto\">\r\n";
    // The grid columns that the row leaves empty before its first cell are one empty cell, as wide as the grid has
    // them, so that its cells stand under the columns that they start at.
    if (const size_t avant = ligne.nGetColonnesAvant(); avant > 0 && bDansTableau()) {
        m_page += "<td valign=\"top\"";
        if (const int64_t largeur = nLargeurAvant(*pclGetSuiviTableau()->tableau, ligne); largeur > 0)
            EcritAttribut("style", sFormate(u"width:%.1fpt", dMicronsEnPoints(static_cast<double>(largeur))));
        if (avant > 1) m_page += sFormate(" colspan=\"%u\"", static_cast<uint32_t>(avant));
        m_page += ">\r\n</td>\r\n";
    }
    if (bDansTableau() && !m_lignesOuvertes.empty()) {
        STLigneOuverte& ouverte = m_lignesOuvertes.back();
        std::vector<CElementW_tc*>& cellules = ouverte.cellulesSansTete;
        cellules = ElementsAvecEnveloppes<CElementW_tc>(ligne);
        ouverte.premiere = cellules.empty() ? nullptr : cellules.front();
        ouverte.derniere = cellules.empty() ? nullptr : cellules.back();
        ouverte.ligne = &ligne;
        if (std::ranges::none_of(cellules, &CElementW_tc::bFusionSansTete)) cellules.clear();
        EcritFusionsSansTete(nullptr);
    }
    return CVisiteurDocument::vDebutLigne(ligne);
}

EVisite CEcrivainHTML::vFinLigne(ILigneDocument& ligne) {
    m_page += "</tr>\r\n";
    return CVisiteurDocument::vFinLigne(ligne);
}

EVisite CEcrivainHTML::vDebutCellule(ICelluleDocument& cellule) {
    if (m_lignesEcrites.size() > 1) m_lignesEcrites.back() = false;
    if (bDansTableau()) OuvreCellule(cellule);
    return CVisiteurDocument::vDebutCellule(cellule);
}

void CEcrivainHTML::OuvreCellule(const ICelluleDocument& cellule) {
    // Where it has none of its own, a cell takes its row's exception, else the table's border: an outer one on the
    // sides that lie at the table's edge, an inside one on the others, as in the layout. So a table that is only
    // framed shows no lines between its cells.
    const STSuiviTableau& suivi = *pclGetSuiviTableau();
    const STLigneOuverte* ouverte = m_lignesOuvertes.empty() ? nullptr : &m_lignesOuvertes.back();
    const auto bExterieur = [&](ECoteBordure cote) {
        switch (cote) {
            case ECoteBordure::Haut: return suivi.indiceLigne == 0;
            case ECoteBordure::Bas: return cellule.bAtteintDerniereLigne();
            case ECoteBordure::Gauche: return !ouverte || ouverte->premiere == &cellule;
            default: return !ouverte || ouverte->derniere == &cellule;
        }
    };
    CStyleVisuel cadre;
    for (const ECoteBordure cote : kCotesHTML) {
        const bool bHorizontal = cote == ECoteBordure::Haut || cote == ECoteBordure::Bas;
        const ECoteBordure source = bExterieur(cote) ? cote
                                    : bHorizontal    ? ECoteBordure::InterieurH
                                                     : ECoteBordure::InterieurV;
        const IBordure* exception =
            ouverte && ouverte->ligne ? ouverte->ligne->pclGetBordureExceptionLigne(source) : nullptr;
        AppliqueBordure(cadre, cote, exception ? exception : suivi.tableau->pclGetBordure(source));
        AppliqueBordure(cadre, cote, cellule.pclGetBordureCellule(cote));
    }
    std::u16string css = CalculeStyleElement(nullptr, {.trame = cellule.pclGetTrameCellule()});
    for (const auto& suite : {m_rendu.sRendStyle(cadre), sLargeur(*suivi.tableau, cellule), sMarges(cellule)})
        AjouteCSS(css, suite);

    m_page += sFormate("<td valign=\"%s\"", pszAlignement(cellule.nGetAlignementVertical()));
    EcritAttribut("style", css);
    if (const uint32_t colonnes = cellule.nGetFusionHorizontale(); colonnes > 1)
        m_page += sFormate(" colspan=\"%u\"", colonnes);
    if (const uint32_t lignes = cellule.nGetFusionVerticale(); lignes > 1)
        m_page += sFormate(" rowspan=\"%u\"", lignes);
    m_page += ">\r\n";
}

// A cell that continues a merge sends no events; when no merge above takes it in, the page shows it empty in its own
// place, and so does the HTML, so that the cells after it keep their columns.
void CEcrivainHTML::EcritFusionsSansTete(const ICelluleDocument* apres) {
    const std::vector<CElementW_tc*>& cellules = m_lignesOuvertes.back().cellulesSansTete;
    auto suivante = apres ? std::ranges::find(cellules, apres) : cellules.begin();
    if (apres && suivante != cellules.end()) ++suivante;
    for (; suivante != cellules.end() && (*suivante)->bProlongeUneFusion(); ++suivante) {
        if (!(*suivante)->bFusionSansTete()) continue;
        OuvreCellule(**suivante);
        m_page += "</td>\r\n";
        m_fondDessous = m_fondsTableaux.back().sousCellules;
    }
}

EVisite CEcrivainHTML::vFinCellule(ICelluleDocument& cellule) {
    ChangeDiv({});
    m_page += "</td>\r\n";
    m_fondDessous = m_fondsTableaux.back().sousCellules;
    if (bDansTableau() && !m_lignesOuvertes.empty()) EcritFusionsSansTete(&cellule);
    return CVisiteurDocument::vFinCellule(cellule);
}

}  // namespace zo
