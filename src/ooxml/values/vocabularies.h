// ooxml/values/vocabularies.h: the words of the shared enumerations. A code that means "not set" has none.
#pragma once

#include "ooxml/values/codes.h"
#include "ooxml/values/vocabulary.h"

namespace zo {

// "start" and "end" are read as "left" and "right", which a transitional document writes for the same leading and
// trailing edges (of a right-to-left paragraph as well), and which every reader of such documents knows; a strict
// document gets "start" and "end" back from the strict writer. The spelling is all that changes, as it does for the
// indentation's "start" and "end" and the tab stop's kinds.
inline constexpr auto kJustifications = Vocabulaire<EJustification>({
    {"left", EJustification::Gauche},
    {"start", EJustification::Gauche},
    {"center", EJustification::Centre},
    {"right", EJustification::Droite},
    {"end", EJustification::Droite},
    {"both", EJustification::Justifie},
    {"mediumKashida", EJustification::KashidaMoyen},
    {"distribute", EJustification::Reparti},
    {"numTab", EJustification::TabulationNumero},
    {"highKashida", EJustification::KashidaLong},
    {"lowKashida", EJustification::KashidaCourt},
    {"thaiDistribute", EJustification::RepartiThai},
});

// The last direction is "tbLrV" in the format's list of words; "btLrV", which some files hold for it, is read as the
// same direction and written in the format's spelling, so that the saved file stays valid.
inline constexpr auto kDirectionsTexte = Vocabulaire<EDirectionTexte>({
    {"tb", EDirectionTexte::Tb},
    {"rl", EDirectionTexte::Rl},
    {"lr", EDirectionTexte::Lr},
    {"lrV", EDirectionTexte::LrV},
    {"rlV", EDirectionTexte::RlV},
    {"tbV", EDirectionTexte::TbV},
    {"lrTb", EDirectionTexte::LrTb},
    {"tbRl", EDirectionTexte::TbRl},
    {"btLr", EDirectionTexte::BtLr},
    {"lrTbV", EDirectionTexte::LrTbV},
    {"tbRlV", EDirectionTexte::TbRlV},
    {"tbLrV", EDirectionTexte::TbLrV},
    {"btLrV", EDirectionTexte::TbLrV},
});

inline constexpr auto kGenresTabulation = Vocabulaire<EGenreTabulation>({
    {"clear", EGenreTabulation::Efface},
    {"left", EGenreTabulation::Gauche},
    {"start", EGenreTabulation::Gauche},
    {"center", EGenreTabulation::Centre},
    {"right", EGenreTabulation::Droite},
    {"end", EGenreTabulation::Droite},
    {"decimal", EGenreTabulation::Decimale},
    {"bar", EGenreTabulation::Barre},
    {"num", EGenreTabulation::Numero},
});

inline constexpr auto kAlignementsTexte =
    Vocabulaire(EAlignementSurLigne::Haut, {"top", "center", "baseline", "bottom", "auto"});
inline constexpr auto kHabillagesSerres =
    Vocabulaire(EHabillageSerre::Aucun, {"none", "allLines", "firstAndLastLine", "firstLineOnly", "lastLineOnly"});
inline constexpr auto kChevauchements = Vocabulaire(EChevauchement::Jamais, {"never", "overlap"});
inline constexpr auto kDispositionsTableau = Vocabulaire(EDispositionTableau::Fixe, {"fixed", "autofit"});
inline constexpr auto kFusions = Vocabulaire(EFusion::Suite, {"continue", "restart"});
inline constexpr auto kAlignementsVerticaux =
    Vocabulaire(EAlignementVertical::Haut, {"top", "center", "bottom", "both"});
inline constexpr auto kSuffixes = Vocabulaire(ESuffixe::Tabulation, {"tab", "space", "nothing"});
inline constexpr auto kAncragesCadre = Vocabulaire(EAncrageCadre::Texte, {"text", "margin", "page"});
inline constexpr auto kAlignementsXCadre =
    Vocabulaire(EAlignementXCadre::Gauche, {"left", "center", "right", "inside", "outside"});
inline constexpr auto kAlignementsYCadre =
    Vocabulaire(EAlignementYCadre::EnLigne, {"inline", "top", "center", "bottom", "inside", "outside"});
inline constexpr auto kReglesHauteur = Vocabulaire(ERegleHauteur::Auto, {"auto", "atLeast", "exact"});

}  // namespace zo
