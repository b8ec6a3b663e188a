// document/html/format_mapping.h: from a document's formatting to the properties of a visual style.
#pragma once

#include "graphics/styles/visual_style.h"
#include "ooxml/wordml/formatting/character_format.h"
#include "ooxml/wordml/formatting/paragraph_format.h"

namespace zo {

inline double dMicronsEnPoints(double microns) {
    return microns * 0.002835f;
}

struct STInterligneHTML {
    ERegleInterligne regle = ERegleInterligne::Proportionnelle;
    int32_t hauteur = 0;  ///< In micrometres; 0 under the proportional rule.
    float multiple = 1;   ///< 1 under the others.

    /// A spacing of none would draw the lines over each other: it gives single lines, as in the layout.
    static STInterligneHTML De(ERegleInterligne regle, int32_t hauteur, float multiple) {
        if (regle == ERegleInterligne::Proportionnelle ? multiple == 0 : hauteur == 0) return {};
        return regle == ERegleInterligne::Proportionnelle ? STInterligneHTML{regle, 0, multiple}
                                                          : STInterligneHTML{regle, hauteur, 1};
    }
    bool operator==(const STInterligneHTML&) const = default;
};

/// Of a style's own properties, or of the defaults for a style that has no base (`bRacine`). What is off is left alone.
void AppliqueCaracteresStyle(CStyleVisuel& style, const IProprietesCaractere& format, bool bRacine);
/// Of all that is in force for a run, whether on or off. `fondAutour` is the fill of its paragraph or cell.
void AppliqueCaracteresRun(CStyleVisuel& style, const IProprietesCaractere& format, std::optional<CCouleur> fondAutour);

/// The colour that a shading shows; nothing when it shows none.
std::optional<CCouleur> CouleurDeTrame(const ITrame* trame);
void AppliqueBordure(CStyleVisuel& style, ECoteBordure cote, const IBordure* bordure);
/// Single spacing sets none, unless a class gives a line height, which it then takes back to the browser's own.
void AppliqueInterligne(CStyleVisuel& style, const STInterligneHTML& interligne,
                        const STInterligneHTML* deLaClasse = nullptr);
/// Left is written only where it undoes the alignment of a class.
void AppliqueAlignement(CStyleVisuel& style, EAlignementParagraphe alignement,
                        std::optional<EAlignementParagraphe> deLaClasse);

}  // namespace zo
