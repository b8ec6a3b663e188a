// diagram/editor/guides/drawing_context.h: what the guides draw on and repaint through, and the editor's own.
#pragma once

#include "abi/constant_slots.h"
#include "abi/geometry.h"
#include "abi/painting/colour.h"
#include "diagram/geometry/boxes.h"
#include "graphics/geometry/transformation.h"

namespace zo {

class CVueDiagramme;
class IPeintre;

/// Points and rectangles are whole diagram units until mapped. Sizes of the screen are scaled by the dots per inch,
/// never by the zoom.
class IContexteDessinGuides {
public:
    ZO_CONSTANTES(0, 1, 3)
    ZO_CONSTANTES(1, 1, 0)
    virtual CXPoint vPointVersEcran(int32_t x, int32_t y) const = 0;
    virtual CXRect vRectangleVersEcran(const CXRect& rectangle) const = 0;
    /// Answers its argument.
    virtual uint32_t vnValeur(uint32_t valeur) const = 0;
    ZO_CONSTANTES(5, 2, 0)
    /// The diagram units that cover `pixels` of the screen.
    virtual uint32_t vnLongueurDiagramme(uint32_t pixels) const = 0;
    virtual uint32_t vnEpaisseurTrait() const = 0;
    virtual void vInvalideRectangle(const CXRect& rectangle) const = 0;
    virtual int32_t vnGetPointsParPouce() const = 0;
    /// None when the context only repaints.
    virtual IPeintre* vpiGetPeintre() const = 0;
    virtual uint8_t vnGetOpacite() const = 0;
    /// `alpha` scaled by the opacity.
    virtual uint8_t vnAppliqueOpacite(uint8_t alpha) const = 0;

protected:
    ~IContexteDessinGuides() = default;
};

/// The editor's: its view, and the painter of a paint. The guides lie in the frame of the dragged element's siblings,
/// which `repere` places in the diagram: a group's children lie relative to its corner.
class CContexteDessinGuides final : public IContexteDessinGuides {
public:
    CContexteDessinGuides(const CVueDiagramme& vue, const CTransformation2D& repere, IPeintre* peintre = nullptr)
        : m_vue(vue), m_repere(repere), m_peintre(peintre) {}

    CXPoint vPointVersEcran(int32_t x, int32_t y) const override;
    CXRect vRectangleVersEcran(const CXRect& rectangle) const override;
    uint32_t vnValeur(uint32_t valeur) const override { return valeur; }
    /// Never fewer than `pixels`, so that what a zoom above 100 shrinks is still covered.
    uint32_t vnLongueurDiagramme(uint32_t pixels) const override;
    uint32_t vnEpaisseurTrait() const override { return 1; }
    void vInvalideRectangle(const CXRect& rectangle) const override;
    int32_t vnGetPointsParPouce() const override { return kUnitesParPouce; }
    IPeintre* vpiGetPeintre() const override { return m_peintre; }
    uint8_t vnGetOpacite() const override { return kOpaque; }
    uint8_t vnAppliqueOpacite(uint8_t alpha) const override;

private:
    CRectF DansLeDiagramme(const CXRect& rectangle) const { return m_repere.TransformeRectangle(EnReels(rectangle)); }

    const CVueDiagramme& m_vue;
    const CTransformation2D m_repere;
    IPeintre* const m_peintre;
};

}  // namespace zo
