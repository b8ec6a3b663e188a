// graphics/css/css_writer.h: a visual style as a list of CSS declarations, without selector or braces.
#pragma once

#include "graphics/styles/visual_style.h"

namespace zo {

/// Where a style is used.
struct STContexteCSS {
    /// Gives the missing half of a background position. With one, a side without a border gets no zero width.
    const CStyleVisuel* reference = nullptr;
    bool bDroiteAGauche = false;
    uint32_t couleur = 0;  ///< Of a text whose own colour is overridden.
    bool bSansLargeurBordure = false;
    bool bSansPositionFond = false;
    bool bRem = false;                     ///< Font sizes and line heights are declared again, in rem.
    const CStyleVisuel* parent = nullptr;  ///< Gives the font properties that are overridden.
};

class CEcrivainCSS {
public:
    /// Among the colour arguments of `Ecrit`: no declaration.
    static constexpr std::u16string_view kSansCouleur = u" ";

    explicit CEcrivainCSS(const CStyleVisuel& style) : m_style(style) {}

    /// Appends the declarations. The text and background colours are the style's when their arguments are empty;
    /// those may also be `kSansCouleur`, one of the two marks, or a declaration to write instead.
    void Ecrit(const STContexteCSS* contexte, std::u16string& css, std::u16string_view couleur = {},
               std::u16string_view fond = {}, bool bPolice = true) const;
    /// The value of "font-size"; empty when the style sets none.
    std::u16string sTexteTaillePolice(bool bRem, const STContexteCSS* contexte) const;

private:
    void EcritPolice(const STContexteCSS& contexte, std::u16string& css) const;
    void EcritTexte(const STContexteCSS& contexte, std::u16string& css) const;
    void EcritFond(const STContexteCSS& contexte, std::u16string& css, std::u16string_view fond) const;
    void EcritBordures(const STContexteCSS& contexte, std::u16string& css) const;

    const CStyleVisuel& m_style;
};

/// A list of families cut at its commas. A family between single quotes is read as a CSS string: a comma inside it
/// cuts nothing, and a backslash takes the next character as it is. The mark "inherit" is the keyword.
std::u16string TexteFamillePoliceCSS(std::u16string_view nom, const STContexteCSS* contexte);
/// A face name as the face of a style: a list that the one above reads back as this one family, whatever commas or
/// quotes the name holds. It is no CSS yet: only the list above, which quotes and escapes what a family needs, writes
/// it into a declaration.
std::u16string sFamilleUniqueCSS(std::u16string_view nom);
std::u16string TexteDecorationCSS(EDecorationCSS decoration);

}  // namespace zo
