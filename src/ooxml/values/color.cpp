// ooxml/values/color.cpp: the text of a colour, and what the theme makes of it.
#include "ooxml/values/color.h"

#include <cstdlib>

#include "ooxml/package/package.h"
#include "ooxml/values/color_forms.h"
#include "runtime/hsl.h"

namespace zo {
namespace {

uint32_t nEchangeRougeEtBleu(uint32_t couleur) {
    return (couleur & 0xFF) << 16 | (couleur & 0xFF00) | (couleur >> 16 & 0xFF);
}

/// Whether no channel of one colour is more than a step from that of the other.
bool bAUnPasPres(uint32_t premiere, uint32_t seconde) {
    constexpr int kBitsCanal = 8, kCanaux = 3;
    for (int bit = 0; bit < kBitsCanal * kCanaux; bit += kBitsCanal) {
        if (std::abs(static_cast<int>(premiere >> bit & 0xFF) - static_cast<int>(seconde >> bit & 0xFF)) > 1)
            return false;
    }
    return true;
}

}  // namespace

uint32_t nCouleurDepuisHexa(std::string_view texte) {
    return nEchangeRougeEtBleu(nLitHexa(texte));
}

void ResoutCouleurTheme(STCouleurOOXML& couleur, const CElementOOXML& element) {
    if (!couleur.bSuitLeTheme()) return;
    const CPaquetDocx* paquet = element.pclGetPaquet();
    const CPartieOOXML* theme = paquet ? paquet->pclGetPartie(ETypeElement::PartieTheme) : nullptr;
    const auto* schema = theme ? theme->pclEn<ISchemaCouleurs>() : nullptr;
    const std::optional<uint32_t> base = schema ? schema->CouleurDuSchema(couleur.theme) : std::nullopt;
    // Without a theme colour to refer to, the stored colour is shown, not what a former theme made of the reference,
    // nor the black that stands for an entry that the scheme lacks.
    if (!base) {
        couleur.resolue = STCouleurOOXML::kInvalide;
        return;
    }

    uint32_t resolue = *base;
    const bool bEclaircie = couleur.eclaircissement != STCouleurOOXML::kSansNuance;
    if (bEclaircie || couleur.assombrissement != STCouleurOOXML::kSansNuance) {
        const double nuance = (bEclaircie ? couleur.eclaircissement : couleur.assombrissement) / 255.0;
        STCouleurTSL tsl = RVBVersTSL(*base);
        tsl.luminosite = tsl.luminosite * nuance + (bEclaircie ? 1 - nuance : 0);
        resolue = TSLVersRVB(tsl);
    }
    // The stored colour is the producer's own resolution of the same reference, which rounds the lightness otherwise:
    // a tinted accent is FBD4B4 there and FBD5B5 here. Within a step of every channel the two are the same colour,
    // and what the producer and its readers show is the stored one.
    const bool bStockeeEquivalente = couleur.couleur <= 0xFFFFFF && bAUnPasPres(resolue, couleur.couleur);
    couleur.resolue = bStockeeEquivalente ? STCouleurOOXML::kInvalide : resolue;
}

bool bSuitUnAutreTheme(const CElementOOXML& copie, const CElementOOXML& source) {
    const CPaquetDocx* paquet = copie.pclGetPaquet();
    return paquet && paquet != source.pclGetPaquet() && paquet->pclGetPartie(ETypeElement::PartieTheme);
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
