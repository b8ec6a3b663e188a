// diagram/editor/guides/guide_manager.h: the guides of one drag, and the query that snaps a box to them.
#pragma once

#include "diagram/editor/guides/equal_spacing.h"

namespace zo {

class CDiagGroupe;
class IObjetGuides;

/// The guides that a box has snapped to.
struct CListeGuides {
    std::vector<Ref<CGuideAlignement>> guides;
    STBoiteGuide boite;  ///< Where it lies after snapping.

    void DessineListeGuides(IPeintre& peintre, const CVueDiagramme& vue) const;
    void EffaceListeGuides(const CVueDiagramme& vue) const;
};

/// Built once, from the elements as they are; it keeps no pointer to them. Boxes are in the frame of the container's
/// children.
class CGestionnaireGuides {
public:
    /// Everything in `conteneur` gives guides, but for `deplace`.
    CGestionnaireGuides(const CDiagGroupe& conteneur, const IObjetGuides& deplace);

    /// On each axis the nearest guides win, whatever their kind; only the edges `bords` move. Nothing when none is in
    /// reach.
    std::optional<CListeGuides> bAjusteRectangle(const STBoiteGuide& boite, STBordsBoite bords = {});

private:
    /// The guides at one coordinate. Objects share all but the inner ones.
    struct STLigne {
        Ref<CGuideBord> bord;
        Ref<CGuideMarge> marge;
        Ref<CGuideCentre> centre;
        std::vector<Ref<CGuideAlignement>> tous;
    };
    struct STGuidesAxe {
        std::unordered_map<int64_t, STLigne> lignes;
        std::optional<CGuideEspacement> espacement;
    };

    STGuidesAxe& Guides(EAxe axe) { return axe == EAxe::X ? m_verticaux : m_horizontaux; }
    /// `limite` is the box that the children must overlap, and whose corner their own boxes start from.
    void ConstruitGuidesConteneur(const IObjetGuides& conteneur, const std::optional<STBoiteGuide>& limite,
                                  const IObjetGuides& deplace, std::vector<STBoiteGuide>& objets);
    void ConstruitGuidesObjet(const STBoiteGuide& objet);
    void ConstruitGuidesInterieurs(const STBoiteGuide& objet);
    template <class Guide>
    void AjouteGuide(Ref<Guide> STLigne::*partage, EAxe axe, EBordGuide bord, int64_t coordonnee,
                     const STBoiteGuide& objet);
    void ChoisitGuides(EAxe axe, STBordsMobiles bords, CListeGuides& resultat);

    STGuidesAxe m_verticaux, m_horizontaux;
};

}  // namespace zo
