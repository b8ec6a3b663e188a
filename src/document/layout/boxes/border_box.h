// document/layout/boxes/border_box.h: the borders and the shading of a paragraph or a cell.
#pragma once

#include "document/layout/boxes/floating_box.h"
#include "document/layout/boxes/shading.h"
#include "ooxml/wordml/properties/border.h"

namespace zo {

/// Any of them may be null.
struct STBorduresModele {
    const IBordure* haut = nullptr;
    const IBordure* bas = nullptr;
    const IBordure* gauche = nullptr;
    const IBordure* droite = nullptr;
    const IBordure* entre = nullptr;
};

struct STTraitBordure {
    EStyleBordure style = EStyleBordure::Aucun;
    CCouleur couleur = kCouleurNonDefinie;
    uint32_t epaisseur = 0;  ///< Micrometres.

    bool bVisible() const { return style >= EStyleBordure::Simple; }
    bool operator==(const STTraitBordure&) const = default;
};

struct STTraitsBordure {
    STTraitBordure haut, bas, gauche, droite, entre;

    bool bVisible() const {
        return haut.bVisible() || bas.bVisible() || gauche.bVisible() || droite.bVisible() || entre.bVisible();
    }
    bool operator==(const STTraitsBordure&) const = default;
};

STTraitBordure LitBordure(const IBordure* bordure);
STTraitsBordure LitBordures(const STBorduresModele& bordures);

struct STAspectBordure {
    STBrossesTrame trame;
    STTraitsBordure traits;
    bool bContinueGroupe = false;    ///< It shares a frame with the paragraph before: no top border.
    bool bGroupeSePoursuit = false;  ///< With the paragraph after: the border between stands for the bottom one.

    bool operator==(const STAspectBordure&) const = default;
};

class CBoiteBordure final : public CBoiteFlottante, public STAspectBordure {
public:
    explicit CBoiteBordure(CRessourcesBoites& ressources, ElementsAttaches attaches = {})
        : CBoiteFlottante(ressources, attaches) {}
    /// Without the exclusions.
    CBoiteBordure(const CBoiteBordure& autre) : CBoiteFlottante(autre), STAspectBordure(autre) {}

    /// Left unpainted, for floating objects. In the coordinates of its container.
    std::vector<CRectF> exclusions;

    EGenreBoite vnGetGenre() const override { return EGenreBoite::Bordure; }
    std::unique_ptr<CBoite> pclClone() const override { return vCopie(); }
    std::unique_ptr<CBoiteFlottante> vCopie() const override { return std::make_unique<CBoiteBordure>(*this); }
    void vDessine(IPeintre& peintre, const STParamDessin& parametres) const override;

private:
    /// Behind the text, the frames down a column paint their shading and their lines one after the other, so a frame
    /// would paint over the line that the one above draws outwards from its bottom edge, or over the pixel that the
    /// one above covers partly. There a frame starts at its top rounded up, where the one above stops, and insets its
    /// right and bottom edges by the width of their lines. In front of the text, the lines of cells come after every
    /// shading, and neighbouring cells share the line on their common edge.
    bool bDerriereTexte() const { return couche != ECouche::DevantTexte; }
    void DessineTraits(IPeintre& peintre, const CRectangle2D& pixels, uint8_t opacite) const;
};

}  // namespace zo
