// document/layout/boxes/bookmark_box.h: one end of a bookmark. It has no width and covers no position.
#pragma once

#include <string>

#include "document/layout/boxes/box.h"

namespace zo {

class CBoiteSignet final : public CBoite {
public:
    explicit CBoiteSignet(CRessourcesBoites& ressources, ElementsAttaches attaches = {})
        : CBoite(ressources, attaches), couleur(ressources.couleurMarques) {
        position.base = 0;
    }

    std::u16string nom;
    double ascension = 0;  ///< From its top to the baseline, which its bracket passes a little.
    int32_t numero = 0;
    CCouleur couleur;
    bool bOuvrant = true;

    EGenreBoite vnGetGenre() const override { return EGenreBoite::Signet; }
    ESuiteVisite vnAccepte(ICommandeMiseEnPage& commande, EModeParcours) override {
        return commande.nVisiteSignet(*this);
    }

    std::u16string sGetNumero() const;
    /// Draws its bracket when bookmarks are shown, and makes itself known to a device that collects destinations.
    void DessineSignet(IPeintre& peintre, const STParamDessin& parametres) const;

private:
    void DessineCrochet(IPeintre& peintre, uint8_t opacite) const;
    void InscritDestination(IPeintre& peintre) const;
};

}  // namespace zo
