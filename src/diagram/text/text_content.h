// diagram/text/text_content.h: the text of an element and its format, as a plain value.
#pragma once

#include <string>

#include "abi/font_description.h"
#include "abi/painting/text.h"
#include "graphics/fonts/font_descriptor.h"

namespace zo {

struct STOptionsRecherche {
    /// Flags of abi/host_locale.h; the caller maps the searched text with them through `sMappeRecherche`.
    uint32_t mappage = 0;
    bool motEntier = false;
    bool tousLesMots = false;
};

/// Editing fills at most one of the two texts; a stored block may hold both, and the formatted one then stands for it.
struct STContenuTexte {
    static constexpr double kTaillePoliceDefaut = 12.0;

    std::u16string texte;
    CXStringA texteFormate;  ///< HTML, in UTF-8.
    CCouleur couleur = kCouleurNoire;
    CCouleur couleurFond = kCouleurTransparente;
    CDescPolice police{.nom = u"Tahoma", .taille = kTaillePoliceDefaut, .unite = EUniteTaillePolice::Points};
    EAlignementTexte alignementHorizontal = EAlignementTexte::Centre;
    EAlignementTexte alignementVertical = EAlignementTexte::Centre;
    double marge = 4.0;
    CSizeF tailleMesuree;  ///< As the in-place editor last saw it; reserves room in the element's boxes.

    bool bEstVide() const { return texte.empty() && texteFormate.Vue().empty(); }
    bool operator==(const STContenuTexte&) const = default;

    /// Each empties the other text.
    void SetTexteBrut(std::u16string_view brut, CSizeF taille);
    /// Ends at the first zero byte. A size of nothing becomes 1 by 1.
    void SetTexte(std::string_view formate, CSizeF taille);

    /// In the formatted text when there is one, else in the plain text. A whole word is only looked for at the first
    /// occurrence.
    bool bCorrespondRecherche(std::u16string_view cherche, const STOptionsRecherche& options) const;
    /// The format as a list of CSS declarations, in UTF-8.
    std::string EcritCSSTexte(CCouleur fond) const;
};

/// The parts of a format that the elements of a selection may not share, one bit each.
enum EFormatMixte : uint32_t {
    kCouleurMixte = 1 << 0,
    kCouleurFondMixte = 1 << 1,
    kAlignementHorizontalMixte = 1 << 2,
    kAlignementVerticalMixte = 1 << 3,
    kPoliceMixte = 1 << 4,
    kMargeMixte = 1 << 5,
};
/// `contenu`, save for the parts named in `mixtes`, which stay those of `propre`.
STContenuTexte SansFormatsMixtes(STContenuTexte contenu, const STContenuTexte& propre, uint32_t mixtes);

/// Between the language's font and the model's.
CDescPolice PoliceDepuisValeur(const STDescPolice& valeur);
Ref<STDescPolice> pclValeurDepuisPolice(const CDescPolice& police);

}  // namespace zo
