// abi/font_description.h: a font as the language sees it.
#pragma once

#include <cstdint>
#include <string_view>

#include "abi/ref.h"
#include "platform/unicode.h"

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

    /// A longer name than the record holds is cut, before a character that would not fit whole.
    void SetNom(std::u16string_view texte) {
        nom[DebutSansDemiPaire(texte, std::size(nom) - 1).copy(nom, std::size(nom) - 1)] = u'\0';
    }
};

}  // namespace zo
