// ooxml/values/color.cpp: the text of a colour.
#include "ooxml/values/color.h"

#include "ooxml/values/color_forms.h"

namespace zo {
namespace {

uint32_t nEchangeRougeEtBleu(uint32_t couleur) {
    return (couleur & 0xFF) << 16 | (couleur & 0xFF00) | (couleur >> 16 & 0xFF);
}

}  // namespace

uint32_t nCouleurDepuisHexa(std::string_view texte) {
    return nEchangeRougeEtBleu(nLitHexa(texte));
}

bool STFormeCouleur::bLit(std::string_view texte, uint32_t& champ) const {
    champ = texte == "auto" ? STCouleurOOXML::kAutomatique : nCouleurDepuisHexa(texte);
    return true;
}

TexteAttribut STFormeCouleur::Texte(uint32_t couleur, std::string& tampon) const {
    constexpr size_t kChiffres = 6;
    switch (couleur) {
        case STCouleurOOXML::kInvalide: return std::nullopt;
        case STCouleurOOXML::kAutomatique:
        case STCouleurOOXML::kSansCouleur:
        case STCouleurOOXML::kIndefinie: return "auto";
        default: return sTexteHexa(nEchangeRougeEtBleu(couleur), kChiffres, tampon);
    }
}

}  // namespace zo
