// graphics/styles/visual_style.cpp: resetting and copying a style.
#include "graphics/styles/visual_style.h"

#include <algorithm>
#include <type_traits>

#include "runtime/text/text_utils.h"

namespace zo {

static_assert(std::is_nothrow_move_assignable_v<CStyleVisuel>, "a style read or copied apart moves in whole");

void CStyleVisuel::SetNomPolice(std::u16string_view nom) {
    m_sNomPolice = sRemplaceTout(nom, u"MS Sans Serif", u"Microsoft Sans Serif");
}

void CStyleVisuel::Reinitialise() {
    CStyleVisuel neuf;
    neuf.espaceAuto = espaceAuto;
    neuf.jeuCaracteres = jeuCaracteres;
    for (const auto couleur : {&CStyleVisuel::couleurTexte, &CStyleVisuel::couleurFond}) {
        neuf.*couleur = this->*couleur;
        (neuf.*couleur).SetValeur(couleur_style::kNonDefinie);
    }
    *this = std::move(neuf);
}

void CStyleVisuel::ReinitialisePolice() {
    m_sNomPolice.clear();
    taillePolice = {};
    stylePolice = {};
    variante = {};
    graisse = {};
}

void CStyleVisuel::ReinitialiseFond() {
    couleurFond.SetValeur(couleur_style::kNonDefinie);
    m_nAncienneCouleurFond = couleur_style::kNonDefinie;
    genreFond = {};
    imageFond.clear();
    degrade.reset();
    attacheFond = {};
    repetitionFond = {};
    positionFondX = positionFondY = {};
    largeurFond = hauteurFond = {};
}

void CStyleVisuel::ReinitialiseBordures() {
    bordures = {};
    contour = {};
    coins = {};
}

bool CStyleVisuel::bCopieDepuis(const CStyleVisuel* source) {
    if (!source) {
        Reinitialise();
        return false;
    }
    CopieDepuis(*source);
    return true;
}

void CStyleVisuel::CopieDepuis(const CStyleVisuel& source) {
    // Made apart, so that running out of memory leaves this style as it was and not half copied.
    CStyleVisuel copie = source;
    copie.m_nAncienneCouleurTexte = m_nAncienneCouleurTexte;
    copie.m_nAncienneCouleurFond = m_nAncienneCouleurFond;
    if (copie.genreFond != EGenreFondCSS::Degrade) copie.degrade.reset();
    *this = std::move(copie);
}

std::unique_ptr<CStyleVisuel> CStyleVisuel::pclCreeStyleVisuel() const {
    auto copie = std::make_unique<CStyleVisuel>();
    copie->CopieDepuis(*this);
    return copie;
}

void CStyleVisuel::SetFournisseurCouleurs(IFournisseurValeurs* fournisseur) {
    FournitCouleurs(fournisseur, false);
}

void CStyleVisuel::FournitCouleurs(IFournisseurValeurs* fournisseur, bool bSansFournisseurSeules) {
    const auto fournitA = [&](CValeurReferencee& couleur) {
        if (!bSansFournisseurSeules || !couleur.piGetFournisseur()) couleur.SetFournisseur(fournisseur);
    };
    const auto fournit = [&](auto& porteurs) {
        for (auto& porteur : porteurs) fournitA(porteur.couleur);
    };
    for (CValeurReferencee* couleur : {&couleurTexte, &couleurFond, &contour.trait.couleur}) fournitA(*couleur);
    fournit(bordures);
    fournit(ombresBoite.elements);
    fournit(ombresTexte.elements);
    if (degrade) fournit(degrade->arrets);
}

bool CStyleVisuel::bABordure() const {
    return std::ranges::any_of(bordures, [](const CTraitBordure& trait) { return trait.largeur.valeur > 0; }) ||
           cssLibre.find(u"border") != cssLibre.npos;
}

}  // namespace zo
