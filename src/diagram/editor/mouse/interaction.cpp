// diagram/editor/mouse/interaction.cpp: from the host's mouse, wheel and key events to operations and selections.
#include "diagram/editor/mouse/interaction.h"

#include "diagram/editor/mouse/context_menu.h"
#include "diagram/editor/mouse/deferred_operation.h"
#include "diagram/editor/mouse/handle_operations.h"
#include "diagram/editor/mouse/link_end_operation.h"
#include "diagram/editor/mouse/passage_operations.h"
#include "diagram/editor/mouse/style_operation.h"
#include "diagram/editor/mouse/view_operations.h"
#include "diagram/geometry/boxes.h"
#include "graphics/painting/framed_rectangle.h"
#include "platform/mul_div.h"
#include "runtime/geometry/rectangles.h"

namespace zo {
namespace {

/// In milliseconds: how long after the press a move drags the selection, or a part of a link, however short it is.
constexpr uint64_t kDelaiSelection = 400, kDelaiLien = 300;

using COperationDeplaceSelectionDifferee = COperationDifferee<COperationDeplaceSelection, kDelaiSelection>;
using COperationDeplacePointDePassageDifferee = COperationDifferee<COperationDeplacePointDePassage, kDelaiLien>;
using COperationDeplaceSegmentDifferee = COperationDifferee<COperationDeplaceSegment, kDelaiLien>;

constexpr uint32_t kToucheEspace = 32;
/// How many milliseconds the guides stay after a move by the keyboard.
constexpr uint32_t kDureeGuidesClavier = 1000;

constexpr STDescCadre kFondRectangleSelection{.opacite = 30, .couleurFond = 0xFFCC99};
constexpr STDescCadre kBordRectangleSelection{.couleurBord = 0xDD0000, .epaisseurBord = 1, .opacite = 30};

/// A fifth more or less, in round figures, and never just beside 100 %.
int32_t nZoomSuivant(int32_t zoom, bool bAgrandit) {
    constexpr int32_t kNormal = 100, kFacteur = 120, kPas = 5, kPresqueNormal = 10;
    // Growing takes the next multiple of 5 above the result, so it moves even at small values;
    // shrinking takes the one at or below. From 100 this gives 120 / 5 + 1 = 25, so 125, and 83 /
    // 5 = 16, so 80.
    const int32_t pas = bAgrandit ? MulDiv(zoom, kFacteur, kNormal) / kPas + 1 : MulDiv(zoom, kNormal, kFacteur) / kPas;
    // Results from 90 to 110 become 100: from 75, growing finds 95 and gives 100. One step from
    // 100 lands outside that range both ways, so the zoom does not get stuck there.
    return std::abs(pas * kPas - kNormal) <= kPresqueNormal ? kNormal : pas * kPas;
}

}  // namespace

// Hovering.

void CInteractionSouris::DefinitCurseur(CXPoint point) {
    IEcouteurEditeurDiagramme& hote = m_editeur.Hote();
    // An operation under way keeps its cursor wherever the pointer goes, and nothing is hit tested
    // meanwhile.
    if (m_courante) return hote.vSetCurseur(m_courante->nGetCurseur());
    if (m_editeur.bLectureSeule()) return hote.vSetCurseur(ECurseurDiagramme::Normal);
    // While panning is on and nothing is hovered, the search is skipped, so passing over elements
    // does not bring their cursors back.
    if (m_bModePanoramique && !m_survolee) return hote.vSetCurseur(ECurseurDiagramme::Deplacement);
    // Kept and not just asked for its cursor: the next press on a body may start this same
    // operation.
    m_survolee = pclOperationPourPoint({point});
    hote.vSetCurseur(m_survolee ? m_survolee->nGetCurseur() : ECurseurDiagramme::Normal);
}

// Armed style copying comes before the zones, so a handle or a link's route then counts simply as
// its element.
Ref<COperationSouris> CInteractionSouris::pclOperationPourPoint(const STEvenementSouris& evenement) {
    const STResultatTestEditeur touche = TestePointEditeur(m_editeur, evenement.point);
    return m_etat.copieStyleArmee ? pclOperationCopieStyle(touche.element.get())
                                  : pclOperationPourZone(touche, evenement);
}

Ref<COperationSouris> CInteractionSouris::pclOperationPourZone(const STResultatTestEditeur& touche,
                                                               const STEvenementSouris& evenement) {
    using enum EZoneTouchee;
    CDiagForme* element = touche.element.get();
    // Null for an element that is not a link. The zones for ends, passage points and segments
    // dereference it, so the hit test must report them for links alone.
    CDiagLien* lien = element ? element->vpclCommeLien() : nullptr;
    switch (touche.zone) {
        case Rien: break;
        case Corps: return pclOperationDeplacement(*element, evenement);
        case PoigneeRedimension: return Cree<COperationRedimension>(m_etat, *element, touche.codePoignee);
        case PoigneeRotation: return Cree<COperationRotation>(m_etat, *element);
        case Extremite: return Cree<COperationDeplaceExtremite>(m_etat, *lien, touche.bout);
        // Passage points and segments wait for the delay or the distance, so a short click does
        // not reshape the link; the resize, rotation and end operations are made without that
        // wait.
        case PointDePassage: return Cree<COperationDeplacePointDePassageDifferee>(m_etat, *lien, touche.pointDePassage);
        case Segment:
            return Cree<COperationDeplaceSegmentDifferee>(m_etat, *lien,
                                                          m_editeur.ConvertitEcranVersDiagramme(evenement.point));
    }
    return nullptr;
}

// An empty place still gives an operation, with a null target; an element that refuses a change of
// appearance gives none.
Ref<COperationSouris> CInteractionSouris::pclOperationCopieStyle(CDiagForme* cible) {
    if (cible && !cible->bAutorise(EAction::ChangerAspect)) return nullptr;
    return Cree<COperationCopieStyle>(m_etat, cible);
}

Ref<COperationSouris> CInteractionSouris::pclOperationDeplacement(CDiagForme& element,
                                                                  const STEvenementSouris& evenement) {
    if (!element.vbDeplacable() || !element.vbPeutDeplacer() || !element.bAutorise(EAction::Deplacer)) return nullptr;
    // An element already selected gets a move that starts with the press. One that is not gets the
    // deferred kind, so that a click meant to select it does not shift it.
    if (m_editeur.Selection().bContient(element))
        return Cree<COperationDeplaceSelection>(m_etat, element,
                                                evenement.premierModificateur && evenement.secondModificateur);
    return Cree<COperationDeplaceSelectionDifferee>(m_etat, element);
}

// The button. The host's code runs during an operation and may cancel it, so each call holds a reference of its own.

void CInteractionSouris::BoutonEnfonce(const STEvenementSouris& evenement) {
    AbandonneOperation();  // Its release never came.
    // The hovered operation is taken out of the member, so it can serve for one press at most.
    const Ref<COperationSouris> operation = pclAppuie(evenement, std::exchange(m_survolee, nullptr));
    // Becomes current after a successful start, so an operation that refuses or throws in bDemarre
    // receives no move or release.
    if (operation && operation->bDemarre(evenement)) m_courante = operation;
}

void CInteractionSouris::DeplacementSouris(const STEvenementSouris& evenement) {
    if (const Ref<COperationSouris> operation = m_courante) operation->vDeplace(evenement);
}

void CInteractionSouris::BoutonRelache(const STEvenementSouris& evenement) {
    // The member is emptied before the end is handled, so host code that runs meanwhile finds no
    // drag to cancel, and a second release does nothing.
    if (const Ref<COperationSouris> operation = std::exchange(m_courante, nullptr)) operation->vTermine(evenement);
}

// The order sets the priorities: read-only mode and panning scroll whatever lies under the
// pointer, then armed style copying takes the press, and after that the touched zone decides. The
// hovered operation is of use for a body alone; handles and parts of links get a new one made from
// the present hit.
Ref<COperationSouris> CInteractionSouris::pclAppuie(const STEvenementSouris& evenement,
                                                    Ref<COperationSouris> survolee) {
    if (m_editeur.bLectureSeule() || evenement.panoramique) return Cree<COperationDefilement>(m_etat);
    const STResultatTestEditeur touche = TestePointEditeur(m_editeur, evenement.point);
    if (m_etat.copieStyleArmee) return pclOperationCopieStyle(touche.element.get());
    if (touche.zone == EZoneTouchee::Rien) return pclAppuieDansLeVide(evenement);
    if (touche.zone == EZoneTouchee::Corps) return pclAppuieSurCorps(*touche.element, evenement, std::move(survolee));
    return pclOperationPourZone(touche, evenement);
}

// A plain press clears the selection and starts a rectangle. With the first modifier the selection
// is kept for the rectangle, or the view is scrolled when there is no selection to keep.
Ref<COperationSouris> CInteractionSouris::pclAppuieDansLeVide(const STEvenementSouris& evenement) {
    if (!evenement.premierModificateur)
        m_editeur.Selection().VideEtNotifieSelection();
    else if (m_editeur.Selection().bVide())
        return Cree<COperationDefilement>(m_etat);
    return Cree<COperationSelectionRectangle>(m_etat);
}

Ref<COperationSouris> CInteractionSouris::pclAppuieSurCorps(CDiagForme& element, const STEvenementSouris& evenement,
                                                            Ref<COperationSouris> survolee) {
    if (!evenement.premierModificateur) {
        // A press whose point was never hovered, as on a touch screen, would start what was made for another element
        // or a handle of one: it takes the move of the element that it presses instead.
        const COperationDeplaceSelection* deplacement = survolee ? survolee->pclGetDeplacementSelection() : nullptr;
        if (survolee && (!deplacement || &deplacement->Saisi() != &element))
            survolee = pclOperationDeplacement(element, evenement);
        // Comes after the operation has been chosen: an element selected by this very press keeps
        // its deferred move, whereas choosing afterwards would give one that starts at once.
        SelectionneSiBesoin(element);
        return survolee;
    }
    // Both modifiers draw a new link from the element. On a link they fall through to the toggle
    // below, like the first modifier alone.
    if (evenement.secondModificateur && !element.bEstLien()) return pclTraceLien(element);

    if (CDiagSelection& selection = m_editeur.Selection(); selection.bContient(element))
        selection.RetireElementSelection(element, EDemandeur::Utilisateur);
    else
        selection.nAjouteElement(element, EDemandeur::Utilisateur);
    // Adding to the selection or taking from it starts no drag.
    return nullptr;
}

Ref<COperationSouris> CInteractionSouris::pclTraceLien(CDiagForme& origine) {
    const Ref<CDiagLien> lien = m_editeur.Edition().pclCreeLienDepuisModele();
    if (!lien) return nullptr;
    // Read before the attachment point is made, so that the operation can tell a point made for
    // this link from those that were there before.
    const int64_t premierPoint = CDiagPointDAttache::nProchainIdentifiant();
    // Made first, for it is what takes the point made for the link away again, when memory runs out on the way.
    const Ref<COperationSouris> operation =
        Cree<COperationDeplaceExtremite>(m_etat, *lien, EBoutLien::Arrivee, &origine, premierPoint);
    try {
        CDiagPointDAttache& centre = origine.pclAjoutePointDAttache(CDiagPointDAttache::kCentre, false);
        // Both ends start on the same centre; the operation made above then drags the arrival end
        // away from it.
        lien->Debut().SetPointDAttache(&centre, EEffetAttache::PrendIdentifiant);
        lien->Fin().SetPointDAttache(&centre, EEffetAttache::PrendIdentifiant);
        SelectionneSiBesoin(origine);
    } catch (...) {
        // The operation has not reached m_courante yet, so nothing else would undo what was done
        // so far.
        operation->AbandonneOuOublie();
        throw;
    }
    return operation;
}

void CInteractionSouris::SelectionneSiBesoin(CDiagForme& element) {
    CDiagSelection& selection = m_editeur.Selection();
    if (!selection.bContient(element)) selection.SelectionneSeul(element, EDemandeur::Utilisateur);
}

void CInteractionSouris::DoubleClic(CXPoint point) {
    // Without detail, the route and the passage points of a selected link count as its body, so a
    // double click there activates it. Handles and ends are still reported as such and end the
    // call below.
    const STResultatTestEditeur touche = TestePointEditeur(m_editeur, point, {.bSansDetail = true});
    // The zone is checked first because the element is null when nothing was hit.
    if (touche.zone != EZoneTouchee::Corps || !m_editeur.Hote().vbAccepteDoubleClic(*touche.element)) return;
    CDiagSelection& selection = m_editeur.Selection();
    // Checked after the host has been asked. A double click on an unselected element does not
    // select it: activation applies to what is selected already, cut down to this element when
    // there are several.
    if (!selection.bContient(*touche.element)) return;
    if (selection.nGetNombreElements() >= 2) selection.SelectionneSeul(*touche.element, EDemandeur::Programme);
    m_editeur.Hote().vActiveSelection();
}

// Drags that end without a release.

void CInteractionSouris::AbandonneOperation() {
    // Emptied first, so that a call coming back here during the abandon finds nothing left to do.
    if (const Ref<COperationSouris> operation = std::exchange(m_courante, nullptr)) operation->AbandonneOuOublie();
}

// Also drops the hovered operation and what the last menu was opened on, since both hold on to
// elements and would otherwise keep them in use.
void CInteractionSouris::OublieOperations() {
    AbandonneOperation();
    m_glisserModele.Interrompt();
    m_etat.accrochage.TermineGuidesAlignement();
    m_survolee = nullptr;
    m_toucheDuMenu = {};
    m_pointDuMenu = nullptr;
}

bool CInteractionSouris::bGlisserVersExterieur(const STEvenementSouris&, IRappelGlisserExterieur& rappel) {
    // Null unless the drag under way is a move of the selection; other operations cannot be handed
    // over to the outside.
    const COperationDeplaceSelection* deplacement = m_courante ? m_courante->pclGetDeplacementSelection() : nullptr;
    if (!deplacement) return false;
    // The start and the positions are copied before the abandon, which may release the operation
    // that the pointer refers to. The abandon in turn comes before the callback, so the host does
    // not take over while the drag is still current.
    const CXPoint depart = m_editeur.Vue().PointDiagrammeVersEcran(deplacement->GetPointDepart());
    const std::vector<uint32_t> positions = deplacement->GetIndicesElements();
    AbandonneOperation();
    rappel.vGlisse(depart, positions);
    return true;
}

// The wheel, the keys and the menu.

void CInteractionSouris::Molette(const STEvenementMolette& evenement) {
    CVueDiagramme& vue = m_editeur.Vue();
    // Zooming uses the sign of the delta alone, one step an event, whereas scrolling below is
    // proportional to its size.
    if (evenement.zoom)
        return vue.ZoomAutourPoint(nZoomSuivant(nEntierBorne(vue.dGetZoom()), evenement.delta > 0), evenement.point);
    // Moves the origin along one axis by the grid step times the delta. A positive delta lowers
    // it, which goes back towards the top or the left.
    CPointF origine = vue.GetOrigine();
    (evenement.horizontal ? origine.x : origine.y) -=
        m_editeur.Diagramme().dGetPasGrille() * evenement.delta * CVueDiagramme::kPasParDefilement;
    vue.SetPositionDefilement(origine);
}

bool CInteractionSouris::bToucheEnfoncee(uint32_t touche) {
    if (touche != kToucheEspace) return false;
    m_bModePanoramique = true;
    // Something hovered keeps its cursor until the pointer moves away. False is returned for other
    // keys, which tells the caller that they were not taken.
    if (!m_survolee) m_editeur.Hote().vSetCurseur(ECurseurDiagramme::Deplacement);
    return true;
}

bool CInteractionSouris::bToucheRelachee(uint32_t touche) {
    if (touche != kToucheEspace) return false;
    m_bModePanoramique = false;
    // Set without a hit test; the next call of DefinitCurseur finds the right cursor for what lies
    // under the pointer.
    m_editeur.Hote().vSetCurseur(ECurseurDiagramme::Normal);
    return true;
}

void CInteractionSouris::FinDeplacementClavier() {
    AbandonneOperation();
    m_survolee = nullptr;
    // The guides are computed from an element, and the first one below exists only when the
    // selection is not empty.
    if (m_editeur.Selection().bVide()) return;

    const CDiagForme& premier = *m_editeur.Selection().Elements().front();
    CAccrochage& accrochage = m_etat.accrochage;
    // Asked for by the adjustment but not used afterwards: the call serves to find the guides, and
    // the elements stay where the keyboard put them.
    CPointF decalage;
    accrochage.DemarreGuidesAlignement(premier);
    accrochage.SetListeGuides(accrochage.AjusteDeplacement(premier, premier.vGetRectangle(), decalage));
    m_editeur.NotifieTailleVue();
    try {
        // The callback runs later and tests the state of that moment, not the one seen here. It
        // refreshes the view so that the guides disappear from the screen.
        m_editeur.DemarreMinuterie(kDureeGuidesClavier, [this](CEditeurDiagramme& editeur) {
            // A drag that has begun since has guides of its own.
            if (m_courante || m_glisserModele.bEnCours())
                m_etat.accrochage.SetListeGuides(std::nullopt);
            else
                m_etat.accrochage.TermineGuidesAlignement();
            editeur.NotifieTailleVue();
        });
    } catch (...) {
        // No timer would take them away.
        accrochage.TermineGuidesAlignement();
        m_editeur.NotifieTailleVue();
        throw;
    }
}

void CInteractionSouris::ArmeCopieStyle() {
    // With nothing selected the request is ignored, and presses go on selecting and moving as
    // before.
    if (!m_editeur.Selection().bVide()) m_etat.copieStyleArmee = true;
}

void CInteractionSouris::MenuContextuel(CXPoint point) {
    if (m_editeur.bLectureSeule()) return;
    // The menu takes the button from a drag under way: its commands act on what it selects, and find the elements
    // where they stand, not where the drag had them.
    AbandonneOperation();
    // Elements that refuse selection are passed over, so the menu may apply to one lying beneath
    // them or to the background.
    const STResultatTestEditeur touche = TestePointEditeur(m_editeur, point, {.action = EAction::Selectionner});
    m_toucheDuMenu = touche;
    m_pointDuMenu = nullptr;
    // The index was found among the positions of the route, so it is checked against the stored
    // points before use. The point itself is remembered, as its index may change before a command
    // asks for it.
    if (const CDiagLien* lien = touche.element ? touche.element->vpclCommeLien() : nullptr;
        lien && touche.pointDePassage >= 0 && std::cmp_less(touche.pointDePassage, lien->PointsDePassage().size()))
        m_pointDuMenu = lien->PointsDePassage()[touche.pointDePassage];
    // Must come before the menu is built, which reads its permissions from the selection. On the
    // background the selection is left as it is.
    if (touche.element) SelectionneSiBesoin(*touche.element);
    // No menu is shown when no command is left.
    if (Ref<IMenuDiagramme> menu = piCreeMenuContextuel(touche, m_editeur.Selection()))
        m_editeur.Hote().vAfficheMenuContextuel(point, std::move(menu));
}

// Looks the remembered point up again: if it was at index 3 and an earlier point has been removed
// since, the answer is 2. There is none when the point is gone or the menu was opened on another
// element.
std::optional<size_t> CInteractionSouris::nGetPointDePassageSurvole(const CDiagLien& lien) const {
    if (m_toucheDuMenu.element != &lien || !m_pointDuMenu) return std::nullopt;
    const auto points = lien.PointsDePassage();
    const auto point = std::ranges::find(points, m_pointDuMenu);
    if (point == points.end()) return std::nullopt;
    return static_cast<size_t>(point - points.begin());
}

// Painting.

void CInteractionSouris::DessineGuides(IPeintre& peintre) const {
    m_etat.accrochage.DessineListeGuides(peintre);
}

void CInteractionSouris::DessineRectangleSelection(IPeintre& peintre) const {
    if (bRectangleVide(m_etat.rectangleSelection)) return;
    // The rectangle is kept in diagram coordinates and converted here, so it follows scrolling and
    // zooming while the border keeps its thickness of 1.
    const CRectF ecran = m_editeur.Vue().GetMatriceEcran().TransformeRectangle(m_etat.rectangleSelection);
    // The fill is painted first and the border over it, both drawn in by 1 from the converted box.
    for (const STDescCadre& cadre : {kFondRectangleSelection, kBordRectangleSelection})
        DessineRectangleCadre(cadre, peintre, BoiteElargie(ecran, -1), false);
}

}  // namespace zo
