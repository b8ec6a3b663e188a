// ooxml/drawingml/objects/position.h: where a floating drawing lies along one axis.
#pragma once

#include <string>

#include "ooxml/drawingml/objects/drawing_object.h"
#include "ooxml/tree/element.h"

namespace zo {

struct STAxeH {
    using Reference = EReferenceH;
    using Alignement = EAlignementH;
    static constexpr ETypeElement kPosition = ETypeElement::Wp_positionH;
    static constexpr ETypeElement kPlacement = ETypeElement::Wp_posOffsetH;
};

struct STAxeV {
    using Reference = EReferenceV;
    using Alignement = EAlignementV;
    static constexpr ETypeElement kPosition = ETypeElement::Wp_positionV;
    static constexpr ETypeElement kPlacement = ETypeElement::Wp_posOffsetV;
};

/// A wp:posOffset while its alignment is absolute, otherwise a wp:align.
template <class Axe>
class TElementPlacement final : public CElementDecrit<TElementPlacement<Axe>, Axe::kPlacement> {
public:
    using Alignement = typename Axe::Alignement;

    explicit TElementPlacement(Alignement genre = {}) : alignement(genre) {}

    Alignement alignement;
    int32_t decalage = 0;  ///< EMU.

    std::string_view pszGetNom() const override { return alignement == Alignement::Absolu ? "posOffset" : "align"; }
    void vAjouteTexte(std::string_view texte) override { m_sTexteLu += texte; }
    void vApresLecture() override;
    void vEcrit(CContexteEcritureXML& contexte) const override;
    /// The offset is given anew: the text of one that 32 bits could not hold is not written back.
    void OublieTexteHorsPortee() { m_sTexteLu.clear(); }

private:
    /// While reading, the element's text. Then only that of an offset beyond 32 bits, which files hold though the
    /// schema says int: the offset is the nearest bound, as far off the page as the file says, and the text is
    /// written back as it was read while the offset stays so.
    std::string m_sTexteLu;
};

template <class Axe>
class TElementPosition final : public CElementDecrit<TElementPosition<Axe>, Axe::kPosition> {
public:
    using Alignement = typename Axe::Alignement;
    static const STSchema kSchema;

    typename Axe::Reference reference{};
    CEnfant<TElementPlacement<Axe>> placement;

    Alignement nGetAlignement() const { return placement ? placement->alignement : Alignement{}; }
    void SetAlignement(Alignement alignement) { this->Assure(placement).alignement = alignement; }
    /// In micrometres.
    int32_t nGetDecalage() const;
    void SetDecalage(int32_t decalage);

    void vCreeContenuParDefaut() override { this->Assure(placement); }
};

extern template class TElementPlacement<STAxeH>;
extern template class TElementPlacement<STAxeV>;
extern template class TElementPosition<STAxeH>;
extern template class TElementPosition<STAxeV>;

using CElementWp_posOffsetH = TElementPlacement<STAxeH>;
using CElementWp_posOffsetV = TElementPlacement<STAxeV>;
using CElementWp_positionH = TElementPosition<STAxeH>;
using CElementWp_positionV = TElementPosition<STAxeV>;

}  // namespace zo
