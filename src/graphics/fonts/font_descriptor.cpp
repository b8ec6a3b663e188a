// graphics/fonts/font_descriptor.cpp: a font descriptor as a system record, and as a stored block.
#include "graphics/fonts/font_descriptor.h"

#include "runtime/rounding.h"
#include "runtime/streams/block.h"

namespace zo {
namespace {

// Converts a font descriptor to and from the system's LOGFONTW, and to and from a block in a
// memory stream. Both LOGFONTW directions share the family table and the pitch filter. The block
// holds its fields without names, so `EcritDansFlux` and `LitDepuisFlux` must keep the same order
// and widths, and a new field can only go at the end.
constexpr uint32_t kVersionBloc = 2;
constexpr uint8_t kMasqueChasse = 0x0F, kMasqueFamille = 0xF0;

// A table, since the two numberings differ in order: `Suisse` is 5 in the enumeration but 0x20 in
// the record. `Quelconque` has no entry and leaves the high bits at 0.
constexpr std::pair<EFamillePolice, uint8_t> kFamillesLogFont[] = {
    {EFamillePolice::Romaine, 0x10}, {EFamillePolice::Suisse, 0x20},     {EFamillePolice::Moderne, 0x30},
    {EFamillePolice::Script, 0x40},  {EFamillePolice::Decorative, 0x50},
};

EChassePolice eChasseConnue(EChassePolice chasse) {
    return chasse == EChassePolice::Fixe || chasse == EChassePolice::Variable ? chasse : EChassePolice::Defaut;
}

}  // namespace

void CDescPolice::DepuisLogFont(const LOGFONTW& police) {
    nom = police.Nom();
    unite = EUniteTaillePolice::Pixels;
    taille = police.lfHeight;
    graisse = police.lfWeight;
    jeuCaracteres = police.lfCharSet;
    qualite = police.lfQuality;
    italique = police.lfItalic;
    souligne = police.lfUnderline;
    barre = police.lfStrikeOut;
    // The record counts in tenths of a degree: 900 is 90 degrees.
    angle = police.lfEscapement / 10.0;
    chasse = eChasseConnue(EChassePolice(police.lfPitchAndFamily & kMasqueChasse));
    // The loop assigns only on a match, so without this an unknown code would leave the previous
    // family in place.
    famille = EFamillePolice::Quelconque;
    for (const auto& [connue, code] : kFamillesLogFont) {
        if (code == (police.lfPitchAndFamily & kMasqueFamille)) famille = connue;
    }
}

LOGFONTW CDescPolice::VersLogFont() const {
    LOGFONTW police;
    police.SetNom(nom);
    police.lfWeight = graisse;
    police.lfItalic = italique;
    police.lfUnderline = souligne;
    police.lfStrikeOut = barre;
    police.lfCharSet = static_cast<uint8_t>(jeuCaracteres);
    police.lfQuality = static_cast<uint8_t>(qualite);
    police.lfEscapement = police.lfOrientation = nEntierBorne(angle * 10);
    // The pitch is assigned first, and the family is then added to the high four bits; the other
    // order would wipe the family.
    police.lfPitchAndFamily = static_cast<uint8_t>(eChasseConnue(chasse));
    for (const auto& [connue, code] : kFamillesLogFont) {
        if (connue == famille) police.lfPitchAndFamily |= code;
    }
    return police;
}

void CDescPolice::EcritDansFlux(CFluxMemoire& flux) const {
    const CEcritureBloc bloc(flux, kVersionBloc);
    flux.EcritChaineBrute(nom);
    flux.EcritReel(taille);
    flux.Ecrit<int32_t>(graisse);
    for (bool style : {italique, souligne, barre}) flux.Ecrit<uint8_t>(style);
    flux.EcritEntier(jeuCaracteres);
    flux.EcritEntier(qualite);
    flux.EcritChaineBrute(secondNom);
    flux.Ecrit<uint8_t>(static_cast<uint8_t>(famille));
    flux.Ecrit<uint8_t>(indicateur);
    flux.Ecrit<uint8_t>(static_cast<uint8_t>(chasse));
    flux.Ecrit<EUniteTaillePolice>(unite);
    for (double valeur : {espacement, echelle, angle, inclinaison}) flux.EcritReel(valeur);
}

bool CDescPolice::LitDepuisFlux(CFluxMemoire& flux) {
    CLectureBloc bloc(flux);
    // The version is skipped, not tested: what remains of the block tells which of the later
    // fields it has.
    flux.Saute(sizeof kVersionBloc);
    CDescPolice lue;
    lue.nom = flux.sLitChaine(EModeChaine::UTF8);
    lue.taille = flux.dLitReel();
    lue.graisse = flux.Lit<int32_t>();
    for (bool* style : {&lue.italique, &lue.souligne, &lue.barre}) *style = flux.Lit<uint8_t>();
    lue.jeuCaracteres = flux.nLitEntier();
    lue.qualite = flux.nLitEntier();
    lue.secondNom = flux.sLitChaine(EModeChaine::UTF8);
    lue.famille = EFamillePolice{flux.Lit<uint8_t>()};
    lue.indicateur = flux.Lit<uint8_t>();
    lue.chasse = EChassePolice{flux.Lit<uint8_t>()};
    // A block may end here, or after the angle. Fields not read keep the values that `lue` was
    // built with, such as a scale of 1.0 and sizes in pixels.
    if (bloc.nReste() > 0) {
        lue.unite = flux.Lit<EUniteTaillePolice>();
        for (double* valeur : {&lue.espacement, &lue.echelle, &lue.angle}) *valeur = flux.dLitReel();
    }
    if (bloc.nReste() > 0) lue.inclinaison = flux.dLitReel();

    // Nothing has touched this descriptor before this test, so a refusal leaves it whole.
    if (!bloc.bTermine()) return false;
    *this = std::move(lue);
    return true;
}

}  // namespace zo
