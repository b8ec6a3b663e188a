// document/layout/boxes/overlay_item.h: a caret, a highlight or a wavy line, shown with a page but no part of its
// layout.
#pragma once

#include <atomic>
#include <optional>

#include "abi/painting/colour.h"
#include "graphics/geometry/path.h"

namespace zo {

class CBoitePage;
class IPeintre;

enum class EStyleSurimpression : uint8_t {
    Curseur,  ///< Black, and blinking.
    Fond,     ///< The only one that is painted behind the text.
    Selection,
    Contour,         ///< Its path is stroked.
    CurseurLibelle,  ///< The caret when it stands on a list label.
};

/// In the coordinates of the page.
struct STDescSurimpression {
    EStyleSurimpression style = EStyleSurimpression::Selection;
    CCouleur couleur = kCouleurNonDefinie;
    uint8_t opacite = kOpaque;
    bool bActif = false;  ///< Made for a selection, not for a mark.
    /// The identity of the text box that it belongs to; 0 for the page's own stories.
    uint64_t cle = 0;
    CPath forme = {};
    CRegionF region = {};
};

/// Only its opacity changes once it is made. It must not outlive its page.
class CElementSurimpression {
public:
    CElementSurimpression(const CBoitePage& page, STDescSurimpression description);
    CElementSurimpression(const CElementSurimpression&) = delete;
    CElementSurimpression& operator=(const CElementSurimpression&) = delete;
    ~CElementSurimpression();

    const CBoitePage& Page() const { return m_page; }
    const STDescSurimpression& Description() const { return m_description; }
    const CRectF& GetLimites() const { return m_limites; }
    uint8_t nGetOpacite() const { return m_nOpacite; }
    bool bEstCurseur() const;

    /// For the clock. True when the opacity changed.
    bool Clignote(int32_t tic);
    /// What a change of its opacity repaints.
    CRectF RectangleRedessin() const;
    void Dessine(IPeintre& peintre) const;

private:
    bool bClignote() const { return m_description.style == EStyleSurimpression::Curseur; }

    const CBoitePage& m_page;
    STDescSurimpression m_description;
    CRectF m_limites;
    std::optional<int32_t> m_nPremierTic;
    std::atomic<uint8_t> m_nOpacite;
};

}  // namespace zo
