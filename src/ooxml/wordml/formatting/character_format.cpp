// ooxml/wordml/formatting/character_format.cpp: the defaults and the limits of character properties.
#include "ooxml/wordml/formatting/character_format.h"

#include <cmath>

namespace zo {

// Supplies the value each character property falls back on, held in the variant type that the
// typed getters unpack with `std::get`, and rounds font sizes to half points.
ValeurCaractere ValeurParDefaut(EProprieteCaractere propriete) {
    using enum EProprieteCaractere;
    if (bEstPolice(propriete)) return CXString(kPoliceParDefaut);
    switch (propriete) {
        case Taille: return kTailleParDefaut;
        case Soulignement: return ESoulignement::Aucun;
        case CouleurSoulignement:
        case Couleur: return kCouleurAutomatique;
        case Surlignage: return kCouleurAucune;
        case PositionVerticale: return EPositionVerticale::Normale;
        case Langue:
        case Style: return CXString();
        default: return false;
    }
}

double dTailleEnregistree(double points) {
    constexpr double kTailleMax = 1638;
    // Doubling before the floor rounds to the nearest half, ties upwards: 10.2 gives 20.9, then
    // 20, so 10; 10.25 gives 21, so 10.5.
    return points >= 1 ? std::floor(2 * std::min(points, kTailleMax) + 0.5) / 2 : kTailleParDefaut;
}

}  // namespace zo
