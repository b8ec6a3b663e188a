// diagram/editor/guides/equal_spacing.h: finds where a dragged box would repeat a gap between the objects that face it.
#pragma once

#include <unordered_map>

#include "diagram/editor/guides/guide.h"

namespace zo {

/// For one axis. The gaps, whose number is the square of that of the objects, are never listed: only the few lengths
/// that would put the box within reach are looked up, and each answer is kept while the same objects face the box.
class CGuideEspacement {
public:
    CGuideEspacement(EAxe axe, std::vector<STBoiteGuide> objets);

    /// The nearest match no further than `portee` for the edges `bords`; of several, the one with the smallest gap.
    Ref<CGuideAlignement> vpclResultat(const STBoiteGuide& boite, int64_t portee, STBordsMobiles bords = {});

private:
    /// The box would lie `ecart` away from the side `bord` of `voisin`.
    struct STCandidat {
        int64_t ecart;
        EBordGuide bord;
        const STBoiteGuide* voisin;
    };

    void RetientObjetsEnFace(const STBoiteGuide& boite);
    /// The match with the smallest gap for the box moved by `distance`, of either sign.
    std::optional<STCandidat> pclMeilleurCandidat(STPlageGuide boite, int64_t distance, STBordsMobiles bords);
    /// Where the first and the last gap of that length begin; nothing when there is none.
    std::optional<STPlageGuide> DebutsDesEcarts(int64_t ecart);
    bool bRepeteUnEcart(const STCandidat& candidat);
    Ref<CGuideAlignement> pclCreeGuide(const STCandidat& candidat) const;

    EAxe m_eAxe;
    std::vector<STBoiteGuide> m_objets, m_enFace;  ///< In the order of the axis.
    std::vector<STBoiteGuide> m_tampon;            ///< Where the next query sorts out those that face the box.
    std::vector<int64_t> m_debuts, m_fins;         ///< Of those that face the box: sorted, each once.
    std::unordered_map<int64_t, std::optional<STPlageGuide>> m_ecartsCherches;
};

}  // namespace zo
