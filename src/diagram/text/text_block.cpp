// diagram/text/text_block.cpp: the changes of a text block, and its stored form.
#include "diagram/text/text_block.h"

#include <algorithm>
#include <cmath>

#include "abi/diagram/text_editor.h"
#include "diagram/commands/element_state.h"
#include "diagram/model/model_editor.h"
#include "diagram/model/selection.h"
#include "runtime/text/encoding.h"

namespace zo {
namespace {

/// Sends only what differs, so that a selection of mixed formats keeps the rest.
void EnvoiePoliceEditeur(IFormatTexteEnPlace& editeur, const CDescPolice& police) {
    CDescPolice actuelle;
    editeur.vGetPolice(actuelle);
    // Weights are compared only as bold or not bold, the one distinction that `vSetGras` can
    // carry. Two different weights on the same side of `kGraisseGrasse` therefore send nothing.
    const bool bGras = police.graisse >= kGraisseGrasse;
    if (police.souligne != actuelle.souligne) editeur.vSetSouligne(police.souligne);
    if (police.barre != actuelle.barre) editeur.vSetBarre(police.barre);
    if (police.italique != actuelle.italique) editeur.vSetItalique(police.italique);
    if (police.taille != actuelle.taille) editeur.vSetTaillePolice(police.taille);
    if (police.espacement != actuelle.espacement) editeur.vSetEspacement(police.espacement);
    if (bGras != (actuelle.graisse >= kGraisseGrasse)) editeur.vSetGras(bGras);
    if (police.nom.Vue() != actuelle.nom.Vue()) editeur.vSetNomPolice(police.nom);
}

/// A size, spacing, scale or angle that no number holds is passed over, as the element's own numbers are: the font
/// keeps the one that it held.
void EchangePolice(CArchiveDiagramme& archive, CDescPolice& police) {
    if (!archive.bLit()) return police.EcritDansFlux(archive.Flux());
    // Read into a separate font, so that a failed reading returns before `police` has lost
    // anything.
    CDescPolice lue;
    if (!archive.Flux().bExige(lue.LitDepuisFlux(archive.Flux()))) return;
    for (double CDescPolice::*nombre : {&CDescPolice::taille, &CDescPolice::espacement, &CDescPolice::echelle,
                                        &CDescPolice::angle, &CDescPolice::inclinaison}) {
        // For example, a stored size of NaN over a font of 12 points leaves 12, while the name
        // beside it is still taken from the stream.
        if (!std::isfinite(lue.*nombre)) lue.*nombre = police.*nombre;
    }
    police = std::move(lue);
}

void EchangeTexteFormate(CArchiveDiagramme& archive, CXStringA& texte) {
    // The byte count goes ahead of the bytes, since reading must know how many to take.
    const uint32_t taille = archive.nEchangeCompte(texte.size(), 1);
    if (archive.bLit())
        texte = CXStringA(EnTexte(archive.Flux().LitOctets(taille)));
    else
        archive.Flux().Ecrit(EnOctets(texte.Vue()));
}

}  // namespace

CDiagTexte::CDiagTexte(CDiagForme* element) : m_element(element) {}
// `m_element` stays null here. `Applique` then changes this block's content and tells no element,
// and `m_selection` sends undoable changes to the selected elements.
CDiagTexte::CDiagTexte(CDiagSelection& selection) : m_selection(&selection) {}
CDiagTexte::~CDiagTexte() = default;

void CDiagTexte::SetContenu(STContenuTexte contenu) {
    // The cached layout was made from the old text, so it goes whenever the content is replaced.
    // The element is not told.
    m_contenu = std::move(contenu);
    ViderCaches();
}

void CDiagTexte::EchangeContenu(CDiagTexte& autre) noexcept {
    // A swap that throws inside a `noexcept` function would end the program, so a content member
    // that loses its non-throwing move stops the build instead. Only the contents change places:
    // owner, selection and mixed marks stay with their blocks.
    static_assert(std::is_nothrow_swappable_v<STContenuTexte>);
    std::swap(m_contenu, autre.m_contenu);
    ViderCaches();
    autre.ViderCaches();
}

void CDiagTexte::EchangeContenu(STContenuTexte& contenu) noexcept {
    // The caller is left with the previous content, so a second call with the same object puts it
    // back.
    std::swap(m_contenu, contenu);
    ViderCaches();
}

void CDiagTexte::SetTexteBrut(std::u16string_view texte, CSizeF tailleMesuree) {
    Applique([&](STContenuTexte& contenu) { contenu.SetTexteBrut(texte, tailleMesuree); });
}

void CDiagTexte::SetTexte(std::string_view texteFormate, CSizeF tailleMesuree) {
    Applique([&](STContenuTexte& contenu) { contenu.SetTexte(texteFormate, tailleMesuree); });
}

void CDiagTexte::RemetTextes(const STContenuTexte& source) {
    // A step that is recorded finds the block holding them already, and runs short of nothing.
    if (m_contenu.texte == source.texte && m_contenu.texteFormate.Vue() == source.texteFormate.Vue())
        return Applique([&](STContenuTexte& contenu) { contenu.tailleMesuree = source.tailleMesuree; });
    // Copied first, so that a shortage leaves the block whole.
    std::u16string texte = source.texte;
    CXStringA formate = source.texteFormate;
    // This change moves its captured copies away and so can run only once. `Applique` runs it
    // once; `ModifieAvecAnnulation`, which tries a change on a copy first, would not do.
    Applique([&](STContenuTexte& contenu) {
        contenu.texte = std::move(texte);
        contenu.texteFormate = std::move(formate);
        contenu.tailleMesuree = source.tailleMesuree;
    });
}

void CDiagTexte::OublieElement() {
    // From here on the block stands alone: its setters change its own content, with no undo step
    // and no call to the element.
    m_element = nullptr;
}

bool CDiagTexte::bSerialiseTexte(CArchiveDiagramme& archive) {
    // Fields are added at the end as the version rises, and both directions go through them in the
    // same order. Reading a version 3 block takes the margin and the unused number, and leaves
    // `tailleMesuree` and `texteFormate` as they were.
    CBlocVersion bloc(archive, {5});
    if (!bloc) return false;
    // Done before the first field, because a reading that fails midway has already changed part of
    // the content.
    if (archive.bLit()) ViderCaches();

    STContenuTexte& c = m_contenu;
    archive.Echange(c.texte, c.couleur, c.couleurFond, c.alignementHorizontal, c.alignementVertical);
    EchangePolice(archive, c.police);
    if (bloc.nVersion() >= 2) archive.EchangeFini(c.marge);
    // Holds a place in the stored form: 1.0 is written, and what is read is dropped. Without it,
    // the measured size that follows would be read from the wrong bytes.
    if (double inutilise = 1.0; bloc.nVersion() >= 3) archive.Echange(inutilise);
    if (bloc.nVersion() >= 4) archive.EchangeFini(c.tailleMesuree.largeur, c.tailleMesuree.hauteur);
    if (bloc.nVersion() >= 5) EchangeTexteFormate(archive, c.texteFormate);
    return bloc.bTermineBlocVersion();
}

void CDiagTexte::TermineEditionEnPlace() const {
    if (m_element) return TermineEditionDans(*m_element);
    // A copy: ending an editing asks the host, which may change the selection.
    if (m_selection)
        for (const auto& element : ListeElements(m_selection->Elements())) TermineEditionDans(*element);
}

void CDiagTexte::ModifieTexteBrut(std::u16string_view texte) {
    TermineEditionEnPlace();
    // The change owns its copy of the text, because it runs later and more than once: on a trial
    // content, then on the element or on each selected one. Each text keeps its own measured size.
    ModifieAvecAnnulation(
        [copie = std::u16string(texte)](STContenuTexte& c) { c.SetTexteBrut(copie, c.tailleMesuree); });
}

void CDiagTexte::ModifieTexteFormate(std::string_view texte) {
    TermineEditionEnPlace();
    ModifieAvecAnnulation([copie = std::string(texte)](STContenuTexte& c) { c.SetTexte(copie, c.tailleMesuree); });
}

void CDiagTexte::SetAlignementHorizontal(EAlignementTexte alignement) {
    // The bit names the part being set, so that a block standing for a selection no longer counts
    // it as mixed.
    ModifieAvecAnnulation([=](STContenuTexte& c) { c.alignementHorizontal = alignement; }, kAlignementHorizontalMixte);
}

void CDiagTexte::SetAlignementVertical(EAlignementTexte alignement) {
    ModifieAvecAnnulation([=](STContenuTexte& c) { c.alignementVertical = alignement; }, kAlignementVerticalMixte);
}

void CDiagTexte::SetMarge(double marge) {
    ModifieAvecAnnulation([=](STContenuTexte& c) { c.marge = marge; }, kMargeMixte);
}

CCouleur CDiagTexte::GetCouleur() const {
    const IFormatTexteEnPlace* editeur = pclGetEditeurTexteActif();
    return editeur ? editeur->vGetCouleurTexte() : m_contenu.couleur;
}

void CDiagTexte::SetCouleur(CCouleur couleur) {
    ModifieAvecAnnulationElement([=](STContenuTexte& c) { c.couleur = couleur; },
                                 [=](IFormatTexteEnPlace& editeur) { editeur.vSetCouleurTexte(couleur); },
                                 kCouleurMixte);
}

CCouleur CDiagTexte::GetCouleurFond() const {
    const IFormatTexteEnPlace* editeur = pclGetEditeurTexteActif();
    return editeur ? editeur->vGetCouleurFond() : m_contenu.couleurFond;
}

void CDiagTexte::SetCouleurFond(CCouleur couleur) {
    ModifieAvecAnnulationElement([=](STContenuTexte& c) { c.couleurFond = couleur; },
                                 [=](IFormatTexteEnPlace& editeur) { editeur.vSetCouleurFond(couleur); },
                                 kCouleurFondMixte);
}

CDescPolice CDiagTexte::GetPolice() const {
    // Starts from the block's font, so that a field which the editor does not fill in still has a
    // value.
    CDescPolice police = m_contenu.police;
    if (const IFormatTexteEnPlace* editeur = pclGetEditeurTexteActif()) editeur->vGetPolice(police);
    return police;
}

void CDiagTexte::SetPoliceDepuisValeur(const STDescPolice& valeur) {
    const CDescPolice police = PoliceDepuisValeur(valeur);
    // The first change is copied into the undo step and so captures by value. The second runs
    // before this call returns and may hold `police` by reference.
    ModifieAvecAnnulationElement([=](STContenuTexte& c) { c.police = police; },
                                 [&](IFormatTexteEnPlace& editeur) { EnvoiePoliceEditeur(editeur, police); },
                                 kPoliceMixte);
}

CDiagForme* CDiagTexte::pclElementConcerne() const {
    // The first selected element speaks for the whole selection. With an empty selection the
    // result is null, as such a block has no owner.
    return m_selection && !m_selection->bVide() ? m_selection->Elements().front().get() : m_element.get();
}

IFormatTexteEnPlace* CDiagTexte::pclGetEditeurTexteActif() const {
    const CDiagForme* element = pclElementConcerne();
    IEditeurModele* editeur = element ? element->pclGetEditeurElement() : nullptr;
    return editeur ? editeur->piGetFormatEdition(*element) : nullptr;
}

void CDiagTexte::vCopieDepuis(const CDiagTexte& source, const STAppel&) {
    if (&source == this) return;
    // Suppose this block stands for a selection with `m_mixtes` 17 (colour and font) and the
    // source has 1 (colour). The font comes from the source and the colour stays; the mask `~1`
    // then leaves 17 & 1 = 1, so only the colour is still mixed.
    TermineEditionEnPlace();
    // The parts that the source gives are no longer mixed.
    ModifieAvecAnnulation([contenu = source.m_contenu,
                           mixtes = source.m_mixtes](STContenuTexte& c) { c = SansFormatsMixtes(contenu, c, mixtes); },
                          ~source.m_mixtes);
}

void CDiagTexte::vReinitialise(const STAppel&) {
    // What stands for a selection empties only itself, and leaves the selected texts.
    if (m_element) {
        TermineEditionEnPlace();
        ModifieAvecAnnulation([](STContenuTexte& c) { c = {}; });
    } else {
        ReinitialiseTexte();
        // The default content holds no mark of a mixed part, so no bit may remain.
        m_mixtes = 0;
    }
}

void CDiagTexte::Applique(const Changement& changement) {
    changement(m_contenu);
    ViderCaches();
    // Comes last, so that the element finds the new content and no stale layout.
    if (m_element) m_element->vTexteModifie();
}

void CDiagTexte::ModifieAvecAnnulation(const Changement& changement, uint32_t partie) {
    if (m_selection) return ModifieTexteSelection(changement, partie);
    if (!m_element) return Applique(changement);
    // A change that leaves the text as it is would be an undo step of nothing.
    STContenuTexte essai = m_contenu;
    // The change runs here on a copy and again in the step, so it must give the same result each
    // time and must not use up what it captured.
    changement(essai);
    if (essai == m_contenu) return;
    // The step reaches the block through the element rather than through `this`, since an element
    // may replace its text block.
    ExecuteModificationEtat(*m_element, [=](CDiagForme& element) { element.Texte().Applique(changement); });
}

void CDiagTexte::ModifieTexteSelection(const Changement& changement, uint32_t partie) {
    // Elements whose text the change would leave as it is make no step, as the element's own text makes none.
    const auto bGarde = [&](const Ref<CDiagForme>& element) {
        // An element whose look may not be changed counts as one that the change leaves alone, so
        // by itself it causes no step.
        if (!element->bAutorise(EAction::ChangerAspect)) return true;
        STContenuTexte essai = element->Texte().Contenu();
        changement(essai);
        return essai == element->Texte().Contenu();
    };
    if (!m_selection->bGardeApresGlisser(EAction::EditerTexte, EDescendance::AvecEnfants, bGarde)) {
        m_selection->ModifieElements(
            EAction::EditerTexte, EDescendance::AvecEnfants,
            [=](CDiagForme& element) {
                if (element.bAutorise(EAction::ChangerAspect)) element.Texte().Applique(changement);
            },
            bGarde);
    }
    // Runs even when no selected element needed the change, so that the property reads back the
    // value just set.
    Applique(changement);
    m_mixtes &= ~partie;
}

// A plain in-place editor needs no change of its own: the element's `vTexteModifie` shows it the new format.
void CDiagTexte::ModifieAvecAnnulationElement(const Changement& changement, const ChangementEditeur& changementEditeur,
                                              uint32_t partie) {
    if (const CDiagForme* element = pclElementConcerne()) {
        // Preparation comes before the lookup below, so that the editor is found in the state that
        // preparation leaves. The editor then takes the format before the undoable change reaches
        // the content.
        if (IEditeurModele* editeur = element->pclGetEditeurElement()) editeur->PrepareFormatEdition(*element);
    }
    if (IFormatTexteEnPlace* editeur = pclGetEditeurTexteActif()) changementEditeur(*editeur);
    ModifieAvecAnnulation(changement, partie);
}

}  // namespace zo
