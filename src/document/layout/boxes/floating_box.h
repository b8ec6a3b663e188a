// document/layout/boxes/floating_box.h: the base of the boxes that draw themselves in a layer, and the plain rule.
#pragma once

#include "document/layout/boxes/box.h"
#include "runtime/handle.h"

namespace zo {

class IObjetDessin;

class CBoiteFlottante : public CBoite {
public:
    /// The drawing that it was laid out from, if any.
    Poignee<IObjetDessin> source;
    /// Of an anchored drawing: the offsets, in pixels, at which an absolute position shows it where it is.
    CPointF decalageAffiche = {};
    uint32_t ordreZ = 0;
    ECouche couche = ECouche::DerriereTexte;

    EGenreBoite vnGetGenre() const override { return EGenreBoite::Flottante; }
    ECouche vnGetCouche() const override { return couche; }
    ESuiteVisite vnAccepte(ICommandeMiseEnPage& commande, EModeParcours) override {
        return commande.nVisiteObjet(*this);
    }

    /// The painter is in the coordinates of its container.
    virtual void vDessine(IPeintre& peintre, const STParamDessin& parametres) const = 0;
    /// A copy that stays drawable after the page is gone.
    virtual std::unique_ptr<CBoiteFlottante> vCopie() const = 0;

protected:
    CBoiteFlottante(CRessourcesBoites& ressources, ElementsAttaches attaches) : CBoite(ressources, attaches) {}
    CBoiteFlottante(const CBoiteFlottante&) = default;
};

/// A black rectangle: the line of a bar tab, or that between two columns.
class CBoiteFilet final : public CBoiteFlottante {
public:
    explicit CBoiteFilet(CRessourcesBoites& ressources, ElementsAttaches attaches = {})
        : CBoiteFlottante(ressources, attaches) {}

    void vDessine(IPeintre& peintre, const STParamDessin& parametres) const override;
    std::unique_ptr<CBoiteFlottante> vCopie() const override { return std::make_unique<CBoiteFilet>(*this); }
};

}  // namespace zo
