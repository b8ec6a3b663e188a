// graphics/text_markup.h: builds the escape sequences that the platform's text output understands.
// The texts given go into the sequences as they are: the sequences have no escape of their own, and it is the
// platform's reader, not this module, that finds where a parameter ends. Its own texts already hold what a naive reader
// would stop at: a colour "RVB(r,g,b)" inside a shape's list, a framed code text inside another frame.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "abi/painting/colour.h"
#include "graphics/styles/colour_expression.h"

namespace zo {

class CImage;
class IChargeurImage;

namespace balisage {

using Entier = std::optional<int32_t>;

/// The escape character, then `commande` and `parametre`.
std::u16string sSequence(std::u16string_view commande, std::u16string_view parametre = {});

/// A rectangle ("R"), an ellipse ("E") or a line ("D"). The numbers that are given are the first ones.
std::u16string sForme(char16_t commande, Entier x1, Entier y1, Entier x2, Entier y2, Entier couleur1, Entier couleur2);

std::u16string sPolice(std::u16string_view nom, Entier jeuCaracteres);
std::u16string sTaillePolice(double taille);
/// Turns on, unless told otherwise, the attribute of the font that a letter names.
std::u16string sAttributPolice(char16_t attribut, std::optional<bool> bActif);

/// Hands `texte` to the interpreter that `code` names. Without options, a text that is framed so already stays as it
/// is.
std::u16string sCode(std::u16string_view code, std::u16string_view texte, Entier option1, Entier option2);

/// A coordinate that is left out does not change.
std::u16string sPosition(Entier x, Entier y);

std::u16string sImageNommee(std::u16string_view nom);
std::u16string sImageNumerotee(int32_t a, int32_t b);
std::u16string sImagePlacee(int32_t a, int32_t b, int32_t mode, int32_t transparence);
/// Names the picture when it has a name, else spells its bytes out. Empty when it cannot be loaded, or is over 1 MiB.
std::u16string sImage(const CImage& image, IChargeurImage* chargeur, Entier mode);

}  // namespace balisage
}  // namespace zo
