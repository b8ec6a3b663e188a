// document/layout/boxes/segment.h: one measured piece of a line: a word, a space, a tab or a mark.
#pragma once

#include "abi/painting/text.h"

namespace zo {

/// Those from `Espace` to `SautSection` have the value of their glyph (`EMarque`).
enum class EGenreSegment : uint8_t {
    Texte,
    Espace,
    MarqueParagraphe,
    SautLigne,
    SautPage,
    SautColonne,
    Tabulation,
    SautSection,
    TiretInsecable,
    TiretConditionnel,
    Symbole,
    FinLien,
    FinChamp,
};

/// A value: copies share the shaped text and the font, as may any number of equal words.
struct CSegmentLigne {
    /// The shaped text, the leader of a tab or the glyph of a mark; may be null.
    Ref<IAnalyseDessinTexte> dessin = {};
    Ref<IPolice> police = {};
    /// Added after the drawn width, by a tab or by justification.
    double supplement = 0;
    /// Its first character, counted from the position of its box. Only that of a box's first segment matters.
    uint32_t debut = 0;
    /// The positions that it covers, whatever the number of characters that it draws.
    uint32_t longueur = 1;
    EGenreSegment genre = EGenreSegment::Texte;

    double dLargeurDessin() const { return dessin ? dessin->GetTaille().largeur : 0; }
    double dLargeur() const { return dLargeurDessin() + supplement; }

    /// Drawn as text.
    bool bEstTexte() const {
        return genre == EGenreSegment::Texte || genre == EGenreSegment::TiretInsecable ||
               genre == EGenreSegment::Symbole;
    }
    bool bFinitParagraphe() const {
        return genre == EGenreSegment::MarqueParagraphe || genre == EGenreSegment::SautSection;
    }
    /// A mark or a break: a caret on its line stays before it.
    bool bFinitLigne() const {
        return bFinitParagraphe() || genre == EGenreSegment::SautLigne || genre == EGenreSegment::SautPage ||
               genre == EGenreSegment::SautColonne;
    }
    /// Has no width, and stays with what precedes it.
    bool bEstMarqueur() const { return genre == EGenreSegment::FinLien || genre == EGenreSegment::FinChamp; }
};

}  // namespace zo
