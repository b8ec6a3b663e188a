// diagram/model/selection_properties.cpp: compares the selected elements, and changes them together.
#include "diagram/model/selection_properties.h"

#include <algorithm>

#include "diagram/links/link.h"
#include "diagram/shapes/rectangle.h"
#include "diagram/text/text_block.h"
#include "graphics/geometry/matrix.h"

namespace zo {
namespace {

constexpr int32_t kMixte = -1;

/// What `lit` answers of every element; `mixte` when there is none, or when two differ.
template <class Valeur, class Lecture>
Valeur ValeurCommune(const CDiagSelection& selection, Valeur mixte, Lecture lit) {
    if (selection.bVide()) return mixte;
    const Valeur premiere = lit(*selection.Elements().front());
    const auto bPareil = [&](const Ref<CDiagForme>& element) { return Valeur(lit(*element)) == premiere; };
    return std::ranges::all_of(selection.Elements(), bPareil) ? premiere : mixte;
}

template <class Valeur>
Valeur FormatCommun(const CDiagSelection& selection, Valeur STContenuTexte::*champ, Valeur mixte) {
    return ValeurCommune(selection, mixte, [=](CDiagForme& element) { return element.Texte().Contenu().*champ; });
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

void SetAspect(CDiagSelection& selection, uint32_t CDiagForme::*champ, uint32_t valeur) {
    selection.ModifieElements(EAction::ChangerAspect, EDescendance::AvecEnfants,
                              [=](CDiagForme& element) { element.*champ = valeur; });
}

}  // namespace

double dGetChampBoiteCommun(const CDiagSelection& selection, ChampBoite champ) {
    return ValeurCommune<double>(selection, kMixte,
                                 [=](CDiagForme& element) { return element.vGetRectangle().*champ; });
}

void SetChampBoiteSelection(CDiagSelection& selection, ChampBoite champ, double valeur) {
    const bool bPosition = champ == &CRectF::x || champ == &CRectF::y;
    const EAction action = bPosition ? EAction::Deplacer : EAction::Redimensionner;
    selection.ModifieElements(action, EDescendance::SansEnfants, [=](CDiagForme& element) {
        CRectF boite = element.vGetRectangle();
        boite.*champ = valeur;
        element.SetRectangle(boite);
    });
}

double dGetRotationCommune(const CDiagSelection& selection) {
    return ValeurCommune<double>(selection, kMixte, std::mem_fn(&CDiagForme::vdGetRotation));
}

void SetRotationSelection(CDiagSelection& selection, double angle) {
    // Each element brings the angle within one turn. A selection that already holds it makes no step.
    const auto bGarde = [=](const Ref<CDiagForme>& element) { return element->bGardeRotation(angle); };
    if (std::ranges::all_of(selection.RecupereElementsAutorises(EAction::Pivoter, EDescendance::SansEnfants), bGarde))
        return;
    selection.ModifieElements(EAction::Pivoter, EDescendance::SansEnfants,
                              [=](CDiagForme& element) { element.SetRotation(angle); });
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
    SetAspect(selection, &CDiagForme::ombre, ombre == 1);
}

double dGetDiametreCoinCommun(const CDiagSelection& selection) {
    return ValeurCommune<double>(selection, kMixte, [](CDiagForme& element) {
        const CDiagRectangle* rectangle = element.vpclCommeRectangle();
        return rectangle ? rectangle->dDiametreCoin : kMixte;
    });
}

void SetDiametreCoinSelection(CDiagSelection& selection, double diametre) {
    selection.ModifieElements(EAction::ChangerAspect, EDescendance::SansEnfants, [=](CDiagForme& element) {
        if (CDiagRectangle* rectangle = element.vpclCommeRectangle()) rectangle->dDiametreCoin = diametre;
    });
}

std::u16string GetTexteLibreCommun(const CDiagSelection& selection) {
    return ValeurCommune(selection, std::u16string(), std::mem_fn(&CDiagForme::sTexteLibre3));
}

void SetTexteLibreSelection(CDiagSelection& selection, std::u16string_view texte) {
    selection.ModifieElements(EAction::ChangerTexteLibre, EDescendance::SansEnfants,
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

STContenuTexte GetFormatTexteCommun(const CDiagSelection& selection) {
    STContenuTexte format;
    CDescPolice policeMixte;
    if (!selection.bVide()) {
        format = selection.Elements().front()->Texte().Contenu();
        policeMixte = {.taille = STContenuTexte::kTaillePoliceDefaut, .unite = EUniteTaillePolice::Points};
    }
    const auto compare = [&]<class Valeur>(Valeur STContenuTexte::*champ, Valeur mixte) {
        format.*champ = FormatCommun(selection, champ, mixte);
    };
    compare(&STContenuTexte::couleur, kCouleurNonDefinie);
    compare(&STContenuTexte::couleurFond, kCouleurNonDefinie);
    compare(&STContenuTexte::alignementHorizontal, static_cast<EAlignementTexte>(kMixte));
    compare(&STContenuTexte::alignementVertical, static_cast<EAlignementTexte>(kMixte));
    compare(&STContenuTexte::police, policeMixte);
    compare(&STContenuTexte::marge, double{kMixte});
    return format;
}

Ref<CDiagFond> pclGetFondCommun(CDiagSelection& selection) {
    auto fond = Cree<CDiagFond>(selection);
    fond->couleur =
        ValeurCommune(selection, kCouleurNonDefinie, [](CDiagForme& element) { return element.Fond().couleur; });
    return fond;
}

Ref<CDiagBordure> pclGetBordureCommune(CDiagSelection& selection) {
    auto bordure = Cree<CDiagBordure>(selection);
    bordure->trait = {.couleur = TraitCommun(selection, &STTrait::couleur, kCouleurNonDefinie),
                      .style = TraitCommun(selection, &STTrait::style, static_cast<uint32_t>(kMixte)),
                      .epaisseur = TraitCommun(selection, &STTrait::epaisseur, 0.0)};
    return bordure;
}

Ref<CDiagTexte> pclGetTexteCommun(CDiagSelection& selection) {
    auto texte = Cree<CDiagTexte>(selection);
    texte->SetContenu(GetFormatTexteCommun(selection));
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
