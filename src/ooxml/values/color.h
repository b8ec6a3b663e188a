// ooxml/values/color.h: the colour of WordprocessingML, which may refer to the document's theme.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zo {

class CElementOOXML;

/// A colour of the theme's scheme, as WordprocessingML and DrawingML both refer to it; from 1 to 17 these are also the
/// indexes of the scheme's entries.
enum class ECouleurTheme : uint8_t {
    Absente,
    Sombre1,
    Clair1,
    Sombre2,
    Clair2,
    Accent1,
    Accent2,
    Accent3,
    Accent4,
    Accent5,
    Accent6,
    Lien,
    LienVisite,
    Aucune,
    Fond1,
    Texte1,
    Fond2,
    Texte2,
    Substitut,  ///< In a style of the theme: the colour that the shape's reference gives. DrawingML only.
};

struct STCouleurOOXML {
    static constexpr uint32_t kAutomatique = 0xFF000001;
    static constexpr uint32_t kSansCouleur = 0xFF000000;
    static constexpr uint32_t kIndefinie = 0xFFFFFFFF;
    static constexpr uint32_t kInvalide = 0xFBADC0DE;  ///< Nothing of the group is written.
    static constexpr uint8_t kSansNuance = 255;

    uint32_t couleur = kAutomatique;  ///< 0x00BBGGRR, or one of the above: what is read and written.
    ECouleurTheme theme = ECouleurTheme::Absente;
    uint8_t eclaircissement = kSansNuance;  ///< The theme tint.
    uint8_t assombrissement = kSansNuance;  ///< The theme shade.
    /// What the theme makes of the colour, or `kInvalide` until it is resolved. It is kept apart: the producer stored
    /// beside the reference the colour that it resolved itself, and that is what a save writes back.
    uint32_t resolue = kInvalide;

    /// The colour to show.
    uint32_t nAffichee() const { return resolue != kInvalide ? resolue : couleur; }
    /// A colour that the theme no longer governs.
    void SetExplicite(uint32_t valeur) {
        couleur = valeur;
        theme = ECouleurTheme::Aucune;
        resolue = kInvalide;
    }
    bool bSuitLeTheme() const {
        return couleur != kInvalide && theme != ECouleurTheme::Absente && theme != ECouleurTheme::Aucune;
    }
    bool operator==(const STCouleurOOXML&) const = default;
};

/// "RRGGBB" as 0x00BBGGRR.
uint32_t nCouleurDepuisHexa(std::string_view texte);

/// Whether a file holds the colour of text, of a border, of a shading or of the page's background as it is: red in the
/// low byte and no high byte, or automatic. Another value would be saved as some other colour, and none, which their
/// attributes have no word for, as automatic.
constexpr bool bEstCouleurDeTexteEnregistrable(uint32_t couleur) {
    return couleur <= 0xFFFFFF || couleur == STCouleurOOXML::kAutomatique;
}

/// What the theme part implements, for colours that refer to it.
class ISchemaCouleurs {
public:
    /// 0x00BBGGRR; nothing when the theme has no colour scheme, or none for that entry.
    virtual std::optional<uint32_t> CouleurDuSchema(ECouleurTheme indice) const = 0;

protected:
    ~ISchemaCouleurs() = default;
};

/// Gives the colour, as `resolue`, the one that it refers to in the theme of `element`'s package, tinted or shaded. The
/// stored colour and the reference stay, and the stored colour is shown where the theme gives the same one but for a
/// step of rounding, or gives none. Without a reference, nothing changes.
void ResoutCouleurTheme(STCouleurOOXML& couleur, const CElementOOXML& element);
/// Whether a copy stands in another package than its source, one that has a theme: its colours then follow that theme,
/// which is what its file shows once saved and read again, not the source's. Without a theme there, the copy shows what
/// its source showed.
bool bSuitUnAutreTheme(const CElementOOXML& copie, const CElementOOXML& source);

}  // namespace zo
