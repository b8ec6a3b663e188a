// diagram/model/selection_properties.cpp: compares the selected elements, and changes them together.
#include "diagram/model/selection_properties.h"

#include <algorithm>
#include <functional>

#include "diagram/commands/element_state.h"
#include "diagram/links/link.h"
#include "diagram/shapes/rectangle.h"
#include "diagram/text/text_block.h"
#include "graphics/geometry/matrix.h"

namespace zo {
namespace {

constexpr int32_t kMixte = -1;

/// Whether there are elements and `lit` answers the same of each. The mark of a mixed value may be one that every
/// element holds, so that what stands for the selection cannot tell it from the value.
template <class Lecture>
bool bPartage(const CDiagSelection& selection, Lecture lit) {
    if (selection.bVide()) return false;
    const auto premiere = lit(*selection.Elements().front());
    return std::ranges::all_of(selection.Elements(), [&](const Ref<CDiagForme>& element) {
        return decltype(premiere)(lit(*element)) == premiere;
    });
}

/// What `lit` answers of every element; `mixte` when there is none, or when two differ.
template <class Valeur, class Lecture>
Valeur ValeurCommune(const CDiagSelection& selection, Valeur mixte, Lecture lit) {
    return bPartage(selection, lit) ? Valeur(lit(*selection.Elements().front())) : mixte;
}

template <class Valeur>
Valeur TraitCommun(const CDiagSelection& selection, Valeur STTrait::*champ, Valeur mixte) {
    return ValeurCommune(selection, mixte, [=](CDiagForme& element) { return element.Bordure().trait.*champ; });
}

template <class Valeur, class Lecture>
Valeur ReglageLienCommun(const CDiagSelection& selection, Lecture lit) {
    return ValeurCommune(selection, Valeur::Mixte, [&](CDiagForme& element) {
        return element.bEstLien() ? lit(*element.vpclCommeLien()) : Valeur::Mixte;
    });
}

/// Changes the elements that permit `action` as `ModifieElements` does, unless each of them already holds what the
/// change would give it: then there is no step, as there is none from each element's own setter.
void ModifieSaufSiGarde(CDiagSelection& selection, EAction action, EDescendance portee,
                        const std::function<bool(CDiagForme&)>& bGarde, const ChangementElement& changement) {
    const auto bGardeElement = [&](const Ref<CDiagForme>& element) { return bGarde(*element); };
    if (selection.bGardeApresGlisser(action, portee, bGardeElement)) return;
    selection.ModifieElements(action, portee, changement, bGardeElement);
}

void SetAspect(CDiagSelection& selection, uint32_t CDiagForme::*champ, uint32_t valeur) {
    ModifieSaufSiGarde(
        selection, EAction::ChangerAspect, EDescendance::AvecEnfants,
        [=](CDiagForme& element) { return element.*champ == valeur; },
        [=](CDiagForme& element) { element.*champ = valeur; });
}

}  // namespace

double dGetChampBoiteCommun(const CDiagSelection& selection, ChampBoite champ) {
    return ValeurCommune<double>(selection, kMixte,
                                 [=](CDiagForme& element) { return element.vGetRectangle().*champ; });
}

bool bSetChampBoiteSelection(CDiagSelection& selection, ChampBoite champ, double valeur) {
    const bool bPosition = champ == &CRectF::x || champ == &CRectF::y;
    // A side not above 0 becomes 1, as each element's own setter makes it and as no resize in the editor goes below:
    // an element without width or height could no longer be seen, hit or taken by a handle.
    if (!bPosition && !(valeur > 0)) valeur = 1;
    const EAction action = bPosition ? EAction::Deplacer : EAction::Redimensionner;
    const auto boiteAvec = [=](const CDiagForme& element) {
        CRectF boite = element.vGetRectangle();
        boite.*champ = valeur;
        return boite;
    };
    // A box that a drag under way has given the elements is in no step: the drag ends before they are compared with
    // the value, which they are to keep whatever the release would have made of them.
    selection.AbandonneGlisser(action);
    const auto elements = selection.RecupereElementsAutorises(action, EDescendance::SansEnfants);
    // An element would keep its box and still make a step, and the selection would pass for changed.
    const auto bAccepte = [&](const Ref<CDiagForme>& element) { return element->vbAccepteBoite(boiteAvec(*element)); };
    if (!std::ranges::all_of(elements, bAccepte)) return false;
    // Elements that already stand at that box make no step, as their own setters make none, nor do links that their
    // ends hold where they are. A size ends the automatic one, as each element's own setter of a size does: a size on
    // one with an automatic size still changes, and a picture set later keeps the size that it was given. The box
    // also gives an element its place, which those that keep theirs take at once: no stored form holds it, so no undo
    // would take it back.
    const auto bGarde = [&](const Ref<CDiagForme>& element) {
        const CDiagLien* lien = element->vpclCommeLien();
        if (lien && lien->bTenuParSesExtremites()) return true;
        return (bPosition || !element->tailleAutomatique) && element->vGetRectangle() == boiteAvec(*element);
    };
    for (const auto& element : elements)
        if (bGarde(element)) element->place = true;
    if (std::ranges::all_of(elements, bGarde)) return true;
    selection.ModifieElements(
        action, EDescendance::SansEnfants,
        [=](CDiagForme& element) {
            element.SetRectangle(boiteAvec(element));
            if (!bPosition) element.tailleAutomatique = false;
        },
        bGarde);
    return true;
}

double dGetRotationCommune(const CDiagSelection& selection) {
    return ValeurCommune<double>(selection, kMixte, std::mem_fn(&CDiagForme::vdGetRotation));
}

bool bSetRotationSelection(CDiagSelection& selection, double angle) {
    // Each element brings the angle within one turn. A selection that already holds it makes no step.
    selection.AbandonneGlisser(EAction::Pivoter);  // As for a box.
    const auto elements = selection.RecupereElementsAutorises(EAction::Pivoter, EDescendance::SansEnfants);
    const auto bSansPlace = [=](const Ref<CDiagForme>& element) { return element->bRotationSansPlace(angle); };
    if (std::ranges::any_of(elements, bSansPlace)) return false;
    const auto bGarde = [=](const Ref<CDiagForme>& element) { return element->bGardeRotation(angle); };
    if (std::ranges::all_of(elements, bGarde)) return true;
    selection.ModifieElements(
        EAction::Pivoter, EDescendance::SansEnfants, [=](CDiagForme& element) { element.SetRotation(angle); }, bGarde);
    return true;
}

int32_t nGetOpaciteCommune(const CDiagSelection& selection) {
    return ValeurCommune(selection, kMixte, std::mem_fn(&CDiagForme::opacite));
}

void SetOpaciteSelection(CDiagSelection& selection, int32_t pourcent) {
    SetAspect(selection, &CDiagForme::opacite, std::clamp(pourcent, 0, 100));
}

int32_t nGetOmbreCommune(const CDiagSelection& selection) {
    return ValeurCommune(selection, kMixte, std::mem_fn(&CDiagForme::ombre));
}

void SetOmbreSelection(CDiagSelection& selection, int32_t ombre) {
    SetAspect(selection, &CDiagForme::ombre, ombre != 0);
}

double dGetDiametreCoinCommun(const CDiagSelection& selection) {
    return ValeurCommune<double>(selection, kMixte, [](CDiagForme& element) {
        const CDiagRectangle* rectangle = element.vpclCommeRectangle();
        return rectangle ? rectangle->dDiametreCoin : kMixte;
    });
}

void SetDiametreCoinSelection(CDiagSelection& selection, double diametre) {
    const auto bGarde = [=](CDiagForme& element) {
        const CDiagRectangle* rectangle = element.vpclCommeRectangle();
        return !rectangle || rectangle->dDiametreCoin == diametre;
    };
    ModifieSaufSiGarde(selection, EAction::ChangerAspect, EDescendance::SansEnfants, bGarde, [=](CDiagForme& element) {
        if (CDiagRectangle* rectangle = element.vpclCommeRectangle()) rectangle->dDiametreCoin = diametre;
    });
}

std::u16string GetTexteLibreCommun(const CDiagSelection& selection) {
    return ValeurCommune(selection, std::u16string(), std::mem_fn(&CDiagForme::sTexteLibre3));
}

void SetTexteLibreSelection(CDiagSelection& selection, std::u16string_view texte) {
    ModifieSaufSiGarde(
        selection, EAction::ChangerTexteLibre, EDescendance::SansEnfants,
        [=](CDiagForme& element) { return element.sTexteLibre3 == texte; },
        [copie = std::u16string(texte)](CDiagForme& element) { element.sTexteLibre3 = copie; });
}

int32_t nGetTypeCommun(const CDiagSelection& selection) {
    if (selection.bVide()) return 0;
    return ValeurCommune(selection, kMixte, [](CDiagForme& element) { return int32_t(element.vnGetType()); });
}

int32_t nGetRangSelection(const CDiagSelection& selection) {
    if (selection.bVide()) return 0;
    const auto index = [](const Ref<CDiagForme>& element) { return element->nGetIndex(); };
    return index(*std::ranges::min_element(selection.Elements(), {}, index)) + 1;
}

STContenuTexte GetFormatTexteCommun(const CDiagSelection& selection, uint32_t* mixtes) {
    STContenuTexte format;
    CDescPolice policeMixte;
    if (!selection.bVide()) {
        format = selection.Elements().front()->Texte().Contenu();
        policeMixte = {.taille = STContenuTexte::kTaillePoliceDefaut, .unite = EUniteTaillePolice::Points};
    }
    uint32_t differents = 0;
    const auto compare = [&]<class Valeur>(Valeur STContenuTexte::*champ, Valeur mixte, uint32_t bit) {
        if (bPartage(selection, [=](CDiagForme& element) { return element.Texte().Contenu().*champ; })) return;
        format.*champ = mixte;
        differents |= bit;
    };
    compare(&STContenuTexte::couleur, kCouleurNonDefinie, kCouleurMixte);
    compare(&STContenuTexte::couleurFond, kCouleurNonDefinie, kCouleurFondMixte);
    compare(&STContenuTexte::alignementHorizontal, static_cast<EAlignementTexte>(kMixte), kAlignementHorizontalMixte);
    compare(&STContenuTexte::alignementVertical, static_cast<EAlignementTexte>(kMixte), kAlignementVerticalMixte);
    compare(&STContenuTexte::police, policeMixte, kPoliceMixte);
    compare(&STContenuTexte::marge, double{kMixte}, kMargeMixte);
    if (mixtes) *mixtes = differents;
    return format;
}

Ref<CDiagFond> pclGetFondCommun(CDiagSelection& selection) {
    auto fond = Cree<CDiagFond>(selection);
    const auto lit = [](CDiagForme& element) { return element.Fond().couleur; };
    fond->couleur = ValeurCommune(selection, kCouleurNonDefinie, lit);
    if (!bPartage(selection, lit)) fond->SetCouleurMixte();
    return fond;
}

Ref<CDiagBordure> pclGetBordureCommune(CDiagSelection& selection) {
    auto bordure = Cree<CDiagBordure>(selection);
    bordure->trait = {.couleur = TraitCommun(selection, &STTrait::couleur, kCouleurNonDefinie),
                      .style = TraitCommun(selection, &STTrait::style, static_cast<uint32_t>(kMixte)),
                      .epaisseur = TraitCommun(selection, &STTrait::epaisseur, 0.0)};
    uint32_t mixtes = 0;
    const auto marque = [&](auto STTrait::*champ, CDiagBordure::EMixte partie) {
        if (!bPartage(selection, [=](CDiagForme& element) { return element.Bordure().trait.*champ; })) mixtes |= partie;
    };
    marque(&STTrait::couleur, CDiagBordure::kCouleurMixte);
    marque(&STTrait::style, CDiagBordure::kStyleMixte);
    marque(&STTrait::epaisseur, CDiagBordure::kEpaisseurMixte);
    bordure->SetMixtes(mixtes);
    return bordure;
}

Ref<CDiagTexte> pclGetTexteCommun(CDiagSelection& selection) {
    auto texte = Cree<CDiagTexte>(selection);
    uint32_t mixtes = 0;
    texte->SetContenu(GetFormatTexteCommun(selection, &mixtes));
    texte->SetFormatsMixtes(mixtes);
    return texte;
}

Ref<CDiagLien> pclGetLienCommun(CDiagSelection& selection) {
    auto commun = Cree<CDiagLien>(&selection);
    if (const CDiagLien* premier = selection.bVide() ? nullptr : selection.Elements().front()->vpclCommeLien())
        commun->CopieDepuis(*premier);
    commun->SetModeRoutage(ReglageLienCommun<EModeRoutage>(selection, std::mem_fn(&CDiagLien::eGetModeRoutage)));
    for (const EBoutLien bout : {EBoutLien::Depart, EBoutLien::Arrivee}) {
        const auto style = [=](const CDiagLien& lien) { return lien.Extremite(bout).eGetStyle(); };
        commun->Extremite(bout).SetStyle(ReglageLienCommun<EStyleExtremite>(selection, style));
    }
    return commun;
}

}  // namespace zo
