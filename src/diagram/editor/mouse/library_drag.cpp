// diagram/editor/mouse/library_drag.cpp: a model enters the view, moves over it, and is dropped or leaves.
#include "diagram/editor/mouse/library_drag.h"

#include "diagram/editor/editor.h"
#include "diagram/editor/libraries.h"
#include "diagram/geometry/boxes.h"
#include "diagram/links/copied_anchors.h"

namespace zo {

bool CGlisserModele::bEntre(const STGlisserModele& modele) {
    if (m_editeur.bLectureSeule()) return false;
    const CDiagForme* source =
        pclGetElementBibliotheque(m_editeur.Bibliotheques(), modele.bibliotheque, modele.element);
    const Ref<CDiagForme> copie = source ? source->pclCloneElement() : nullptr;
    if (!copie) return false;

    Interrompt();
    m_copie = copie;
    copie->SetRectangle(BoiteCentree(copie->vGetRectangle(), m_editeur.ConvertitEcranVersDiagramme(modele.point)));
    m_editeur.Edition().AppliqueStyleMemorise(*copie);
    // The operation is what takes the copy out of the diagram again: made first, and made to do so on any failure.
    m_operation = Cree<COperationDeplaceModele>(m_etat, *copie);
    try {
        m_editeur.Diagramme().AjouteElementDiagramme(copie);
        m_editeur.Vue().InvalideElement(*copie);
        m_operation->bDemarre({modele.point, modele.premierModificateur});
        m_vueDesGuides = m_editeur.vGetRectangleVisible();
        SignaleSurvol();
    } catch (...) {
        Interrompt();
        throw;
    }
    return true;
}

bool CGlisserModele::bGlisse(const STEvenementSouris& evenement) {
    const Ref<COperationDeplaceModele> operation = m_operation;
    if (!operation) return false;
    // The host scrolls the view during such a drag, which brings other elements into it.
    if (const CRectF vue = m_editeur.vGetRectangleVisible(); std::exchange(m_vueDesGuides, vue) != vue)
        m_etat.accrochage.DemarreGuidesAlignement(*m_copie);
    operation->vDeplace(evenement);
    SignaleSurvol();
    return true;
}

bool CGlisserModele::bDepose() {
    // The host sends no leave after a drop: the provisional copy goes, whatever becomes of the one inserted.
    Ref<CDiagForme> element;
    try {
        if (m_copie) element = m_copie->pclCloneElement();
    } catch (...) {
        Sort();
        throw;
    }
    Sort();
    if (!element) return false;
    RenumeroteAncresCopiees({&element, 1});
    return m_editeur.bInsereElement(element, false);
}

void CGlisserModele::Sort() {
    Interrompt();
    m_editeur.Hote().vFinGlisserModele();
}

void CGlisserModele::Interrompt() {
    if (!m_operation) return;
    // The copy leaves first, and the operation that stands for it only then: a failure on the way leaves the copy to
    // the next try, and none leaves it behind. Selecting all selects it too: out of the diagram it leaves the
    // selection, whose next step would otherwise group it, or restack an element that no group holds. Neither takes
    // memory, but the selection's listener may, once the copy is out of both.
    m_editeur.Diagramme().RetireElementDiagramme(*m_copie);
    m_editeur.Selection().RetireElementSelection(*m_copie, EDemandeur::Programme);
    const Ref<COperationDeplaceModele> operation = std::exchange(m_operation, nullptr);
    operation->vAbandonne();
    m_editeur.MetAJourDefilementSiBesoin();
}

void CGlisserModele::SignaleSurvol() const {
    m_editeur.Hote().vSurvolGlisserModele(m_editeur.Vue().RectangleDiagrammeVersEcran(m_copie->vGetRectangle()));
}

}  // namespace zo
