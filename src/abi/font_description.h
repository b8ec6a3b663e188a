// abi/font_description.h: a font as the language sees it.
#pragma once

#include <cstdint>

#include "abi/ref.h"

namespace zo {

struct STDescPolice final : CObjetRefCompte<> {
    static constexpr uint32_t kStyleDefini = 1;
    static constexpr uint32_t kSouligne = 2;
    static constexpr uint32_t kItalique = 4;
    static constexpr uint32_t kGras = 8;
    static constexpr uint32_t kBarre = 16;

    char16_t nom[32] = u"Arial";  ///< Always terminated.
    uint32_t style = kStyleDefini;
    double taille = 12;  ///< In points.
    int32_t angle = 0;   ///< In degrees.
    uint32_t couleur = 0xFFFFFFFD;
    uint32_t tailleEnregistrement = 136;
    uint32_t jeuCaracteres = 1;
    uint32_t reserve = 2;
    double echelle = 1;
    uint64_t extension = 0;
};

}  // namespace zo
