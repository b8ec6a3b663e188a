// diagram/model/page_format.h: the size of the pages on which a diagram is laid out and printed.
#pragma once

#include "abi/geometry.h"
#include "module/language_object.h"
#include "runtime/geometry/millimetres.h"
#include "runtime/handle.h"

namespace zo {

class CDiagramme;

/// In micrometres.
inline constexpr CXSize kPageA4{210000, 297000};

/// The factor is this rounded one, not 72 / 25400: page counts depend on it.
constexpr CSizeF TaillePageEnUnites(CXSize micrometres) {
    const auto unites = [](int32_t longueur) { return longueur * 0.00283465 * 96 / 72; };
    return {unites(micrometres.largeur), unites(micrometres.hauteur)};
}

class CDiagMiseEnPage final : public CObjetLangage<CDiagMiseEnPage, ETypeModele::DiagMiseEnPage> {
public:
    CXSize taille = kPageA4;  ///< Micrometres.

    explicit CDiagMiseEnPage(CDiagramme* diagramme = nullptr);

    /// A format that is not valid stands for none.
    bool bValide() const { return taille.largeur >= 1 && taille.hauteur >= 1; }

    // In millimetres; the setters can be undone.
    double dGetLargeur() const { return dEnMillimetres(taille.largeur); }
    double dGetHauteur() const { return dEnMillimetres(taille.hauteur); }
    void SetLargeur(double millimetres) { ModifieAvecAnnulation(&CXSize::largeur, millimetres); }
    void SetHauteur(double millimetres) { ModifieAvecAnnulation(&CXSize::hauteur, millimetres); }

    /// Steps too, as the setters: written past the history, the size would be lost at the first undo of a setter's
    /// step, which puts back the whole size that the setter found, and no redo would give it back.
    void vCopieDepuis(const CDiagMiseEnPage& source, const STAppel&) override { Remplace(source.taille); }
    void vReinitialise(const STAppel&) override { Remplace(kPageA4); }

private:
    void ModifieAvecAnnulation(int32_t CXSize::*cote, double millimetres);
    void Remplace(CXSize nouvelle);

    Poignee<CDiagramme> m_diagramme;
};

}  // namespace zo
