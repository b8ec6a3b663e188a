// graphics/styles/colour_expression.cpp: the language's predefined colours.
#include "graphics/styles/colour_expression.h"

#include "runtime/text/format.h"

namespace zo {

std::u16string ConvertitCouleurEnExpression(CCouleur couleur) {
    static constexpr std::pair<CCouleur, char16_t> kConstantes[] = {
        {0x000000, 78}, {0x000080, 114}, {0x0000FF, 82},  {0x008000, 118}, {0x008080, 106},  {0x00FF00, 86},
        {0x00FFFF, 74}, {0x800000, 98},  {0x800080, 109}, {0x808000, 99},  {0x808080, 103},  {0xC0C0C0, 71},
        {0xFF0000, 66}, {0xFF00FF, 77},  {0xFFFF00, 67},  {0xFFFFFF, 87},  {0xFFFFFFFE, 83}, {0xFFFFFFFF, 84},
    };
    // The match is exact: 0x0000FF gives the single character of code 82, while 0x0000FE matches
    // no entry and is written by its components. The last two entries must be caught here, as
    // their components alone would not tell them apart from ordinary colours.
    for (const auto& [predefinie, constante] : kConstantes) {
        if (predefinie == couleur) return {constante};
    }
    return sFormate(u"RVB(%d,%d,%d)", nRouge(couleur), nVert(couleur), nBleu(couleur));
}

}  // namespace zo
