// document/layout/drawing/shown_story.h: the boxes in which one story shows on one page, found by their positions.
#pragma once

#include "document/layout/boxes/page_box.h"

namespace zo {

class CCollecteurObjetsSuperposes;

/// The identity of the header, footer, text box, group or canvas that a container shows or lies in; 0 in the main
/// story.
uint64_t nIdentiteHistoireDe(const CBoiteConteneur& conteneur);

/// The containers of the shapes of an area that are still in the document, nested ones included.
std::vector<CBoiteConteneur*> ZonesTexteDe(CBoiteConteneur& partie);

/// A text, a label, a picture or a whole drawing, and the positions that it covers.
struct STBoiteSituee {
    CBoite* boite;
    STEtendue etendue;
};

/// It holds while the page neither changes nor shifts.
class CHistoireAffichee {
public:
    /// `racine` is a part of a page, or the container of a text box. Repeated header rows are left out.
    explicit CHistoireAffichee(CBoiteConteneur& racine);

    CBoiteConteneur& Racine() const { return m_racine; }
    /// In document order.
    const std::vector<STBoiteSituee>& Boites() const { return m_boites; }
    /// Empty when it shows nothing.
    STEtendue Etendue() const { return m_etendue; }
    /// The positions that it holds, shown or hidden: the page's own in the body of a page, and all of its story in any
    /// other part.
    STEtendue Plage() const { return m_plage; }

    /// The box that covers a position, or null. With `enFinDeLigne`, a text also covers the position at its end, unless
    /// its paragraph ends there.
    const STBoiteSituee* pclLocalise(uint32_t position, bool enFinDeLigne = false) const;

private:
    void Releve(const CBoiteConteneur& conteneur);

    CBoiteConteneur& m_racine;
    std::vector<STBoiteSituee> m_boites;
    STEtendue m_etendue;
    STEtendue m_plage;
};

/// Shows a collector the drawings of a story on one page, from back to front, each known by its position. False, and
/// nothing is shown, when it has found its target on an earlier page.
bool bCollecteObjetsSuperposes(CBoiteConteneur& racine, CCollecteurObjetsSuperposes& collecteur);

/// The offsets, in pixels, at which an absolute position shows the drawing laid out at a position where it is; nothing
/// when the part shows no drawing there.
std::optional<CPointF> DecalageAfficheDe(CBoiteConteneur& racine, uint32_t position);

}  // namespace zo
