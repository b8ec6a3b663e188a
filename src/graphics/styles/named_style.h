// graphics/styles/named_style.h: a visual style that is shared under a name, such as a CSS class.
#pragma once

#include "abi/ref.h"
#include "graphics/styles/visual_style.h"

namespace zo {

class CStyleVisuelNomme final : public CObjetRefCompte<> {
public:
    /// The number and the bytes mean what the style's owner wants.
    struct STIdentite {
        uint64_t numero = 0;
        std::u16string nom;
        std::array<uint8_t, 16> octets = {};
    };

    CStyleVisuel style;
    STIdentite identite;
    std::u16string secondTexte;

    /// Of the styles alone.
    bool bEgal(const CStyleVisuelNomme& autre) const { return style.bEgal(autre.style); }
    /// With the same style, and nothing else.
    Ref<CStyleVisuelNomme> pclClone() const {
        auto clone = Cree<CStyleVisuelNomme>();
        clone->style.CopieDepuis(style);
        return clone;
    }
};

}  // namespace zo
