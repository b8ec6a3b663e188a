// diagram/editor/text_editing.cpp: opens an in-place editor, follows its keystrokes, and records the result.
#include "diagram/editor/text_editing.h"

#include "abi/painting/painter.h"
#include "diagram/commands/text_change.h"
#include "diagram/editor/editor.h"
#include "diagram/text/text_block.h"
#include "diagram/text/text_rectangles.h"
#include "graphics/painting/painter_access.h"
#include "module/boundary.h"
#include "runtime/rounding.h"
#include "runtime/scope_exit.h"

namespace zo {
namespace {

constexpr uint32_t kToucheEchap = 27;

/// Where `html` would lie in the element, in the diagram's frame; all zeros when it cannot be laid out.
CRectF RectangleTexteFormate(const CDiagForme& element, IPeintre& mesureur, std::string_view html) {
    const Ref<IContexteDessinateurHTML> contexte = piCreeContexteTexteRiche(mesureur);
    if (!contexte || !element.vpclGetDiagramme()) return {};
    const CDiagTexte& bloc = element.Texte();
    const Ref<IDocumentHTML> document =
        piCreeDocumentHTML(*contexte, html, bloc.Contenu().EcritCSSTexte(kCouleurTransparente));
    const CRectF boite = element.GetRectangleAbsolu();
    const Ref<IMiseEnPageHTML> miseEnPage =
        piMetEnPageHTML(*document, {nEntierBorne(boite.largeur), nEntierBorne(boite.hauteur)});
    return bloc.PlaceTexteFormate(miseEnPage->vGetTaille(), boite);
}

}  // namespace

CEditionTexteEnPlace::~CEditionTexteEnPlace() {
    OublieEditeurs();
}

void CEditionTexteEnPlace::EditeTexteSelection(IPeintre& mesureur) {
    const ListeElements& selection = m_editeur.Selection().Elements();
    if (m_editeur.bLectureSeule() || !m_editeur.bAUnHote() || selection.size() != 1) return;
    const Ref<CDiagForme> element = selection.front();
    if (!element->bAutorise(EAction::EditerTexte)) return;
    // The step of the text keeps the element's box as the editing finds it: a drag under way, as a double click held
    // down starts one, would have its own place kept there, and then brought back by that step's undo. Its end takes
    // the provisional copy of a library's model out of the diagram, whose text is then edited no more.
    m_editeur.AbandonneGlisser();
    if (element->vpclGetDiagramme() != &m_editeur.Diagramme()) return;
    TermineEditionTexte();
    Abandonne();

    m_element = element;
    bool bOuvert = false;
    try {
        m_avant = element->Texte().Contenu();
        element->SetAffichageTexte(false);
        bOuvert = m_avant.texteFormate.Vue().empty() ? bOuvreEditeurBrut(mesureur) : DemarreEditionTexteRiche(mesureur);
    } catch (...) {
        // An editor that is not open must not keep the element's text hidden.
        OublieEditeurs();
        throw;
    }
    if (!bOuvert) OublieEditeurs();
}

bool CEditionTexteEnPlace::bOuvreEditeurBrut(IPeintre& mesureur) {
    m_editeurBrut = m_editeur.Hote().piCreeEditeurTexte();
    if (!m_editeurBrut) return false;
    STFormatEditionTexte format = FormatBrut();
    format.couleurFond = m_couleurFondBrut = m_element->nGetCouleurFondEditionTexte();
    m_rectangle = GetRectangleEditionTexte(mesureur);
    if (!m_editeurBrut->vbOuvre(m_avant.texte, m_rectangle, format)) return false;
    m_editeurBrut->vSetEcouteur(this);
    return true;
}

bool CEditionTexteEnPlace::DemarreEditionTexteRiche(IPeintre& mesureur) {
    m_editeurRiche = m_editeur.Hote().piCreeEditeurTexteRiche();
    if (!m_editeurRiche) return false;
    const CCouleur fond = m_element->nGetCouleurFondEditionTexte();
    const std::string css = m_avant.EcritCSSTexte(fond);
    if (!m_editeurRiche->vbOuvre(m_avant.texteFormate, GetRectangleEditionTexteRiche(mesureur),
                                 {css, m_editeur.vdGetZoom() / 100, fond}))
        return false;
    m_editeurRiche->vSetEcouteur(this);
    return true;
}

STFormatEditionTexte CEditionTexteEnPlace::FormatBrut() const {
    // Every format that the editor receives carries the view's present scale, the one that it was opened with or the
    // zoom's since: a scale of 1 sent with a change of the font would have the text typed at another zoom drawn at
    // the wrong size in its window.
    const STContenuTexte& c = m_element->Texte().Contenu();
    const double echelle = m_editeur.vdGetZoom() / 100;
    return {&c.police, echelle, c.couleur, c.couleurFond, c.alignementHorizontal, c.alignementVertical};
}

CXRect CEditionTexteEnPlace::GetRectangleEditionTexte(IPeintre& mesureur) const {
    return m_editeur.Vue().RectangleDiagrammeVersEcran(zo::GetRectangleEditionTexte(*m_element, mesureur));
}

CXRect CEditionTexteEnPlace::GetRectangleEditionTexteRiche(IPeintre& mesureur) const {
    if (!m_element->vpclGetDiagramme()) return {};
    return m_editeur.Vue().RectangleDiagrammeVersEcran(
        m_element->Texte().GetRectangleTexteFormate(mesureur, m_element->GetRectangleAbsolu()));
}

void CEditionTexteEnPlace::DeplaceEditeurBrut(IPeintre& mesureur) {
    m_rectangle = GetRectangleEditionTexte(mesureur);
    m_editeurBrut->vDeplace(m_rectangle);
}

void CEditionTexteEnPlace::SuitZoom() {
    if (!m_editeurBrut) return;
    // The background stays the one that it shows: that of a turned element's fill, which the text's own does not
    // give, would otherwise go at a zoom.
    STFormatEditionTexte format = FormatBrut();
    format.couleurFond = m_couleurFondBrut;
    m_editeurBrut->vSetFormat(format);
}

void CEditionTexteEnPlace::SuitVue() {
    if (!m_editeurBrut) return;
    if (const Ref<IPeintre> mesureur = m_editeurBrut->vpiGetMesureur()) DeplaceEditeurBrut(*mesureur);
}

// The host's editors call these, and nothing may be thrown back into them: a shortage is told to the host instead.

void CEditionTexteEnPlace::vTexteModifie(std::u16string_view texte, IPeintre& mesureur) {
    SansException([&] {
        const bool bAttendait = m_editeur.bEtapeOuverte();
        {
            const CValeurTemporaire saisie(m_bEnSaisie, true);
            const CRectF boite = GetRectangleTexteAvecMarge(*m_element, mesureur, texte);
            m_element->Texte().SetTexteBrut(texte, {boite.largeur, boite.hauteur});
            DeplaceEditeurBrut(mesureur);
        }
        SignaleSiEtapeOuverte(bAttendait);
    });
}

void CEditionTexteEnPlace::vTexteModifie(std::string_view texte, IPeintre& mesureur) {
    SansException([&] {
        const bool bAttendait = m_editeur.bEtapeOuverte();
        {
            const CValeurTemporaire saisie(m_bEnSaisie, true);
            const CRectF boite = RectangleTexteFormate(*m_element, mesureur, texte);
            m_element->Texte().SetTexte(texte, {boite.largeur, boite.hauteur});
            m_editeurRiche->vDeplace(m_editeur.Vue().RectangleDiagrammeVersEcran(boite));
        }
        SignaleSiEtapeOuverte(bAttendait);
    });
}

void CEditionTexteEnPlace::SignaleSiEtapeOuverte(bool bAttendait) const {
    // What has been typed is the last step, which can be undone, from its first keystroke on, and none once it is
    // typed back: the host hears of either, as it hears of a step or of an open scope's first change. Inside a scope
    // that holds a change already, the typing changes neither, and the host has heard of that step.
    if (m_element && m_editeur.bEtapeOuverte() != bAttendait) m_editeur.Hote().vEtatAnnulationModifie(false);
}

void CEditionTexteEnPlace::vSelectionTexteModifiee() {
    SansException([&] { m_editeur.Hote().vSelectionModifiee(); });
}

bool CEditionTexteEnPlace::vbTouche(uint32_t code) {
    if (code != kToucheEchap) return true;
    // Consumed, whether the editing could be ended or not.
    SansException([&] { TermineEditionTexte(); });
    return false;
}

bool CEditionTexteEnPlace::bTexteModifie() const {
    const STContenuTexte& texte = m_element->Texte().Contenu();
    return texte.texte != m_avant.texte || texte.texteFormate.Vue() != m_avant.texteFormate.Vue();
}

bool CEditionTexteEnPlace::bEnregistreSaisie(CDiagForme& element, Ref<CCommandeDiagramme> commande) {
    try {
        m_editeur.ExecuteEtEmpileCommande(commande);
    } catch (...) {
        // The element holds the text already: without its step, the earlier ones would not find what they left.
        m_editeur.OublieHistorique();
        throw;
    }
    return m_editeur.bSoumetModification(&element, EModificationDiagramme::Texte, *commande);
}

void CEditionTexteEnPlace::RemetMesure(CDiagTexte& bloc) const {
    // Only the measure: a text setter would make a size of none read from a file a size of one.
    if (bloc.Contenu().tailleMesuree == m_avant.tailleMesuree) return;
    STContenuTexte contenu = bloc.Contenu();
    contenu.tailleMesuree = m_avant.tailleMesuree;
    bloc.EchangeContenu(contenu);
}

bool CEditionTexteEnPlace::bTermineEditionTexte() {
    const Ref<CDiagForme> element = m_element;
    if (!element) return true;
    // Typed back to what it was, the text makes no step: the size that each keystroke measured goes too, for no step
    // would take it back.
    if (!bTexteModifie()) RemetMesure(element->Texte());
    if (!element->bAutorise(EAction::EditerTexte)) {
        // Forbidden since the editing began: the element takes back its text, which no step holds, and the editor
        // closes rather than stay open over a hidden text.
        const Ref<CCommandeTexte> retour = bTexteModifie() ? Cree<CCommandeTexte>(*element, m_avant) : nullptr;
        const bool bAttendait = m_editeur.bEtapeOuverte();
        Abandonne();
        if (retour) retour->vAnnule();
        // The host heard at its first keystroke that the typing could be undone: it goes with no step, unless an
        // open scope holds a change, which stays the last step.
        if (m_editeur.bEtapeOuverte() != bAttendait) m_editeur.Hote().vEtatAnnulationModifie(false);
        return true;
    }
    // Made before the editor closes, so that running out of memory leaves the editing as it was.
    const Ref<CCommandeTexte> commande = bTexteModifie() ? Cree<CCommandeTexte>(*element, m_avant) : nullptr;
    Abandonne();
    return !commande || bEnregistreSaisie(*element, commande);
}

bool CEditionTexteEnPlace::bEditeDans(const CDiagForme& cible) const {
    for (const CDiagForme* element = m_element.get(); element; element = element->pclGetParent())
        if (element == &cible) return true;
    return false;
}

void CEditionTexteEnPlace::TermineEditionDans(const CDiagForme& cible) {
    if (bEditeDans(cible)) TermineEditionTexte();
}

void CEditionTexteEnPlace::ConsigneSaisie(const CDiagForme& cible) {
    if (bEditeDans(cible)) bConsigneSaisie();
}

bool CEditionTexteEnPlace::bConsigneSaisie() {
    if (!m_element) return true;
    // The step keeps the element as the editing found it, not with what the typing measured on the way.
    if (!bTexteModifie()) {
        RemetMesure(m_element->Texte());
        return true;
    }
    // The editor stays open, and the step that its end records starts from here.
    const Ref<CDiagForme> element = m_element;
    const Ref<CCommandeTexte> commande = Cree<CCommandeTexte>(*element, m_avant);
    STContenuTexte avant = element->Texte().Contenu();
    std::swap(m_avant, avant);
    bool bAccepte;
    try {
        bAccepte = bEnregistreSaisie(*element, commande);
    } catch (...) {
        if (m_element == element) m_avant = std::move(avant);
        throw;
    }
    // Refused, the text is what it was before, and no longer what the editor shows.
    if (!bAccepte) Abandonne();
    return bAccepte;
}

void CEditionTexteEnPlace::Abandonne() {
    const Ref<IEditeurTexteEnPlace> ouvert =
        m_editeurBrut ? Ref<IEditeurTexteEnPlace>(m_editeurBrut) : Ref<IEditeurTexteEnPlace>(m_editeurRiche);
    OublieEditeurs();
    if (ouvert) ouvert->vFerme();
}

void CEditionTexteEnPlace::OublieEditeurs() {
    if (const auto brut = std::exchange(m_editeurBrut, nullptr)) brut->vSetEcouteur(nullptr);
    if (const auto riche = std::exchange(m_editeurRiche, nullptr)) riche->vSetEcouteur(nullptr);
    if (const auto element = std::exchange(m_element, nullptr)) element->SetAffichageTexte(true);
    // Its texts are emptied in place: a new content would allocate its font's name, and forgetting cannot fail.
    m_avant.texte = {};
    m_avant.texteFormate = {};
}

void CEditionTexteEnPlace::ActualiseFormat(const CDiagForme& element) {
    if (!m_editeurBrut || m_element != &element || m_bEnSaisie) return;
    const STFormatEditionTexte format = FormatBrut();
    m_couleurFondBrut = format.couleurFond;
    m_editeurBrut->vSetFormat(format);
}

void CEditionTexteEnPlace::PrepareFormat(const CDiagForme& element) {
    if (!m_editeurBrut || m_element != &element) return;
    if (const auto [debut, fin] = m_editeurBrut->vGetSelection(); debut != fin) PasseEnEditionRiche();
}

IFormatTexteEnPlace* CEditionTexteEnPlace::piGetFormat(const CDiagForme& element) const {
    return m_element == &element ? m_editeurRiche.get() : nullptr;
}

void CEditionTexteEnPlace::PasseEnEditionRiche() {
    const STPlageEditionTexte plage = m_editeurBrut->vGetSelection();
    CXStringA html;
    m_editeurBrut->vGetTexteFormate(html);
    const CRectF rectangle = EnReels(m_rectangle);
    // Written before the plain editing ends, the formatted text is part of its step: after that step, no text stands
    // that no step holds, whether or not the host goes on editing.
    m_element->Texte().SetTexte(html, {rectangle.largeur, rectangle.hauteur});
    TermineEditionTexte();
    m_editeur.Hote().vActiveSelection();
    if (m_editeurRiche) m_editeurRiche->vSetSelection(plage);
}

}  // namespace zo
