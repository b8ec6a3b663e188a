// document/layout/flow/lines/run_look.h: what the boxes of a run take from its character format.
#pragma once

#include <span>

#include "document/layout/boxes/paragraph_box.h"

namespace zo {

class CPoliceMesure;

struct STAspectRun {
    std::vector<Ref<IElementAttache>> attaches;
    CCouleur couleur = kCouleurNoire;
    CCouleur couleurSoulignement = kCouleurAutomatique;
    CCouleur surlignage = kCouleurAutomatique;
    STBrossesTrame trame = {};
    ESoulignement soulignement = ESoulignement::Aucun;
    EPositionVerticale positionVerticale = EPositionVerticale::Normale;
    bool bBarre = false;

    /// Automatic text is white on a dark shading: its own, or else the `fond` of its cell.
    void Lit(const IProprietesCaractere& format, EPortee portee, CCouleur fond);
    /// `polices` are those of the box's segments, at least one.
    void RemplitBoiteTexte(CBoiteParagraphe& boite, std::span<const CPoliceMesure* const> polices) const;
};

/// Makes one underline run straight through the neighbours of a line that have the same style.
void AligneSoulignements(std::span<CBoiteParagraphe* const> ligne);

}  // namespace zo
