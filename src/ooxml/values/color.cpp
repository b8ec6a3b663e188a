// ooxml/values/color.cpp: the text of a colour, and what the theme makes of it.
#include "ooxml/values/color.h"

#include "ooxml/package/package.h"
#include "ooxml/values/color_forms.h"
#include "runtime/hsl.h"

namespace zo {
namespace {

uint32_t nEchangeRougeEtBleu(uint32_t couleur) {
    return (couleur & 0xFF) << 16 | (couleur & 0xFF00) | (couleur >> 16 & 0xFF);
}

}  // namespace

uint32_t nCouleurDepuisHexa(std::string_view texte) {
    return nEchangeRougeEtBleu(nLitHexa(texte));
}

void ResoutCouleurTheme(STCouleurOOXML& couleur, const CElementOOXML& element) {
    const CPaquetDocx* paquet = couleur.bSuitLeTheme() ? element.pclGetPaquet() : nullptr;
    const CPartieOOXML* theme = paquet ? paquet->pclGetPartie(ETypeElement::PartieTheme) : nullptr;
    const auto* schema = theme ? theme->pclEn<ISchemaCouleurs>() : nullptr;
    const std::optional<uint32_t> base = schema ? schema->CouleurDuSchema(couleur.theme) : std::nullopt;
    if (!base) return;

    couleur.resolue = *base;
    const bool bEclaircie = couleur.eclaircissement != STCouleurOOXML::kSansNuance;
    if (!bEclaircie && couleur.assombrissement == STCouleurOOXML::kSansNuance) return;
    const double nuance = (bEclaircie ? couleur.eclaircissement : couleur.assombrissement) / 255.0;
    STCouleurTSL tsl = RVBVersTSL(*base);
    tsl.luminosite = tsl.luminosite * nuance + (bEclaircie ? 1 - nuance : 0);
    couleur.resolue = TSLVersRVB(tsl);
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
