// runtime/values/frame_content.h: what a frame of the language is made of, whether the library or the host made it.
#pragma once

#include <array>

#include "runtime/values/listened_value.h"

namespace zo {

/// Four lines and four corners, whose changes are the frame's own. A language object adds it as one of its interfaces.
class CContenuCadre : public CValeurEcoutee<ICadreVM> {
public:
    ITraitVM* vpiGetTrait(ECoteCadre cote) const final;
    ICoinVM* vpiGetCoin(size_t indice) const final;

    STValeursCadre vGetValeurs() const final;
    void vSetCouleur(uint32_t couleur) final;
    void vSetEpaisseur(double epaisseur) final;
    void vSetStyle(uint32_t style) final;
    void vSetLargeurCoins(double largeur) final;
    void vSetHauteurCoins(double hauteur) final;
    void vSetMasque(uint32_t masque) final;

    /// Copies part by part, and the mask; when either frame lacks parts, only the stored values. False, with the call's
    /// error, when a part refuses its copy: those already copied are then put back, and the frame is as it was, each
    /// line with the colour object that it had. The call's machine makes the stand-ins that this takes.
    bool bCopieDepuis(const ICadreVM& source, const STAppel& appel);

protected:
    CContenuCadre() = default;
    ~CContenuCadre() = default;

    /// Each calls `cree` four times. The frame has none of these parts unless it gets all four.
    void CreeTraits(const std::function<Ref<ITraitVM>()>& cree) { CreeParties(m_traits, cree); }
    void CreeCoins(const std::function<Ref<ICoinVM>()>& cree) { CreeParties(m_coins, cree); }

private:
    template <class Partie>
    using Parties = std::array<Ref<Partie>, kNbParties>;

    template <class Partie>
    void CreeParties(Parties<Partie>& parties, const std::function<Ref<Partie>()>& cree) {
        Parties<Partie> nouvelles;
        for (auto& partie : nouvelles) {
            if (!(partie = cree())) return;
            m_veilleParties.Ecoute(*partie);
        }
        parties = std::move(nouvelles);
    }

    template <class T, class Partie, class Ecriture>
    void EcritPartout(T& champ, T valeur, const Parties<Partie>& parties, Ecriture ecrit);

    STValeursCadre m_stockees;
    Parties<ITraitVM> m_traits;
    Parties<ICoinVM> m_coins;
    CVeilleValeur<> m_veilleParties{[this](IValeurEcoutee&) { SignaleModification(); }};
};

}  // namespace zo
