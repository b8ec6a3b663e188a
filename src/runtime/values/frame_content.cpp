// runtime/values/frame_content.cpp: reads and writes the four parts of a frame at once.
#include "runtime/values/frame_content.h"

#include <optional>

#include "abi/model_types.h"
#include "abi/vm_host.h"
#include "runtime/scope_exit.h"
#include "runtime/vm_object.h"

namespace zo {
namespace {

/// Leaves `valeur` alone when there are no parts.
template <class T, class Parties, class Lecture>
void LitCommune(T& valeur, const Parties& parties, Lecture lit, T siMelees) {
    if (!parties.front()) return;
    valeur = std::invoke(lit, *parties.front());
    if (std::ranges::any_of(parties, [&](const auto& partie) { return std::invoke(lit, *partie) != valeur; })) {
        valeur = siMelees;
    }
}

uint32_t nCouleurDuTrait(const ITraitVM& trait) {
    const auto* couleur = trait.vpiGetCouleur();
    return couleur ? couleur->vnGetCouleur() : STValeursCadre::kCouleursMelees;
}

void SetCouleurDuTrait(ITraitVM& trait, uint32_t couleur) {
    const auto* ancienne = trait.vpiGetCouleur();
    trait.vSetCouleur(couleur, ancienne ? ancienne->vnGetOpacite() : ICouleurVM::kOpaque);
}

/// What a line holds, to be put back after a copy that did not go through.
struct STEtatTrait {
    uint32_t style = 0;
    double epaisseur = 0;
    bool bCouleur = false;
    uint32_t couleur = 0;
    uint8_t opacite = ICouleurVM::kOpaque;

    static STEtatTrait De(const ITraitVM& trait) {
        const ICouleurVM* objet = trait.vpiGetCouleur();
        return {trait.vnGetStyle(), trait.vdGetEpaisseur(), objet != nullptr, objet ? objet->vnGetCouleur() : 0,
                objet ? objet->vnGetOpacite() : ICouleurVM::kOpaque};
    }
    void Restaure(ITraitVM& trait) const {
        trait.vSetStyle(style);
        trait.vSetEpaisseur(epaisseur);
        bCouleur ? trait.vSetCouleur(couleur, opacite) : trait.vEffaceCouleur();
    }
};

struct STEtatCoin {
    double largeur = 0, hauteur = 0;

    static STEtatCoin De(const ICoinVM& coin) { return {coin.vdGetLargeur(), coin.vdGetHauteur()}; }
    void Restaure(ICoinVM& coin) const {
        coin.vSetLargeur(largeur);
        coin.vSetHauteur(hauteur);
    }
};

/// A new line of the language with the style and width of `source` and the colour of `garde`; nothing, with the
/// call's error, when the machine makes none.
Ref<IElementVM> piDoublure(const ITraitVM& source, const STEtatTrait& garde, const STAppel& appel) {
    Ref<IElementVM> element = appel.vm->pclCreeObjetEtranger(kDescripteurTrait, &appel.erreur);
    const auto doublure = piModeleDe<ITraitVM>(element.get());
    if (!doublure) return nullptr;
    doublure->vSetStyle(source.vnGetStyle());
    doublure->vSetEpaisseur(source.vdGetEpaisseur());
    doublure->vSetCouleur(garde.couleur, garde.opacite);
    return element;
}

bool bEstComplet(const ICadreVM& cadre) {
    return cadre.vpiGetTrait(ECoteCadre::Haut) && cadre.vpiGetCoin(0);
}

}  // namespace

ITraitVM* CContenuCadre::vpiGetTrait(ECoteCadre cote) const {
    const auto indice = static_cast<size_t>(cote);
    return indice < kNbParties ? m_traits[indice].get() : nullptr;
}

ICoinVM* CContenuCadre::vpiGetCoin(size_t indice) const {
    return indice < kNbParties ? m_coins[indice].get() : nullptr;
}

STValeursCadre CContenuCadre::vGetValeurs() const {
    STValeursCadre valeurs = m_stockees;
    LitCommune(valeurs.couleur, m_traits, nCouleurDuTrait, STValeursCadre::kCouleursMelees);
    LitCommune(valeurs.epaisseur, m_traits, &ITraitVM::vdGetEpaisseur, STValeursCadre::kLongueursMelees);
    LitCommune(valeurs.style, m_traits, &ITraitVM::vnGetStyle, STValeursCadre::kStylesMeles);
    LitCommune(valeurs.largeurCoins, m_coins, &ICoinVM::vdGetLargeur, STValeursCadre::kLongueursMelees);
    LitCommune(valeurs.hauteurCoins, m_coins, &ICoinVM::vdGetHauteur, STValeursCadre::kLongueursMelees);
    return valeurs;
}

template <class T, class Partie, class Ecriture>
void CContenuCadre::EcritPartout(T& champ, T valeur, const Parties<Partie>& parties, Ecriture ecrit) {
    if (!parties.front()) return Change(champ, valeur);
    const CMiseAJourValeur miseAJour(*this);
    champ = valeur;
    for (const auto& partie : parties) std::invoke(ecrit, *partie, valeur);
}

void CContenuCadre::vSetCouleur(uint32_t couleur) {
    EcritPartout(m_stockees.couleur, couleur, m_traits, SetCouleurDuTrait);
}

void CContenuCadre::vSetEpaisseur(double epaisseur) {
    EcritPartout(m_stockees.epaisseur, epaisseur, m_traits, &ITraitVM::vSetEpaisseur);
}

void CContenuCadre::vSetStyle(uint32_t style) {
    EcritPartout(m_stockees.style, style, m_traits, &ITraitVM::vSetStyle);
}

void CContenuCadre::vSetLargeurCoins(double largeur) {
    EcritPartout(m_stockees.largeurCoins, largeur, m_coins, &ICoinVM::vSetLargeur);
}

void CContenuCadre::vSetHauteurCoins(double hauteur) {
    EcritPartout(m_stockees.hauteurCoins, hauteur, m_coins, &ICoinVM::vSetHauteur);
}

void CContenuCadre::vSetMasque(uint32_t masque) {
    Change(m_stockees.masque, masque);
}

bool CContenuCadre::bCopieDepuis(const ICadreVM& source, const STAppel& appel) {
    if (&source == this) return true;
    if (!bEstComplet(*this) || !bEstComplet(source)) {
        Change(m_stockees, source.vGetValeurs());
        return true;
    }
    const CMiseAJourValeur miseAJour(*this);
    std::array<STEtatTrait, kNbParties> traits;
    std::array<STEtatCoin, kNbParties> coins;
    for (size_t i = 0; i < kNbParties; ++i) {
        traits[i] = STEtatTrait::De(*m_traits[i]);
        coins[i] = STEtatCoin::De(*m_coins[i]);
    }
    // Brackets for the lines that take a stand-in, so that each is told once of its copy and of its colour's loss.
    std::array<std::optional<CMiseAJourValeur>, kNbParties> crochets;
    // The parts may be held by the language, so they are copied in place; when one refuses, or memory runs out, all
    // are put back. Those that were not copied yet do not change.
    bool bEntier = false;
    const CEnSortie restaure([&]() noexcept {
        if (bEntier) return;
        // The values are back even when a part's listeners could not be told for want of memory, which must not end
        // the process.
        const auto sansEchec = [](auto& etat, auto& partie) noexcept {
            try {
                etat.Restaure(partie);
            } catch (...) {
            }
        };
        for (size_t i = 0; i < kNbParties; ++i) {
            sansEchec(traits[i], *m_traits[i]);
            sansEchec(coins[i], *m_coins[i]);
        }
    });
    // A line whose source has no colour drops the colour object that the language may hold, and nothing gives a line
    // its object back. So such a line first takes a stand-in of its source that keeps its own colour: any refusal
    // then comes while every colour object is in place. Once all parts have taken their copies, the colours go, which
    // refuses nothing and, inside the lines' brackets, tells no one until all are gone.
    std::array<bool, kNbParties> perdCouleur;
    std::array<Ref<IElementVM>, kNbParties> sources;
    for (size_t i = 0; i < kNbParties; ++i) {
        ITraitVM& trait = *source.vpiGetTrait(static_cast<ECoteCadre>(i));
        perdCouleur[i] = traits[i].bCouleur && !trait.vpiGetCouleur();
        sources[i] = Ref(trait.vpiElement());
        if (perdCouleur[i] && appel.vm) {
            sources[i] = piDoublure(trait, traits[i], appel);
            if (!sources[i]) return bSignaleRefus(appel);
            crochets[i].emplace(*m_traits[i]);
        }
    }
    const auto bCopieTrait = [&](size_t i) { return m_traits[i]->vpiElement()->bCopie(*sources[i], appel); };
    // Without a machine to make stand-ins, such lines are copied last, so that a refusal by any other part leaves
    // them their very objects.
    const bool bDirectes = !appel.vm;
    for (size_t i = 0; i < kNbParties; ++i) {
        if ((!(perdCouleur[i] && bDirectes) && !bCopieTrait(i)) ||
            !m_coins[i]->vpiElement()->bCopie(*source.vpiGetCoin(i)->vpiElement(), appel))
            return bSignaleRefus(appel);
    }
    if (bDirectes) {
        for (size_t i = 0; i < kNbParties; ++i) {
            if (perdCouleur[i] && !bCopieTrait(i)) return bSignaleRefus(appel);
        }
    } else {
        for (size_t i = 0; i < kNbParties; ++i) {
            if (perdCouleur[i]) m_traits[i]->vEffaceCouleur();
        }
    }
    // The mask belongs to no part: the frame carries it.
    Change(m_stockees.masque, source.vGetValeurs().masque);
    bEntier = true;
    return true;
}

}  // namespace zo
