// ooxml/values/style_map.h: the properties in the "style" attribute of a VML shape.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zo {

/// Names are compared without regard to case. Properties are written in the order in which they were first given.
class CDictionnaireStyle {
public:
    /// Adds the "name:value" items of a text, which ";" separates.
    void LitStyleCSS(std::string_view texte);
    std::string sGetTexte() const;
    bool bEstVide() const { return m_proprietes.empty(); }

    std::optional<std::string_view> szGetProprieteStyle(std::string_view nom) const;
    void SetProprieteStyle(std::string_view nom, std::string_view valeur);
    void SetStyleMesurePoints(std::string_view nom, double points);
    void RetireProprieteStyle(std::string_view nom);

    bool operator==(const CDictionnaireStyle&) const = default;

private:
    struct STPropriete {
        size_t rang;
        std::string nom;
        std::string valeur;

        bool operator==(const STPropriete&) const = default;
    };

    std::map<std::string, STPropriete> m_proprietes;  ///< By name in lower case.
    size_t m_nProchainRang = 0;
};

/// The form of that attribute, which is not written while the map is empty.
struct STFormeStyle {
    bool bLit(std::string_view texte, CDictionnaireStyle& style) const {
        style.LitStyleCSS(texte);
        return true;
    }
    std::optional<std::string_view> Texte(const CDictionnaireStyle& style, std::string& tampon) const {
        if (style.bEstVide()) return std::nullopt;
        return tampon = style.sGetTexte();
    }
};
inline constexpr STFormeStyle kStyleCSS;

}  // namespace zo
