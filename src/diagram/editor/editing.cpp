// diagram/editor/editing.cpp: the editing operations that act on the selection.
#include "diagram/editor/editing.h"

#include <cmath>

#include "diagram/commands/deletion.h"
#include "diagram/commands/geometry.h"
#include "diagram/editor/editor.h"
#include "diagram/editor/mouse/interaction.h"
#include "diagram/links/link.h"
#include "diagram/model/selection_properties.h"
#include "graphics/geometry/matrix.h"

namespace zo {

CEditionDiagramme::CEditionDiagramme(CEditeurDiagramme& editeur)
    : m_editeur(editeur), m_prototype(Cree<CDiagForme>()) {}

CEditionDiagramme::~CEditionDiagramme() = default;

bool CEditionDiagramme::bSelectionModifiable() const {
    return !m_editeur.Selection().bVide() && !m_editeur.bLectureSeule();
}

void CEditionDiagramme::SelectionneTout() {
    if (m_editeur.bLectureSeule()) return;
    CDiagSelection& selection = m_editeur.Selection();
    if (!selection.bVide()) selection.VideSelection();
    selection.AjouteElements(m_editeur.Diagramme().Racine().Enfants(), EDemandeur::Utilisateur);
}

namespace {

bool bSupprimable(const Ref<CDiagForme>& element) {
    return element->bAutorise(EAction::Supprimer);
}

}  // namespace

void CEditionDiagramme::SupprimeSelection(bool bAvecLiens) {
    if (!bSelectionModifiable() || std::ranges::none_of(m_editeur.Selection().Elements(), bSupprimable)) return;
    // The provisional copy of a library's model, which selecting all selects too, leaves the selection with its drag
    // before the host is asked: it would be asked about the copy, and a step that deletes nothing be recorded. A
    // drag of the mouse ends only once the host has accepted, as it does for a cut.
    m_editeur.Souris().InterromptGlisserModele();
    // A copy, for the host may change the selection when it is asked.
    if (bSelectionModifiable()) Supprime(ListeElements(m_editeur.Selection().Elements()), bAvecLiens);
}

void CEditionDiagramme::Supprime(const ListeElements& elements, bool bAvecLiens) {
    if (std::ranges::none_of(elements, bSupprimable) || !m_editeur.Hote().vbAccepteSuppression(*elements.front()))
        return;
    m_editeur.EditionTexte().TermineEditionTexte();
    m_editeur.Souris().OublieOperations();
    m_editeur.ExecuteEtEmpileCommande(Cree<CCommandeSuppression>(m_editeur.Diagramme(), elements, bAvecLiens));
}

void CEditionDiagramme::DeplaceSelection(double dx, double dy) {
    // A step that is no number, or an infinite one, would leave the elements or the view nowhere.
    if (!std::isfinite(dx) || !std::isfinite(dy)) return;
    if (!bSelectionModifiable()) {
        const double pas = m_editeur.Diagramme().dGetPasGrille() * CVueDiagramme::kPasParDefilement;
        const CPointF origine = m_editeur.Vue().GetOrigine();
        m_editeur.Vue().SetPositionDefilement({origine.x + pas * dx, origine.y + pas * dy});
    } else if ((dx != 0 || dy != 0) && m_editeur.Selection().bSelectionDeplacable()) {
        // The step keeps the boxes as it finds them: a drag under way would take its elements back from under it at
        // the release, and the undo would then bring back a place that only the drag had given them.
        // Its end takes the provisional copy of a library's model out of the selection, which may hold nothing else.
        m_editeur.AbandonneGlisser();
        if (!m_editeur.Selection().bSelectionDeplacable()) return;
        m_editeur.ExecuteEtEmpileCommande(
            Cree<CCommandeDeplacement>(m_editeur, m_editeur.Selection().Elements(), dx, dy));
    }
}

void CEditionDiagramme::RedimensionneSelection(double dw, double dh) {
    if (!std::isfinite(dw) || !std::isfinite(dh)) return;
    if (!bSelectionModifiable() || !m_editeur.Selection().bSelectionDeplacable() || (dw == 0 && dh == 0)) return;
    // As for a move: each size is measured on the box that a drag under way found, not on the one that it has made,
    // which the step's snapshot would take back before the change.
    m_editeur.AbandonneGlisser();
    if (!bSelectionModifiable()) return;
    for (const auto& element : ListeElements(m_editeur.Selection().Elements())) {
        // The keys shrink an element as the mouse does with the second modifier, down to the least size; an element
        // that keeps its box, as one already that small or a link that its ends hold, makes no step.
        const CRectF boite = element->vGetRectangle();
        CRectF deltas{0, 0, dw, dh};
        RespecteMinimum(boite.largeur, kTailleMinimale, false, deltas.x, deltas.largeur);
        RespecteMinimum(boite.hauteur, kTailleMinimale, false, deltas.y, deltas.hauteur);
        if (!element->vbPeutDeplacer() || BoitePlusDeltas(boite, deltas) == boite) continue;
        m_editeur.ExecuteEtEmpileCommande(Cree<CCommandeRedimension>(m_editeur, *element, deltas));
    }
}

void CEditionDiagramme::PivoteSelection() {
    constexpr double kSansRotationCommune = -1;
    if (dGetRotationCommune(m_editeur.Selection()) == kSansRotationCommune) return;
    // The quarter is added to the angle that a turn by the mouse under way started from, which its snapshot would
    // give back before the change.
    m_editeur.AbandonneGlisser();
    const double angle = dGetRotationCommune(m_editeur.Selection());
    if (angle != kSansRotationCommune) bSetRotationSelection(m_editeur.Selection(), angle + kQuartDeTour);
}

CDiagLien* CEditionDiagramme::pclLienSelectionne() const {
    const ListeElements& elements = m_editeur.Selection().Elements();
    return bSelectionModifiable() && elements.size() == 1 ? elements.front()->vpclCommeLien() : nullptr;
}

void CEditionDiagramme::ModifieLien(CDiagLien& lien, std::function<void(CDiagLien&)> changement) {
    const auto modifie = [changement = std::move(changement)](CDiagForme& element) {
        changement(*element.vpclCommeLien());
        element.vpclCommeLien()->RecalculeLien();
    };
    m_editeur.ExecuteEtEmpileCommande(Cree<CCommandeEtatElement>(lien, modifie, true));
}

void CEditionDiagramme::SupprimePointDePassageSurvole() {
    const CInteractionSouris& souris = m_editeur.Souris();
    if (const CDiagLien* lien = pclLienSelectionne(); !lien || !souris.nGetPointDePassageSurvole(*lien)) return;
    // The point is found among the link's points once a drag under way has taken back those that it put before it:
    // the step's snapshot takes them back, and the index would then name another point, or none.
    m_editeur.AbandonneGlisser();
    CDiagLien* lien = pclLienSelectionne();
    if (const std::optional<size_t> index = lien ? souris.nGetPointDePassageSurvole(*lien) : std::nullopt)
        ModifieLien(*lien, [=](CDiagLien& cible) { cible.CreeCollectionPointsDePassage().Retire(*index); });
}

void CEditionDiagramme::SupprimePointsDePassage() {
    if (const CDiagLien* lien = pclLienSelectionne(); !lien || lien->PointsDePassage().empty()) return;
    // As above: the points that a drag under way has put are no step's, and a link that has none of its own makes none.
    m_editeur.AbandonneGlisser();
    CDiagLien* lien = pclLienSelectionne();
    if (lien && !lien->PointsDePassage().empty()) ModifieLien(*lien, &CDiagLien::VidePointsDePassage);
}

}  // namespace zo
