// ooxml/values/codes.h: the enumerations that several elements share. Their words are in vocabularies.h.
#pragma once

#include <cstdint>

namespace zo {

// These scoped enumerations hold one choice each in a byte, numbered from 0 in the order written.
// Where the first enumerator is Aucun or Aucune, a zeroed field means no choice; elsewhere, as
// here with Gauche, zero is already a real value.
enum class EJustification : uint8_t {
    Gauche,
    Centre,
    Droite,
    Justifie,
    KashidaMoyen,
    Reparti,
    TabulationNumero,
    KashidaLong,
    KashidaCourt,
    RepartiThai,
};

enum class EDirectionTexte : uint8_t { Aucune, Tb, Rl, Lr, LrV, RlV, TbV, LrTb, TbRl, BtLr, LrTbV, TbRlV, TbLrV };
enum class EAlignementSurLigne : uint8_t { Haut, Centre, LigneDeBase, Bas, Auto };
// A zeroed field is Efface, not Gauche, which is 1.
enum class EGenreTabulation : uint8_t { Efface, Gauche, Centre, Droite, Decimale, Barre, Numero };
enum class EHabillageSerre : uint8_t { Aucun, ToutesLignes, PremiereEtDerniere, Premiere, Derniere };
enum class EChevauchement : uint8_t { Jamais, Permis };
enum class EDispositionTableau : uint8_t { Fixe, Ajustee };
enum class EFusion : uint8_t { Aucune, Suite, Debut };
enum class EAlignementVertical : uint8_t { Aucun, Haut, Centre, Bas, Justifie };
// Aucun is 0 and Rien is 3, so a test against one does not catch the other.
enum class ESuffixe : uint8_t { Aucun, Tabulation, Espace, Rien };
enum class EAncrageCadre : uint8_t { Aucun, Texte, Marge, Page };
enum class EAlignementXCadre : uint8_t { Aucun, Gauche, Centre, Droite, Interieur, Exterieur };
enum class EAlignementYCadre : uint8_t { Aucun, EnLigne, Haut, Centre, Bas, Interieur, Exterieur };
// Aucune (0) and Auto (1) stay distinct.
enum class ERegleHauteur : uint8_t { Aucune, Auto, AuMoins, Exacte };

}  // namespace zo
