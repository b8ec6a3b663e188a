// ooxml/values/color_forms.h: the attributes of a colour, as groups for the tables of the elements that have one.
#pragma once

#include "ooxml/tree/tables.h"
#include "ooxml/values/color.h"
#include "ooxml/values/vocabulary.h"

namespace zo {

/// "RRGGBB" or "auto". `STCouleurOOXML::kInvalide` is not written.
struct STFormeCouleur {
    bool bLit(std::string_view texte, uint32_t& champ) const;
    TexteAttribut Texte(uint32_t couleur, std::string& tampon) const;
};
inline constexpr STFormeCouleur kCouleurHexa;

inline constexpr auto kCouleursTheme =
    Vocabulaire(ECouleurTheme::Sombre1,
                {"dark1", "light1", "dark2", "light2", "accent1", "accent2", "accent3", "accent4", "accent5", "accent6",
                 "hyperlink", "followedHyperlink", "none", "background1", "text1", "background2", "text2"})
        .LuSinon(ECouleurTheme::Aucune);

namespace tables {

consteval STAttribut Rvb(STNom nom) {
    return Attribut<&STCouleurOOXML::couleur, kCouleurHexa>(nom);
}
consteval STAttribut Theme(STNom nom) {
    return Attribut<&STCouleurOOXML::theme, kCouleursTheme>(nom).Si<&STCouleurOOXML::bSuitLeTheme>();
}
template <uint8_t STCouleurOOXML::*Membre>
consteval STAttribut Nuance(STNom nom) {
    return Attribut<Membre, kHexa>(nom)
        .SaufSi(STCouleurOOXML::kSansNuance)
        .template Si<&STCouleurOOXML::bSuitLeTheme>();
}

}  // namespace tables

/// Of a border, an underline, a shading's pattern, the page background.
inline constexpr STAttribut kAttributsCouleur[] = {
    tables::Rvb("w:color"),
    tables::Theme("w:themeColor"),
    tables::Nuance<&STCouleurOOXML::eclaircissement>("w:themeTint"),
    tables::Nuance<&STCouleurOOXML::assombrissement>("w:themeShade"),
};

/// Of the `w:color` element.
inline constexpr STAttribut kAttributsCouleurTexte[] = {tables::Rvb("w:val"), kAttributsCouleur[1],
                                                        kAttributsCouleur[2], kAttributsCouleur[3]};

/// Of a shading's fill.
inline constexpr STAttribut kAttributsCouleurFond[] = {
    tables::Rvb("w:fill"),
    tables::Theme("w:themeFill"),
    tables::Nuance<&STCouleurOOXML::eclaircissement>("w:themeFillTint"),
    tables::Nuance<&STCouleurOOXML::assombrissement>("w:themeFillShade"),
};

}  // namespace zo
