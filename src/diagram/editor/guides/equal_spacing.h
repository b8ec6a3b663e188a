// diagram/editor/guides/equal_spacing.h: finds where a dragged rectangle would repeat a gap between the objects that
// face it.
#pragma once

#include <optional>
#include <unordered_map>

#include "diagram/editor/guides/guide.h"

namespace zo {

/// For one axis: kind `kHaut` on the y axis, `kGauche` on the x axis. It is never shown itself: its result is a
/// `CGuideEspacementTrouve`.
///
/// The gaps, whose number is the square of that of the objects, are never listed: only the few lengths that would put
/// the rectangle within reach are looked up, and each answer is kept while the same objects face it.
class CGuideEspacement final : public CGuideAlignement {
public:
    /// A match further than `portee` is none.
    CGuideEspacement(uint32_t genre, Enregistrements objets, int32_t portee);

    /// Narrows the distance within which a match counts, to that of guides already found, which it must equal.
    void SetPortee(int32_t portee) { m_nPortee = portee; }

    bool vbEspacement() const override { return true; }
    /// The type mask does not apply. Of several matches at the same distance, the one with the smallest gap.
    int32_t vnDistance(const CXRect& rectangle, uint32_t types, uint32_t bords) override;
    void vAjuste(CXRect&, uint32_t) override {}
    /// What the last distance found, or none.
    Ref<CGuideAlignement> vpclResultat() override;
    void vDessine(IContexteDessinGuides&, std::span<const CXRect>) const override {}
    void vEfface(IContexteDessinGuides&, std::span<const CXRect>) const override {}

private:
    /// The dragged rectangle would lie `ecart` away from the side `genre` of `voisin`.
    struct STCandidat {
        int32_t ecart;
        uint32_t genre;  ///< `kBas` or `kDroite` after the object, `kHaut` or `kGauche` before it.
        const CEnregistrementObjetGuide* voisin;
    };
    struct STPlage {
        int32_t debut, fin;
    };

    STPlage Axe(const CEnregistrementObjetGuide& objet) const;
    bool bApres(uint32_t genre) const { return genre & (bord_guide::kBas | bord_guide::kDroite); }
    void RetientObjetsEnFace(const CXRect& rectangle);
    /// The match with the smallest gap for the rectangle moved by `distance`, of either sign.
    std::optional<STCandidat> pclMeilleurCandidat(STPlage rectangle, int32_t distance, uint32_t bords);
    /// Where the first and the last gap of that length begin; nothing when there is none.
    std::optional<STPlage> DebutsDesEcarts(int32_t ecart);
    bool bRepeteUnEcart(const STCandidat& candidat);

    const bool m_bVertical;
    int32_t m_nPortee;
    std::vector<const CEnregistrementObjetGuide*> m_enFace;  ///< In the order of the axis.
    std::vector<const CEnregistrementObjetGuide*> m_tampon;  ///< Where the next query sorts out those that face it.
    std::vector<int32_t> m_debuts, m_fins;                   ///< Of those that face it: sorted, each once.
    std::unordered_map<int32_t, std::optional<STPlage>> m_ecartsCherches;
    /// The last match.
    std::optional<STCandidat> m_trouve;
};

}  // namespace zo
