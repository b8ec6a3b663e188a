// diagram/model/elements/border_and_fill.cpp: the border and the fill of an element, of a whole selection, or of
// nothing.
#include "diagram/model/elements/border_and_fill.h"

#include <algorithm>

#include "diagram/model/selection.h"

namespace zo {
namespace {

constexpr uint32_t kNombreStylesTrait = 3;

/// Changes, as one step, the aspect of every element that the selection may change and that lacks what `bGarde`
/// asks: when all have it, there is no step, as there is none from the element's own border or fill. Each of them, in
/// order, is still the style that the editor remembers, as `memorise` tells, which `changement` calls too.
void ModifieAspectSelection(CDiagSelection& selection, const std::function<bool(const CDiagForme&)>& bGarde,
                            const ChangementElement& changement, const ChangementElement& memorise) {
    const auto bGardeElement = [&](const Ref<CDiagForme>& element) { return bGarde(*element); };
    if (!selection.bGardeApresGlisser(EAction::ChangerAspect, EDescendance::AvecEnfants, bGardeElement))
        return selection.ModifieElements(EAction::ChangerAspect, EDescendance::AvecEnfants, changement, bGardeElement,
                                         memorise);
    for (const Ref<CDiagForme>& element :
         selection.RecupereElementsAutorises(EAction::ChangerAspect, EDescendance::AvecEnfants))
        memorise(*element);
}

}  // namespace

CDiagBordure::CDiagBordure() = default;
CDiagBordure::CDiagBordure(CDiagForme& element) : m_element(&element) {}
CDiagBordure::CDiagBordure(CDiagSelection& selection) : m_selection(&selection) {}
CDiagBordure::~CDiagBordure() = default;

void CDiagBordure::SetCouleur(CCouleur couleur) {
    ModifieAvecAnnulation([=](STTrait& cible) { cible.couleur = couleur; }, kCouleurMixte);
}

void CDiagBordure::SetEpaisseur(double epaisseur) {
    ModifieAvecAnnulation([=](STTrait& cible) { cible.epaisseur = epaisseur; }, kEpaisseurMixte);
}

int32_t CDiagBordure::nGetStyleLangage() const {
    return trait.style < kNombreStylesTrait ? static_cast<int32_t>(trait.style) + 1 : 1;
}

void CDiagBordure::SetStyleLangage(int32_t style) {
    const uint32_t stocke = static_cast<uint32_t>(style) - 1;
    if (stocke < kNombreStylesTrait) ModifieAvecAnnulation([=](STTrait& cible) { cible.style = stocke; }, kStyleMixte);
}

void CDiagBordure::ModifieAvecAnnulation(const std::function<void(STTrait&)>& changement, uint32_t parties) {
    if (m_selection) {
        const auto bGarde = [&](const CDiagForme& element) {
            if (!element.bAutorise(EAction::ChangerAspect)) return true;
            STTrait essai = element.Bordure().trait;
            changement(essai);
            return essai == element.Bordure().trait;
        };
        // An element that forbids it keeps its border, and is not the style that the editor remembers.
        const auto memorise = [](CDiagForme& element) {
            if (element.bAutorise(EAction::ChangerAspect)) element.MemoriseStyleElement();
        };
        ModifieAspectSelection(
            *m_selection, bGarde,
            [=](CDiagForme& element) {
                if (!element.bAutorise(EAction::ChangerAspect)) return;
                changement(element.Bordure().trait);
                element.vTexteModifie();
                element.MemoriseStyleElement();
            },
            memorise);
        // What stands for the selection reads back what it was given, as the selected elements do, once they have it.
        changement(trait);
        m_mixtes &= ~parties;
    } else if (m_element && &m_element->Bordure() == this) {
        // A border that the element and its members hold already is no step.
        bool bChange = false;
        m_element->PourChaqueElement([&](CDiagForme& membre) {
            STTrait essai = membre.Bordure().trait;
            changement(essai);
            bChange = bChange || essai != membre.Bordure().trait;
        });
        if (bChange)
            ExecuteModificationEtat(*m_element, [=](CDiagForme& element) {
                element.PourChaqueElement([&](CDiagForme& membre) {
                    changement(membre.Bordure().trait);
                    membre.vTexteModifie();  // A link's box holds its pen and its marks, which grow with it.
                });
            });
        m_element->MemoriseStyleElement();
    } else {
        changement(trait);
    }
}

// The language's assignment and reset of a border or a fill write the element's stored form, which its earlier steps
// hold: they are steps too, or an undo would bring the old value back and the redo would not write the new one. One
// that writes what is held is none.
void CDiagBordure::vCopieDepuis(const CDiagBordure& source, const STAppel&) {
    const uint32_t donnees = ~source.m_mixtes & kToutesParties;
    const auto changement = [donne = source.trait, donnees](STTrait& cible) {
        if (donnees & kCouleurMixte) cible.couleur = donne.couleur;
        if (donnees & kStyleMixte) cible.style = donne.style;
        if (donnees & kEpaisseurMixte) cible.epaisseur = donne.epaisseur;
    };
    // What stands for a selection is a view of its elements: what it is given, each of them takes, as by its setters.
    if (m_selection) {
        if (donnees) ModifieAvecAnnulation(changement, donnees);
        return;
    }
    STTrait nouveau = trait;
    changement(nouveau);
    RemplaceTrait(nouveau);
    m_mixtes &= source.m_mixtes;
}

void CDiagBordure::vReinitialise(const STAppel&) {
    RemplaceTrait({});
    m_mixtes = 0;
}

void CDiagBordure::RemplaceTrait(STTrait nouveau) {
    if (trait == nouveau) return;
    if (m_element && &m_element->Bordure() == this)
        ExecuteModificationEtat(*m_element, [=](CDiagForme& element) {
            element.Bordure().trait = nouveau;
            element.vTexteModifie();
        });
    else
        trait = nouveau;
}

CDiagFond::CDiagFond() = default;
CDiagFond::CDiagFond(CDiagForme& element) : m_element(&element) {}
CDiagFond::CDiagFond(CDiagSelection& selection) : m_selection(&selection) {}
CDiagFond::~CDiagFond() = default;

void CDiagFond::SetCouleur(CCouleur nouvelle) {
    if (m_selection) {
        const auto bGarde = [=](const CDiagForme& element) { return element.Fond().couleur == nouvelle; };
        ModifieAspectSelection(
            *m_selection, bGarde,
            [=](CDiagForme& element) {
                element.Fond().couleur = nouvelle;
                element.MemoriseStyleElement();
            },
            [](CDiagForme& element) { element.MemoriseStyleElement(); });
        couleur = nouvelle;
        m_bCouleurMixte = false;
    } else if (m_element && &m_element->Fond() == this) {
        if (couleur != nouvelle)
            ExecuteModificationEtat(*m_element, [=](CDiagForme& element) { element.Fond().couleur = nouvelle; });
    } else {
        couleur = nouvelle;
    }
}

void CDiagFond::vCopieDepuis(const CDiagFond& source, const STAppel&) {
    if (source.m_bCouleurMixte) return;
    if (m_selection)
        SetCouleur(source.couleur);
    else
        RemplaceCouleur(source.couleur);
}

void CDiagFond::RemplaceCouleur(CCouleur nouvelle) {
    m_bCouleurMixte = false;
    if (couleur == nouvelle) return;
    if (m_element && &m_element->Fond() == this)
        ExecuteModificationEtat(*m_element, [=](CDiagForme& element) { element.Fond().couleur = nouvelle; });
    else
        couleur = nouvelle;
}

}  // namespace zo
