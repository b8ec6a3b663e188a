// document/layout/flow/lines/run_look.cpp: the colours of a run, and the place of its lines.
#include "document/layout/flow/lines/run_look.h"

#include <numeric>

#include "document/layout/boxes/box_painting.h"
#include "document/layout/boxes/shading.h"
#include "document/layout/text/font_cache.h"
#include "ooxml/wordml/properties/shading.h"

namespace zo {
namespace {

// Settles how the text of a run looks and hands it to its boxes. Lit reads the character format
// into the aspect, and RemplitBoiteTexte copies that into a box, working out the strike and the
// underline from the box's fonts. AligneSoulignements has to come after, since it averages the
// underline values that the boxes of a line already hold.
constexpr double kDescenteSoulignementMin = 2;
constexpr double kTraitsParCadratin = 24;

// The weights add up to 256, so the shift brings the luminance back to 0 to 255: pure blue gives
// 28 and is dark, pure red gives 75 and is not. What is no real colour never counts as dark, so
// automatic text over it is black.
bool bSombre(CCouleur couleur) {
    constexpr int kLuminanceSombre = 0x3D;
    const int luminance = (0x4C * nRouge(couleur) + 0x97 * nVert(couleur) + 0x1D * nBleu(couleur)) >> 8;
    return bVraieCouleur(couleur) && luminance < kLuminanceSombre;
}

}  // namespace

void STAspectRun::Lit(const IProprietesCaractere& format, EPortee portee, CCouleur fond) {
    const ITrame* sienne = format.piGetTrame(portee);
    trame = ConvertitTrame(sienne);
    soulignement = format.nGetSoulignement(portee);
    couleurSoulignement =
        std::get<CCouleur>(format.GetValeurCaractere(EProprieteCaractere::CouleurSoulignement, portee));
    surlignage = format.GetSurlignage(portee);
    positionVerticale = format.nGetPositionVerticale();
    bBarre = format.bGetBarre(portee);
    couleur = format.GetCouleur(portee);
    if (bVraieCouleur(couleur)) return;
    // What the text stands on: its highlight, painted over its shading, which is painted over what lies around it.
    if (bVraieCouleur(surlignage)) {
        fond = surlignage;
    } else if (sienne && bVraieCouleur(CouleurSousTexte(trame))) {
        fond = CouleurSousTexte(trame);
    }
    couleur = bSombre(fond) ? kCouleurBlanche : kCouleurNoire;
}

void STAspectRun::RemplitBoiteTexte(CBoiteParagraphe& boite, std::span<const CPoliceMesure* const> polices) const {
    boite.couleurTexte = couleur;
    boite.couleurSoulignement = couleurSoulignement;
    boite.couleurSurlignage = surlignage;
    boite.trame = trame;
    boite.soulignement = soulignement;
    boite.positionVerticale = positionVerticale;

    const STMetriquesPolice& premiere = polices.front()->Metriques();
    // Set before the return below, so that struck text without an underline gets it too.
    if (bBarre) boite.hauteurBarre = premiere.descente;
    if (soulignement == ESoulignement::Aucun) return;
    double descente = premiere.descente, taille = premiere.taille;
    for (const CPoliceMesure* police : polices) {
        // Each font pulls the value halfway to its own, so later ones weigh more: descents of 2, 4
        // and 8 give 2, 3, then 5.5.
        descente = std::midpoint(descente, police->Metriques().descente);
        taille = std::midpoint(taille, police->Metriques().taille);
    }
    boite.descente = std::max(descente, kDescenteSoulignementMin);
    boite.epaisseurTrait = std::max(taille / kTraitsParCadratin, 1.0);
    // Taken off after the minimum was applied, so the underline rises with the superscript and its
    // descent may fall below that minimum.
    if (positionVerticale == EPositionVerticale::Exposant) boite.descente -= taille * kMonteeExposant;
}

void AligneSoulignements(std::span<CBoiteParagraphe* const> ligne) {
    // Each pass starts where the last group ended, with `fin` one past it, so a box that is
    // skipped counts as a group of one.
    for (size_t premiere = 0, fin = 1; premiere < ligne.size(); premiere = fin++) {
        const ESoulignement style = ligne[premiere]->soulignement;
        if (style == ESoulignement::Aucun || style == ESoulignement::Mots) continue;
        double descente = ligne[premiere]->descente, epaisseur = ligne[premiere]->epaisseurTrait;
        for (; fin < ligne.size() && ligne[fin]->soulignement == style; ++fin) {
            descente = std::midpoint(descente, ligne[fin]->descente);
            epaisseur = std::midpoint(epaisseur, ligne[fin]->epaisseurTrait);
        }
        for (CBoiteParagraphe* boite : ligne.subspan(premiere, fin - premiere)) {
            boite->descente = descente;
            boite->epaisseurTrait = epaisseur;
        }
    }
}

}  // namespace zo
