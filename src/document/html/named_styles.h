// document/html/named_styles.h: a document's styles as CSS classes.
#pragma once

#include <map>

#include "document/html/css_rendering.h"
#include "document/html/format_mapping.h"
#include "graphics/styles/named_style.h"

namespace zo {

class CElementW_pPr;
class CElementW_style;
class CPartieDocx_styles;

/// What a style's rule says, so that an element writes only what differs.
struct STStyleNommeHTML {
    std::string classes;      ///< Those of its bases, then its own, escaped for an attribute.
    int32_t niveauTitre = 0;  ///< 1 to 6, or 0 for no heading.
    double margeGauche = 0;   ///< In points, like the next three.
    double retrait = 0, margeHaute = 0, margeBasse = 0;
    std::optional<EAlignementParagraphe> alignement;
    STInterligneHTML interligne;
    Ref<CStyleVisuelNomme> visuel;
};

/// A class of the page's own, which its style element defines.
struct STClassePage {
    const char* nom;
    const char* css;
};
inline constexpr STClassePage kClasseTabulation{"xtab", "padding-left: 1em;"};
inline constexpr STClassePage kClasseCentre{"xcenter", "margin:0 auto; display:block;"};
inline constexpr STClassePage kClasseGauche{"xleft", "display:block;"};
inline constexpr STClassePage kClasseDroite{"xright", "margin:0px auto; margin-right:0; display:block;"};

/// The attribute, with its leading blank, that gives an element one of the page's own classes: without a style element
/// to define it, the element takes its declarations.
std::string sAttributClassePage(const STClassePage& classe, bool bBlocStyle);

class CStylesNommesHTML {
public:
    /// `styles` may be null.
    CStylesNommesHTML(const CPartieDocx_styles* styles, const IRenduCSS& rendu);

    /// Null for an unknown identifier.
    const STStyleNommeHTML* pclCherche(std::u16string_view identifiant) const;
    /// An empty identifier stands for the default style of that kind.
    const STStyleNommeHTML* pclDeParagraphe(std::u16string_view identifiant) const;
    const STStyleNommeHTML* pclDeTableau(std::u16string_view identifiant) const;

    /// Appends the page's style element, unless the document has no styles. Answers the page colour that it paints.
    std::optional<CCouleur> EcritBlocStyle(std::string& page, CCouleur fondPage) const;
    bool bAUnBlocStyle() const { return m_pStyles != nullptr; }

private:
    void EnregistreAvecBases(CElementW_style& style);
    void EnregistreStyleNomme(CElementW_style& style);

    const CPartieDocx_styles* m_pStyles;
    const CRenduCSS m_rendu;
    std::map<std::u16string, STStyleNommeHTML, std::less<>> m_styles;
    std::vector<Ref<CStyleVisuelNomme>> m_regles;  ///< A base comes before the styles that override it.
    std::u16string m_sParagrapheDefaut, m_sTableauDefaut;
};

}  // namespace zo
