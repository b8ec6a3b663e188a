// ooxml/wordml/styles/builtin_styles.cpp: the styles that are added to a document when the editor needs them.
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"
#include "runtime/errors/error.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

struct STStyleIntegre {
    ETypeStyle type;
    std::string_view identifiant;
    std::string_view nom;
    std::string_view enfants;  ///< The XML that follows the name.
    bool bParDefaut = false;
};

constexpr std::string_view kEnfantsEntetePied = R"(
    <w:basedOn w:val="Normal"/>
    <w:semiHidden/>
    <w:unhideWhenUsed/>
    <w:pPr>
      <w:tabs><w:tab w:val="center" w:pos="4536"/><w:tab w:val="right" w:pos="9072"/></w:tabs>
      <w:spacing w:after="0" w:line="240" w:lineRule="auto"/>
    </w:pPr>)";

constexpr std::string_view kEnfantsTableauNormal = R"(
    <w:uiPriority w:val="99"/>
    <w:semiHidden/>
    <w:unhideWhenUsed/>
    <w:tblPr>
      <w:tblInd w:w="0" w:type="dxa"/>
      <w:tblCellMar>
        <w:top w:w="0" w:type="dxa"/>
        <w:left w:w="108" w:type="dxa"/>
        <w:bottom w:w="0" w:type="dxa"/>
        <w:right w:w="108" w:type="dxa"/>
      </w:tblCellMar>
    </w:tblPr>)";

constexpr std::string_view kEnfantsGrille = R"(
    <w:basedOn w:val="TableauNormal"/>
    <w:uiPriority w:val="39"/>
    <w:pPr><w:spacing w:after="0" w:line="240" w:lineRule="auto"/></w:pPr>
    <w:tblPr>
      <w:tblBorders>
        <w:top w:val="single" w:sz="4" w:space="0" w:color="auto"/>
        <w:left w:val="single" w:sz="4" w:space="0" w:color="auto"/>
        <w:bottom w:val="single" w:sz="4" w:space="0" w:color="auto"/>
        <w:right w:val="single" w:sz="4" w:space="0" w:color="auto"/>
        <w:insideH w:val="single" w:sz="4" w:space="0" w:color="auto"/>
        <w:insideV w:val="single" w:sz="4" w:space="0" w:color="auto"/>
      </w:tblBorders>
    </w:tblPr>)";

constexpr STStyleIntegre kEntete{ETypeStyle::Paragraphe, "En-tte", "header", kEnfantsEntetePied};
constexpr STStyleIntegre kPied{ETypeStyle::Paragraphe, "Pieddepage", "footer", kEnfantsEntetePied};
constexpr STStyleIntegre kTableauNormal{ETypeStyle::Tableau, "TableauNormal", "Normal Table", kEnfantsTableauNormal,
                                        true};
constexpr STStyleIntegre kGrille{ETypeStyle::Tableau, "Grilledutableau", "Table Grid", kEnfantsGrille};
/// Only looked up: the style that header and footer styles are based on.
constexpr STStyleIntegre kNormal{ETypeStyle::Paragraphe, "Normal", "Normal", {}};

/// Null when the host has no XML service. `base`, when not empty, replaces the style that the built-in one is based on.
CElementW_style* pclAjoute(CPartieDocx_styles& styles, const STStyleIntegre& integre, std::string_view base = {}) {
    const auto brouillon = Cree<CPartieDocx_styles>();
    const std::string xml = sConcatene({R"(<w:styles xmlns:w=")", brouillon->sUriEspaceNoms(EEspaceNoms::W),
                                        R"("><w:style>)", integre.enfants, "</w:style></w:styles>"});
    if (CXError erreur; !brouillon->bAnalyseTexte(xml, erreur)) return nullptr;

    auto style = Transtype<CElementW_style>(brouillon->pclRetireEnfantParType(ETypeElement::W_style));
    style->type = integre.type;
    style->identifiant = integre.identifiant;
    style->nom = integre.nom;
    style->bParDefaut = integre.bParDefaut;
    if (!base.empty()) style->base = base;
    // With room made first, the style is placed whole; one that could not be filed then goes again, so that a caller
    // that memory ran out for has no style that it does not know of.
    styles.PrevoitEnfants(1);
    CElementW_style& ajoute = *style;
    try {
        styles.AjouteEnFin(std::move(style));
    } catch (...) {
        ajoute.pclDetache();
        throw;
    }
    return &ajoute;
}

// A style that its file gave no identifier cannot be named by a paragraph or a table, which would then have no style
// at all: a look-up by name passes over it. Of two that fit, the first in the part is taken, as the part's look-ups by
// name do: the slots that styles are enumerated in change as other styles come and go.

/// The style of that name, else the one with the built-in identifier; null when the document has neither.
const CElementW_style* pclStyleEntetePied(const CPartieDocx_styles& styles, const STStyleIntegre& integre) {
    for (const CElementW_style* style : styles.ListeEnfantsParType<CElementW_style>()) {
        if (style->type == integre.type && style->nom == integre.nom && !style->identifiant.empty()) return style;
    }
    return styles.pclChercheStyle(integre.identifiant);
}

/// The style with the built-in identifier, else the first style of its type and name in any case; null when the
/// document has neither.
CElementW_style* pclStyleIntegre(const CPartieDocx_styles& styles, const STStyleIntegre& integre) {
    if (CElementW_style* style = styles.pclChercheStyle(integre.identifiant)) return style;
    for (CElementW_style* style : styles.ListeEnfantsParType<CElementW_style>()) {
        if (style->type == integre.type && bEgalSansCasseASCII(style->pszGetNomStyle(), integre.nom) &&
            !style->identifiant.empty())
            return style;
    }
    return nullptr;
}

/// Based on the document's "Normal", whatever its identifier, as a document made elsewhere gives it one of its own.
CElementW_style* pclAjouteEntetePied(CPartieDocx_styles& styles, const STStyleIntegre& integre) {
    const CElementW_style* normal = pclStyleIntegre(styles, kNormal);
    return pclAjoute(styles, integre, normal ? std::string_view(normal->identifiant) : std::string_view());
}

}  // namespace

std::string CPartieDocx_styles::ChargeStylesEnTetePiedDePage(bool bEntete) {
    const STStyleIntegre& integre = bEntete ? kEntete : kPied;
    if (const CElementW_style* style = pclStyleEntetePied(*this, integre)) return style->identifiant;
    return std::string(pclAjouteEntetePied(*this, integre) ? integre.identifiant : "");
}

Ref<IRestauration> CPartieDocx_styles::pclAssureStyleEntetePied(bool bEntete) {
    const STStyleIntegre& integre = bEntete ? kEntete : kPied;
    if (pclStyleEntetePied(*this, integre)) return nullptr;
    CElementW_style* style = pclAjouteEntetePied(*this, integre);
    if (!style) return nullptr;
    try {
        return CreeRestauration(*style, [](CElementW_style& ajoute) { ajoute.pclDetache(); });
    } catch (...) {
        style->pclDetache();
        throw;
    }
}

CElementW_style* CPartieDocx_styles::piGetStyleGrilleTableau() const {
    return pclStyleIntegre(*this, kGrille);
}

// A document made elsewhere has both table styles under identifiers of its own, and is not given a second style of
// either name: that would be a second default table style, and a second "Table Grid" beside the one that its tables
// use. A grid that is added is based on the document's "Normal Table", whatever its identifier.
CElementW_style* CPartieDocx_styles::piAssureStylesTableau(std::vector<CElementW_style*>* ajoutes) {
    CElementW_style* normal = pclStyleIntegre(*this, kTableauNormal);
    if (!normal) {
        normal = pclAjoute(*this, kTableauNormal);
        if (!normal) return nullptr;
        if (ajoutes) ajoutes->push_back(normal);
    }
    if (CElementW_style* grille = piGetStyleGrilleTableau()) return grille;
    CElementW_style* grille = pclAjoute(*this, kGrille, normal->identifiant);
    if (grille && ajoutes) ajoutes->push_back(grille);
    return grille;
}

}  // namespace zo
