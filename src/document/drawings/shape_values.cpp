// document/drawings/shape_values.cpp: reads and writes one byte of a shape's colours, its line's thickness or one
// of its inner margins.
#include "document/drawings/shape_values.h"

#include "ooxml/drawingml/colours/rgba.h"
#include "ooxml/values/units.h"

namespace zo {
namespace {

using enum EProprieteObjet;

size_t nRangDepuis(EProprieteObjet premiere, EProprieteObjet propriete) {
    return static_cast<size_t>(propriete) - static_cast<size_t>(premiere);
}

constexpr uint8_t STCouleurRVBA::*kOctets[] = {&STCouleurRVBA::rouge, &STCouleurRVBA::vert, &STCouleurRVBA::bleu,
                                               &STCouleurRVBA::alpha};
/// In micrometres.
constexpr int32_t kEpaisseurTraitMax = 20'116'800 / kEmuParMicron;

constexpr EMargeTexte kMarges[] = {EMargeTexte::Droite, EMargeTexte::Gauche, EMargeTexte::Bas, EMargeTexte::Haut};

STCouleurRVBA AvecOctet(STCouleurRVBA couleur, size_t rang, int32_t valeur) {
    // A shape without a fill or a line reads as transparent; giving it a component makes it visible.
    if (couleur.alpha == 0 && kOctets[rang] != &STCouleurRVBA::alpha) couleur.alpha = kOpaque;
    couleur.*kOctets[rang] = static_cast<uint8_t>(valeur);
    return couleur;
}

}  // namespace

bool bTientEnEmu32(int32_t microns) {
    return microns >= -kMicronsEmu32Max && microns <= kMicronsEmu32Max;
}

bool bEpaisseurTraitPermise(int32_t microns) {
    return microns >= 0 && microns <= kEpaisseurTraitMax;
}

int32_t nLitEntierForme(IFormeTexte& forme, EProprieteObjet propriete) {
    const IFormeDessin& dessin = *forme.piGetFormeDessin();
    if (propriete <= FondAlpha) return dessin.GetCouleurFond().*kOctets[nRangDepuis(FondRouge, propriete)];
    if (propriete <= TraitAlpha) return dessin.GetCouleurTrait().*kOctets[nRangDepuis(TraitRouge, propriete)];
    if (propriete == EpaisseurTrait) return dessin.nGetEpaisseurTrait();
    return forme.nGetMarge(kMarges[nRangDepuis(MargeDroite, propriete)]);
}

Ref<IRestauration> pclEcritEntierForme(IFormeTexte& forme, EProprieteObjet propriete, int32_t valeur) {
    IFormeDessin& dessin = *forme.piGetFormeDessin();
    // A colour's component is one byte: another value would be written cut to it, as another colour.
    if (propriete <= TraitAlpha && (valeur < 0 || valeur > UINT8_MAX)) return nullptr;
    if (propriete == FondAlpha && valeur == 0) return dessin.SupprimeFond();
    if (propriete <= FondAlpha)
        return dessin.SetCouleurFond(AvecOctet(dessin.GetCouleurFond(), nRangDepuis(FondRouge, propriete), valeur));
    if (propriete <= TraitAlpha)
        return dessin.SetCouleurTrait(AvecOctet(dessin.GetCouleurTrait(), nRangDepuis(TraitRouge, propriete), valeur));
    if (propriete == EpaisseurTrait) {
        // Another width would make the file invalid, and changes nothing.
        if (!bEpaisseurTraitPermise(valeur)) return nullptr;
        return dessin.SetEpaisseurTrait(valeur);
    }
    // So would a margin beyond what the file holds.
    if (!bTientEnEmu32(valeur)) return nullptr;
    return forme.SetMarge(kMarges[nRangDepuis(MargeDroite, propriete)], valeur);
}

}  // namespace zo
