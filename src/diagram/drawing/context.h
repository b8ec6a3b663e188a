// diagram/drawing/context.h: what the elements of a diagram are handed when they draw themselves.
#pragma once

#include <functional>
#include <optional>

#include "abi/painting/painter.h"

namespace zo {

/// The screen never waits for the layout of a formatted text; a page or a picture is drawn only once, and does.
enum class EModeDessinDiagramme : uint32_t { Ecran = 0, Impression = 1 };

class CContexteDessinDiagramme {
public:
    using FournisseurTexteRiche = std::function<Ref<IContexteDessinateurHTML>()>;

    /// Without a provider, the painter makes a rich-text context that lasts as long as this one.
    CContexteDessinDiagramme(IPeintre& peintre, FournisseurTexteRiche fournisseur, EModeDessinDiagramme mode)
        : m_peintre(peintre), m_fournisseur(std::move(fournisseur)), m_eMode(mode) {}

    IPeintre& Peintre() const { return m_peintre; }
    bool bImpression() const { return m_eMode == EModeDessinDiagramme::Impression; }

    /// In the units of the device, like the box that `bEstVisible` takes.
    void SetClip(const CRectF& clip) { m_clip = clip; }
    /// False for what lies outside the clip, and so need not be drawn.
    bool bEstVisible(const CRectF& boite) const;

    /// The rich-text context, made on first need and zoomed to `echelle`; null when the painter has none.
    IContexteDessinateurHTML* piGetContexteTexteRiche(double echelle);
    /// Whether some formatted text was left out because its layout has not come yet.
    bool bTextesEnAttente() const { return m_bTextesEnAttente; }
    void SignaleTexteEnAttente() { m_bTextesEnAttente = true; }

private:
    IPeintre& m_peintre;
    FournisseurTexteRiche m_fournisseur;
    EModeDessinDiagramme m_eMode;
    std::optional<CRectF> m_clip;
    Ref<IContexteDessinateurHTML> m_texteRiche;
    std::optional<double> m_dFacteur;
    bool m_bTextesEnAttente = false;
};

}  // namespace zo
